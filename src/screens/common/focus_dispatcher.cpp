#include "screens/common/focus_dispatcher.h"

#include <QApplication>
#include <QPushButton>

namespace kn {

FocusDispatcher::FocusDispatcher(QWidget& dialog)
    : QObject(&dialog)
    , m_dialog(dialog)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusDispatcher::onFocusChanged);
}

FocusDispatcher::~FocusDispatcher() = default;

void FocusDispatcher::setDeparture(QWidget* control, Departure check)
{
    m_departures.insert(control, std::move(check));
}

void FocusDispatcher::setArrival(QWidget* control, Arrival guard)
{
    m_arrivals.insert(control, std::move(guard));
}

bool FocusDispatcher::isCommand(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) != nullptr;
}

bool FocusDispatcher::owns(const QWidget* w) const
{
    return w && w != &m_dialog && w->window() == &m_dialog;
}

QWidget* FocusDispatcher::focused() const
{
    // The dialog's own focus widget: the focus stays recorded there while another window
    // (a message box) is active.
    return m_dialog.focusWidget();
}

void FocusDispatcher::onFocusChanged(QWidget* old, QWidget* now)
{
    if (m_stopped || m_suppressed > 0 || !owns(old) || !owns(now))
        return;
    if (!m_departures.contains(old) && !m_arrivals.contains(now))
        return;
    m_queue.append(Move{old, now});
    if (!m_drainPosted) {
        m_drainPosted = true;
        QMetaObject::invokeMethod(this, [this] {
            m_drainPosted = false;
            drain();
        }, Qt::QueuedConnection);
    }
}

bool FocusDispatcher::flush()
{
    if (m_draining)
        return false;  // a check of the move being handled is still showing its message
    return drain();
}

bool FocusDispatcher::drain()
{
    if (m_draining || m_stopped)
        return !m_draining;
    m_draining = true;
    bool ok = true;
    while (!m_queue.isEmpty() && !m_stopped) {
        const Move move = m_queue.takeFirst();
        if (!handle(move)) {
            m_queue.clear();  // the operator's later moves started from a refused control
            ok = false;
        }
    }
    m_draining = false;
    return ok;
}

bool FocusDispatcher::handle(const Move& move)
{
    if (move.left) {
        const auto it = m_departures.constFind(move.left.data());
        if (it != m_departures.constEnd()) {
            const Result r = (*it)(move.left.data(), move.entered.data());
            if (m_stopped)
                return false;
            if (!r.passed) {
                moveFocus(r.focus ? r.focus : move.left.data());
                return false;
            }
            if (r.focus && r.focus != move.entered.data()) {
                // A check that passed may send the focus on along the form; an operator who
                // went to a command button is not sent anywhere, and the command runs.
                if (isCommand(move.entered.data()))
                    return true;
                moveFocus(r.focus);
                return false;
            }
        }
    }
    if (move.entered && focused() == move.entered.data()) {
        const auto it = m_arrivals.constFind(move.entered.data());
        if (it != m_arrivals.constEnd()) {
            const Result r = (*it)(move.entered.data());
            if (m_stopped)
                return false;
            if (!r.passed || r.focus) {
                if (r.focus)
                    moveFocus(r.focus);
                return false;
            }
        }
    }
    return true;
}

void FocusDispatcher::moveFocus(QWidget* control)
{
    if (!control || m_stopped)
        return;
    Suppress quiet(*this);
    control->setFocus(Qt::OtherFocusReason);
}

void FocusDispatcher::stop()
{
    m_stopped = true;
    m_queue.clear();
}

} // namespace kn
