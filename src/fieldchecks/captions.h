#pragma once
// The titles, captions and tooltips of the four notice screens in English, French and
// Spanish. Each screen calls SetScreenCaptions with its own notice type first thing when it
// loads; the texts of the current language (gLanguage) then replace the design's texts of
// the controls the catalogue names. Every other control keeps its design text.

#include "fieldchecks/language.h"

#include <QString>

#include <span>

namespace kn {

enum class CaptionProperty {
    Title,    // the screen's title-bar text (control name empty)
    Caption,  // the text of a label, option button or command button
    ToolTip,  // the tooltip of a text box or drop-down list
};

// One text of the catalogue: a screen ("T11".."T14"), a control (its objectName; empty for
// the screen itself), the property set, the language and the text (UTF-8, exact).
struct CaptionRow {
    const char* screen;
    const char* control;
    CaptionProperty property;
    Language language;
    const char* text;
};

std::span<const CaptionRow> CaptionCatalogue();

// Puts the texts of the current language on the registered screen of that notice type
// ("T11".."T14", compared exactly). Any other type, or no such screen, changes nothing.
void SetScreenCaptions(const QString& formName);

} // namespace kn
