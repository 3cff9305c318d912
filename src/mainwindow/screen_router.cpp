/*
 * Each pass looks up the factory for the current type, creates its screen, sets the path and an
 * empty next type, runs it modally, then reads the next type the screen left before deleting it.
 * The loop ends on an empty type, a missing factory or a factory that returns no screen.
 */
#include "mainwindow/screen_router.h"

#include "fieldchecks/screen_registry.h"
#include "platform/dialogs.h"

#include <QDialog>
#include <QPointer>

namespace kn {

bool RunNoticeScreens(const QString& noticeType, const QString& currPath, QWidget* parent)
{
    QString type = noticeType;
    bool first = true;
    while (!type.isEmpty()) {
        const ScreenFactory factory = ScreenFactoryFor(type);
        if (!factory) {
            // Only the first type returns false without a word. A later missing type has already
            // had a screen shown, so the operator is told here.
            if (first)
                return false;
            dialogs().beep();
            dialogs().message(QString::fromLatin1(kProgramTitle), QStringLiteral("Sorry, screens aren't ready yet!!"));
            break;
        }
        first = false;
        QPointer<QDialog> screen = factory(parent);
        if (!screen)
            break;
        screen->setProperty(kCurrPathProperty, currPath);
        screen->setProperty(kNextTypeProperty, QString());
        dialogs().execModal(*screen);
        // A screen that deletes itself on closing hands on nothing.
        type = screen ? screen->property(kNextTypeProperty).toString() : QString();
        delete screen.data();
    }
    return true;
}

} // namespace kn
