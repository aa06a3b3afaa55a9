// The application controller in the test process on a private X server: its message table in
// order, the hand-over of messages from the messaging thread to the GUI thread, the launch
// options, and its inter-program server, which goes first when the controller goes.
#include <gtest/gtest.h>

#include <QMetaMethod>

#include <iterator>
#include <memory>
#include <thread>
#include <utility>

#include "CFloatingToolWnd.h"
#include "CHoverdeckController.h"
#include "CIPCClient.h"
#include "FtWndController.h"
#include "QtEventually.h"
#include "ToolbarWindowTest.h"
#include "WindowMessages.h"

namespace application_controller_test {

constexpr int kWaitMs = 15000;

class ApplicationControllerTest : public ToolbarWindowTest {
protected:
    void TearDown() override
    {
        m_controller.reset();
        ToolbarWindowTest::TearDown();
    }

    CHoverdeckController& Started(bool collapsed)
    {
        m_controller = std::make_unique<CHoverdeckController>(false, collapsed);
        m_controller->ShowFTWnd(collapsed);
        return *m_controller;
    }
    CFloatingToolWnd* ToolWindow() { return m_controller->GetWndControllerPtr()->GetFtWndPtr(); }
    bool Shown() { return ToolWindow() && ToolWindow()->isVisible(); }

    std::unique_ptr<CHoverdeckController> m_controller;
};

struct MessageCase {
    const wchar_t* name;  // a registered message; null for the number
    UINT number;
    bool collapsed;
    bool hidden;  // the toolbar is hidden (or closed) afterwards
};

TEST_F(ApplicationControllerTest, EachMessageActsOnlyWhereItsRowSays)
{
    const MessageCase cases[] = {
        {nullptr, 0, false, true},
        {nullptr, 5, false, false},
        {nullptr, WM_CLOSE, false, true},
        {L"FT_CLOSE_COLLAPSED", 0, true, true},
        {L"FT_CLOSE_COLLAPSED", 0, false, false},
        {L"UM_FT_CONFIGURE_CANCEL", 0, false, false},
        {L"FT_EXPAND", 0, false, false},
        {L"LAUNCH_OPTIONS_DIALOG", 0, false, false},
        {nullptr, 1234, false, false},
    };
    for (const MessageCase& c : cases) {
        const UINT message = c.name ? RegisterIPCMessage(c.name) : c.number;
        SCOPED_TRACE(message);
        Started(c.collapsed);
        ASSERT_TRUE(Shown());
        m_controller->OnProcessIPCMessage(message);
        EXPECT_EQ(!Shown(), c.hidden);
        m_controller.reset();
    }
}

TEST_F(ApplicationControllerTest, ExpandBringsACollapsedToolbarOutOfItsTab)
{
    Started(false);
    const FtWndControllerPtr toolbar = m_controller->GetWndControllerPtr();
    toolbar->Collapse();
    ASSERT_FALSE(Shown());
    m_controller->OnProcessIPCMessage(RegisterIPCMessage(L"FT_EXPAND"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(toolbar->IsCollapsed());
}

TEST_F(ApplicationControllerTest, ShutDownAndCloseWindowBothCloseTheToolbar)
{
    const std::pair<const char*, void (CHoverdeckController::*)()> closers[] = {
        {"ShutDown", &CHoverdeckController::ShutDown},
        {"CloseWindow", &CHoverdeckController::CloseWindow},
    };
    for (const auto& closer : closers) {
        Started(false);
        ASSERT_TRUE(Shown());
        (m_controller.get()->*closer.second)();
        EXPECT_FALSE(Shown()) << closer.first;
        m_controller.reset();
    }
}

TEST_F(ApplicationControllerTest, HideThenShowBringsTheToolbarBackWhereItWas)
{
    Started(false);
    const QPoint place = ToolWindow()->pos();
    m_controller->OnProcessIPCMessage(0);
    EXPECT_FALSE(Shown());
    m_controller->OnProcessIPCMessage(5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ToolWindow()->pos(), place);
}

TEST_F(ApplicationControllerTest, AMessageFromTheMessagingThreadIsActedOnInTheGuiThread)
{
    Started(false);
    std::thread messaging([&] { m_controller->OnIPCMessageReceived(0u); });
    messaging.join();
    EXPECT_TRUE(Shown()) << "nothing happens on the messaging thread";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Shown(); }, kWaitMs));
}

TEST_F(ApplicationControllerTest, AMessageWithIntegersIsIgnored)
{
    Started(false);
    int arguments[] = {0};
    m_controller->OnIPCMessageReceived(0u, arguments, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown());
}

TEST_F(ApplicationControllerTest, MessagesPostedByAnotherProgramReachTheToolbarUntilTheControllerGoes)
{
    Started(false);
    const HWND window = FindWindowClassID(CHoverdeckController::WINDOW_CLASS);
    ASSERT_TRUE(CIPCClient::PostMessage(window, 0, nullptr, 0));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !Shown(); }, kWaitMs));
    m_controller.reset();
    EXPECT_FALSE(CIPCClient::PostMessage(window, 5, nullptr, 0)) << "the server went with the controller";
}

TEST_F(ApplicationControllerTest, LaunchOptionsAreClearedOnceTheToolbarIsShown)
{
    m_controller = std::make_unique<CHoverdeckController>(false, false);
    EXPECT_FALSE(m_controller->LaunchOptions());
    m_controller->SetLaunchOptions(true);
    EXPECT_TRUE(m_controller->ShowFTWnd(false));
    EXPECT_FALSE(m_controller->LaunchOptions());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(m_controller->ShowFTWnd(true));
}

TEST(ApplicationControllerMetaObject, OneSignalThenTheSlotsInOrder)
{
    struct Method {
        const char* signature;
        QMetaMethod::MethodType type;
    };
    const Method expected[] = {
        {"SignalIPCMsg(uint)", QMetaMethod::Signal},
        {"OnToolListChanges()", QMetaMethod::Slot},
        {"OnReAwakeTimer()", QMetaMethod::Slot},
        {"OnIPCMessageReceived(uint)", QMetaMethod::Slot},
        {"OnProcessIPCMessage(uint)", QMetaMethod::Slot},
        {"ShutDown()", QMetaMethod::Slot},
    };
    const QMetaObject& meta = CHoverdeckController::staticMetaObject;
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        EXPECT_EQ(method.methodSignature().toStdString(), expected[i].signature) << i;
        EXPECT_EQ(method.methodType(), expected[i].type) << expected[i].signature;
    }
}

}  // namespace application_controller_test
