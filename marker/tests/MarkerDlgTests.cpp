// The marker dialog in this process under Xvfb, with no service: inter-program messages posted
// by another program reach the GUI thread one by one with their own integers (two kept, the
// count clamped to them), a service message is stored and handed on from the messaging thread and
// each process signal decodes one of them, the options message while its dialog runs, the
// dialog's flags and the interface's defaults answer as the callers expect, and a print request
// changes nothing. Against a stand-in service that records requests: the registration in order,
// the "no tool" of a closed layer and the boards of the pop-ups questions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "CIPCClient.h"
#include "CInkLayerOptionsDlg.h"
#include "CInkLayerOptionsMdl.h"
#include "CMarkerDlg.h"
#include "CMarkerInterface.h"
#include "CVariableIntMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBSDK2.h"
#include "ClientServicePort.h"
#include "QtEventually.h"
#include "RecordingSdkServer.h"
#include "QtTestApplication.h"
#include "WinTime.h"
#include "WindowMessages.h"
#include "XvfbFixture.h"
#include "ZBSDKEnums.h"
#include "ZBSDKMessageIds.h"

#include "NetNamespace.h"

namespace marker_dlg_tests {

constexpr int kWaitMs = 20000;

// A print-button event of the board, as the service sends it.
CSmartPointer<MessageBufferIntf> PrintButtonEvent(int board)
{
    CSmartPointer<MessageIntf> message;
    CVariableIntMessage::Create(&message, ZBSDKMsg::ON_BUTTON, 2, board, static_cast<int>(ZBSDK_BA_PRINT));
    CSmartPointer<MessageBufferIntf> buffer;
    message->Serialize(&buffer);
    return buffer;
}

// The options dialog while it runs modally, null while it does not.
CInkLayerOptionsDlg* RunningOptionsDialog()
{
    auto* dialog = qobject_cast<CInkLayerOptionsDlg*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// What reached the GUI thread through the signal with integers.
using Delivered = std::tuple<uint, int, int, int>;

class MarkerDlgTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_noService = std::make_unique<zbtest::ClientServicePort>();
        m_dialog = std::make_unique<CMarkerDlg>();
        QObject::connect(m_dialog.get(), qOverload<uint, int, int, int>(&CMarkerDlg::SignalIPCMsg), m_dialog.get(),
                         [this](uint message, int first, int second, int size) {
                             m_delivered.emplace_back(message, first, second, size);
                         });
        QObject::connect(m_dialog.get(), qOverload<uint>(&CMarkerDlg::SignalIPCMsg), m_dialog.get(),
                         [this](uint message) { m_bare.push_back(message); });
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_noService.reset();
        m_app.reset();
    }

    static bool Post(UINT message, std::vector<int> integers)
    {
        return CIPCClient::PostMessage(FindWindowClassID(L"MarkerUniqueClass"), message,
                                       integers.empty() ? nullptr : integers.data(),
                                       static_cast<int>(integers.size()));
    }

    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<zbtest::ClientServicePort> m_noService;
    std::unique_ptr<CMarkerDlg> m_dialog;
    std::vector<Delivered> m_delivered;
    std::vector<uint> m_bare;
};

}  // namespace marker_dlg_tests

// The dialog's client core and message server stay off any other service or program of the machine.
RUN_CASES_INSIDE_NET_NAMESPACE(MarkerDlgTest);

using namespace marker_dlg_tests;

// Messages the dialog ignores, so that only the delivery is seen.
TEST_F(MarkerDlgTest, MessagesPostedBackToBackReachTheGuiThreadWithTheirOwnIntegers)
{
    const UINT first = RegisterIPCMessage(L"ZB_TEST_FIRST");
    const UINT second = RegisterIPCMessage(L"ZB_TEST_SECOND");
    const UINT bare = RegisterIPCMessage(L"ZB_TEST_BARE");
    ASSERT_TRUE(Post(first, {11, 12, 13}));
    ASSERT_TRUE(Post(second, {21}));
    ASSERT_TRUE(Post(bare, {}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_delivered.size() == 2 && m_bare.size() == 1; },
                                                 kWaitMs));
    EXPECT_EQ(m_delivered, (std::vector<Delivered>{{first, 11, 12, 2}, {second, 21, 0, 1}}));
    EXPECT_EQ(m_bare, std::vector<uint>{bare});
    // The last message handled had no integers.
    EXPECT_EQ(0, m_dialog->MessageParameter(0));
    EXPECT_EQ(0, m_dialog->MessageParameter(1));
}

