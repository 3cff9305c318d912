/*
 * Converts between bytes of this code page and UTF-16 text. Bytes below 0x80 and bytes 0xA0 to
 * 0xFF map to the character of the same number. The 32 bytes 0x80 to 0x9F go through kHigh,
 * indexed by the byte minus 0x80. Encoding looks characters up in reverse through ByteOf. The
 * Append forms grow their target once and write in place, and the plain forms wrap them around an
 * empty target.
 */
#include "records/windows1252.h"

#include <array>

namespace kn {

namespace {
// 0x80-0x9F; the rest of the code page is the same as Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte for u, or -1 when the code page has no such character; the high range is a
// linear search of the 32 entries, so u equal to kHigh[5] gives 0x85.
int ByteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}
} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text;
    AppendDecodedWindows1252(text, bytes);
    return text;
}

void AppendDecodedWindows1252(QString& text, QByteArrayView bytes)
{
    const qsizetype start = text.size();
    // One character per byte, so sizing once to the final length lets the loop write through a raw
    // pointer; data() is taken after the resize.
    text.resize(start + bytes.size());
    QChar* out = text.data() + start;
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
    }
}

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray bytes;
    AppendWindows1252(bytes, text);
    return bytes;
}

void AppendWindows1252(QByteArray& bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *out++ = char(u);
            continue;
        }
        // Characters outside the page yield -1 here and are written as '?', so the output keeps
        // one byte per character.
        const int b = ByteOf(u);
        *out++ = char(b < 0 ? '?' : b);
    }
}

bool IsWindows1252(QChar c)
{
    return ByteOf(c.unicode()) >= 0;
}

} // namespace kn
