/*
 * Shows the field-check messages in the four styles through the dialog seam. kFrench pairs each
 * English field message with its French text; FrenchText searches it in order, and LanguageMessage
 * swaps in the French text only when the current language is French and a pair is found. Every
 * style but Plain goes through exclamation, which gives the warning icon and one OK button, and
 * errorTitle picks the caption from the language read at that moment.
 */
#include "fieldchecks/messages.h"

#include "fieldchecks/language.h"
#include "platform/dialogs.h"

namespace kn {

namespace {

struct FrenchPair {
    const char* english;
    const char* french;
};

// Matched by text, not by pointer, so any English text equal to a kMsg constant finds its French
// one; a text not listed here stays English.
constexpr FrenchPair kFrench[] = {
    {kMsgNumerical, "La valeur doit être numerique"},
    {kMsgOnlyCharacters, "Seul les caractères sont acceptés"},
    {kMsgDayRange, "La valeur doit être entre [1,31]"},
    {kMsgMonthRange, "La valeur doit être entre [1,12]"},
    {kMsgYearFormat, "L'année doit avoir ce format YYYY"},
    {kMsgLongDegRange, "La valeur doit être entre [0,180]"},
    {kMsgLatDegRange, "La valeur doit être entre [0,90]"},
    {kMsgMinSecRange, "La valeur doit être entre [0,59]"},
    {kMsgDirectivity, "La valeur doit être ND ou D"},
    {kMsgOpClass, "La valeur doit être A, B ou C"},
    {kMsgEastWest, "La valeur doit être E ou W"},
    {kMsgNorthSouth, "La valeur doit être N ou S"},
};

QString errorTitle()
{
    return CurrentLanguage() == Language::French ? QStringLiteral("Erreur") : QStringLiteral("Error");
}

void exclamation(const QString& title, const QString& text)
{
    dialogs().message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

} // namespace

QString FrenchText(const QString& englishText)
{
    for (const FrenchPair& pair : kFrench) {
        if (englishText == QLatin1String(pair.english))
            return QString::fromUtf8(pair.french);
    }
    // An empty result tells LanguageMessage to keep the English text.
    return {};
}

void PlainMessage(const QString& text)
{
    dialogs().message(QString::fromLatin1(kProgramTitle), text, MsgIcon::None, MsgButtons::Ok);
}

void ErrorTitleMessage(const QString& text)
{
    exclamation(QStringLiteral("Error"), text);
}

void LanguageMessage(const QString& englishText)
{
    // Spanish has no texts of its own here: it shows the English one rather than an empty box.
    QString text = englishText;
    if (CurrentLanguage() == Language::French) {
        const QString french = FrenchText(englishText);
        if (!french.isEmpty())
            text = french;
    }
    exclamation(errorTitle(), text);
}

void LanguageTitleMessage(const QString& englishText)
{
    exclamation(errorTitle(), englishText);
}

void ShowMessage(MessageStyle style, const QString& englishText)
{
    // A value outside the four cases shows nothing.
    switch (style) {
    case MessageStyle::Plain: PlainMessage(englishText); return;
    case MessageStyle::ErrorTitle: ErrorTitleMessage(englishText); return;
    case MessageStyle::Language: LanguageMessage(englishText); return;
    case MessageStyle::LanguageTitle: LanguageTitleMessage(englishText); return;
    }
}

} // namespace kn
