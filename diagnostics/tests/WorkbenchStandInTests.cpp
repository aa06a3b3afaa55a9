// The workbench's board list against a stand-in service that reports board statuses the
// simulator cannot give: which statuses make records, the order in which a board that turns
// present joins, the signal of an unchanged update, the records' working flag, and the pen-tray
// indicators following the tool the service names.

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "CBoardSettingsMessage.h"
#include "CStringResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CZBDiagActions.h"
#include "CZBDiagBoardProperty.h"
#include "CZBDiagWorkbench.h"
#include "CZBPellionWidget.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSeries600Widget.h"
#include "DiagnosticsPictures.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"

namespace workbench_stand_in_test {

constexpr int kWaitMs = 20000;

tagZBSDK_BOARD_SETTINGS Board(int number, int status, int model = 157)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = static_cast<ZB_BOARD_STATUS>(status);
    return record;
}

std::vector<int> Numbers(const QList<CZBDiagBoardProperty*>& records)
{
    std::vector<int> numbers;
    for (const CZBDiagBoardProperty* record : records)
        numbers.push_back(record->boardNumber());
    return numbers;
}

// A stand-in service with the given boards, answering the questions the workbench and its
// records ask (trace flags 0x20, USB yes, port "ttyS7", the pen-tray tool of m_tool), and a
// workbench on a main window that has taken its first list.
class WorkbenchStandInTest : public ::testing::Test {
protected:
    void SetUp() override { m_application = std::make_unique<QtTestApplication>("minimal", "zbdiagnostics_tests"); }
    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
    }

    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntReply(ZBSDKMsg::GET_TRACE_FLAGS, [] { return 0x20; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, IntReply(ZBSDKMsg::GET_BOARD_IS_USB, [] { return 1; }));
        m_server->SetReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE,
                           IntReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, [this] { return m_tool.load(); }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, blocking,
                                                               L"ttyS7");
                           });
        m_server->Start();
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == int(boards.size()); },
            kWaitMs));
    }

    // A new list pushed by the service, once the workbench has acted on it.
    void Push(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, QSignalSpy& acted)
    {
        const int before = acted.count();
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
        m_server->SendToClients(pushed);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return acted.count() > before; }, kWaitMs));
        // Anything else it would do, it does now.
        zbtest::EventuallyHandlingEvents([] { return false; }, 200);
    }

    QList<CZBDiagBoardProperty*> Records() const { return m_workbench->getConnectedBoardPropertyList(); }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::atomic<int> m_tool{0};
};

TEST_F(WorkbenchStandInTest, OnlyPresentStatusesMakeRecordsInBoardOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0), Board(2, 1), Board(3, 9)}));
    EXPECT_EQ(Numbers(Records()), (std::vector<int>{1, 3}));
    EXPECT_EQ(m_workbench->presentBoardCount(), 2);
    EXPECT_EQ(m_workbench->traceFlag(), 0x21u) << "the service's flags with logging on";
    EXPECT_FALSE(m_workbench->diagActions()->startAction()->isEnabled());
    EXPECT_TRUE(m_workbench->diagActions()->stopAction()->isEnabled());
}

TEST_F(WorkbenchStandInTest, EveryStatusIsPresentOrAbsentAndOnlyOpenOrCalibrationNeededWorks)
{
    RUN_INSIDE_NET_NAMESPACE();
    std::list<tagZBSDK_BOARD_SETTINGS> boards;
    for (int status = 0; status <= 13; ++status)
        boards.push_back(Board(status + 1, status));
    ASSERT_NO_FATAL_FAILURE(Start(boards));
    const std::vector<int> present = {0, 2, 5, 6, 7, 9, 11, 13};
    std::vector<int> statuses;
    for (const CZBDiagBoardProperty* record : Records()) {
        const int status = record->boardStatus();
        statuses.push_back(status);
        EXPECT_EQ(record->boardNumber(), status + 1);
        EXPECT_EQ(record->boardIsWorking(), status == 0 || status == 11) << status;
        EXPECT_TRUE(record->boardIsUsb());
        EXPECT_EQ(record->getBoardPortName(), "ttyS7");
        EXPECT_EQ(record->getBoardQCModel(), 157);
    }
    EXPECT_EQ(statuses, present);
    for (int status = 0; status <= 13; ++status)
        EXPECT_EQ(CZBDiagWorkbench::isBoardPresent(ZB_BOARD_STATUS(status)),
                  std::find(present.begin(), present.end(), status) != present.end())
            << status;
}

