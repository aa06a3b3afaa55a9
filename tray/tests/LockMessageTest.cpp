// The start center's lock through inter-program messages, as other programs send them: the lock
// command and the welcome center's lock-state query, against a stand-in service keeping the lock
// settings, under Xvfb with a docking tray.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <list>
#include <chrono>
#include <memory>
#include <thread>

#include "CBoardLockController.h"
#include "CIPCClient.h"
#include "CCalloutBubble.h"
#include "CLaunchdeckBalloons.h"
#include "CLaunchdeckController.h"
#include "CLockBoardDlg.h"
#include "CLockSkyquillDlg.h"
#include "CZBSDK2.h"
#include "LauncherTestSupport.h"
#include "LockSettingsServer.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingIpcServer.h"
#include "TestOutput.h"
#include "TrayHost.h"
#include "WindowMessages.h"
#include "XvfbFixture.h"

namespace {

constexpr int kLockWaitMs = 30000;
constexpr int kBoardLock = CBoardLockController::kBoardLockSetting;
constexpr int kSlateLock = CBoardLockController::kSlateLockSetting;

class LockMessageTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        OnXvfb::SetUp();
        Stub("drivers/bin/Marker");
        Stub("drivers/bin/Hoverdeck");
    }
    void TearDown() override
    {
        m_controller.reset();
        m_server.reset();
        OnXvfb::TearDown();
    }

    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, std::map<SettingKey, int> initial = {})
    {
        m_server = std::make_unique<LockSettingsServer>(boards, std::move(initial));
        m_controller = std::make_unique<CLaunchdeckController>();
        CZBSDK2 sdk(false);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return sdk.ZBSDKGetBoardCount() == int(boards.size()); },
                                                     kLockWaitMs));
    }

    static void PostToStartCenter(UINT message, std::vector<int> data)
    {
        ASSERT_TRUE(CIPCClient::PostMessage(FindWindow(L"ZENTABoardToolsUniqueClass"), message,
                                            data.empty() ? nullptr : data.data(), static_cast<int>(data.size())));
    }

    void Screenshot(QWidget* widget, const std::string& name)
    {
        widget->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

    zbtest::TrayHost m_tray;
    QtTestApplication m_application{"xcb", "Launchdeck"};
    std::unique_ptr<LockSettingsServer> m_server;
    std::unique_ptr<CLaunchdeckController> m_controller;
};

TEST_F(LockMessageTest, LockCommandFourLocksEveryBoardAndFiveChangesNothing)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({LockBoard(1, 143), LockBoard(2, 144)}));
    const UINT lock = RegisterIPCMessage(L"ZB_TOOLS_LOCK");

    PostToStartCenter(lock, {5});
    PostToStartCenter(lock, {});  // without a command: ignored
    PostToStartCenter(lock, {4});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_server->Value(kBoardLock, 1) == 1 && m_server->Value(kBoardLock, 2) == 1; }, kLockWaitMs));
    EXPECT_EQ(0, m_server->Value(kSlateLock, 1));

    // The service tells of the mute: the board dialog comes up; its button unlocks.
    m_controller->OnBoardMute(1, true);
    CLockBoardDlg* dialog = m_controller->LockController()->BoardDialog();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog->isVisible(); }, kLockWaitMs));
    EXPECT_EQ(QSize(160, 100), dialog->size());
    EXPECT_EQ("Unlock Boards", dialog->Button()->toolTip().toStdString());
    Screenshot(dialog, "boards-locked-dialog");
    m_controller->Balloons()->OnBubbleNotification(1, ZBSDK_BUBBLE_MUTED_CONTACT, 300, 300);
    ASSERT_TRUE(m_controller->Balloons()->CurrentBubble()->isVisible());
    dialog->Button()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(m_controller->Balloons()->CurrentBubble()->isVisible()) << "unlocking hides the locked balloon";
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_server->Value(kBoardLock, 1) == 0 && m_server->Value(kBoardLock, 2) == 0; }, kLockWaitMs));
}

TEST_F(LockMessageTest, CommandThreeLocksTheSlatesOnlyAndTheSlateDialogNamesThem)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({LockBoard(1, 143), LockBoard(2, 64)}));
    PostToStartCenter(RegisterIPCMessage(L"ZB_TOOLS_LOCK"), {3});
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_server->Value(kSlateLock, 2) == 1; }, kLockWaitMs));
    EXPECT_EQ(0, m_server->Value(kSlateLock, 1));
    EXPECT_EQ(0, m_server->Value(kBoardLock, 1));
    m_controller->OnSkyquillMute(2, true);
    CLockSkyquillDlg* dialog = m_controller->LockController()->SlateDialog();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return dialog->isVisible(); }, kLockWaitMs));
    EXPECT_EQ("Skyquills Locked", dialog->windowTitle().toStdString());
    EXPECT_EQ("Click to unlock", dialog->Label()->text().toStdString());
    Screenshot(dialog, "skyquills-locked-dialog");
}

TEST_F(LockMessageTest, TheLockStateQueryIsAnsweredToTheWelcomeCenter)
{
    RUN_INSIDE_NET_NAMESPACE();
    RecordingIpcServer welcomeCenter(L"ZENTAWelcomeCenterUniqueClass");
    ASSERT_NO_FATAL_FAILURE(Start({LockBoard(1, 143, 12), LockBoard(2, 70, 12)}));
    PostToStartCenter(0, {});
    std::vector<RecordingIpcServer::Message> answers;
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            answers = welcomeCenter.Messages();
            return !answers.empty();
        },
        kLockWaitMs));
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ(RegisterIPCMessage(L"ZB_LOCK_STATE"), answers[0].id);
    EXPECT_EQ((std::vector<int>{1, 1}), answers[0].arguments);
}

TEST_F(LockMessageTest, ALockCommandWaitsForTheGuiThread)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({LockBoard(1, 143)}));
    PostToStartCenter(RegisterIPCMessage(L"ZB_TOOLS_LOCK"), {4});
    // The GUI thread handles no events meanwhile: the command must not run on the server's thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(0, m_server->Value(kBoardLock, 1));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_server->Value(kBoardLock, 1) == 1; }, kLockWaitMs));
}

TEST_F(LockMessageTest, LockedSlatesAreUnlockedWhenTheStartCenterGoes)
{
    RUN_INSIDE_NET_NAMESPACE();
    const std::map<SettingKey, int> locked{{{kSlateLock, 2}, 1}};
    ASSERT_NO_FATAL_FAILURE(Start({LockBoard(1, 143), LockBoard(2, 70), LockBoard(3, 64)}, locked));
    m_controller.reset();
    EXPECT_TRUE(zbtest::Eventually([&] { return m_server->Value(kSlateLock, 2) == 0; }, kLockWaitMs));
    EXPECT_EQ(0, m_server->Value(kSlateLock, 3));
    EXPECT_EQ(0, m_server->Value(kSlateLock, 1)) << "an ordinary board takes no slate lock";
}

}  // namespace
