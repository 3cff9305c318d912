#pragma once
// The language of the screens' captions and of the field messages, chosen by the language
// code gLanguage: exactly "F" French, exactly "S" Spanish, anything else (empty and
// lower case included) English.

#include <QString>

namespace kn {

enum class Language { English, French, Spanish };

Language LanguageFromCode(const QString& code);
// The language gLanguage selects now.
Language CurrentLanguage();

} // namespace kn
