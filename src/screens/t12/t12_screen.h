#pragma once
// The T12 notice screen: a transmitting station other than fixed-service, broadcasting and
// typical stations, with its receiving area per antenna section given as a circle, zones or
// the points of one multipoint station.

#include "screens/common/notice_screen.h"
#include "screens/t12/t12_form.h"

#include <memory>

namespace Ui {
class T12Screen;
}

namespace kn {

class T12Screen : public NoticeScreen {
    Q_OBJECT
public:
    explicit T12Screen(QWidget* parent = nullptr);
    ~T12Screen() override;

    // The screen's public procedures; only the screen itself calls them.
    void InitalizeNotice();
    void fillT12Screen();
    void InitalizeAntenna();

protected:
    void fillScreen(FormState& form, Notice& ntc) override;
    CopyResult copyScreen(FormState& form, Notice& ntc) override;
    SectionProcedures sectionProcedures() override;
    void optionGroupChanged(const QString& group) override;

private:
    std::unique_ptr<Ui::T12Screen> m_ui;
    t12::ShownNotice m_shown;
};

// Registers the T12 screen's factory with the screen registry (call once at start-up).
void RegisterT12Screen();

} // namespace kn
