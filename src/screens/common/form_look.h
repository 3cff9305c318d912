#pragma once
// The fonts of a notice screen's form: the boxes in a small face, as the forms were laid out
// for a narrow one, the item labels Label1 to Label73 and the option buttons in a smaller one,
// and a few options smaller still; every other label keeps the boxes' face. (How the header labels keep their item numbers over the boxes: form_label.h.)

#include <QStringList>

class QWidget;

namespace kn {

struct FormFonts {
    QStringList plainLabels;     // labels shown in the boxes' font
    QStringList smallerOptions;  // option buttons shown smaller still
};

void ApplyFormFonts(QWidget& form, const FormFonts& fonts);

} // namespace kn
