// The interactive projector's panel (model 167) against the stand-in service: what each button
// asks or starts; and the proximity dialog: the stream started and stopped once, and the
// indicators following every board's proximity state.

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "CProximityDetectDlg.h"
#include "CVariableIntMessage.h"
#include "CZBBeamoraWidget.h"
#include "W510TestSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace beamora_proximity_test {

typedef std::vector<std::string> ProgramCall;

class BeamoraProximityTest : public w510_test_support::W510StandInTest {
protected:
    void StartProjector()
    {
        ASSERT_NO_FATAL_FAILURE(Start(diag_stand_in::OfModel(167)));
        Stub("drivers/bin/Veraze");
        // The tools launcher's firmware updater.
        Stub("drivers/bin/ZENTAFirmwareUpdater");
    }
    void SendProximity(int board, int state)
    {
        CSmartPointer<MessageIntf> message;
        CVariableIntMessage::Create(&message, ZBSDKMsg::PROXIMITY_STATE_CHANGE, 2, board, state);
        m_server->SendToClients(message);
    }
    bool Indicators(CProximityDetectDlg& dialog, bool left, bool right)
    {
        return Within([&] {
            return dialog.leftSensor()->isChecked() == left && dialog.rightSensor()->isChecked() == right;
        });
    }
};

RUN_CASES_INSIDE_NET_NAMESPACE(BeamoraProximityTest);

TEST_F(BeamoraProximityTest, TheProjectorButtonsAskAndStartWhatTheyName)
{
    ASSERT_NO_FATAL_FAILURE(StartProjector());
    CZBBeamoraWidget panel(m_workbench.get(), nullptr);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.frameStyle(), QFrame::Panel | QFrame::Raised);
    SaveScreenshot(panel, "beamora-panel");
    EXPECT_EQ(zbtest::CutOffTexts(panel).join("\n").toStdString(), "");

    QTest::mouseClick(panel.statisticsButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Sent(ZBSDKMsg::QUERY_HARDWARE_PARAMETER, 2), (std::vector<std::vector<int>>{{1, 1}}));

    ASSERT_FALSE(m_workbench->isProcessedData());
    QTest::mouseClick(panel.errorsButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(m_workbench->isProcessedData()) << "the processed-data item stays checked";
    const std::vector<std::vector<int>> flags = Sent(ZBSDKMsg::SET_TRACE_FLAGS, 1);
    ASSERT_FALSE(flags.empty());
    EXPECT_TRUE(flags.back()[0] & 0x4);
    const std::vector<Packet> packets = Packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].board, 1);
    EXPECT_EQ(packets[0].kind, 0);
    EXPECT_EQ(packets[0].bytes, (std::vector<unsigned char>{0x81, 0x68, 0x00, 0xFF}));

    QTest::mouseClick(panel.touchDetectionButton(), Qt::LeftButton);
    EXPECT_EQ(Starts(1), (std::vector<ProgramCall>{{"Veraze", "20", "1"}}));
    QTest::mouseClick(panel.flashButton(), Qt::LeftButton);
    const std::vector<ProgramCall> starts = Starts(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].front(), "ZENTAFirmwareUpdater");
}

TEST_F(BeamoraProximityTest, TheIndicatorsFollowEveryBoardsStateAndClosingStopsTheStreamOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartProjector());
    auto* dialog = new CProximityDetectDlg(m_workbench.get(), m_window.get());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    Settle();
    EXPECT_EQ(Sent(ZBSDKMsg::START_PROXIMITY_DATA, 1), (std::vector<std::vector<int>>{{1}}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Proximity Test"));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
    for (QRadioButton* indicator : {dialog->leftSensor(), dialog->rightSensor()}) {
        EXPECT_FALSE(indicator->isEnabled());
        EXPECT_FALSE(indicator->autoExclusive());
        EXPECT_FALSE(indicator->isChecked());
        EXPECT_EQ(indicator->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
    }

    struct Case {
        int board;
        int state;
        bool left, right;
    };
    const Case cases[] = {{1, 6, true, false}, {1, 2, false, false}, {2, 5, true, true}, {1, 3, false, true},
                          {2, 8, false, false}, {1, 7, true, true}, {1, 0, false, false}, {2, 4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.board) + " state " + std::to_string(c.state));
        SendProximity(c.board, c.state);
        EXPECT_TRUE(Indicators(*dialog, c.left, c.right));
        if (c.state == 5) {
            SaveScreenshot(*dialog, "proximity-test");
        EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");
        }
    }

    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
    Settle();
    EXPECT_EQ(Sent(ZBSDKMsg::STOP_PROXIMITY_DATA, 1), (std::vector<std::vector<int>>{{1}}));
}

}  // namespace beamora_proximity_test
