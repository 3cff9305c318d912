#include "screens/common/form_look.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

namespace kn {

namespace {
constexpr int kBoxPixels = 11;
constexpr int kLabelPixels = 9;
constexpr int kSmallerPixels = 8;
constexpr int kLastItemLabel = 73;
} // namespace

void ApplyFormFonts(QWidget& form, const FormFonts& fonts)
{
    QFont box = form.font();
    box.setPixelSize(kBoxPixels);
    box.setStretch(QFont::SemiCondensed);
    form.setFont(box);
    QFont label = box;
    label.setPixelSize(kLabelPixels);
    // The numbered labels Label1 to Label73 are the form's item labels; the others (date of
    // receipt, remarks, section number ...) keep the boxes' font.
    static const QRegularExpression numbered(QStringLiteral("^Label([1-9][0-9]?)$"));
    for (QLabel* l : form.findChildren<QLabel*>()) {
        const QRegularExpressionMatch m = numbered.match(l->objectName());
        if (m.hasMatch() && m.captured(1).toInt() <= kLastItemLabel && !fonts.plainLabels.contains(l->objectName()))
            l->setFont(label);
    }
    QFont smaller = label;
    smaller.setPixelSize(kSmallerPixels);
    for (QRadioButton* option : form.findChildren<QRadioButton*>())
        option->setFont(fonts.smallerOptions.contains(option->objectName()) ? smaller : label);
}

} // namespace kn
