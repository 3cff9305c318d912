#pragma once
// The T12 notice screen: a transmitting station other than fixed-service, broadcasting and
// typical stations, with its receiving area per antenna section given as a circle, zones or
// the points of one multipoint station.

#include "screens/common/form_screen.h"
#include "screens/t12/t12_form.h"

#include <memory>

namespace Ui {
class T12Screen;
}

namespace kn {

class T12Screen : public FormScreen {
    Q_OBJECT
public:
    explicit T12Screen(QWidget* parent = nullptr);
    ~T12Screen() override;

protected:
    void receivingKindChanged() override;

private:
    std::unique_ptr<Ui::T12Screen> m_ui;
};

// Registers the T12 screen's factory with the screen registry (call once at start-up).
void RegisterT12Screen();

} // namespace kn
