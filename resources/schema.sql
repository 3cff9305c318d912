-- The working-database template MasterKTL_XAV.mdb, built from this file at build time.
--
-- Number columns (freq_assgn REAL; keys, hours, coordinate parts, ant_key, geo_pt INTEGER)
-- are typed and refuse text that is no number (STRICT tables). Every other column is
-- TEXT COLLATE NOCASE: text is compared, sorted and made distinct without regard to case.
-- Child tables carry an id that keeps their rows in the order they were written.
-- Indexes cover every child key and the columns the potential-target search compares.

PRAGMA user_version = 1;

-- The next free keys, one row. A key of 0 means "none" to the reader, so keys start at 1.
CREATE TABLE ktl_keys (
  zarnokey INTEGER NOT NULL CHECK (zarnokey BETWEEN 1 AND 2147483647),
  geo_key  INTEGER NOT NULL CHECK (geo_key  BETWEEN 1 AND 2147483647),
  Target   INTEGER NOT NULL CHECK (Target   BETWEEN 1 AND 2147483647)
) STRICT;
INSERT INTO ktl_keys (zarnokey, geo_key, Target) VALUES (1, 1, 1);

CREATE TABLE ktl_zarno (
  zarnokey   INTEGER PRIMARY KEY,
  fragment   TEXT COLLATE NOCASE,
  adm        TEXT COLLATE NOCASE,
  addr_code  TEXT COLLATE NOCASE,
  freq_assgn REAL,
  op_hh_fr   INTEGER,
  op_hh_to   INTEGER,
  stn_cls    TEXT COLLATE NOCASE,
  op_cls     TEXT COLLATE NOCASE,
  emi_cls    TEXT COLLATE NOCASE,
  bdwdth_cde TEXT COLLATE NOCASE,
  freq_carr  TEXT COLLATE NOCASE,
  d_inuse    TEXT COLLATE NOCASE,
  notice_typ TEXT COLLATE NOCASE,
  stn_id     TEXT COLLATE NOCASE,
  stn_type   TEXT COLLATE NOCASE,
  intent     TEXT COLLATE NOCASE,
  prov       TEXT COLLATE NOCASE,
  is_resub   TEXT COLLATE NOCASE,
  adm_ref_id TEXT COLLATE NOCASE,
  geo_key    INTEGER,
  d_adm_ntc  TEXT COLLATE NOCASE,
  Target     INTEGER,
  band_pref  TEXT COLLATE NOCASE,
  freq_dev   TEXT COLLATE NOCASE,
  energy_dsp TEXT COLLATE NOCASE,
  d_rcv      TEXT COLLATE NOCASE,
  d_updated  TEXT COLLATE NOCASE,
  src_update TEXT COLLATE NOCASE
) STRICT;
-- The potential-target search: every compared column of the notice row.
CREATE INDEX ktl_zarno_by_search ON ktl_zarno (freq_assgn, op_hh_fr, op_hh_to, stn_cls, emi_cls, bdwdth_cde, adm);

