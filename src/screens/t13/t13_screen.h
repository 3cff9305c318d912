#pragma once
// The T13 notice screen: a receiving land station, with the area of its mobile transmitting
// stations given per antenna section as a circle or as zones.

#include "screens/common/form_screen.h"
#include "screens/t13/t13_form.h"

#include <memory>

namespace Ui {
class T13Screen;
}

namespace kn {

class T13Screen : public FormScreen {
    Q_OBJECT
public:
    explicit T13Screen(QWidget* parent = nullptr);
    ~T13Screen() override;

protected:
    void receivingKindChanged() override;

private:
    std::unique_ptr<Ui::T13Screen> m_ui;
};

// Registers the T13 screen's factory with the screen registry (call once at start-up).
void RegisterT13Screen();

} // namespace kn
