#pragma once
// The T11 notice screen: a transmitting station in the fixed service, with its receiving
// stations given per antenna section as points or as one multipoint station.

#include "screens/common/form_screen.h"
#include "screens/t11/t11_form.h"

#include <memory>

namespace Ui {
class T11Screen;
}

namespace kn {

class T11Screen : public FormScreen {
    Q_OBJECT
public:
    explicit T11Screen(QWidget* parent = nullptr);
    ~T11Screen() override;

protected:
    void receivingKindChanged() override;
    CheckContext checkContext() const override;

private:
    std::unique_ptr<Ui::T11Screen> m_ui;
};

// Registers the T11 screen's factory with the screen registry (call once at start-up).
void RegisterT11Screen();

} // namespace kn
