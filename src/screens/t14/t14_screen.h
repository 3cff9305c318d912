#pragma once
// The T14 notice screen: a typical transmitting station, whose receiving area is a circle
// around the notice's own point or a zone, without associated stations.

#include "screens/common/form_screen.h"
#include "screens/t14/t14_form.h"

#include <memory>

namespace Ui {
class T14Screen;
}

namespace kn {

class T14Screen : public FormScreen {
    Q_OBJECT
public:
    explicit T14Screen(QWidget* parent = nullptr);
    ~T14Screen() override;

private:
    std::unique_ptr<Ui::T14Screen> m_ui;
};

// Registers the T14 screen's factory with the screen registry (call once at start-up).
void RegisterT14Screen();

} // namespace kn
