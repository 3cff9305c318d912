#pragma once
// The main window's listing of the working database (the grid's "data control").
//
// Binding opens the working database read-only, runs the grid query once, reads every row
// into the model in one pass and closes the connection again, so the grid never holds a
// statement or a connection while another operation writes the same file. The database
// name (the path last bound) is kept until the binding is given up.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>


namespace kn {

// The grid query over the working database: every notice with its site, the site's points
// and its publication history, filtered by sqlSelection ("" or "WHERE ... ") and sorted by
// key or by administration, frequency and key. sqlSelection is spliced into the text: it is
// only ever the filter dialog's own (BuildSelection, made of fixed pieces), never a text the
// operator typed.
QString BuildGridQuery(const QString& sqlSelection, bool byAdmFreq);

// The rows of one binding, read-only. Numbers show as plain digits ("1207", "12.5"), never
// grouped or in exponent form.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void reset(QStringList columns, QList<QList<QVariant>> rows);
    void clear() { reset({}, {}); }
    const QVariant& value(int row, int column) const { return m_rows[row][column]; }

private:
    QStringList m_columns;
    QList<QList<QVariant>> m_rows;
};

// A number as the grid and the messages show it: shortest decimal text, "." as the point.
QString PlainNumberText(const QVariant& value);

class GridBinding {
public:
    GridBinding();
    ~GridBinding();
    GridBinding(const GridBinding&) = delete;
    GridBinding& operator=(const GridBinding&) = delete;

    GridModel* model() { return &m_model; }
    // A path is bound (the path bound last, kept until the binding is given up).
    bool holdsDatabase() const { return !m_databaseName.isEmpty(); }

    // Lists the rows of sql over the database at path. On failure shows the message
    // ("Error N : description ('<path>')" and that the notices could not be listed, under the
    // program's title), leaves the model empty and returns false; the name is kept either way,
    // so the binding can still be given up.
    bool bind(const QString& path, const QString& sql);
    // Empties the listing. Giving the binding up also forgets the database name; lending it
    // (to a notice screen or a target check) keeps the name for the next bind.
    void release(bool giveUp);

    int rowCount() const { return m_model.rowCount(); }
    qint32 keyAt(int row) const;
    // The first row whose key is key, or -1.
    int firstRowOfKey(qint32 key) const;

private:
    QString m_databaseName;
    GridModel m_model;
};

} // namespace kn
