#include "screens/common/form_look.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kn {

namespace {
constexpr int kBoxPixels = 11;
constexpr int kOptionPixels = 9;
constexpr int kSmallerPixels = 8;
constexpr int kLastItemLabel = 73;
constexpr char kItemLabelProperty[] = "itemLabel";

// The emission boxes of every screen, and the widest class they are made to show whole.
const char* const kEmissionBoxes[] = {"emi", "trgEmi"};
constexpr char kWidestClass[] = "28M0G7W";
// Narrowed no further than this: below it the characters run together.
constexpr int kNarrowestStretch = 62;
// QLineEdit keeps this many pixels blank on each side of its text, inside the frame.
constexpr int kLineEditSideMargin = 2;
} // namespace

void ApplyFormFonts(QWidget& form, const FormFonts& fonts)
{
    QFont box = form.font();
    box.setPixelSize(kBoxPixels);
    box.setStretch(QFont::SemiCondensed);
    form.setFont(box);
    QFont label = box;
    label.setPixelSize(kItemLabelPixels);
    // The numbered labels Label1 to Label73 are the form's item labels; the others (date of
    // receipt, remarks, section number ...) keep the boxes' font.
    static const QRegularExpression numbered(QStringLiteral("^Label([1-9][0-9]?)$"));
    for (QLabel* l : form.findChildren<QLabel*>()) {
        const QRegularExpressionMatch m = numbered.match(l->objectName());
        if (m.hasMatch() && m.captured(1).toInt() <= kLastItemLabel && !fonts.plainLabels.contains(l->objectName()))
        {
            l->setFont(label);
            l->setProperty(kItemLabelProperty, true);
        }
    }
    QFont option = box;
    option.setPixelSize(kOptionPixels);
    QFont smaller = box;
    smaller.setPixelSize(kSmallerPixels);
    for (QRadioButton* o : form.findChildren<QRadioButton*>())
        o->setFont(fonts.smallerOptions.contains(o->objectName()) ? smaller : option);
    FitEmissionBoxes(form);
}

bool IsItemLabel(const QLabel& label)
{
    return label.property(kItemLabelProperty).toBool();
}

QFont FittedItemLabelFont(const QLabel& label, const QFont& font, const QSize& size, int least)
{
    const QString caption = label.text();
    if (caption.contains(QLatin1String("  ")) && !caption.contains(QLatin1Char('\n')))
        return font;  // a header: its segments are placed to fit
    const auto fits = [&](const QFont& f) {
        const QFontMetricsF fm(f);
        if (!label.wordWrap())
            return fm.horizontalAdvance(caption) <= size.width();
        const QRectF needed = fm.boundingRect(QRectF(0, 0, size.width(), 1e6),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
        return needed.width() <= size.width() && needed.height() <= size.height();
    };
    QFont f = font;
    while (!fits(f) && f.pixelSize() > least)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins text = edit.textMargins();
    return contents.width() - text.left() - text.right() - 2 * kLineEditSideMargin - 1;
}

void FitEmissionBoxes(QWidget& form)
{
    const QString widest = QLatin1String(kWidestClass);
    for (const char* name : kEmissionBoxes) {
        auto* box = form.findChild<QLineEdit*>(QLatin1String(name));
        if (!box)
            continue;
        QFont font = form.font();
        int stretch = font.stretch() > 0 ? font.stretch() : int(QFont::Unstretched);
        const qreal room = TextRoom(*box);
        const qreal wide = QFontMetricsF(font).horizontalAdvance(widest);
        if (wide > room) {
            // The advance shrinks about in proportion to the stretch; hinting decides the rest.
            stretch = std::max(kNarrowestStretch, int(stretch * room / wide));
            font.setStretch(stretch);
            while (stretch > kNarrowestStretch && QFontMetricsF(font).horizontalAdvance(widest) > room)
                font.setStretch(--stretch);
        }
        box->setFont(font);
    }
}

} // namespace kn
