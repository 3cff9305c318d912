/*
 * Builds the grid's SQL, copies its whole result into an in-memory table model and answers key
 * lookups on that copy. GridBinding::bind clears the model, opens the database through OpenDB and
 * reads every row with one forward-only query. It then closes the connection, and only after that
 * hands columns and rows to GridModel::reset. GridModel formats display text with PlainNumberText
 * and gives raw values for editing.
 */
#include "operations/grid_binding.h"

#include "database/notice_db.h"
#include "platform/dialogs.h"

#include <QDir>

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>


namespace kn {

QString BuildGridQuery(const QString& sqlSelection, bool byAdmFreq)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT ktl_zarno.zarnokey, ktl_pub_hist.pub_no, ktl_zarno.fragment, "
        "ktl_zarno.adm, ktl_zarno.freq_assgn, ktl_zarno.stn_cls, "
        "ktl_zarno.notice_typ, ktl_zarno.intent, "
        "ktl_zarno.adm_ref_id, ktl_geo.site_name, ktl_geo.ctry, "
        "ktl_geo_pt.long_deg , ktl_geo_pt.long_min, "
        "ktl_geo_pt.long_sec , ktl_geo_pt.long_ew, "
        "ktl_geo_pt.lat_deg , ktl_geo_pt.lat_min, "
        "ktl_geo_pt.lat_sec , ktl_geo_pt.lat_ns "
        "FROM (ktl_geo LEFT JOIN ktl_geo_pt ON ktl_geo.geo_key = ktl_geo_pt.geo_key) "
        "INNER JOIN (ktl_zarno LEFT JOIN ktl_pub_hist ON ktl_zarno.zarnokey = ktl_pub_hist.zarnokey) "
        "ON ktl_geo.geo_key = ktl_zarno.geo_key ");
    // The filter is made only of the filter dialog's fixed conditions, never of typed text.
    if (!sqlSelection.isEmpty())
        sql += sqlSelection;
    // Both orders end with zarnokey, so rows of equal administration and frequency keep a fixed
    // order. The joins can list one key on several rows, one per point or publication; DISTINCT
    // removes only rows equal in every column.
    sql += byAdmFreq ? QStringLiteral("ORDER BY ktl_zarno.adm, ktl_zarno.freq_assgn, ktl_zarno.zarnokey ")
                     : QStringLiteral("ORDER BY ktl_zarno.zarnokey ");
    return sql;
}

QString PlainNumberText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The 'f' format with FloatingPointShortest gives the fewest digits that read back to the
        // same value, never an exponent. For example, 12.5 gives "12.5" and 1e20 gives
        // "100000000000000000000".
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // QString::number uses no locale, so 1207 never shows as "1,207".
        return QString::number(value.toLongLong());
    default:
        // Texts, dates and any other kind use QVariant's own conversion.
        return value.toString();
    }
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // An index outside the current copy gets no data, so a view still holding an old index never
    // reads past the lists.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const QVariant& v = m_rows[index.row()][index.column()];
    if (role == Qt::DisplayRole)
        return v.isNull() ? QVariant() : QVariant(PlainNumberText(v));
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole) {
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? QVariant(m_columns[section]) : QVariant();
    // Row headers count from 1: row 0 shows "1".
    return QVariant(section + 1);
}

void GridModel::reset(QStringList columns, QList<QList<QVariant>> rows)
{
    // The reset bracket makes attached views drop their indexes and selection before the lists are
    // swapped.
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    endResetModel();
}

GridBinding::GridBinding() = default;

GridBinding::~GridBinding() = default;

bool GridBinding::bind(const QString& path, const QString& sql)
{
    m_databaseName = path;
    // Cleared first, so every failing path below leaves an empty grid.
    m_model.clear();
    QString db;
    if (!OpenDB(/*readOnly=*/true, path, db))
        return false;  // reported by OpenDB
    QStringList columns;
    QList<QList<QVariant>> rows;
    std::optional<DbError> failure;
    {
        // The query lives in this block so it is destroyed before CloseDB releases the connection
        // it uses.
        QSqlQuery query(QSqlDatabase::database(db, false));
        // Forward-only mode reads each row once, in order, without the driver caching earlier
        // rows.
        query.setForwardOnly(true);
        if (query.exec(sql)) {
            const QSqlRecord record = query.record();
            const int n = record.count();
            for (int c = 0; c < n; ++c)
                columns << record.fieldName(c);
            while (query.next()) {
                QList<QVariant> row;
                row.reserve(n);
                for (int c = 0; c < n; ++c)
                    row << query.value(c);
                rows << std::move(row);
            }
        }
        // A read that stops on an error (a damaged file) is a failure, not a short list.
        if (query.lastError().isValid()) {
            const QSqlError e = query.lastError();
            // The native code is text; toInt gives 0 when it is not a number.
            failure = DbError{e.nativeErrorCode().toInt(), e.databaseText()};
        }
    }
    CloseDB(db);
    if (failure) {
        // The box says which file and what it means for the grid.
        const QString file = QDir::toNativeSeparators(path);
        failure->description += QStringLiteral(" ('%1')").arg(file);
        dialogs().message(QString::fromLatin1(kProgramTitle),
                          failure->message() + QStringLiteral("\nThe notices of %1 could not be listed.").arg(file));
        return false;
    }
    m_model.reset(std::move(columns), std::move(rows));
    return true;
}

void GridBinding::release(bool giveUp)
{
    // Only the copy is dropped; no connection is held between binds.
    m_model.clear();
    if (giveUp)
        m_databaseName.clear();
}

qint32 GridBinding::keyAt(int row) const
{
    // Column 0 is zarnokey, the first field of the grid query. The row must be in range, because
    // value does no bounds check.
    return qint32(m_model.value(row, 0).toLongLong());
}

int GridBinding::firstRowOfKey(qint32 key) const
{
    // A linear scan, so of the several rows one key can have, the lowest is returned.
    for (int r = 0; r < m_model.rowCount(); ++r) {
        if (keyAt(r) == key)
            return r;
    }
    return -1;
}

} // namespace kn
