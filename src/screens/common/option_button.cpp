/*
 * Draws a radio button whose caption breaks at a blank onto a second line when the button is too
 * narrow for it but tall enough for two lines; paintEvent draws through the style using
 * shownCaption, leaving text() unchanged.
 */
#include "screens/common/option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kn {

OptionButton::OptionButton(QWidget* parent)
    : QRadioButton(parent)
{
}

QString OptionButton::shownCaption() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect label = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const QFontMetrics fm = fontMetrics();
    const QString caption = text();
    // The width limit is the style's contents rectangle, not the whole button, so the indicator's
    // room is excluded.
    if (fm.horizontalAdvance(caption) <= label.width() || height() < 2 * fm.height())
        return caption;
    // The last blank before which the caption fits the first line.
    for (qsizetype at = caption.lastIndexOf(QLatin1Char(' ')); at > 0;
         at = caption.lastIndexOf(QLatin1Char(' '), at - 1)) {
        if (fm.horizontalAdvance(caption.left(at)) <= label.width())
            return caption.left(at) + QLatin1Char('\n') + caption.mid(at + 1);
    }
    // Reached when no blank after the first character leaves a prefix that fits, so the caption is
    // drawn on one line.
    return caption;
}

void OptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the drawn copy changes, so text() and size hints still see the unwrapped caption.
    option.text = shownCaption();
    painter.drawControl(QStyle::CE_RadioButton, option);
}

} // namespace kn
