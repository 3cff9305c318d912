#pragma once
// Runs a screen's checks as the operator leaves a control and its guards as the operator
// enters one. It listens to QApplication::focusChanged for moves between two controls of its
// dialog (message boxes, list pop-ups and other windows are not such moves), queues them and
// handles each after the move: first the departure check of the control left, then, if the
// focus is still where the operator sent it, the arrival guard of the control entered.
//
// A refusal (or a guard) puts the focus back under suppression: the moves that this causes
// are not departures, so two controls that both refuse their texts never throw the focus and
// their messages at each other. Moves the screen itself makes (filling, hiding, redirects)
// are suppressed the same way. Commands (Close apart) call flush() first: it handles a pending
// move at once and tells whether every check passed. A check that passes and sends the focus on
// (an empty coordination box to the operating agencies) does so only when the operator moved
// along the form: a move onto a command button stays there, so the first click runs the command.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kn {

class FocusDispatcher : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool passed = true;
        QWidget* focus = nullptr;  // where the focus goes afterwards; nullptr: where it is
    };
    // Departure: the control left, and the control entered (nullptr when unknown).
    using Departure = std::function<Result(QWidget* left, QWidget* entered)>;
    using Arrival = std::function<Result(QWidget* entered)>;

    explicit FocusDispatcher(QWidget& dialog);
    ~FocusDispatcher() override;

    void setDeparture(QWidget* control, Departure check);
    void setArrival(QWidget* control, Arrival guard);

    // Handles pending moves now; false when a check refused or moved the focus elsewhere.
    bool flush();
    // Moves the focus without it counting as the operator leaving a control.
    void moveFocus(QWidget* control);
    // Drops pending moves and stops reacting (the screen is closing).
    void stop();

    // While alive, focus moves are not departures (the screen is changing its controls).
    class Suppress {
    public:
        explicit Suppress(FocusDispatcher& d) : m_d(d) { ++m_d.m_suppressed; }
        ~Suppress() { --m_d.m_suppressed; }
        Suppress(const Suppress&) = delete;
        Suppress& operator=(const Suppress&) = delete;

    private:
        FocusDispatcher& m_d;
    };

private:
    struct Move {
        QPointer<QWidget> left;
        QPointer<QWidget> entered;
    };
    void onFocusChanged(QWidget* old, QWidget* now);
    bool drain();
    bool handle(const Move& move);
    bool owns(const QWidget* w) const;
    static bool isCommand(const QWidget* w);
    QWidget* focused() const;

    QWidget& m_dialog;
    QHash<QWidget*, Departure> m_departures;
    QHash<QWidget*, Arrival> m_arrivals;
    QList<Move> m_queue;
    int m_suppressed = 0;
    bool m_draining = false;
    bool m_drainPosted = false;
    bool m_stopped = false;
};

} // namespace kn
