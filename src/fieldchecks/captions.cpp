/*
 * Puts the catalogue's texts of the current language on a live notice screen. SetScreenCaptions
 * finds the registered screen and walks the catalogue, keeping the rows of that language and
 * screen. Each row sets the window title, a control's caption or a control's tooltip, and
 * setCaption chooses the text setter by widget kind.
 */
#include "fieldchecks/captions.h"

#include "fieldchecks/screen_registry.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace kn {

namespace {

// Labels and buttons take setText, and group boxes take setTitle. Any other widget with a "text"
// property gets it set. A widget with none of these is left unchanged.
void setCaption(QWidget& control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(&control))
        frame->setTitle(text);
    else if (control.metaObject()->indexOfProperty("text") >= 0)
        control.setProperty("text", text);
}

} // namespace

void SetScreenCaptions(const QString& formName)
{
    QWidget* screen = LiveNoticeScreen(formName);
    if (!screen)
        return;
    const Language language = CurrentLanguage();
    for (const CaptionRow& row : CaptionCatalogue()) {
        if (row.language != language || formName != QLatin1String(row.screen))
            continue;
        const QString text = QString::fromUtf8(row.text);
        if (row.property == CaptionProperty::Title) {
            screen->setWindowTitle(text);
            continue;
        }
        // The control is searched among all descendants by objectName. A row whose control is
        // missing is skipped silently.
        QWidget* control = screen->findChild<QWidget*>(QLatin1String(row.control));
        if (!control)
            continue;
        if (row.property == CaptionProperty::Caption)
            setCaption(*control, text);
        else
            control->setToolTip(text);
    }
}

} // namespace kn
