#pragma once
// The target check of suppress and withdraw notices, without any window: for one notice (by
// key) or for every suppress and withdraw notice of the working database, the target is looked
// up in the linked reference database; exactly one target gives the notice that target's site
// name and country, and the notice is replaced in the working database. The outcome of each
// notice goes to the message list through the sink. Database failures are reported by the
// database layer itself.
//
// A notice that could not be read whole, or whose search failed, is listed and left as it is
// stored: nothing of a partial record or of a failed search is ever written back. A notice is
// listed as found only once it is stored.

#include "database/notice_db.h"
#include "records/notice.h"

#include <QString>

#include <functional>
#include <optional>

namespace kn {

// The texts of the check.
QString TargetCheckCaption(const QString& refDBPath);  // "Sitename for SUPPRESS and WITHDRAW in " + path
QString SameDatabaseRefusal(const QString& dbPath, const QString& refDBPath);
inline constexpr const char* kOneNoticeToCheck = " 1 notice to be checked. ";
QString NoticesToCheckText(int n);  // n + " notice(s) to be checked. "
inline constexpr const char* kPleaseWait = "Please wait....";
inline constexpr const char* kCheckDone = "DONE";
inline constexpr const char* kNoticeNotInDatabase = "Make sure that the selected notice is in the database";
QString NoTargetLine(qint32 key);          // "Notice No: K has no target"
QString SeveralTargetsLine(qint32 key);    // "Notice No: K has more than one target"
QString TargetFoundLine(qint32 key);       // "Notice No: K target found"
QString NotReadLine(qint32 key);           // "Notice No: K could not be read"
QString SearchFailedLine(qint32 key);      // "Notice No: K could not be checked" (the list adds why)
QString NotChangedLine(qint32 key);        // "Notice No: K could not be changed"

// True when both paths name the same file (however spelt: relative, through links, "/./").
bool SameDatabaseFile(const QString& a, const QString& b);

// What the check tells the message list, in this order: the count line once the databases are
// open (the list is then shown), "Please wait...." appended to it when there is a notice to
// check, each outcome line, and after each notice its place in the check (0 for the check of
// one notice), where the window shows the check's progress (it shows the last line written).
struct TargetCheckSink {
    std::function<void(const QString& text)> countLine;
    std::function<void()> pleaseWait;
    std::function<void(const QString& line)> listLine;
    std::function<void(int line)> select;
    // Runs every tenth of a second while the reference set is checked, before the count line
    // (the window shows what it checks, and repaints); not at all when the set is unchanged
    // since it was found whole.
    std::function<void()> waiting;
    // Runs once the reference set has been checked (whole or not), before anything is told.
    std::function<void()> referenceChecked;
};

struct TargetCheckOutcome {
    bool opened = false;  // both databases opened; when false nothing was checked (reported)
    int toCheck = 0;      // notices to check
    int found = 0;        // single target: written into the notice
    int none = 0;
    int several = 0;
    int skipped = 0;      // not read whole, or the search failed: listed, left unchanged
    int notStored = 0;    // a target was found but the notice could not be changed: the check stopped
    bool done = false;    // "DONE" was listed
    // The check stopped at a notice, with one message and without "DONE": a damaged reference
    // file failed its search (listed as not checked; the message names the file), or the
    // working database could not be written (a full disk; listed as not changed, the message
    // names the working database and the notice). The lines before it stay true: a notice
    // listed as found is stored.
    bool stopped = false;
    DbError stopError;
    // A target index found damaged (CheckReferenceSet): nothing was checked and nothing shown;
    // the caller tells it once, or builds the indexes anew and checks again.
    std::optional<DbError> indexDamage;
    // The working database was found damaged as the check began (told once, nothing checked):
    // it cannot be listed either.
    bool workingDatabaseDamaged = false;
};

// Checks notice key of the working database at dbPath against the reference database at
// refDBPath, whatever the notice's intent. ntc is the record the notice is read into.
TargetCheckOutcome CheckOneTarget(qint32 key, const QString& dbPath, const QString& refDBPath,
                                  Notice& ntc, const TargetCheckSink& sink);

// Checks every suppress and withdraw notice of the working database, in key order.
TargetCheckOutcome CheckAllTargets(const QString& dbPath, const QString& refDBPath, Notice& ntc,
                                   const TargetCheckSink& sink);

} // namespace kn