CREATE TABLE ktl_geo (
  geo_key   INTEGER PRIMARY KEY,
  geo_type  TEXT COLLATE NOCASE,
  ctry      TEXT COLLATE NOCASE,
  site_name TEXT COLLATE NOCASE,
  zone_id   TEXT COLLATE NOCASE,
  radius    TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE ktl_geo_pt (
  id       INTEGER PRIMARY KEY,
  geo_key  INTEGER NOT NULL,
  geo_pt   INTEGER,
  long_deg INTEGER,
  long_min INTEGER,
  long_sec INTEGER,
  long_ew  TEXT COLLATE NOCASE,
  lat_deg  INTEGER,
  lat_min  INTEGER,
  lat_sec  INTEGER,
  lat_ns   TEXT COLLATE NOCASE,
  site_alt TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_geo_pt_by_geo ON ktl_geo_pt (geo_key, geo_pt);

CREATE TABLE ktl_target (
  target         INTEGER PRIMARY KEY,
  trg_freq_assgn TEXT COLLATE NOCASE,
  trg_op_hh_fr   INTEGER,
  trg_op_hh_to   INTEGER,
  trg_stn_cls    TEXT COLLATE NOCASE,
  trg_op_cls     TEXT COLLATE NOCASE,
  trg_emi_cls    TEXT COLLATE NOCASE,
  trg_bdwdth_cde TEXT COLLATE NOCASE,
  trg_geo_type   TEXT COLLATE NOCASE,
  trg_zone_id    TEXT COLLATE NOCASE,
  trg_long_deg   INTEGER,
  trg_long_min   INTEGER,
  trg_long_sec   INTEGER,
  trg_long_ew    TEXT COLLATE NOCASE,
  trg_lat_deg    INTEGER,
  trg_lat_min    INTEGER,
  trg_lat_sec    INTEGER,
  trg_lat_ns     TEXT COLLATE NOCASE,
  trg_adm_ref_id TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE ktl_ant (
  id        INTEGER PRIMARY KEY,
  zarnokey  INTEGER NOT NULL,
  ant_key   INTEGER NOT NULL,
  pwr_xyz   TEXT COLLATE NOCASE,
  pwr_ant   TEXT COLLATE NOCASE,
  pwr_dbw   TEXT COLLATE NOCASE,
  pwr_eiv   TEXT COLLATE NOCASE,
  ant_dir   TEXT COLLATE NOCASE,
  azm_max_e TEXT COLLATE NOCASE,
  gain_max  TEXT COLLATE NOCASE,
  gain_type TEXT COLLATE NOCASE,
  bmwdth    TEXT COLLATE NOCASE,
  ant_ref   TEXT COLLATE NOCASE,
  elev      TEXT COLLATE NOCASE,
  polar     TEXT COLLATE NOCASE,
  hgt_agl   TEXT COLLATE NOCASE,
  dist_max  TEXT COLLATE NOCASE,
  pwr_dens  TEXT COLLATE NOCASE,
  is_rot    TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_ant_by_notice ON ktl_ant (zarnokey, ant_key);

CREATE TABLE ktl_rot (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  ant_key  INTEGER NOT NULL,
  azm_fr   TEXT COLLATE NOCASE,
  azm_to   TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_rot_by_ant ON ktl_rot (zarnokey, ant_key);

-- Stations of notices of every type but T13 (receiving stations).
CREATE TABLE ktl_rx (
  id         INTEGER PRIMARY KEY,
  zarnokey   INTEGER NOT NULL,
  ant_key    INTEGER NOT NULL,
  geo_key    INTEGER NOT NULL,
  noise_temp TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_rx_by_ant ON ktl_rx (zarnokey, ant_key);

-- Stations of T13 notices (transmitting stations).
CREATE TABLE ktl_tx (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  ant_key  INTEGER NOT NULL,
  geo_key  INTEGER NOT NULL
) STRICT;
CREATE INDEX ktl_tx_by_ant ON ktl_tx (zarnokey, ant_key);

CREATE TABLE ktl_rmks (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  rmk_text TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_rmks_by_notice ON ktl_rmks (zarnokey);

CREATE TABLE ktl_call_sign (
  id        INTEGER PRIMARY KEY,
  zarnokey  INTEGER NOT NULL,
  call_sign TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_call_sign_by_notice ON ktl_call_sign (zarnokey);

CREATE TABLE ktl_nat_serv (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  nat_srv  TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_nat_serv_by_notice ON ktl_nat_serv (zarnokey);

CREATE TABLE ktl_op_agcy (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  op_agcy  TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_op_agcy_by_notice ON ktl_op_agcy (zarnokey);

CREATE TABLE ktl_coord (
  id         INTEGER PRIMARY KEY,
  zarnokey   INTEGER NOT NULL,
  coord_prov TEXT COLLATE NOCASE,
  adm        TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_coord_by_notice ON ktl_coord (zarnokey);

-- Publication history: listed by the grid, never written by the program.
CREATE TABLE ktl_pub_hist (
  id       INTEGER PRIMARY KEY,
  zarnokey INTEGER NOT NULL,
  pub_no   TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX ktl_pub_hist_by_notice ON ktl_pub_hist (zarnokey);

-- The loads of electronic files into this database: a row when a load begins, its finished
-- time set once every notice of the file has been handled. A row without it is a load that
-- stopped before the end of its file: the database holds only the notices stored until then.
CREATE TABLE ktl_load (
  id          INTEGER PRIMARY KEY,
  notice_file TEXT,
  started     TEXT NOT NULL,
  finished    TEXT
) STRICT;
