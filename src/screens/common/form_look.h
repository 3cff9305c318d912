#pragma once
// The look of a notice screen's form: the boxes in a small face, as the forms were laid out for
// a narrow one, the item labels Label1 to Label73 one step smaller, the option buttons smaller
// again (their captions were measured tight), and a few options smaller still; every other label keeps the boxes' face. The emission boxes take
// a narrower cut of the boxes' face, so a whole class ("28M0G7W") shows in them. (How the
// header labels keep their item numbers over the boxes: form_label.h.)

#include <QStringList>

class QFont;
class QLabel;
class QLineEdit;
class QSize;
class QWidget;

namespace kn {

// The item labels' font size at the design size, in pixels.
inline constexpr int kItemLabelPixels = 10;

struct FormFonts {
    QStringList plainLabels;     // labels shown in the boxes' font
    QStringList smallerOptions;  // option buttons shown smaller still
};

void ApplyFormFonts(QWidget& form, const FormFonts& fonts);

// An item label's font for the label at a size: the given font, made smaller, down to least
// pixels, where the caption would not fit the label in it (a word caption measured tight). A
// header caption (form_label.h) always keeps the given font.
QFont FittedItemLabelFont(const QLabel& label, const QFont& font, const QSize& size, int least);
// The least size an item label is made at the design size, in pixels.
inline constexpr int kLeastItemLabelPixels = 9;
// Whether ApplyFormFonts gave the label the item labels' font.
bool IsItemLabel(const QLabel& label);

// Gives the emission boxes of the form the boxes' face (the form's font as it is now) narrowed
// just enough for a whole emission class to show; run again whenever the form's font or the
// boxes' sizes change.
void FitEmissionBoxes(QWidget& form);

// The width a line edit has for its text: its frame, QLineEdit's own side margins, its text
// margins and the cursor taken off.
int TextRoom(const QLineEdit& edit);

} // namespace kn
