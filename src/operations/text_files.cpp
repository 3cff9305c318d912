#include "operations/text_files.h"

#include "records/notice_writer.h"
#include "records/windows1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kn {

namespace {

QString fileErrorText(const QFileDevice& file)
{
    return QStringLiteral("Error %1 : %2 ('%3')")
        .arg(int(file.error()))
        .arg(file.errorString(), QDir::toNativeSeparators(file.fileName()));
}
} // namespace

int OpenForReadingError(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

TextRead ReadTextLines(const QString& path)
{
    TextRead out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.errorNumber = OpenForReadingError(path);
        if (out.errorNumber == 0)
            out.errorNumber = EIO;
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.errorNumber = EIO;
        return out;
    }
    QString text = DecodeWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!text.isEmpty()) {
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        out.lines = text.split(QLatin1Char('\n'));
    }
    out.ok = true;
    return out;
}

QString SaveTextFile(const QString& path, const std::function<void(NoticeTextWriter&)>& write)
{
    return SaveTextFileUnless(path, [&](NoticeTextWriter& out) {
        write(out);
        return QString();
    });
}

QString SaveTextFileUnless(const QString& path, const std::function<QString(NoticeTextWriter&)>& write,
                           qsizetype bufferBytes)
{
    QSaveFile file(path);
    // The device itself is unbuffered: the writer's own buffer reaches the system through a
    // loop that takes up a write cut short, so a write the system refuses fails at once with
    // the system's own reason (a full disk says so); behind the device's buffer, a write cut
    // short reports only "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileErrorText(file);
    NoticeTextWriter out(file, bufferBytes);
    const QString gaveUp = write(out);
    if (!gaveUp.isEmpty()) {
        file.cancelWriting();
        return gaveUp;
    }
    if (!out.flush()) {
        const QString error = fileErrorText(file);
        file.cancelWriting();
        return error;
    }
    // On the disk before it takes the name. The commit syncs as well, but lets a failed sync
    // pass: the file would then replace the earlier one without being on the disk.
    if (::fdatasync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        // The system's reason as the file itself gives its failures.
        return QStringLiteral("Error %1 : %2 ('%3')")
            .arg(int(QFileDevice::WriteError))
            .arg(qt_error_string(error), QDir::toNativeSeparators(path));
    }
    if (!file.commit())
        return fileErrorText(file);
    return {};
}

} // namespace kn
