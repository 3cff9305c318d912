#pragma once
// A drop-down list with a text field, used for the keys a notice holds several times.
// Enter never inserts by itself (the screen appends after its tests) and never reaches the
// dialog; the list keeps its own selected item, which only the operator's choice in the
// list, the screen and removals change (Qt's current index follows other rules: adding the
// first item selects it, a typed text that matches an item selects it on leaving).

#include "screens/common/form_state.h"

#include <QComboBox>

namespace kn {

class ListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ListCombo(QWidget* parent = nullptr);

    // Call once after the form has made the list editable.
    void finishSetup();

    ListState state() const;
    void setState(const ListState& state);

signals:
    // Enter pressed (the key goes no further).
    void enterPressed();
    // Backspace pressed, before the text field takes it.
    void backspacePressed();
    // A character key pressed, before the text field takes it.
    void characterKey();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_index = -1;
    bool m_leaving = false;
};

} // namespace kn
