// The board and slate lock against a stand-in service that keeps the boards' lock settings.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "CBoardLockController.h"
#include "CLockBoardDlg.h"
#include "CLockSkyquillDlg.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "LockSettingsServer.h"

namespace {

class LockControllerTest : public ::testing::Test {
protected:
    void Serve(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, std::map<SettingKey, int> initial = {})
    {
        m_server = std::make_unique<LockSettingsServer>(boards, std::move(initial));
        m_sdk = std::make_unique<CZBSDK2>(false);
        m_advanced = std::make_unique<CZBSDK2Advanced>(m_sdk.get());
        m_settings = std::make_unique<CZBSDK2BoardSettings>(m_sdk.get());
        ASSERT_TRUE(zbtest::Eventually(
            [&] { return m_sdk->ZBSDKGetBoardCount() == static_cast<int>(boards.size()); }, 20000));
        m_lock = std::make_unique<CBoardLockController>(nullptr, m_sdk.get(), m_advanced.get(), m_settings.get());
    }

    int Value(int setting, int board) { return m_server->Value(setting, board); }
    std::map<SettingKey, int> Settings() { return m_server->Settings(); }

    void TearDown() override
    {
        m_lock.reset();
        m_settings.reset();
        m_advanced.reset();
        m_sdk.reset();
        m_server.reset();
    }

