/*
 * Defines the shared program state declared in the header with its start-up values; ResetGlobals
 * returns each of these variables to those values, so start-up and each test begin from the same
 * state.
 */
#include "records/globals.h"

namespace kn {

Notice gNotice;
qint32 gZarnoKey = 0;
qint32 gGeoKey = 0;
qint32 gTargetKey = 0;
QString gLine;
QString gNtcFile;
QString gDBStatus;
QString gDB;
QString gRefDB;
QString gWS;
QString gDBPath;
QString gRefDBPath;
bool gDBChanged = false;
QString gLanguage;
QString gCurrentScreen;
QList<qint32> gKeys;
int gKeyPos = 0;
int gKeyCount = 0;

void ResetGlobals()
{
    gNotice = Notice{};
    gZarnoKey = gGeoKey = gTargetKey = 0;
    gLine.clear();
    gNtcFile.clear();
    gDBStatus.clear();
    gDB.clear();
    gRefDB.clear();
    gWS.clear();
    gDBPath.clear();
    gRefDBPath.clear();
    gDBChanged = false;
    gLanguage.clear();
    gCurrentScreen.clear();
    gKeys.clear();
    gKeyPos = 0;
    gKeyCount = 0;
}

} // namespace kn
