#pragma once
// The program's shared state, in one place. Logic functions take what they work on by
// reference; the main window and the notice screens read and write these.
// ResetGlobals() puts everything back to its start-up value (used at start-up and by tests).

#include "records/notice.h"

#include <QList>
#include <QString>

namespace kn {

// The current notice and its keys.
extern Notice gNotice;
extern qint32 gZarnoKey;
extern qint32 gGeoKey;
extern qint32 gTargetKey;

// The notice-file reader's state: the field read last and the file being loaded.
extern QString gLine;
extern QString gNtcFile;

// "ERROR_DB" once a database routine has failed.
extern QString gDBStatus;

// Open databases, by QtSql connection name (empty = not open): the working database and
// the reference database (OpenDB / CloseDB). gWS is the workspace name (OpenWS / CloseWS);
// each add, replace or remove runs its transaction on the database's own connection.
extern QString gDB;
extern QString gRefDB;
extern QString gWS;
extern QString gDBPath;     // working database
extern QString gRefDBPath;  // linked reference database
extern bool gDBChanged;     // a screen updated or removed a notice since the last open from the grid

// Screens.
extern QString gLanguage;       // "F" French, "S" Spanish, anything else English
extern QString gCurrentScreen;  // notice type of the screen shown last

// The grid key list: notice keys in grid order; a removed notice keeps its place as kRemovedKey.
inline constexpr qint32 kRemovedKey = -10;
extern QList<qint32> gKeys;
extern int gKeyPos;
extern int gKeyCount;

// Moves pos to the next (previous) entry of the key list that is not kRemovedKey and returns
// true; returns false and leaves pos as it was when there is none. NextKey looks no further
// than gKeyCount; PrevKey only below pos.
inline bool NextKey(int& pos)
{
    const int end = gKeyCount < int(gKeys.size()) ? gKeyCount : int(gKeys.size());
    for (int i = pos < 0 ? 0 : pos + 1; i < end; ++i) {
        if (gKeys[i] != kRemovedKey) {
            pos = i;
            return true;
        }
    }
    return false;
}

inline bool PrevKey(int& pos)
{
    for (int i = (pos > int(gKeys.size()) ? int(gKeys.size()) : pos) - 1; i >= 0; --i) {
        if (gKeys[i] != kRemovedKey) {
            pos = i;
            return true;
        }
    }
    return false;
}

void ResetGlobals();

} // namespace kn
