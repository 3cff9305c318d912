#pragma once
// The T13 notice screen: a receiving land station, with the area of its mobile transmitting
// stations given per antenna section as a circle or as zones.

#include "screens/common/notice_screen.h"
#include "screens/t13/t13_form.h"

#include <memory>

namespace Ui {
class T13Screen;
}

namespace kn {

class T13Screen : public NoticeScreen {
    Q_OBJECT
public:
    explicit T13Screen(QWidget* parent = nullptr);
    ~T13Screen() override;

    // The screen's public procedures; only the screen itself calls them.
    void InitalizeNotice();
    void fillT13Screen();
    void InitalizeAntenna();

protected:
    void fillScreen(FormState& form, Notice& ntc) override;
    CopyResult copyScreen(FormState& form, Notice& ntc) override;
    SectionProcedures sectionProcedures() override;
    void optionGroupChanged(const QString& group) override;

private:
    std::unique_ptr<Ui::T13Screen> m_ui;
    t13::ShownNotice m_shown;
};

// Registers the T13 screen's factory with the screen registry (call once at start-up).
void RegisterT13Screen();

} // namespace kn
