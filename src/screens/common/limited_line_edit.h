#pragma once
// A text box whose length limit binds only what the operator types or pastes. A value the
// screen puts there from the record is shown whole, however long, and stays whole until the
// operator shortens it (QLineEdit::setText would cut it to maxLength).

#include <QLineEdit>

namespace kn {

class LimitedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LimitedLineEdit(QWidget* parent = nullptr);

    // The most characters the operator can type; 0 = no limit.
    void setTypingLimit(int limit);
    int typingLimit() const { return m_limit; }
    // Takes the form's maxLength as the typing limit (call once after the form is built).
    void adoptTypingLimit();

    // Shows the text whole. Hides QLineEdit::setText, which cuts to maxLength.
    void setText(const QString& text);

private:
    void relimit();
    int m_limit = 0;
};

} // namespace kn