TEST_F(MarkerDlgTest, AtMostTwoIntegersAreKeptAndTheCountIsClampedToThem)
{
    struct Case {
        std::vector<int> integers;
        int count;  // as the framework reports it
        Delivered delivered;
    };
    const std::vector<Case> cases = {
        {{5}, 1, {7u, 5, 0, 1}},
        {{5, 6}, 2, {7u, 5, 6, 2}},
        {{1, 2, 3, 4}, 4, {7u, 1, 2, 2}},
        {{}, 3, {7u, 0, 0, 0}},  // no buffer
        {{9, 8}, -1, {7u, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        m_delivered.clear();
        std::vector<int> integers = c.integers;
        // Called on this, the dialog's own thread: the signal is delivered at once.
        m_dialog->OnIPCMessageReceived(7u, integers.empty() ? nullptr : integers.data(), c.count);
        ASSERT_EQ(m_delivered.size(), 1u);
        EXPECT_EQ(m_delivered[0], c.delivered);
        EXPECT_EQ(m_dialog->MessageParameter(0), std::get<1>(c.delivered));
        EXPECT_EQ(m_dialog->MessageParameter(1), std::get<2>(c.delivered));
    }
}

// On the messaging thread: the time is stored, the core is told to leave the message queued, and
// the GUI thread is asked once to decode it.
TEST_F(MarkerDlgTest, AServiceMessageIsTimedAndHandedToTheGuiThread)
{
    int signals = 0;
    QObject::connect(m_dialog.get(), &CMarkerDlg::ZBSDKProcessDataSignal, m_dialog.get(), [&] { ++signals; });
    const uint32_t before = GetTickCount();
    bool answer = false;
    std::thread messaging([&] { answer = m_dialog->OnMessageReceived(); });
    messaging.join();
    const uint32_t after = GetTickCount();
    EXPECT_TRUE(answer);
    EXPECT_GE(m_dialog->LastMessageTime(), before);
    EXPECT_LE(m_dialog->LastMessageTime(), after);
    EXPECT_EQ(0, signals) << "queued, not run on the messaging thread";
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return signals == 1; }, kWaitMs));
}

// A burst of service messages queued before the GUI thread turns: each process signal decodes one
// of them, so the messages left after each signal count down.
TEST_F(MarkerDlgTest, EachProcessSignalDecodesExactlyOneQueuedServiceMessage)
{
    CZBSDK2 shared(false);
    CZBSDKInternal* core = shared.GetZBSDKInternal();
    ASSERT_EQ(0u, core->QueuedCount());
    std::vector<std::size_t> leftAfterEachSignal;
    // Connected after the dialog's own slot: runs right after it for the same signal.
    QObject::connect(m_dialog.get(), &CMarkerDlg::ZBSDKProcessDataSignal, m_dialog.get(),
                     [&] { leftAfterEachSignal.push_back(core->QueuedCount()); });
    std::thread messaging([&] {
        for (int board : {1, 2, 3})
            core->OnMessageReceived(PrintButtonEvent(board));
    });
    messaging.join();
    EXPECT_EQ(3u, core->QueuedCount()) << "the messages wait for the GUI thread";
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return leftAfterEachSignal.size() == 3; }, kWaitMs));
    EXPECT_EQ(leftAfterEachSignal, (std::vector<std::size_t>{2, 1, 0}));
}

// "LAUNCH_OPTIONS_DIALOG" again while the dialog runs: it stays open with the user's edits, and
// closing it ends the one run.
TEST_F(MarkerDlgTest, TheOptionsMessageWhileTheDialogRunsKeepsItAndItsEdits)
{
    const UINT launch = RegisterIPCMessage(L"LAUNCH_OPTIONS_DIALOG");
    enum { kOpening, kAskedAgain, kClosed } step = kOpening;
    QCheckBox* alwaysSave = nullptr;
    bool keptOpen = false, keptEdit = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        CInkLayerOptionsDlg* dialog = RunningOptionsDialog();
        if (step == kOpening && dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                if (box->text() == "Always Save Ink")
                    alwaysSave = box;
            ASSERT_TRUE(alwaysSave);
            alwaysSave->setChecked(true);
            ASSERT_TRUE(Post(launch, {}));
            step = kAskedAgain;
        } else if (step == kAskedAgain && m_bare.size() == 2) {
            keptOpen = dialog != nullptr;
            keptEdit = alwaysSave->isChecked();
            if (dialog)
                dialog->reject();
            step = kClosed;
        }
    });
    user.start(10);
    ASSERT_TRUE(Post(launch, {}));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return step == kClosed && !RunningOptionsDialog(); }, kWaitMs));
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(keptEdit) << "the boxes were not reloaded";
    EXPECT_EQ(m_bare, (std::vector<uint>{launch, launch}));
}

