#pragma once
// The four styles in which the screens and the date-of-reception dialog report a failed
// check, shown through the dialog seam (one OK button each):
//   PlainMessage          no icon, the program's title, the text as given
//   ErrorTitleMessage     exclamation, "Error", the English text whatever the language
//   LanguageMessage       exclamation, "Erreur" and the French text under "F",
//                         else "Error" and the English text (Spanish shows English too)
//   LanguageTitleMessage  exclamation, "Erreur" under "F" else "Error", the English text

#include <QString>

namespace kn {

enum class MessageStyle { Plain, ErrorTitle, Language, LanguageTitle };

void PlainMessage(const QString& text);
void ErrorTitleMessage(const QString& text);
// Takes the English text; the French one is looked up among the texts below.
void LanguageMessage(const QString& englishText);
void LanguageTitleMessage(const QString& englishText);
void ShowMessage(MessageStyle style, const QString& englishText);

// The French text of an English field message; empty when it has none.
QString FrenchText(const QString& englishText);

// The field messages that exist in English and French.
inline constexpr char kMsgNumerical[] = "Value must be numerical";
inline constexpr char kMsgOnlyCharacters[] = "Value must have only characters";
inline constexpr char kMsgDayRange[] = "Value should be between [1,31]";
inline constexpr char kMsgMonthRange[] = "Value should be between [1,12]";
inline constexpr char kMsgYearFormat[] = "The year must be entered as YYYY";
inline constexpr char kMsgLongDegRange[] = "Value must be between [0,180]";
inline constexpr char kMsgLatDegRange[] = "Value must be between [0,90]";
inline constexpr char kMsgMinSecRange[] = "Value must be between [0,59]";
inline constexpr char kMsgDirectivity[] = "Value can only be ND or D";
inline constexpr char kMsgOpClass[] = "Value can only be A, B or C";
inline constexpr char kMsgEastWest[] = "Value can only be E or W";
inline constexpr char kMsgNorthSouth[] = "Value can only be N or S";

} // namespace kn
