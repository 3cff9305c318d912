#pragma once
// An option button whose caption wraps onto a second line when the button is too narrow for
// it and tall enough for two lines, as the screens' forms were laid out to show it. The text
// itself is left as set.

#include <QRadioButton>

namespace kn {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);

    // The caption as drawn: wrapped at a blank when it does not fit on one line.
    QString shownCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kn