// As built: titled with its window class, hidden, and ticking
// every 500 ms for the layers closed meanwhile.
TEST_F(MarkerDlgTest, TheDialogIsBuiltHiddenWithItsTitleAndARepeatingHalfSecondTimer)
{
    EXPECT_EQ("MarkerUniqueClass", m_dialog->windowTitle().toStdString());
    EXPECT_FALSE(m_dialog->isVisible());
    const QList<QTimer*> timers = m_dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(1, timers.size());
    EXPECT_EQ(500, timers[0]->interval());
    EXPECT_FALSE(timers[0]->isSingleShot());
    EXPECT_TRUE(timers[0]->isActive());
}

TEST_F(MarkerDlgTest, TheDialogsFlagsAnswerItsGettersAndPopupsAreOffWithoutTheService)
{
    using Getter = void (CMarkerDlg::*)(bool*);
    for (Getter getter : {&CMarkerDlg::GetTouchAndHold, &CMarkerDlg::GetShowBorder, &CMarkerDlg::GetUseHoverdeck,
                          &CMarkerDlg::GetForceTopmost, &CMarkerDlg::GetWaitingForToolChange,
                          &CMarkerDlg::GetHardwarePopups}) {
        bool value = true;
        (m_dialog.get()->*getter)(&value);
        EXPECT_FALSE(value);
        (m_dialog.get()->*getter)(nullptr);
    }
    m_dialog->OnSetShowBorder(true);
    bool border = false;
    m_dialog->GetShowBorder(&border);
    EXPECT_TRUE(border);
    // No operation changes these.
    m_dialog->OnSetUseHoverdeck(true);
    bool hoverdeck = true;
    m_dialog->GetUseHoverdeck(&hoverdeck);
    EXPECT_FALSE(hoverdeck);
}

TEST_F(MarkerDlgTest, APrintRequestChangesNothing)
{
    m_dialog->OnSetShowBorder(true);
    m_dialog->OnPrint(0x101);
    QCoreApplication::processEvents();
    bool border = false, waiting = true;
    m_dialog->GetShowBorder(&border);
    m_dialog->GetWaitingForToolChange(&waiting);
    EXPECT_TRUE(border);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(m_dialog->isVisible());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->windowTitle().toStdString();
}

// An implementer that overrides nothing: every getter leaves its output as it was.
TEST(MarkerInterfaceTest, TheDefaultGettersLeaveTheirOutputUntouched)
{
    struct Bare : CMarkerInterface {
    } bare;
    using Getter = void (CMarkerInterface::*)(bool*);
    for (Getter getter : {&CMarkerInterface::GetTouchAndHold, &CMarkerInterface::GetHardwarePopups,
                          &CMarkerInterface::GetShowBorder, &CMarkerInterface::GetUseHoverdeck,
                          &CMarkerInterface::GetForceTopmost, &CMarkerInterface::GetWaitingForToolChange}) {
        for (bool start : {false, true}) {
            bool value = start;
            (bare.*getter)(&value);
            EXPECT_EQ(start, value);
        }
    }
}

