#include "screens/common/seen_name.h"

#include "screens/common/form_label.h"

#include <QComboBox>
#include <QFrame>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <utility>

namespace kn {

namespace {

// Boxes closer than a sixth of a box's height touch (one caption names them together), and a
// label that near a box's line stands on it.
constexpr int kTouchingPart = 6;

QRect placeOf(const QWidget& form, const QWidget& w)
{
    return {w.mapTo(&form, QPoint(0, 0)), w.size()};
}

QString plain(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// What a label shows over a run of boxes: for a header label, the segments that stand over it
// (at least half of the segment, or a segment over at least half of the run); for another
// label, its caption while the two overlap.
QString captionOver(const QLabel& label, const QRect& at, const QRect& run)
{
    const auto* header = qobject_cast<const FormLabel*>(&label);
    const QList<FormLabel::Segment> segments = header ? header->headerSegments() : QList<FormLabel::Segment>{};
    if (segments.isEmpty())
        return at.left() <= run.right() && at.right() >= run.left() ? plain(label.text()) : QString();
    const QFontMetricsF fm(label.font());
    const qreal left = at.left() + label.contentsRect().left();
    QStringList over;
    QString before;  // the segment that ends just before the run
    for (const FormLabel::Segment& s : segments) {
        const qreal start = left + s.x;
        const qreal width = fm.horizontalAdvance(s.text);
        const qreal shared = std::min<qreal>(start + width, run.right() + 1) - std::max<qreal>(start, run.left());
        if (shared > 0 && (2 * shared >= width || 2 * shared >= run.width()))
            over << s.text;
        else if (shared <= 0 && start + width >= run.left() - run.height() / 3.0 && start < run.left())
            before = s.text;
    }
    return over.isEmpty() ? before : over.join(QLatin1Char(' '));
}

bool isBox(const QWidget& w)
{
    return qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w);
}

class Captions {
public:
    explicit Captions(const QWidget& form)
    {
        for (const QWidget* w : form.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->metaObject() == &QFrame::staticMetaObject && w->isVisibleTo(&form))
                m_frames.append(placeOf(form, *w));
            // A box the kind of area chosen hides is named as where it is shown; the captions are
            // those on the form.
            const auto* l = qobject_cast<const QLabel*>(w);
            if (l && l->isVisibleTo(&form) && !plain(l->text()).isEmpty())
                m_labels.append({l, placeOf(form, *l)});
            else if (isBox(*w))
                m_boxes.append({w, placeOf(form, *w)});
        }
    }

    // The boxes that touch one another on the box's line, from the first to the last, and the
    // first of them.
    std::pair<QRect, const QWidget*> run(const QWidget& control, const QRect& at) const
    {
        QRect run = at;
        const QWidget* first = &control;
        const int touching = at.height() / kTouchingPart;
        for (bool grown = true; grown;) {
            grown = false;
            for (const auto& [box, b] : m_boxes) {
                if (qAbs(b.top() - run.top()) > touching || run.contains(b))
                    continue;
                const bool before = b.left() < run.left() && b.right() >= run.left() - touching;
                const bool after = b.right() > run.right() && b.left() <= run.right() + touching;
                if (before)
                    first = box;
                if (before || after) {
                    run = run.united(b);
                    grown = true;
                }
            }
        }
        return {run, first};
    }

    // The caption of the nearest label that stands over the run: directly (no further up than
    // a box's height) or anywhere above in the same frame.
    QString over(const QRect& run, bool directly) const
    {
        QString found;
        int nearest = std::numeric_limits<int>::min();
        for (const auto& [label, at] : m_labels) {
            const bool above = directly ? at.top() < run.top() && at.center().y() <= run.top() + run.height() / 4
                                              && run.top() - at.bottom() <= run.height()
                                        : at.center().y() < run.top() && frameOf(at) == frameOf(run);
            if (!above || at.bottom() <= nearest)
                continue;
            if (const QString caption = captionOver(*label, at, run); !caption.isEmpty()) {
                found = caption;
                nearest = at.bottom();
            }
        }
        return found;
    }

    // The caption of the nearest label on the run's left, on its line and beside it (no further
    // away than two boxes' height).
    QString left(const QRect& run) const
    {
        QString found;
        int nearest = run.left() - 2 * run.height();
        const int middle = run.center().y();
        const int touching = run.height() / kTouchingPart;
        for (const auto& [label, at] : m_labels) {
            if (at.right() <= run.left() + touching && at.top() <= middle && middle <= at.bottom() && at.right() > nearest) {
                found = plain(label->text());
                nearest = at.right();
            }
        }
        return found;
    }

private:
    // The innermost frame that holds the middle of a place (a null rectangle where none does).
    QRect frameOf(const QRect& place) const
    {
        QRect innermost;
        for (const QRect& f : m_frames) {
            if (f.contains(place.center()) && (innermost.isNull() || innermost.contains(f)))
                innermost = f;
        }
        return innermost;
    }

    struct Placed {
        const QLabel* label;
        QRect at;
    };
    struct Box {
        const QWidget* box;
        QRect at;
    };
    QList<Placed> m_labels;
    QList<Box> m_boxes;
    QList<QRect> m_frames;
};

} // namespace

QString SeenName(const QWidget& form, const QWidget& control)
{
    if (!control.toolTip().isEmpty())
        return plain(control.toolTip());
    const Captions captions(form);
    const auto [run, first] = captions.run(control, placeOf(form, control));
    if (!first->toolTip().isEmpty())
        return plain(first->toolTip());
    if (QString caption = captions.over(run, true); !caption.isEmpty())
        return caption;
    if (QString caption = captions.left(run); !caption.isEmpty())
        return caption;
    return captions.over(run, false);
}

} // namespace kn
