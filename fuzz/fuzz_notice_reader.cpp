// Feeds arbitrary bytes to the notice-file reader as a whole file, and writes back every notice
// it reads. Any crash, sanitizer report, hang or broken promise of the reader is a finding.

#include "records/notice_reader.h"
#include "records/notice_writer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kn;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                     qsizetype(size));
    QString line;
    NoticeReader reader(line);
    static Notice ntc;  // a notice record is large: build it once
    reader.openBytes(ntc, bytes);
    int last = 0;
    for (;;) {
        const NoticeRead r = reader.readNotice(ntc);
        (void)r.messages();
        if (r.status == NoticeRead::Status::EndOfFile)
            break;
        // Every notice read moves on: numbers rise one by one.
        if (r.number != last + 1)
            std::abort();
        last = r.number;
        const QByteArray text = EncodeNoticeText(ElectHead(ntc) + ElectNotice(ntc) + ElectTail(last));
        // What the writer wrote reads again without trouble.
        QString line2;
        NoticeReader again(line2);
        static Notice back;
        again.openBytes(back, text);
        while (again.readNotice(back).status != NoticeRead::Status::EndOfFile) {
        }
    }
    if (!reader.atEnd())
        std::abort();
    return 0;
}
