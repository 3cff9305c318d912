#pragma once
// The T14 notice screen: a typical transmitting station, whose receiving area is a circle
// around the notice's own point or a zone, without associated stations.

#include "screens/common/notice_screen.h"
#include "screens/t14/t14_form.h"

#include <memory>

namespace Ui {
class T14Screen;
}

namespace kn {

class T14Screen : public NoticeScreen {
    Q_OBJECT
public:
    explicit T14Screen(QWidget* parent = nullptr);
    ~T14Screen() override;

    // The screen's public procedures; only the screen itself calls them.
    void InitalizeNotice();
    void fillT14Screen();
    void InitalizeAntenna();
    // The screen into gNotice, as Update copies it (a refusal leaves gNotice as it was).
    void fillNtcFromT14Screen();

protected:
    void fillScreen(FormState& form, Notice& ntc) override;
    CopyResult copyScreen(FormState& form, Notice& ntc) override;
    SectionProcedures sectionProcedures() override;
    void optionGroupChanged(const QString& group) override;

private:
    std::unique_ptr<Ui::T14Screen> m_ui;
    t14::ShownNotice m_shown;
};

// Registers the T14 screen's factory with the screen registry (call once at start-up).
void RegisterT14Screen();

} // namespace kn
