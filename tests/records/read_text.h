#pragma once
// Reads every notice of an inline notice file (UTF-8 in the test source, Windows-1252 to the
// reader; "\n" line ends unless the text says otherwise).

#include "qt_print.h"
#include "records/notice_reader.h"
#include "records/windows1252.h"

#include <memory>
#include <vector>

namespace kn::test {

struct ReadNotice {
    NoticeRead read;
    std::unique_ptr<Notice> ntc;  // a notice is large: keep it off the stack
};

struct ReadFile {
    std::vector<ReadNotice> notices;  // every Complete or Incomplete notice, in order
    NoticeRead end;                   // the final EndOfFile outcome
    QStringList messages;             // every message line, in order

    const Notice& operator[](std::size_t i) const { return *notices.at(i).ntc; }
};

// Who clears the one record every notice is read into: the reader alone (it clears what the
// previous notice filled), or the caller too, in full, before each notice.
enum class Between { ReaderClears, ClearedInFull };

// Reads every notice of the bytes of a file.
inline ReadFile ReadBytes(const QByteArray& bytes, Between between = Between::ReaderClears)
{
    ReadFile file;
    QString line;
    NoticeReader reader(line);
    auto ntc = std::make_unique<Notice>();
    reader.openBytes(*ntc, bytes);
    for (;;) {
        if (between == Between::ClearedInFull) {
            ClearNtc(*ntc);
            ClearNtcAdm(*ntc);
        }
        NoticeRead r = reader.readNotice(*ntc);
        file.messages << r.messages();
        if (r.status == NoticeRead::Status::EndOfFile) {
            file.end = r;
            return file;
        }
        file.notices.push_back({r, std::make_unique<Notice>(*ntc)});
    }
}

inline ReadFile ReadText(const QString& text)
{
    return ReadBytes(EncodeWindows1252(text));
}

inline ReadFile ReadText(const char* utf8)
{
    return ReadText(QString::fromUtf8(utf8));
}

} // namespace kn::test
