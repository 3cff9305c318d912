#pragma once
// Reading electronic notice files.
//
// The file is single-byte Windows-1252 text (CR LF, LF or CR line ends); a file that begins
// with a UTF-8 byte-order mark is read as UTF-8 without the mark. It is seen as a sequence of
// fields, split the way delimited sequential input splits text: a field ends at a comma or a
// line end, blanks before a field are skipped, a field that begins with a double quote runs to
// the next double quote (the quotes are dropped, commas inside belong to it, and what follows
// the closing quote up to the next comma or line end is discarded), an empty line gives an
// empty field. An open quote ends with its line where the next line begins with a tag or a
// key (t_...=), so that it never swallows the keys and sections after it (and is reported).
// Each field is trimmed of blanks, then every TAB becomes a blank, and the field is trimmed
// again, so a tag with TABs around it is still that tag.
//
// Typical use by a loader:
//
//     NoticeReader reader;                      // its current field is gLine
//     if (!reader.OpenNtcFile(gNotice, path))   // clears gNotice.adm
//         -> show reader.errorString(), stop
//     for (;;) {
//         NoticeRead r = reader.readNotice(gNotice);
//         messages << r.messages();             // warnings, incomplete notice
//         if (r.status == NoticeRead::Status::EndOfFile) break;
//         if (r.status == NoticeRead::Status::Unreadable) -> show r.error, stop
//         if (r.status == NoticeRead::Status::Incomplete) continue;   // the file ended inside it
//         gNotice.src_update = ...; gNotice.d_updated = ...;          // then search, store
//     }
//
// The reader never hangs or crashes on any input: every loop stops at the end of the file,
// entries past a record limit are dropped (and reported), and a missing closing tag is closed
// by the next opening tag of its own or an enclosing kind, or by an enclosing closing tag (and
// reported), so one notice never swallows the next. A complete notice without an
// administration is reported too.

#include "records/globals.h"
#include "records/notice.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>



namespace kn {

// Something the reader noticed and dealt with. Identical events of one notice are counted
// together under the line where they first happened.
struct ReaderWarning {
    QString text;  // e.g. "t_call_sign beyond 6 entries dropped", "missing </ANTENNA> before <NOTICE>"
    int line = 0;    // 1-based line of the file where it (first) happened
    int count = 1;
    int notice = 0;  // number of the notice it belongs to; 0 for the file level (e.g. a header)
    bool operator==(const ReaderWarning&) const = default;
};

// The outcome of one readNotice() call.
struct NoticeRead {
    enum class Status {
        EndOfFile,   // no further notice; nothing was read into the record
        Complete,    // a whole notice is in the record (possibly with warnings)
        Incomplete,  // the file ended inside this notice: the record holds a part; do not store it
        // The file could not be read on (a failure of the disk or of the system, not its end):
        // error says why and endLine where. The record may hold a part; do not store it. The
        // reader gives this once and EndOfFile afterwards.
        Unreadable,
    };
    Status status = Status::EndOfFile;
    int number = 0;       // position of the notice in the file: 1 for the first "<NOTICE>"; 0 at EndOfFile
    int line = 0;         // line of its "<NOTICE>" tag
    int endLine = 0;      // line of the field that ended it (its closing tag, or the last line)
    QString openSection;  // Incomplete: the innermost section the file ended in, e.g. "<ANTENNA>"
    QString error;        // Unreadable: the system's reason, e.g. "Input/output error"
    // Everything reported since the previous readNotice() call, in order: this notice's
    // warnings, and file-level ones met before it (e.g. a header without "</HEAD>").
    QList<ReaderWarning> warnings;

    // Lines for the message list, e.g.
    //   "Notice No: 3 (line 120) is incomplete: the file ends inside <ANTENNA>"
    //   "Notice No: 3 (line 120): t_call_sign beyond 6 entries dropped (2 times, first at line 131)"
    //   "Line 7: missing </HEAD> before <NOTICE>"                (file level)
    // Empty for a complete notice without warnings.
    QStringList messages() const;
};

class NoticeReader {
public:
    // The current field is kept in `line` (the shared gLine unless a test passes its own).
    explicit NoticeReader(QString& line = gLine);

    // Clears ntc.adm (ClearNtcAdm), then opens the file, which is read piece by piece as the
    // fields are taken (memory stays the same whatever the file's size). On failure
    // returns false, errorString() says "Cannot open <path>: <reason>", and the reader is at
    // its end.
    bool OpenNtcFile(Notice& ntc, const QString& path);
    // The same over bytes in memory (tests, fuzzing). Never fails.
    void openBytes(Notice& ntc, const QByteArray& windows1252);
    QString errorString() const;
    // Releases the text; atEnd() is then true.
    void close();

    // The loader's step: skips everything at file level up to the next "<NOTICE>" (reading any
    // "<HEAD>" on the way into ntc.adm), clears the record as ClearNtc does (adm and d_rcv
    // stay; adm is the last header's), and reads the notice with ParseNotice. src_update and
    // d_updated are left empty for the caller to set.
    // When ntc is the record the previous call filled, only what that call read is cleared
    // (ClearNtcRead), so between calls the caller may change what was read and the plain
    // fields, but must not fill antenna sections, sectors, stations or points the notice did
    // not have (or it clears the record itself with ClearNtc). Opening a file or closing
    // forgets the record: its first notice clears in full.
    NoticeRead readNotice(Notice& ntc);

