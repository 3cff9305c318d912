// Values as the add binds them on the SQLite handle: the number texts a number column takes,
// texts stored as the SQL module stores them, parameters found by name, and the keys the key
// row hands out, notice by notice or for a group of notices.

#include "db_fixture.h"
#include "notice_samples.h"

#include "database/db_session.h"

#include <QRegularExpression>

using namespace kn;
using namespace kn::test;

namespace {

// Every text of up to five characters over an alphabet of what a number is made of, and of
// what it is not: the scanner accepts exactly what the pattern it replaced accepts (with its
// "$" that also matches before a line feed ending the text).
TEST(NumberText, AcceptsWhatTheNumberPatternAccepts)
{
    const QRegularExpression pattern(QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?[ \\t]*$"));
    const QString alphabet = QStringLiteral(" \t\n\r+-.eE07x") + QChar(0x0663);  // an Arabic-Indic three
    std::vector<QString> texts{QString()};
    for (std::size_t from = 0, length = 1; length <= 5; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (QChar c : alphabet)
                texts.push_back(texts[i] + c);
        }
        from = to;
    }
    for (const QString& longer : {QStringLiteral(" +12.5e-3 \n"), QStringLiteral("123456789012345678901234"),
                                  QStringLiteral("1e400"), QStringLiteral("\t.5E+7\t\t"), QStringLiteral("12.5.1"),
                                  QStringLiteral("1 000"), QStringLiteral("0x1F"), QStringLiteral("12\n\n")})
        texts.push_back(longer);
    for (const QString& text : texts)
        ASSERT_EQ(dbi::isNumberText(text), pattern.match(text).hasMatch()) << text.toUtf8().toPercentEncoding().constData();
}

// Texts go to the database byte for byte as the SQL module binds them, one notice after
// another through the same prepared statements: longer, shorter, emptied, and beyond ASCII
// (accents, other scripts, a pair of surrogates, a lone one, a NUL inside).
TEST_F(DbTest, TextsAreStoredAsTheSqlModuleStoresThem)
{
    const QString texts[] = {
        QStringLiteral("A LONGER SITE NAME"), QStringLiteral("AB"), QString(), QStringLiteral("Zürich é"),
        QStringLiteral("日本語"), QString::fromUtf8("\xF0\x9F\x93\xA1 mast"), QString(QChar(0xD800)) + u'x',
        QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("LAST"),
    };
    execSql(db, QStringLiteral("CREATE TEMP TABLE module (v)"));
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toUtf8().toPercentEncoding().constData());
        Notice n;
        n.adm = QStringLiteral("ABC");
        n.geo.isSet = true;
        n.geo.site_name = text;
        n.rmk_text = text;
        ASSERT_TRUE(AddNtcToDB(n, ws, db));
        execSql(db, QStringLiteral("DELETE FROM module"));
        execSql(db, QStringLiteral("INSERT INTO module VALUES (?)"), {text.isEmpty() ? QVariant() : QVariant(text)});
        const QString expected = scalar(db, QStringLiteral("SELECT typeof(v) || ':' || hex(v) FROM module")).toString();
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT typeof(site_name) || ':' || hex(site_name) FROM ktl_geo "
                                            "WHERE geo_key = ?"), {gGeoKey}).toString(), expected);
        const QString remark = scalar(db, QStringLiteral("SELECT typeof(rmk_text) || ':' || hex(rmk_text) FROM ktl_rmks "
                                                         "WHERE zarnokey = ?"), {gZarnoKey}).toString();
        EXPECT_EQ(text.isEmpty() ? QString() : remark, text.isEmpty() ? QString() : expected) << "no remark row when empty";
    }
}

// A parameter is found by its name wherever it stands; a name the statement lacks fails.
TEST_F(DbTest, ParametersAreFoundByNameInAnyOrder)
{
    dbi::Session& s = dbi::session(db);
    for (int key : {7, 8}) {
        dbi::RawRun r(s, dbi::Stmt::InsRmks);
        if (key == 7) {
            r.bindText(":Value", QStringLiteral("value first"));
            r.bindInt(":Key", key);
        } else {
            r.bindInt(":Key", key);
            r.bindText(":Value", QStringLiteral("key first"));
        }
        r.exec();
    }
    EXPECT_EQ(dump(db).filter(QStringLiteral("ktl_rmks")),
              (QStringList{"ktl_rmks|1|7|value first", "ktl_rmks|2|8|key first"}));
    dbi::RawRun r(s, dbi::Stmt::InsRmks);
    EXPECT_THROW(r.bindInt(":Nothing", 1), dbi::DbFailure);
}

// A notice with sites of its own and of its stations, a target unless it adds.
Notice noticeWithStations(const QString& intent, int stations, const QString& freq)
{
    Notice n;
    n.adm = QStringLiteral("ABC");
    n.notice_typ = QStringLiteral("T12");
    n.intent = intent;
    n.freq_assgn = freq;
    n.geo.isSet = true;
    n.geo.site_name = QStringLiteral("SITE ") + freq;
    n.trg.isSet = intent != QLatin1String("ADD");
    n.trg.trg_adm_ref_id = QStringLiteral("T-") + freq;
    n.ant[0].isSet = true;
    for (int i = 0; i < stations; ++i) {
        n.ant[0].stn[i].isSet = true;
        n.ant[0].stn[i].geo.isSet = true;
        n.ant[0].stn[i].geo.site_name = QStringLiteral("STATION %1").arg(i);
    }
    return n;
}

// A group of notices hands out the same keys, stores the same rows and leaves the same key
// row as the same notices stored one transaction each, a refused notice (after it took its
// keys) and a failed group's notices giving theirs back.
TEST_F(DbTest, AGroupHandsOutTheKeysOfNoticesStoredOneByOne)
{
    const Notice notices[] = {
        noticeWithStations(QStringLiteral("ADD"), 2, QStringLiteral("101")),
        noticeWithStations(QStringLiteral("MODIFY"), 3, QStringLiteral("10x")),  // refused at the main row
        noticeWithStations(QStringLiteral("MODIFY"), 1, QStringLiteral("103")),
        noticeWithStations(QStringLiteral("SUPPRESS"), 0, QStringLiteral("104")),
    };
    QString single;
    const QString singlePath = dir.filePath(QStringLiteral("single.mdb"));
    ASSERT_TRUE(CopyMasterDB(singlePath));
    ASSERT_TRUE(OpenDB(false, singlePath, single));
    const auto store = [&](const QString& on, const Notice& n) {
        DbFailureCapture quiet;
        const bool stored = bool(AddNtcToDB(n, ws, on));
        return QStringLiteral("%1 %2 %3 %4").arg(stored).arg(gZarnoKey).arg(gGeoKey).arg(gTargetKey);
    };
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(BeginNoticeGroup(db));
        for (const Notice& n : notices) {
            const QString grouped = store(db, n);
            EXPECT_EQ(grouped, store(single, n)) << "stored, notice, site and target keys";
        }
        ASSERT_TRUE(EndNoticeGroup(db));
        EXPECT_EQ(dump(db), dump(single));
    }
    // A group whose transaction is gone when it ends keeps none of its keys.
    const QStringList before = dump(db);
    ASSERT_TRUE(BeginNoticeGroup(db));
    ASSERT_TRUE(AddNtcToDB(notices[0], ws, db));
    execSql(db, QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(EndNoticeGroup(db));
    EXPECT_EQ(dump(db), before);
    const QString next = store(db, notices[0]);
    EXPECT_EQ(next, store(single, notices[0]));
    EXPECT_EQ(dump(db), dump(single));
    CloseDB(single);
}

} // namespace
