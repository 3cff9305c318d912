// Feeds arbitrary bytes to the notice-file reader as a whole file, and writes back every notice
// it reads. Any crash, sanitizer report, hang or broken promise of the reader or the writer is a
// finding. The writer's promise: what it writes reads back as one complete notice without a
// warning (but that it has no administration, when it has none), and writing and reading again
// settle: each pass can only drop what the file format cannot carry (a trailing empty remark, a
// blank at the end of a garbled value), so the text stops changing after a number of passes no
// larger than the input.

#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace kn;

// Reads the one notice the writer wrote in text into ntc; aborts on anything else.
void ReadWritten(const QString& text, Notice& ntc)
{
    QString line;
    NoticeReader reader(line);
    reader.openBytes(ntc, EncodeNoticeText(text));
    const NoticeRead r = reader.readNotice(ntc);
    if (r.status != NoticeRead::Status::Complete)
        std::abort();
    // The one warning a written notice may bring back: it has no administration to write.
    for (const ReaderWarning& w : r.warnings)
        if (!ntc.adm.isEmpty() || w.text != NoAdministrationWarning())
            std::abort();
    if (reader.readNotice(ntc).status != NoticeRead::Status::EndOfFile)
        std::abort();
}

QString Write(const Notice& ntc)
{
    return ElectHead(ntc) + ElectNotice(ntc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     qsizetype(size));
    QString line;
    NoticeReader reader(line);
    static Notice ntc;  // a notice record is large: build them once
    static Notice back;
    reader.openBytes(ntc, bytes);
    // The same bytes read again into a record cleared in full before every notice: the reader
    // clears only what it filled, and that must come to the same.
    QString freshLine;
    NoticeReader freshReader(freshLine);
    static Notice fresh;
    freshReader.openBytes(fresh, bytes);
    int last = 0;
    for (;;) {
        const NoticeRead r = reader.readNotice(ntc);
        (void)r.messages();
        ClearNtc(fresh);
        ClearNtcAdm(fresh);
        if (freshReader.readNotice(fresh).status != r.status)
            std::abort();
        if (r.status == NoticeRead::Status::EndOfFile)
            break;  // nothing read: the record is left as it was
        if (!(fresh == ntc))
            std::abort();
        // Every notice read moves on: numbers rise one by one.
        if (r.number != last + 1)
            std::abort();
        last = r.number;
        (void)ElectTail(last);
        QString text = Write(ntc);
        for (size_t pass = 0;; ++pass) {
            if (pass > size + 8)
                std::abort();  // never settles
            ReadWritten(text, back);
            QString again = Write(back);
            if (again == text)
                break;
            text = std::move(again);
        }
    }
    if (!reader.atEnd())
        std::abort();
    return 0;
}
