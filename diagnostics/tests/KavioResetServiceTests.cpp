// The camera-board reset dialog against the real service and a simulated legacy camera board:
// the master's firmware version read when the dialog opens sets the mode byte, and OK resets
// the chosen parts in order, as the controller hears them.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "CKavioResetDlg.h"
#include "CZBKaviobarWidget.h"
#include "CameraBoardAnswers.h"
#include "DiagClicks.h"
#include "PanelDialogSupport.h"
#include "SimulatedDiagBoard.h"

namespace kavio_reset_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

class KavioResetServiceTest : public SimulatedDiagBoardTest {
protected:
    // The legacy camera board with that many cameras and that firmware in its controller, the
    // workbench's camera system type read from the service, the bar shown.
    CZBKaviobarWidget* StartBoard(uint8_t cameras, uint16_t firmware)
    {
        zbtest::LegacyProfile profile = zbtest::KavioBoardProfile(cameras);
        profile.cameraBar->firmware = firmware;
        StartLegacy(profile, 139);
        if (!m_workbench)
            return nullptr;
        // The controller tells its number of cameras.
        const zbtest::SimulatorReply report = zbtest::KavioSystemTypeReport(cameras);
        m_simulator->SendFrame(report.command, report.payload);
        EXPECT_TRUE(Within([&] {
            m_workbench->updateViewMenu();
            return m_workbench->getCameraSysType() == cameras;
        })) << Log();
        m_window->resize(1100, 700);
        CZBKaviobarWidget* bar = m_workbench->kaviobarWidget();
        bar->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return bar;
    }

    // The resets the controller heard, in order: each command 0xB0's three data bytes.
    std::vector<Bytes> Resets() const
    {
        std::vector<Bytes> heard;
        for (const LoggedFrame& frame : m_simulator->Log().Entries())
            if (frame.IsFrom(0xB0) && frame.payload.size() == 3 && (frame.payload[1] == 0xFF || frame.payload[1] == 0) &&
                frame.payload[2] == 0 && (frame.payload[0] <= 4 || frame.payload[0] == 8))
                heard.push_back(frame.payload);
        return heard;
    }

    // Opens the dialog from the bar, waits for the master's version, lets `choose` change the
    // boxes and presses OK; the resets heard afterwards.
    std::vector<Bytes> ResetWith(CZBKaviobarWidget* bar, int version, const std::function<void(CKavioResetDlg*)>& choose,
                                 size_t expected)
    {
        const size_t before = Resets().size();
        bool ran = false;
        panel_dialog_test::WhenModal<CKavioResetDlg>([&](CKavioResetDlg* dialog) {
            ran = true;
            EXPECT_TRUE(Within([&] { return dialog->versionNumber() == version; }))
                << "version " << dialog->versionNumber() << "\n" << m_simulator->Log().Text();
            choose(dialog);
            diag_clicks::Click(dialog->buttonBox()->button(QDialogButtonBox::Ok));
        });
        QTest::mouseClick(bar->resetBtn(), Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(Within([&] { return Resets().size() >= before + expected; })) << m_simulator->Log().Text();
        std::vector<Bytes> heard = Resets();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(std::min(before, heard.size())));
        return heard;
    }
};

TEST_F(KavioResetServiceTest, DefaultsWithMasterVersionThreeResetAllCamerasThenTheMaster)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBKaviobarWidget* bar = StartBoard(4, 0x0305);
    ASSERT_NE(bar, nullptr);
    const std::vector<Bytes> heard = ResetWith(bar, 3, [](CKavioResetDlg*) {}, 2);
    EXPECT_EQ(heard, (std::vector<Bytes>{{0x04, 0xFF, 0x00}, {0x08, 0xFF, 0x00}}));
}

TEST_F(KavioResetServiceTest, AnOlderMasterAndTwoChosenCamerasOfThreeResetWithModeZero)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    CZBKaviobarWidget* bar = StartBoard(3, 0x0105);
    ASSERT_NE(bar, nullptr);
    const std::vector<Bytes> heard = ResetWith(
        bar, 1,
        [](CKavioResetDlg* dialog) {
            diag_clicks::Click(dialog->allCamerasBox());
            EXPECT_TRUE(dialog->cameraBox(0)->isEnabled());
            EXPECT_FALSE(dialog->cameraBox(3)->isEnabled());
            diag_clicks::Click(dialog->cameraBox(2));
            diag_clicks::Click(dialog->cameraBox(1));
        },
        3);
    EXPECT_EQ(heard, (std::vector<Bytes>{{0x01, 0x00, 0x00}, {0x02, 0x00, 0x00}, {0x08, 0x00, 0x00}}));
}

}  // namespace kavio_reset_service_test
