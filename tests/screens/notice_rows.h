#pragma once
// Every row a notice owns in the working database, in the order it was written, with the keys
// that only tie rows together (row ids, the site keys of its stations) left out and the rows
// they point to put in their place; and the differences between two such snapshots, row by
// row and column by column.

#include "database/notice_db.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace kn::test {

// One row: its table (with where it hangs, for the site rows of a station), its place among
// the rows of that table, and its columns in schema order.
struct NoticeRow {
    QString table;
    int index = 0;
    QList<QPair<QString, QString>> columns;

    QString value(const QString& column) const
    {
        for (const auto& [name, v] : columns) {
            if (name == column)
                return v;
        }
        return QString();
    }
};

// A changed column, or a row that appeared or went.
struct RowChange {
    QString table;
    int index = 0;
    QString column;  // empty: the whole row was added or removed
    QString before;
    QString after;

    QString describe() const
    {
        const QString where = QStringLiteral("%1 row %2").arg(table).arg(index + 1);
        if (column.isEmpty())
            return QStringLiteral("%1: %2 -> %3").arg(where, before.isEmpty() ? QStringLiteral("(none)") : before,
                                                      after.isEmpty() ? QStringLiteral("(none)") : after);
        return QStringLiteral("%1 %2: \"%3\" -> \"%4\"").arg(where, column, before, after);
    }
};

namespace rows_detail {

inline QString cell(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// Rows of one statement; the columns in skip are left out.
inline QList<NoticeRow> select(const QString& db, const QString& table, const QString& label, const QString& sql,
                               const QVariantList& values, const QStringList& skip)
{
    QList<NoticeRow> out;
    QSqlQuery q(QSqlDatabase::database(db, false));
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return out;
    while (q.next()) {
        NoticeRow row;
        row.table = label.isEmpty() ? table : label;
        row.index = int(out.size());
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            if (!skip.contains(rec.fieldName(i)))
                row.columns.append({rec.fieldName(i), cell(q.value(i))});
        }
        out.append(row);
    }
    return out;
}

// The site of a station or of the notice: its row and its points.
inline QList<NoticeRow> site(const QString& db, const QVariant& geoKey, const QString& owner)
{
    const QStringList skip{QStringLiteral("geo_key"), QStringLiteral("id")};
    QList<NoticeRow> out = select(db, QStringLiteral("ktl_geo"), QStringLiteral("ktl_geo of ") + owner,
                                  QStringLiteral("SELECT * FROM ktl_geo WHERE geo_key = ?"), {geoKey}, skip);
    out += select(db, QStringLiteral("ktl_geo_pt"), QStringLiteral("ktl_geo_pt of ") + owner,
                  QStringLiteral("SELECT * FROM ktl_geo_pt WHERE geo_key = ? ORDER BY geo_pt, id"), {geoKey}, skip);
    return out;
}

} // namespace rows_detail

// Every row of notice key, read on the open connection db.
inline QList<NoticeRow> NoticeRows(const QString& db, qint32 key)
{
    using namespace rows_detail;
    const QStringList noId{QStringLiteral("id")};
    QList<NoticeRow> out = select(db, QStringLiteral("ktl_zarno"), QString(),
                                  QStringLiteral("SELECT * FROM ktl_zarno WHERE zarnokey = ?"), {key}, {});
    if (out.isEmpty())
        return out;
    const QVariant geoKey = out.first().value(QStringLiteral("geo_key"));
    const QVariant target = out.first().value(QStringLiteral("Target"));
    out += site(db, geoKey, QStringLiteral("the notice"));
    out += select(db, QStringLiteral("ktl_target"), QString(),
                  QStringLiteral("SELECT * FROM ktl_target WHERE target = ?"), {target}, {});
    out += select(db, QStringLiteral("ktl_ant"), QString(),
                  QStringLiteral("SELECT * FROM ktl_ant WHERE zarnokey = ? ORDER BY ant_key, id"), {key}, noId);
    out += select(db, QStringLiteral("ktl_rot"), QString(),
                  QStringLiteral("SELECT * FROM ktl_rot WHERE zarnokey = ? ORDER BY ant_key, id"), {key}, noId);
    for (const char* stations : {"ktl_rx", "ktl_tx"}) {
        const QString table = QLatin1String(stations);
        QSqlQuery q(QSqlDatabase::database(db, false));
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE zarnokey = ? ORDER BY ant_key, id").arg(table));
        q.addBindValue(key);
        if (!q.exec())
            continue;
        int index = 0;
        QList<NoticeRow> stationRows;
        while (q.next()) {
            NoticeRow row;
            row.table = table;
            row.index = index;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i) {
                const QString name = rec.fieldName(i);
                if (name != QLatin1String("id") && name != QLatin1String("geo_key"))
                    row.columns.append({name, cell(q.value(i))});
            }
            stationRows.append(row);
            const QString owner = QStringLiteral("%1 row %2 (section %3)")
                                      .arg(table)
                                      .arg(index + 1)
                                      .arg(row.value(QStringLiteral("ant_key")));
            stationRows += site(db, q.value(QStringLiteral("geo_key")), owner);
            ++index;
        }
        out += stationRows;
    }
    for (const char* table : {"ktl_rmks", "ktl_call_sign", "ktl_nat_serv", "ktl_op_agcy", "ktl_coord", "ktl_pub_hist"}) {
        out += select(db, QLatin1String(table), QString(),
                      QStringLiteral("SELECT * FROM %1 WHERE zarnokey = ? ORDER BY id").arg(QLatin1String(table)),
                      {key}, noId);
    }
    return out;
}

// The changes from before to after, table by table and row by row in order.
inline QList<RowChange> RowChanges(const QList<NoticeRow>& before, const QList<NoticeRow>& after)
{
    QList<RowChange> out;
    QStringList tables;
    for (const QList<NoticeRow>* side : {&before, &after}) {
        for (const NoticeRow& r : *side) {
            if (!tables.contains(r.table))
                tables << r.table;
        }
    }
    const auto rowsOf = [](const QList<NoticeRow>& rows, const QString& table) {
        QList<NoticeRow> out;
        for (const NoticeRow& r : rows) {
            if (r.table == table)
                out << r;
        }
        return out;
    };
    const auto whole = [](const NoticeRow& r) {
        QStringList parts;
        for (const auto& [name, v] : r.columns) {
            if (v != QLatin1String("NULL"))
                parts << name + QLatin1Char('=') + v;
        }
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    };
    for (const QString& table : std::as_const(tables)) {
        const QList<NoticeRow> b = rowsOf(before, table);
        const QList<NoticeRow> a = rowsOf(after, table);
        for (int i = 0; i < std::max(b.size(), a.size()); ++i) {
            if (i >= b.size()) {
                out.append({table, i, QString(), QString(), whole(a[i])});
                continue;
            }
            if (i >= a.size()) {
                out.append({table, i, QString(), whole(b[i]), QString()});
                continue;
            }
            for (const auto& [name, v] : b[i].columns) {
                const QString w = a[i].value(name);
                if (v != w)
                    out.append({table, i, name, v, w});
            }
        }
    }
    return out;
}

} // namespace kn::test