TEST_F(WorkbenchStandInTest, ABoardTurningPresentIsAppendedAfterTheOthersWithOneListSignal)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0), Board(2, 1), Board(3, 9)}));
    const QList<CZBDiagBoardProperty*> before = Records();
    QSignalSpy list(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
    QSignalSpy status(m_workbench.get(), &CZBDiagWorkbench::boardStatusChanged);
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 0), Board(2, 0), Board(3, 9)}, list));
    EXPECT_EQ(Numbers(Records()), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(status.count(), 0);
    EXPECT_EQ(Records()[0], before[0]) << "updated in place, not rebuilt";
    EXPECT_EQ(m_workbench->presentBoardCount(), 3);

    // Board 1 leaves: its record goes, the others keep their places.
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 8), Board(2, 0), Board(3, 9)}, list));
    EXPECT_EQ(Numbers(Records()), (std::vector<int>{3, 2}));
    EXPECT_EQ(list.count(), 2);
}

TEST_F(WorkbenchStandInTest, AnUnchangedListStillTellsTheStatusesWereRead)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0), Board(2, 1), Board(3, 9)}));
    QSignalSpy list(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
    QSignalSpy status(m_workbench.get(), &CZBDiagWorkbench::boardStatusChanged);
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 0), Board(2, 1), Board(3, 9)}, status));
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(Numbers(Records()), (std::vector<int>{1, 3}));
}

TEST_F(WorkbenchStandInTest, AChangedBoardCountRebuildsTheListInBoardOrder)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 1), Board(2, 0)}));
    QSignalSpy list(m_workbench.get(), &CZBDiagWorkbench::boardListChanged);
    ASSERT_NO_FATAL_FAILURE(Push({Board(1, 0), Board(2, 0), Board(3, 1)}, list));
    EXPECT_EQ(Numbers(Records()), (std::vector<int>{1, 2})) << "ascending after a rebuild";
    EXPECT_EQ(m_workbench->boardCount(), 3);
    EXPECT_EQ(m_workbench->presentBoardCount(), 2);
    EXPECT_EQ(list.count(), 1);
}

// The trace masks sent to the service so far, in order.
std::vector<unsigned int> SentTraceMasks(RecordingSdkServer& server)
{
    std::vector<unsigned int> masks;
    for (const std::string& bytes : server.RawRequests())
        if (RequestIdOf(bytes) == ZBSDKMsg::SET_TRACE_FLAGS)
            masks.push_back(static_cast<unsigned int>(ArgumentFromEnd(bytes, 1)));
    return masks;
}

TEST_F(WorkbenchStandInTest, TheProcessedDataEntryOwnsItsBitAndSendingLeavesTheStoredMask)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0)}));
    m_server->ClearRequests();
    struct Step {
        const char* call;
        std::function<void()> run;
        bool checked;
        unsigned int stored;
        std::vector<unsigned int> sent;
    };
    const Step steps[] = {
        {"set", [&] { m_workbench->setProcessedData(); }, true, 0x25u, {0x25u}},
        {"set again", [&] { m_workbench->setProcessedData(); }, true, 0x25u, {0x25u}},
        {"send 0", [&] { m_workbench->setTraceFlags(0); }, true, 0x25u, {0x25u, 0u}},
        {"clear", [&] { m_workbench->clearProcessedData(); }, false, 0x21u, {0x25u, 0u, 0x21u}},
        {"clear again", [&] { m_workbench->clearProcessedData(); }, false, 0x21u, {0x25u, 0u, 0x21u}},
    };
    EXPECT_FALSE(m_workbench->isProcessedData());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.call);
        step.run();
        EXPECT_EQ(m_workbench->isProcessedData(), step.checked);
        EXPECT_EQ(m_workbench->diagActions()->processedDataAction()->isChecked(), step.checked);
        EXPECT_EQ(m_workbench->traceFlag(), step.stored);
        EXPECT_TRUE(zbtest::Eventually([&] { return SentTraceMasks(*m_server).size() >= step.sent.size(); },
                                       kWaitMs));
        EXPECT_EQ(SentTraceMasks(*m_server), step.sent);
    }
}

