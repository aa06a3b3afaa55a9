// The controller errors dialog against the real service and simulated camera bars: each command's
// bytes by model, the processed-data trace switched on before a query (the service then decodes
// the answer into its log) and restored when the dialog goes, and the camera-bar panel opening
// a fresh dialog per press.

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

#include "CErrorsDlg.h"
#include "CZBSDK2Diag.h"
#include "CZBBellagonWidget.h"
#include "PanelDialogSupport.h"
#include "SimulatedDiagBoard.h"
#include "WidgetChecks.h"

namespace errors_dialog_service_test {

using zbtest::LoggedFrame;
using Bytes = std::vector<uint8_t>;

class ErrorsDialogServiceTest : public SimulatedDiagBoardTest {
protected:
    void StartCameraBar(uint8_t deviceType, unsigned char model)
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(deviceType);
        // The service's model table has no model for every camera bar: a client names it then.
        const bool known = deviceType == 0x03;
        ASSERT_NO_FATAL_FAILURE(StartProtocol2(profile, known ? model : 0));
        if (!known) {
            m_workbench->ZBSDK2Diag()->ZBSDKSetBoardModelNumber(1, model);
            ASSERT_TRUE(Within(
                [&] { return m_workbench->ZBSDK2BoardSettings()->ZBSDKGetBoardModelNumber(1) == model; }))
                << Log();
        }
        // One error, code 5, seen twice.
        m_simulator->SetHandler(0x81, [deviceType](const LoggedFrame&) {
            return std::vector<zbtest::SimulatorReply>{{0x81, {deviceType, 0x00, 0x05, 0x02}}};
        });
    }
    CErrorsDlg* Open()
    {
        auto* dialog = new CErrorsDlg(m_workbench.get(), m_window.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    bool Heard(uint8_t command, const Bytes& payload)
    {
        return m_simulator->Log().WaitForCount(
            [&](const LoggedFrame& f) { return f.IsFrom(command) && f.payload == payload; }, 1, kWaitMs);
    }
    size_t CountFrom(uint8_t command) const
    {
        return m_simulator->Log().Count([&](const LoggedFrame& f) { return f.IsFrom(command); });
    }
    static bool Gone(const QPointer<CErrorsDlg>& dialog)
    {
        return Within([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        });
    }
    bool ProcessedDataOn() const
    {
        return m_workbench->isProcessedData() && (m_workbench->traceFlag() & 0x4) != 0;
    }
};

TEST_F(ErrorsDialogServiceTest, Model155CurrentErrorsTurnTheTraceOnForTheDecodedAnswerAndClosingTurnsItOff)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartCameraBar(0x62, 155));
    ASSERT_FALSE(ProcessedDataOn());
    QPointer<CErrorsDlg> dialog = Open();
    EXPECT_TRUE(dialog->currentErrorsButton()->isChecked());
    EXPECT_TRUE(dialog->getButton()->isDefault());
    EXPECT_EQ(dialog->windowTitle(), "Errors");
    EXPECT_EQ(dialog->size(), QSize(300, 150));
    SaveScreenshot(*dialog, "errors-dialog");
    EXPECT_EQ(zbtest::CutOffTexts(*dialog).join("\n").toStdString(), "");

    QTest::mouseClick(dialog->getButton(), Qt::LeftButton);
    EXPECT_TRUE(ProcessedDataOn()) << "switched on with the query";
    ASSERT_TRUE(Heard(0x81, {0x62, 0x00, 0xFF})) << m_simulator->Log().Text();
    // With the trace on, the service writes the decoded answer to its log.
    EXPECT_TRUE(LoggedWithin("Error Query Ack for Device Type: 0x62", kWaitMs)) << Log();
    EXPECT_TRUE(LoggedWithin("Error Count: 0x2", kWaitMs)) << Log();

    QTest::mouseClick(dialog->clearHistoryButton(), Qt::LeftButton);
    ASSERT_TRUE(Heard(0xF5, {0x62, 0x00, 0x1D})) << m_simulator->Log().Text();
    EXPECT_EQ(CountFrom(0x81), 1u) << "clearing asks nothing";

    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_FALSE(ProcessedDataOn()) << "off again, as it was at opening";
}

TEST_F(ErrorsDialogServiceTest, Model144HistoryAndATraceOnAtOpeningStaysOn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartCameraBar(0x03, 144));
    m_workbench->setProcessedData();
    ASSERT_TRUE(ProcessedDataOn());
    QPointer<CErrorsDlg> dialog = Open();
    QTest::mouseClick(dialog->historyButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->historyButton()->isChecked());
    QTest::mouseClick(dialog->getButton(), Qt::LeftButton);
    ASSERT_TRUE(Heard(0x81, {0x03, 0x00, 0xFE, 0xFF, 0xFF})) << m_simulator->Log().Text();
    QTest::mouseClick(dialog->clearHistoryButton(), Qt::LeftButton);
    ASSERT_TRUE(Heard(0xF5, {0x03, 0x00, 0x1D})) << m_simulator->Log().Text();

    dialog->close();
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(ProcessedDataOn()) << "on at opening, on after";
}

TEST_F(ErrorsDialogServiceTest, TheCameraBarPanelOpensAFreshDialogPerPressOnTheActiveBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartCameraBar(0x62, 155));
    CZBBellagonWidget* panel = m_workbench->bellagonWidget();
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    std::vector<QPointer<CErrorsDlg>> opened;
    for (int press = 0; press < 2; ++press) {
        panel_dialog_test::WhenModal<CErrorsDlg>([&](CErrorsDlg* dialog) {
            opened.emplace_back(dialog);
            QTest::mouseClick(dialog->getButton(), Qt::LeftButton);
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(panel->errorsBtn(), Qt::LeftButton);
        ASSERT_EQ(opened.size(), size_t(press + 1));
        ASSERT_TRUE(Gone(opened.back())) << "deleted once closed";
    }
    ASSERT_TRUE(m_simulator->Log().WaitForCount(
        [](const LoggedFrame& f) { return f.IsFrom(0x81) && f.payload == Bytes{0x62, 0x00, 0xFF}; }, 2, kWaitMs))
        << m_simulator->Log().Text();
    EXPECT_FALSE(ProcessedDataOn()) << "each dialog restored the trace";
}

}  // namespace errors_dialog_service_test
