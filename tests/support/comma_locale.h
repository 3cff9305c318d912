#pragma once
// Gives the C library a number locale with a decimal comma for one scope, as a French or
// German desktop gives it to the program (the application object sets the locale from the
// environment). Reading and writing numbers must not notice.

#include <clocale>
#include <string>

namespace kn::test {

class ScopedCommaLocale {
public:
    ScopedCommaLocale()
    {
        const char* now = std::setlocale(LC_NUMERIC, nullptr);
        m_previous = now ? now : "C";
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
                m_active = true;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, m_previous.c_str());
    }
    ~ScopedCommaLocale() { std::setlocale(LC_NUMERIC, m_previous.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // False when no comma-decimal locale is installed (tools/test installs fr_FR.UTF-8).
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

} // namespace kn::test
