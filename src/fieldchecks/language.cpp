/*
 * Turns a language code into a Language; CurrentLanguage reads gLanguage again on every call, so
 * no earlier choice is kept.
 */
#include "fieldchecks/language.h"

#include "records/globals.h"

namespace kn {

Language LanguageFromCode(const QString& code)
{
    if (code == u"F")
        return Language::French;
    if (code == u"S")
        return Language::Spanish;
    return Language::English;
}

Language CurrentLanguage()
{
    return LanguageFromCode(gLanguage);
}

} // namespace kn
