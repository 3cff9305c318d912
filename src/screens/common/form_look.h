#pragma once
// The fonts of a notice screen's form: the boxes in a small face, as the forms were laid out
// for a narrow one, the labels and option buttons in a smaller one, and a few options smaller
// still. (How the header labels keep their item numbers over the boxes: form_label.h.)

#include <QStringList>

class QWidget;

namespace kn {

struct FormFonts {
    QStringList plainLabels;     // labels shown in the boxes' font
    QStringList smallerOptions;  // option buttons shown smaller still
};

void ApplyFormFonts(QWidget& form, const FormFonts& fonts);

} // namespace kn
