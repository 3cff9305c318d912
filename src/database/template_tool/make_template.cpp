// Build step: creates the working-database template from the schema script.
//   make_template <schema.sql> <output file>
// The output is written to a temporary file beside it and renamed into place, so an
// interrupted build never leaves a half-made template.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// The statements of a script: split at ";" outside quotes and comments; comments dropped.
QStringList splitStatements(const QString& script)
{
    // Keeps a quoted run whole through its matching quote, so a ";" inside it stays in the
    // statement. For example, "a; -- x;\nb 'c;d';" gives "a" and "b 'c;d'". A doubled quote closes
    // the run and reopens it at once, so it also stays whole.
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            // The loop stops on the newline, and the outer ++i steps past it. The newline added
            // below takes its place, so the next line does not join the comment.
            while (i < n && script[i] != u'\n')
                ++i;
            current += u'\n';
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            i += 2;
            // An unclosed comment runs to the end of the script. ++i then moves onto the "/", and
            // the outer ++i moves past it.
            while (i + 1 < n && !(script[i] == u'*' && script[i + 1] == u'/'))
                ++i;
            ++i;
            current += u' ';
        } else if (c == u'\'' || c == u'"') {
            current += c;
            for (++i; i < n; ++i) {
                current += script[i];
                if (script[i] == c)
                    break;
            }
        } else if (c == u';') {
            // Only non-blank statements are kept, so ";;" or a script of comments adds nothing.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement needs no trailing ";".
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

int failWith(const QString& text)
{
    std::fprintf(stderr, "make_template: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return failWith(QStringLiteral("usage: make_template <schema.sql> <output>"));
    QFile schema(args[1]);
    if (!schema.open(QIODevice::ReadOnly | QIODevice::Text))
        return failWith(QStringLiteral("cannot read %1: %2").arg(args[1], schema.errorString()));
    const QString script = QString::fromUtf8(schema.readAll());

    // An absolute path puts the partial file beside the output, so the rename stays within one
    // directory.
    const QString output = QFileInfo(args[2]).absoluteFilePath();
    const QString partial = output + QStringLiteral(".partial");
    // A partial file left by an earlier run is deleted, so the schema runs on an empty database
    // and not over old tables.
    QFile::remove(partial);
    QString error;
    {
        // The scope closes this handle before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        db.setDatabaseName(partial);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const QString& statement : splitStatements(script)) {
                if (!q.exec(statement)) {
                    // The error quotes the failing statement. The statements after it are not run.
                    error = QStringLiteral("%1\n  in: %2").arg(q.lastError().text(), statement);
                    break;
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("template"));
    if (!error.isEmpty()) {
        // A failed build leaves neither a partial nor a new output.
        QFile::remove(partial);
        return failWith(error);
    }
    // QFile::rename will not replace an existing file, so the old template is removed first.
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return failWith(QStringLiteral("cannot write %1").arg(output));
    return 0;
}