TEST_F(WorkbenchStandInTest, PenIndicatorsFollowTheToolTheServiceNames)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0)}));
    CZBDiagActions* actions = m_workbench->diagActions();
    const auto shows = [](QAction* action, const char* picture) {
        const QImage shown = action->icon().pixmap(32).toImage();
        return !shown.isNull() && shown == QIcon(picture).pixmap(32).toImage();
    };
    struct Step {
        int tool;
        QAction* indicator;
        const char* shown;
        QAction* previous;
        const char* previousShown;
    };
    const Step steps[] = {
        {2, actions->toolbarBlackPenAction(), ":/imgs/pen_black.png", nullptr, nullptr},
        {4, actions->toolbarRedPenAction(), ":/imgs/pen_red.png", actions->toolbarBlackPenAction(),
         ":/imgs/pen_off.png"},
        {0, nullptr, nullptr, actions->toolbarRedPenAction(), ":/imgs/pen_off.png"},
        {1, actions->toolbarEraserAction(), ":/imgs/eraser_on.png", nullptr, nullptr},
        {7, nullptr, nullptr, actions->toolbarEraserAction(), ":/imgs/eraser_off.png"},
    };
    for (QAction* indicator : {actions->toolbarEraserAction(), actions->toolbarBlackPenAction(),
                               actions->toolbarBluePenAction(), actions->toolbarRedPenAction(),
                               actions->toolbarGreenPenAction()})
        EXPECT_FALSE(indicator->icon().isNull());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tool);
        m_tool = step.tool;
        // The tool argument says only which callback came; the service is asked.
        m_workbench->setPenIndicator(0x101, ZBSDK_PTT_ERASER);
        EXPECT_EQ(m_workbench->lastPenTool(), step.tool);
        if (step.indicator)
            EXPECT_TRUE(shows(step.indicator, step.shown));
        if (step.previous)
            EXPECT_TRUE(shows(step.previous, step.previousShown));
    }
    EXPECT_TRUE(shows(actions->toolbarBluePenAction(), ":/imgs/pen_off.png"));
    EXPECT_TRUE(shows(actions->toolbarGreenPenAction(), ":/imgs/pen_off.png"));
}

TEST_F(WorkbenchStandInTest, CapabilitiesOfTheActiveBoardSetTheFlagsAndThePanelButtons)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({Board(1, 0, 154), Board(2, 0, 152), Board(3, 0, 157)}));
    QPushButton* dual = m_workbench->series600Widget()->velkaStepBtn();
    QPushButton* proximity = m_workbench->pellionWidget()->proximityTestBtn();
    auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(m_workbench->ZBSDK2HandlerImp());
    ASSERT_NE(sink, nullptr);
    struct Case {
        const char* name;
        int active;
        int board, capability, value;
        bool dualBefore, dualAfter;
        bool asicAfter, proximityAfter;
    };
    // Each case starts from the dual-calibration state it names, with both flags as left before.
    const Case cases[] = {
        {"model 154 supports dual calibration", 1, 1, 0, 1, false, true, false, false},
        {"a value other than 1 turns it off", 1, 1, 0, 0, true, false, false, false},
        {"model 152 does not", 2, 2, 0, 1, true, false, false, false},
        {"another model leaves the button", 3, 3, 0, 1, true, true, false, false},
        {"another board's answer is dropped", 1, 2, 0, 0, true, true, false, false},
        {"ASIC camera", 3, 3, 2, 1, true, true, true, false},
        {"proximity sensing", 3, 3, 3, 1, true, true, true, true},
        {"another board's proximity is dropped", 3, 1, 3, 0, true, true, true, true},
        {"no proximity", 3, 3, 3, 0, true, true, true, false},
        {"no ASIC camera", 3, 3, 2, 5, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_workbench->setActiveBoardNumber(c.active);
        dual->setEnabled(c.dualBefore);
        int received = 0;
        const QMetaObject::Connection counting =
            QObject::connect(sink, &CZBSDK2AllHandlerImp::BoardCapabilitiesReceived, [&] { ++received; });
        CSmartPointer<MessageIntf> event;
        CVariableIntMessage::Create(&event, ZBSDKMsg::BOARD_CAPABILITIES, 3, c.board, c.capability, c.value);
        m_server->SendToClients(event);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return received == 1; }, kWaitMs));
        QObject::disconnect(counting);
        EXPECT_EQ(dual->isEnabled(), c.dualAfter);
        EXPECT_EQ(m_workbench->isASICCamera(), c.asicAfter);
        EXPECT_EQ(m_workbench->isProximitySensing(), c.proximityAfter);
        if (c.board == c.active && c.capability == 3)
            EXPECT_EQ(proximity->isEnabled(), c.proximityAfter);
    }
}

}  // namespace workbench_stand_in_test