    QtTestApplication m_application;
    std::unique_ptr<LockSettingsServer> m_server;
    std::unique_ptr<CZBSDK2> m_sdk;
    std::unique_ptr<CZBSDK2Advanced> m_advanced;
    std::unique_ptr<CZBSDK2BoardSettings> m_settings;
    std::unique_ptr<CBoardLockController> m_lock;
    QAction m_slateAction{nullptr};
    QAction m_allAction{nullptr};
};

RUN_CASES_INSIDE_NET_NAMESPACE(LockControllerTest);

constexpr int kSlate = CBoardLockController::kSlateLockSetting;
constexpr int kBoard = CBoardLockController::kBoardLockSetting;

TEST_F(LockControllerTest, OneBoardWithoutSlateOffersOnlyTheAllDevicesLockThenItsUnlock)
{
    const std::list<tagZBSDK_BOARD_SETTINGS> boards{LockBoard(1, 143)};
    ASSERT_NO_FATAL_FAILURE(Serve(boards));
    m_lock->HandleBoardSkyquillMenuItems(&m_slateAction, &m_allAction);
    EXPECT_TRUE(m_allAction.isVisible());
    EXPECT_FALSE(m_slateAction.isVisible());
    EXPECT_EQ("Lock all ZENTA Devices...", m_allAction.text().toStdString());

    m_lock->FindAllBoardsAndAutoToggleMute();
    EXPECT_TRUE(zbtest::Eventually([&] { return Value(kBoard, 1) == 1; }, 10000));
    EXPECT_TRUE(m_lock->LaunchLockBoardDlg());
    EXPECT_TRUE(m_lock->BoardDialog()->isVisible());
    EXPECT_EQ("Boards Locked", m_lock->BoardDialog()->windowTitle().toStdString());
    m_lock->HandleBoardSkyquillMenuItems(&m_slateAction, &m_allAction);
    EXPECT_EQ("Unlock all ZENTA Devices...", m_allAction.text().toStdString());

    m_lock->BoardDialog()->OnButtonClick();
    EXPECT_FALSE(m_lock->BoardDialog()->isVisible());
    EXPECT_FALSE(m_lock->IsThereAnyBoardsMuted());
}

TEST_F(LockControllerTest, OneLockedZentaSlateAloneShowsTheSlateDialogAndItsUnlockUnlocks)
{
    const std::map<SettingKey, int> locked{{{kSlate, 2}, 1}};
    ASSERT_NO_FATAL_FAILURE(Serve({LockBoard(1, 143), LockBoard(2, 70)}, locked));
    EXPECT_TRUE(m_lock->IsJustSkyquillsMuted());
    m_lock->HandleBoardSkyquillMenuItems(&m_slateAction, &m_allAction);
    EXPECT_TRUE(m_slateAction.isVisible());
    EXPECT_EQ("Unlock ZENTA Slates...", m_slateAction.text().toStdString());
    EXPECT_TRUE(m_lock->LaunchLockBoardDlg());
    EXPECT_TRUE(m_lock->SlateDialog()->isVisible());
    EXPECT_FALSE(m_lock->BoardDialog()->isVisible());
    EXPECT_EQ("ZENTA Slates Locked", m_lock->SlateDialog()->windowTitle().toStdString());
    EXPECT_EQ("Unlock ZENTA Slates", m_lock->SlateDialog()->Button()->toolTip().toStdString());

    // The slate lock is setting 40: the unlock button must clear it.
    m_lock->SlateDialog()->OnButtonClick();
    EXPECT_TRUE(zbtest::Eventually([&] { return Value(kSlate, 2) == 0; }, 10000));
    EXPECT_FALSE(m_lock->IsThereAnyBoardsMuted());
    EXPECT_FALSE(m_lock->LaunchLockBoardDlg());
    EXPECT_FALSE(m_lock->SlateDialog()->isVisible());
}

TEST_F(LockControllerTest, ASlateLockedWithAnOrdinaryBoardIsNotSlatesOnly)
{
    const std::map<SettingKey, int> locked{{{kSlate, 2}, 1}, {{kBoard, 1}, 1}};
    ASSERT_NO_FATAL_FAILURE(Serve({LockBoard(1, 143), LockBoard(2, 64)}, locked));
    EXPECT_FALSE(m_lock->IsJustSkyquillsMuted());
    EXPECT_TRUE(m_lock->LaunchLockBoardDlg());
    EXPECT_TRUE(m_lock->BoardDialog()->isVisible());
    EXPECT_FALSE(m_lock->SlateDialog()->isVisible());
    m_lock->HandleBoardSkyquillMenuItems(&m_slateAction, &m_allAction);
    EXPECT_EQ("Unlock all ZENTA Devices...", m_allAction.text().toStdString());
    EXPECT_TRUE(m_slateAction.isVisible());
}

TEST_F(LockControllerTest, LockMessagesFourLocksAllFiveNothingAndThreeTheSlates)
{
    const std::list<tagZBSDK_BOARD_SETTINGS> boards{LockBoard(1, 143), LockBoard(2, 64)};
    ASSERT_NO_FATAL_FAILURE(Serve(boards));
    m_lock->OnLockMessage(5);
    m_lock->OnLockMessage(3);
    EXPECT_TRUE(zbtest::Eventually([&] { return Value(kSlate, 2) == 1; }, 10000));
    EXPECT_EQ(0, Value(kSlate, 1)) << "an ordinary board takes no slate lock";
    EXPECT_TRUE(m_lock->IsSkyquillLocked(0));
    EXPECT_TRUE(m_lock->IsSkyquillLocked(2));
    EXPECT_FALSE(m_lock->IsSkyquillLocked(1));
    m_lock->OnLockMessage(4);  // a slate is locked already: the toggle unlocks everything
    EXPECT_TRUE(zbtest::Eventually([&] { return Value(kSlate, 2) == 0; }, 10000));
    EXPECT_FALSE(m_lock->IsThereAnyBoardsMuted());
    m_lock->OnLockMessage(4);
    EXPECT_TRUE(zbtest::Eventually(
        [&] {
            std::map<SettingKey, int> now = Settings();
            return now[SettingKey(kBoard, 1)] == 1 && now[SettingKey(kBoard, 2)] == 1;
        },
        10000));
    EXPECT_TRUE(m_lock->AllLockedFlag());
}

TEST_F(LockControllerTest, CountsTakeBoardsOfStatusZeroOrTwelveAndNoBoardOffersNoEntry)
{
    const std::list<tagZBSDK_BOARD_SETTINGS> present{LockBoard(1, 143, 12), LockBoard(2, 70, 12), LockBoard(3, 64, 5)};
    ASSERT_NO_FATAL_FAILURE(Serve(present));
    int boards = -1;
    int slates = -1;
    m_lock->GetBoardCounts(boards, slates);
    EXPECT_EQ(2, boards);
    EXPECT_EQ(1, slates);
    EXPECT_FALSE(m_lock->IsAnyBoardsConnected());
    m_slateAction.setVisible(true);
    m_lock->HandleBoardSkyquillMenuItems(&m_slateAction, &m_allAction);
    EXPECT_FALSE(m_slateAction.isVisible());
    EXPECT_FALSE(m_allAction.isVisible());
}

}  // namespace
