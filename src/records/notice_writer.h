#pragma once
// Writing electronic notice text: the header, notice and tail blocks, and the output of a
// whole file in Windows-1252 with CR LF line ends.
//
// Every block is text made of lines each ended by CR LF, the last one included. A key line
// (key=value, no blanks) is written only for a non-empty value. The writer writes for each
// intent only the parts that intent needs and turns stored hours, coordinates and dates back
// into the forms of the file. The block functions keep no state and report no errors.
//
// A corrected file is written by a driver like this:
//
//     QSaveFile file(path);                      // nothing is lost if the write fails
//     if (!file.open(QIODevice::WriteOnly)) ... ;
//     NoticeTextWriter out(file);
//     out.writeLine("File corrected on " + ...);
//     out.writeLine("Processed by " + GetLogonUserName());
//     out.writeBlock(ElectHead(ntc));            // a block written "as one line": an empty line follows
//     out.writeBlock(ElectNotice(ntc));          // ... per notice
//     out.writeBlock(ElectTail(count));
//     if (!out.flush() || !file.commit()) -> report out.errorString() / file.errorString()

#include "records/notice.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kn {

inline constexpr char kCrLf[] = "\r\n";

// --- Blocks ------------------------------------------------------------------------------
QString ElectHead(const Notice& ntc);   // "<HEAD>", t_adm, "</HEAD>"
QString ElectNotice(const Notice& ntc); // "<NOTICE>" ... "</NOTICE>"
QString ElectTail(int count);           // "<TAIL>", "t_num_notices =  <count>", "</TAIL>"

// --- Pieces of a notice (each possibly empty) --------------------------------------------
QString FormatKeyLine(const QString& key, const QString& value);  // "" for an empty value
QString FormatRemarksLines(const QString& rmkText);               // one "t_remarks = x" per remark
QString ElectTarget(const NtcTarget& trg);
QString ElectCoord(const NtcCoord& coord);  // "<COORD>", t_coord_prov, one t_adm per administration, "</COORD>"
QString ElectAntenna(const NtcAntenna& ant, const QString& noticeType);
QString ElectRxStation(const NtcStation& stn);
QString ElectTxStation(const NtcStation& stn);  // "" when the station's site is not flagged

// --- Conversions -------------------------------------------------------------------------
// Stored hours by length: "5" -> "00:05", "30" -> "00:30", "830" -> "08:30",
// "0830" -> "08:30"; any other length (empty included) -> "".
QString HHMMToTime(const QString& hhmm);
// "+" for "E" (longitude) / "N" (latitude), else "-"; degrees widened to 3 (longitude) or
// 2 (latitude) digits, minutes and seconds to 2; "" when no digits at all.
QString FormatLong(const QString& ew, const QString& deg, const QString& min, const QString& sec);
QString FormatLat(const QString& ns, const QString& deg, const QString& min, const QString& sec);
// "03.07.2002" -> "2002-07-03" (split with SplitDottedDate).
QString DateToIso(const QString& dmy);
// A date field as the file holds it: a value that reads as a date becomes year-month-day;
// any other value is written unchanged.
QString DateForFile(const QString& value);

// --- Output ------------------------------------------------------------------------------
// Windows-1252 bytes of text; a character the code page lacks becomes "?".
QByteArray EncodeNoticeText(const QString& text);

// Writes notice text to a device in Windows-1252. Stops writing after the first failure.
// The text is gathered in a buffer of its own and handed to the device in pieces of about
// bufferBytes (a few large writes instead of one per line); 0 hands over every line at once.
// flush() hands over the rest: call it before the device is closed or committed, since ok()
// speaks for what has reached the device.
class NoticeTextWriter {
public:
    static constexpr qsizetype kBufferBytes = 256 * 1024;
    explicit NoticeTextWriter(QIODevice& out, qsizetype bufferBytes = kBufferBytes);
    // text followed by CR LF.
    bool writeLine(const QString& text);
    // A block (already ending in CR LF) followed by CR LF: the empty line after each block.
    bool writeBlock(const QString& block);
    // Writes what the buffer holds; a write cut short (the disk filling up) is taken up again,
    // so the failure that follows carries the system's reason.
    bool flush();
    bool ok() const { return m_ok; }
    QString errorString() const;

private:
    QIODevice& m_out;
    qsizetype m_bufferBytes;
    QByteArray m_bytes;  // text encoded and not written yet
    bool m_ok = true;
};

} // namespace kn