    // --- Field level -------------------------------------------------------------------
    // True when no field is left.
    bool atEnd() const;
    // line() := the next field trimmed of blanks (ReadField), its TABs replaced (ReplaceTabs)
    // and trimmed again. False (and line() empty) when no field was left.
    bool advance();
    // The current field and the 1-based file line it began on.
    const QString& line() const { return m_line; }
    int lineNumber() const { return m_lineNo; }
    // SplitKeyValue on the current field (trims it and replaces its TABs in place).
    bool SplitKeyValue(QString& key, QString& value);

    // --- Section parsers ---------------------------------------------------------------
    // Each starts on the field after its opening tag and returns with its closing tag in
    // line(), or, when the section was left without its closing tag, with the tag that closed
    // it (not consumed), or at the end of the file. The result says which.
    enum class SectionEnd { Closed, ClosedBy, EndOfFile };
    SectionEnd ParseHead(Notice& ntc);
    SectionEnd ParseNotice(Notice& ntc);
    SectionEnd ParseCoord(NtcCoord& coord);
    SectionEnd ParseAntenna(NtcAntenna& ant);
    SectionEnd ParseRot(NtcRot& rot);
    SectionEnd ParseStation(NtcStation& stn);
    SectionEnd ParsePoint(NtcPoint& pt);

    // Warnings gathered so far and not yet handed out by readNotice(); takes them.
    QList<ReaderWarning> takeWarnings();

private:
    enum class Kind { Head, Notice, Coord, Antenna, Rot, Station, Point };
    bool isOwnClosing(Kind kind) const;
    bool closesImplicitly(Kind kind) const;
    SectionEnd leftWithout();
    bool startStream(QIODevice* device);
    void readFieldInto(QString& field);
    bool fill();
    bool has(qsizetype pos);
    template <typename Stop>
    qsizetype scan(qsizetype pos, Stop stop);
    bool fieldLineFollows();
    int closingQuoteLine();
    void readFailed();
    void reportReadError(NoticeRead& read);
    void passLineEnd();
    template <typename Parse>
    SectionEnd enterSection(Parse&& parse);
    template <typename OnKey, typename OnOther>
    SectionEnd parseSection(Kind kind, OnKey&& onKey, OnOther&& onOther);
    template <typename Entry, std::size_t N, typename Parse>
    SectionEnd readEntry(std::array<Entry, N>& entries, int& count, const QString& tooMany, Parse&& parse);
    template <std::size_t N>
    void putInList(std::array<QString, N>& list, int& count, const QString& key,
                   const QString& value, const QString& where = QString());
    void warn(const QString& text);
    void dropped(const QString& what);

    QString& m_line;
    // The file is decoded a piece at a time into m_text, which holds the text from the current
    // field on (what was read before is dropped as the next field begins).
    std::unique_ptr<QIODevice> m_device;
    bool m_utf8 = false;      // UTF-8 after a byte-order mark, else Windows-1252
    bool m_firstPiece = true; // no UTF-8 piece decoded yet
    QByteArray m_held;        // the bytes of a UTF-8 character that the last piece cut in two
    QByteArray m_chunk;       // bytes read, reused
    bool m_eof = true;
    QString m_readError;      // why the file could not be read further
    int m_readErrorLine = 0;  // the line it could not be read in
    bool m_readErrorTold = false;  // readNotice has given Unreadable
    QString m_text;
    qsizetype m_pos = 0;
    int m_nextLineNo = 1;     // line of the next character to read
    int m_lineNo = 0;         // line where the current field began
    QString m_error;
    QString m_headAdm;        // administration of the last header read
    int m_noticeCount = 0;
    bool m_pending = false;   // line() holds a tag that closed a section and waits to be handled
    QStringList m_open;       // opening tags of the sections being read, outermost first
    QString m_endedInside;    // innermost open section when the file ended
    QList<ReaderWarning> m_warnings;
    const Notice* m_filled = nullptr;  // the record readNotice filled last (see there)
};

// --- Free helpers ------------------------------------------------------------------------
// Replaces every TAB of text by one blank, in place, and returns the result.
QString& ReplaceTabs(QString& text);
// The warning of a complete notice that has no administration: none of the headers before it
// gave one (or there was none), so it cannot be written to a corrected file as it stands.
QString NoAdministrationWarning();

// Splits line at its first "=": trims line and replaces its TABs (in place); key := the text
// before "=", trimmed and lower-cased; value := the text after it, trimmed. False (outputs
// untouched) when line holds no "=".
bool SplitKeyValue(QString& line, QString& key, QString& value);

// Completes the target and the notice's own fields from each other: for each of the 18 pairs
// (frequency, classes, bandwidth, emission, hours, zone, site kind, point, identifier) an
// empty target field takes the own value, then an empty own field takes the target value.
void CompleteTarget(Notice& ntc);

// Value decoders (positions from 1; a position past the end gives nothing).
QString LongDeg(const QString& v);  // characters 2-4
QString LongMin(const QString& v);  // characters 5-6
QString LongSec(const QString& v);  // characters 7-8 ("" when v has exactly 6 characters)
QString LongEW(const QString& v);   // "E" when v begins with "+", else "W"
QString LatDeg(const QString& v);   // characters 2-3
QString LatMin(const QString& v);   // characters 4-5
QString LatSec(const QString& v);   // characters 6-7 ("" when v has exactly 5 characters)
QString LatNS(const QString& v);    // "S" when v begins with "-", else "N"
QString TimeToHHMM(const QString& v);  // characters 1-2 then 4-5: "08:30" -> "0830"
QString PadAgcy3(const QString& v);    // 1 or 2 characters widened to 3 with leading "0"

} // namespace kn
