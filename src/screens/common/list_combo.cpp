#include "screens/common/list_combo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComplex>

namespace kn {

namespace {

// The lists of the forms are narrow (two digits and the drop-down button in some): the
// button is drawn as narrow as the forms were laid out for, and the text field takes the rest.
class NarrowButtonStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return r;
        const int spare = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).width()
                          - kButtonWidth;
        if (spare <= 0)
            return r;
        if (sub == SC_ComboBoxArrow)
            r.setLeft(r.left() + spare);
        else
            r.setRight(r.right() + spare);
        return r;
    }

private:
    static constexpr int kButtonWidth = 13;
};

QStyle* narrowButtonStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new NarrowButtonStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

ListCombo::ListCombo(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Leaving the list makes Qt pick the item that matches the typed text; only a
        // choice in the drop-down selects an item.
        if (!m_leaving) {
            m_index = index;
            m_typed = false;
        }
    });
}

void ListCombo::finishSetup()
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    setStyle(narrowButtonStyle());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_index = -1;
        m_typed = true;
    });
}

bool ListCombo::hasTypedText() const
{
    return m_typed && lineEdit() && !lineEdit()->text().isEmpty();
}

ListState ListCombo::state() const
{
    ListState s;
    s.items.reserve(count());
    for (int i = 0; i < count(); ++i)
        s.items.append(itemText(i));
    s.text = lineEdit() ? lineEdit()->text() : currentText();
    s.selected = m_index >= 0 && m_index < count() ? m_index : -1;
    return s;
}

void ListCombo::setState(const ListState& s)
{
    const QSignalBlocker blocker(this);
    bool same = count() == s.items.size();
    for (int i = 0; same && i < count(); ++i)
        same = itemText(i) == s.items.at(i);
    if (!same) {
        clear();
        addItems(s.items);
    }
    if (lineEdit()) {
        if (lineEdit()->text() != s.text)
            lineEdit()->setText(s.text);
    } else {
        setEditText(s.text);
    }
    m_index = s.selected >= 0 && s.selected < count() ? s.selected : -1;
    m_typed = false;
}

void ListCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit enterPressed();
        return;
    case Qt::Key_Backspace: {
        // On a chosen item the key removes the item. The chosen item's text stands selected in
        // the text field, so the key takes it away too, as on the platform's own lists: no
        // remnant of the item is left to be checked or appended as a value typed.
        const bool onItem = m_index >= 0;
        emit backspacePressed();
        if (onItem && lineEdit())
            lineEdit()->selectAll();
        QComboBox::keyPressEvent(event);
        if (onItem)
            m_typed = false;
        return;
    }
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint())
            emit characterKey();
        break;
    }
    QComboBox::keyPressEvent(event);
}

void ListCombo::focusOutEvent(QFocusEvent* event)
{
    m_leaving = true;
    QComboBox::focusOutEvent(event);
    m_leaving = false;
}

} // namespace kn
