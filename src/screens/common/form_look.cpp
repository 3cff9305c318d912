#include "screens/common/form_look.h"

#include <QLabel>
#include <QRadioButton>

namespace kn {

namespace {
constexpr int kBoxPixels = 11;
constexpr int kLabelPixels = 9;
constexpr int kSmallerPixels = 8;
} // namespace

void ApplyFormFonts(QWidget& form, const FormFonts& fonts)
{
    QFont box = form.font();
    box.setPixelSize(kBoxPixels);
    box.setStretch(QFont::SemiCondensed);
    form.setFont(box);
    QFont label = box;
    label.setPixelSize(kLabelPixels);
    for (QLabel* l : form.findChildren<QLabel*>()) {
        if (!fonts.plainLabels.contains(l->objectName()))
            l->setFont(label);
    }
    QFont smaller = label;
    smaller.setPixelSize(kSmallerPixels);
    for (QRadioButton* option : form.findChildren<QRadioButton*>())
        option->setFont(fonts.smallerOptions.contains(option->objectName()) ? smaller : label);
}

} // namespace kn
