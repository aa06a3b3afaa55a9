// The camera-bar panel against a stand-in service: its seven buttons with "View" disabled for
// good, the calibration and tracker tools started for the active board of the moment, and a
// fresh pencil, version or register dialog per press.

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

#include "DiagStandIn.h"
#include "CPencilDlg.h"
#include "CRT920RegisterDlg.h"
#include "CRT920VersionDlg.h"
#include "CZBBellagonWidget.h"
#include "NetNamespace.h"
#include "PanelDialogSupport.h"

namespace bellagon_panel_stand_in_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::kWaitMs;
using diag_stand_in::StandInBoard;
using Starts = std::vector<launchertest::Call>;

class BellagonPanelStandInTest : public DiagStandInTest {
protected:
    CZBBellagonWidget* StartPanel(int model)
    {
        StandInBoard board;
        board.model = model;
        Start(board);
        if (!m_workbench)
            return nullptr;
        m_window->setCentralWidget(m_workbench->centralWidget());
        m_window->show();
        CZBBellagonWidget* panel = m_workbench->bellagonWidget();
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return panel;
    }
    static void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Two presses of the button, each running a new dialog of type D on the panel, closed by the
    // user and deleted; the first one's picture is kept.
    template <class D>
    void OpensFreshDialogs(CZBBellagonWidget* panel, QPushButton* button, const std::string& picture)
    {
        std::vector<QPointer<D>> opened;
        for (int press = 0; press < 2; ++press) {
            panel_dialog_test::WhenModal<D>([&](D* dialog) {
                opened.emplace_back(dialog);
                EXPECT_EQ(dialog->parentWidget(), panel);
                if (press == 0)
                    SaveScreenshot(*dialog, picture);
                dialog->close();
            });
            Press(button);
            ASSERT_EQ(opened.size(), size_t(press + 1)) << picture;
            ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
                [&] {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return opened.back().isNull();
                },
                kWaitMs))
                << picture << ": deleted once closed";
        }
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(BellagonPanelStandInTest);

TEST_F(BellagonPanelStandInTest, SevenButtonsWithViewDisabledForGood)
{
    const std::string view = Stub("drivers/bin/KavioView2");
    CZBBellagonWidget* panel = StartPanel(155);
    ASSERT_NE(panel, nullptr);
    const QGroupBox* group = panel->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "QC11");
    EXPECT_EQ(group->size(), QSize(400, 115));
    const struct {
        QPushButton* button;
        const char* text;
    } buttons[] = {{panel->errorsBtn(), "Errors"},          {panel->viewBtn(), "View"},
                   {panel->versionBtn(), "Version"},        {panel->registersBtn(), "Registers"},
                   {panel->calibrationBtn(), "Calibration"}, {panel->trackerBtn(), "Tracker"},
                   {panel->pencilBtn(), "Pencil"}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), b.text);
        EXPECT_TRUE(b.button->isVisible()) << b.text;
        EXPECT_EQ(b.button->isEnabled(), std::string(b.text) != "View") << b.text;
    }
    SaveScreenshot(*m_window, "camera-bar-panel");

    Press(panel->viewBtn());
    zbtest::EventuallyHandlingEvents([] { return false; }, 300);
    EXPECT_TRUE(Records().empty()) << "a disabled View starts nothing";
    // A board change re-reads nothing that would enable it.
    m_workbench->setActiveBoardNumber(2);
    EXPECT_FALSE(panel->viewBtn()->isEnabled());
}

TEST_F(BellagonPanelStandInTest, CalibrationAndTrackerStartForTheActiveBoardOfTheMoment)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string tracker = Stub("drivers/bin/KavioTracker");
    CZBBellagonWidget* panel = StartPanel(144);
    ASSERT_NE(panel, nullptr);
    const struct {
        int board;
        QPushButton* button;
        launchertest::Call expected;
    } cases[] = {
        {1, panel->calibrationBtn(), {orient, "13", "1"}},
        {1, panel->trackerBtn(), {tracker, "1", "0"}},
        {2, panel->calibrationBtn(), {orient, "13", "2"}},
        {2, panel->trackerBtn(), {tracker, "2", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.front() + " for board " + std::to_string(c.board));
        m_workbench->setActiveBoardNumber(c.board);
        Press(c.button);
        EXPECT_EQ(Calls(1), Starts{c.expected});
    }
}

TEST_F(BellagonPanelStandInTest, EachDialogButtonOpensAFreshDialogOnThePanelGoneOnceClosed)
{
    CZBBellagonWidget* panel = StartPanel(155);
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpensFreshDialogs<CPencilDlg>(panel, panel->pencilBtn(), "camera-bar-pencil-dialog"));
    ASSERT_NO_FATAL_FAILURE(
        OpensFreshDialogs<CRT920VersionDlg>(panel, panel->versionBtn(), "camera-bar-version-dialog"));
    ASSERT_NO_FATAL_FAILURE(
        OpensFreshDialogs<CRT920RegisterDlg>(panel, panel->registersBtn(), "camera-bar-register-dialog"));
}

}  // namespace bellagon_panel_stand_in_test
