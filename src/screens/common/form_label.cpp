/*
 * A QLabel that paints header captions in columns. A caption with a run of two or more blanks and
 * no line break is split into segments. Each segment is placed where a fixed-pitch narrow face
 * would put it, scaled by the form scale, and kept at least a gap clear of the segment before.
 * Other captions paint as a plain QLabel. The exception is a single-line caption whose font ascent
 * is taller than the label, which is drawn raised so its top is not clipped.
 */
#include "screens/common/form_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QtMath>

namespace kn {

namespace {
// Pixels per blank and per other character in the narrow face, before the form scale.
constexpr qreal kBlankPixels = 2.0;
constexpr qreal kCharPixels = 4.5;
constexpr qreal kGapPixels = 3.0;  // the least room kept between two segments
} // namespace

FormLabel::FormLabel(QWidget* parent)
    : QLabel(parent)
{
}

QList<FormLabel::Segment> FormLabel::headerSegments() const
{
    const QString caption = text();
    if (!caption.contains(QLatin1String("  ")) || caption.contains(QLatin1Char('\n')))
        return {};
    static const QRegularExpression segment(QStringLiteral("\\S+(?: \\S+)*"));
    const QFontMetricsF fm(font());
    QList<Segment> segments;
    QList<qreal> widths;
    qreal narrow = 0;  // where the narrow face has got to
    qreal drawn = 0;   // where the previous segment ends in this face
    qsizetype at = 0;
    // Example at scale 1 for "AB  CD": AB goes at 0; the inner loop then adds 4.5 twice and 2
    // twice, so narrow is 13 and CD goes at max(13, width of AB + 3).
    for (const QRegularExpressionMatch& m : segment.globalMatch(caption)) {
        for (; at < m.capturedStart(); ++at)
            narrow += (caption.at(at) == QLatin1Char(' ') ? kBlankPixels : kCharPixels) * m_scale;
        const qreal x = segments.isEmpty() ? narrow : std::max(narrow, drawn + kGapPixels * m_scale);
        segments.append({x, m.captured()});
        widths.append(fm.horizontalAdvance(m.captured()));
        drawn = x + widths.last();
    }
    // The last segments move left as far as needed to end inside the label.
    qreal limit = contentsRect().width();
    // Walks back from the last segment only while a segment overruns; each moved one sets the
    // limit for its left neighbour, and none goes left of 0.
    for (qsizetype i = segments.size() - 1; i >= 0 && segments[i].x + widths[i] > limit; --i) {
        segments[i].x = std::max<qreal>(0, limit - widths[i]);
        limit = segments[i].x - kGapPixels * m_scale;
    }
    return segments;
}

void FormLabel::setFormScale(qreal scale)
{
    // An unchanged scale skips the repaint.
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

void FormLabel::paintEvent(QPaintEvent* event)
{
    const QList<Segment> segments = headerSegments();
    QRect area = contentsRect();
    // How many pixels the font's ascent exceeds the content height by; zero or less means the text
    // fits.
    const int above = qCeil(QFontMetricsF(font()).ascent()) - area.height();
    if (segments.isEmpty() && (above <= 0 || wordWrap() || text().contains(QLatin1Char('\n')))) {
        QLabel::paintEvent(event);
        return;
    }
    // Extending the area upward by that amount leaves the full ascent above the baseline when the
    // text is drawn from the top.
    if (above > 0)
        area.setTop(area.top() - above);
    QPainter painter(this);
    if (segments.isEmpty()) {
        style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), text(), foregroundRole());
        return;
    }
    for (const Segment& s : segments) {
        const QRect at = area.adjusted(qRound(s.x), 0, 0, 0);
        style()->drawItemText(&painter, at, Qt::AlignLeft | Qt::AlignTop, palette(), isEnabled(), s.text,
                              foregroundRole());
    }
}

} // namespace kn
