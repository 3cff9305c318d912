#pragma once
// A label of a notice screen's form. A header label spaces the item numbers of the notice form
// ("1a", "k/M/G", "6a" ...) apart with runs of blanks so that each stands over its box; those
// runs were measured in a narrow face whose blank is about 2 pixels and whose other characters
// about 4.5 pixels wide. Any readable face here is wider, so a caption with such runs is drawn
// segment by segment: each segment (the text between two runs of two or more blanks) starts
// where that narrow face would have put it, and is drawn whole in the label's own font, the last
// ones moved left where they would run past the label's edge. The text itself stays as set;
// other captions are drawn as any label draws them. A label less tall than its font's ascent
// draws its line moved up so that the baseline lies on its lower edge, so capitals show whole.
// When the form is drawn at another scale than its design, the narrow face's widths follow it.

#include <QLabel>

namespace kn {

class FormLabel : public QLabel {
    Q_OBJECT
public:
    explicit FormLabel(QWidget* parent = nullptr);

    // The segments of a header caption and the x offset of each, in pixels from the label's left
    // edge; empty for a caption that is no header.
    struct Segment {
        qreal x = 0;
        QString text;
    };
    QList<Segment> headerSegments() const;

    // The scale the form is drawn at (1: its design size).
    void setFormScale(qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_scale = 1.0;
};

} // namespace kn