namespace marker_dlg_tests {

// The dialog in this process as a client of a stand-in service that records its requests and
// answers the pop-ups question with "on".
class MarkerDlgRequestsTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList({});
        m_server->SetReply(ZBSDKMsg::GET_HARDWARE_POPUPS, [](CSmartPointer<MessageIntf>* out, unsigned long blocking) {
            CVariableIntResponseMessage::Create(out, ZBSDKMsg::GET_HARDWARE_POPUPS + 1, blocking, 1, 1);
        });
        m_server->Start();
        m_app = std::make_unique<QtTestApplication>("xcb", "zbmarker_tests");
        m_dialog = std::make_unique<CMarkerDlg>();
    }

    void TearDown() override
    {
        m_dialog.reset();
        m_app.reset();
        m_server.reset();
    }

    // The requests of the dialog's construction once they are in (asking for XML tool changes
    // is the last); those that follow are recorded afresh.
    std::vector<std::string> ConstructionRequests()
    {
        zbtest::Eventually([&] { return !m_server->Requests().empty() && m_server->Requests().back() == "27"; },
                           kWaitMs);
        const std::vector<std::string> requests = m_server->Requests();
        m_server->ClearRequests();
        return requests;
    }

    // The bytes of the requests once `count` of them have come.
    std::vector<std::string> RawRequests(size_t count)
    {
        zbtest::Eventually([&] { return m_server->RawRequests().size() >= count; }, kWaitMs);
        return m_server->RawRequests();
    }

    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<QtTestApplication> m_app;
    std::unique_ptr<CMarkerDlg> m_dialog;
};

}  // namespace marker_dlg_tests

RUN_CASES_INSIDE_NET_NAMESPACE(MarkerDlgRequestsTest);

// In the order of construction: the dialog's own window registered not projected, the program
// declared the marker, tool changes asked as XML. (The options dialog's pop-ups question goes out
// only when the core has connected by then.)
TEST_F(MarkerDlgRequestsTest, TheDialogRegistersWithTheServiceInTheOrderOfItsConstruction)
{
    std::vector<std::string> requests = ConstructionRequests();
    requests.erase(std::remove(requests.begin(), requests.end(), std::to_string(ZBSDKMsg::GET_HARDWARE_POPUPS)),
                   requests.end());
    const std::string attach = "14 " + std::to_string(static_cast<unsigned long>(m_dialog->winId())) + " 0";
    EXPECT_EQ(requests, (std::vector<std::string>{attach, "144 1", "27"}));
}

// A closed layer tells the service that no tool is active only when it asks to. The pop-ups
// question after each call marks where the call's requests end.
TEST_F(MarkerDlgRequestsTest, AClosedLayerSendsNoToolOnlyWhenAsked)
{
    ConstructionRequests();
    bool popups = false;
    m_dialog->OnEscKeyPressed(false);
    m_dialog->GetHardwarePopups(&popups);
    m_dialog->OnEscKeyPressed(true);
    m_dialog->GetHardwarePopups(&popups);
    const std::vector<std::string> raw = RawRequests(3);
    std::vector<int> ids;
    for (const std::string& request : raw)
        ids.push_back(RequestIdOf(request));
    ASSERT_EQ(ids, (std::vector<int>{ZBSDKMsg::GET_HARDWARE_POPUPS, ZBSDKMsg::TOOL_CHANGE_XML,
                                     ZBSDKMsg::GET_HARDWARE_POPUPS}));
    EXPECT_NE(std::string::npos, raw[1].find("<no_tool/>"));
}

// The dialog asks the pop-ups of its current board (0 at start), the options those of board 2.
TEST_F(MarkerDlgRequestsTest, PopupsAreAskedForTheCurrentBoardAndTheOptionsUseBoardTwo)
{
    ConstructionRequests();
    m_dialog->GetHardwarePopups(nullptr);
    bool popups = false;
    m_dialog->GetHardwarePopups(&popups);
    EXPECT_TRUE(popups);
    CInkLayerOptionsMdl model;
    EXPECT_TRUE(model.IsShowPopupBallons());
    model.SetShowPopupBallons(false);
    const std::vector<std::string> raw = RawRequests(3);
    ASSERT_EQ(3u, raw.size());
    EXPECT_EQ(ZBSDKMsg::GET_HARDWARE_POPUPS, RequestIdOf(raw[0]));
    EXPECT_EQ(0, ArgumentFromEnd(raw[0], 1));
    EXPECT_EQ(ZBSDKMsg::GET_HARDWARE_POPUPS, RequestIdOf(raw[1]));
    EXPECT_EQ(2, ArgumentFromEnd(raw[1], 1));
    EXPECT_EQ(ZBSDKMsg::SET_HARDWARE_POPUPS, RequestIdOf(raw[2]));
    EXPECT_EQ(2, ArgumentFromEnd(raw[2], 2));
    EXPECT_EQ(0, ArgumentFromEnd(raw[2], 1));
}
