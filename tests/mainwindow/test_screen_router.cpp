/*
 * Checks that RunNoticeScreens shows a chain of registered notice screens one at a time: each
 * scripted modal answer makes a stub name its successor through a property and reject itself. Each
 * showing logs the type, the path it received and the live stub count, so the tests can verify
 * that an earlier screen is gone before the next appears.
 */
#include "mainwindow/screen_router.h"
#include "mw_fixture.h"

#include <QDialog>
#include <QPointer>

using namespace kn;
using namespace kn::test;

namespace {
// A notice screen stand-in: records its showing and hands on the type it is told to.
class StubScreen : public QDialog {
public:
    StubScreen(const QString& type, QStringList& shown, QString handOn, QWidget* parent)
        : QDialog(parent), m_type(type), m_shown(shown), m_handOn(std::move(handOn))
    {
        setObjectName(type + QStringLiteral("Screen"));
        // Counts live stubs so that a showing can reveal whether the previous screen was already
        // destroyed.
        ++alive;
    }
    ~StubScreen() override { --alive; }
    void showEvent(QShowEvent* e) override
    {
        m_shown << m_type + QLatin1Char('@') + property(kCurrPathProperty).toString()
                       + QStringLiteral(" alive=") + QString::number(alive);
        QDialog::showEvent(e);
    }
    void stepAway() { setProperty(kNextTypeProperty, m_handOn); reject(); }
    static int alive;

private:
    QString m_type;
    QStringList& m_shown;
    QString m_handOn;
};
int StubScreen::alive = 0;

class ScreenRouterTest : public MainWindowTest {
protected:
    void registerStub(const QString& type, const QString& handOn)
    {
        RegisterScreenFactory(type, [this, type, handOn](QWidget* parent) -> QDialog* {
            return new StubScreen(type, shown, handOn, parent);
        });
    }
    void expectScreens(int n)
    {
        for (int i = 0; i < n; ++i)
            script.answerModal([](QDialog& d) { static_cast<StubScreen&>(d).stepAway(); });
    }
    QStringList shown;
};
} // namespace

TEST_F(ScreenRouterTest, AScreenSteppingOntoAnotherTypeHandsOverToThatScreen)
{
    registerStub("T11", "T12");
    registerStub("T12", "T13");
    // An empty hand-on type ends the chain, so exactly three screens are expected here.
    registerStub("T13", "");
    expectScreens(3);
    EXPECT_TRUE(RunNoticeScreens("T11", "/data/w.mdb", nullptr));
    // One screen at a time, each given the working database.
    EXPECT_EQ(shown, QStringList({"T11@/data/w.mdb alive=1", "T12@/data/w.mdb alive=1",
                                  "T13@/data/w.mdb alive=1"}));
    // Zero means the router destroyed every screen it created.
    EXPECT_EQ(StubScreen::alive, 0);
    EXPECT_TRUE(script.done());
}

TEST_F(ScreenRouterTest, ATypeWithoutAScreen)
{
    EXPECT_FALSE(RunNoticeScreens("T15", "/w.mdb", nullptr));
    EXPECT_TRUE(script.transcript().isEmpty());

    registerStub("T11", "T12");  // no T12 screen yet
    expectScreens(1);
    // This answers the message shown when T11 hands on to a type with no screen; the call still
    // returns true because T11 itself was shown.
    script.answerMessage();
    EXPECT_TRUE(RunNoticeScreens("T11", "/w.mdb", nullptr));
    EXPECT_EQ(script.transcript(),
              QStringList({"modal: T11Screen", "beep", "message: Krem_Nalt | Sorry, screens aren't ready yet!!"}));
}
