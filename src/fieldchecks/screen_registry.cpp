/*
 * Keeps two process-wide tables keyed by notice type, both function-local statics built on first
 * use: live screens held by QPointer, so a destroyed screen reads back as null, and the screen
 * factories.
 */
#include "fieldchecks/screen_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kn {

namespace {
QHash<QString, QPointer<QWidget>>& liveScreens()
{
    static QHash<QString, QPointer<QWidget>> screens;
    return screens;
}

QHash<QString, ScreenFactory>& factories()
{
    static QHash<QString, ScreenFactory> map;
    return map;
}
} // namespace

void RegisterScreen(const QString& noticeType, QWidget* screen)
{
    // A second screen of the same type replaces the first in the table.
    liveScreens().insert(noticeType, screen);
}

void UnregisterScreen(const QString& noticeType, QWidget* screen)
{
    auto it = liveScreens().find(noticeType);
    // Erases only when the entry is this screen or already dead, so a screen going away late
    // cannot drop a newer one registered under its type.
    if (it != liveScreens().end() && (it.value() == screen || it.value().isNull()))
        liveScreens().erase(it);
}

QWidget* RegisteredScreen(const QString& noticeType)
{
    return liveScreens().value(noticeType).data();
}

bool IsScreenType(const QString& noticeType)
{
    return noticeType == u"T11" || noticeType == u"T12" || noticeType == u"T13" || noticeType == u"T14";
}

QWidget* LiveNoticeScreen(const QString& noticeType)
{
    return IsScreenType(noticeType) ? RegisteredScreen(noticeType) : nullptr;
}

void RegisterScreenFactory(const QString& noticeType, ScreenFactory factory)
{
    factories().insert(noticeType, std::move(factory));
}

void ClearScreenFactories()
{
    factories().clear();
}

ScreenFactory ScreenFactoryFor(const QString& noticeType)
{
    return factories().value(noticeType);
}

} // namespace kn
