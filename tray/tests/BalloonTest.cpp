// The start center's balloons and daily firmware check against a stand-in SDK server (board
// models, hardware pop-ups), launcher stubs and real firmware files, under Xvfb.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <list>
#include <memory>

#include "CCalloutBubble.h"
#include "CCalloutInfo.h"
#include "CLaunchdeckBalloons.h"
#include "CLaunchdeckController.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsStore.h"
#include "TestOutput.h"
#include "TrayHost.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace {

constexpr int kBalloonWaitMs = 30000;
const wchar_t kBalloonToolsKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Board Tools";

tagZBSDK_BOARD_SETTINGS BalloonBoard(int number, int model, int status = ZB_BOARD_OPEN)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = static_cast<uint8_t>(model);
    record.status = static_cast<ZB_BOARD_STATUS>(status);
    return record;
}

class BalloonTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void TearDown() override
    {
        m_balloons.reset();
        m_diag.reset();
        m_settings.reset();
        m_advanced.reset();
        m_sdk.reset();
        m_server.reset();
        OnXvfb::TearDown();
    }

    void Serve(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->SetReply(ZBSDKMsg::GET_HARDWARE_POPUPS, IntReply(ZBSDKMsg::GET_HARDWARE_POPUPS, [this] { return m_popups; }));
        m_server->Start();
        m_sdk = std::make_unique<CZBSDK2>(false);
        m_advanced = std::make_unique<CZBSDK2Advanced>(m_sdk.get());
        m_settings = std::make_unique<CZBSDK2BoardSettings>(m_sdk.get());
        m_diag = std::make_unique<CZBSDK2Diag>(m_sdk.get());
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_sdk->ZBSDKGetBoardCount() == static_cast<int>(boards.size()); }, kBalloonWaitMs));
        Restart();
    }

    // A new start center's balloons (the stored check time stays).
    void Restart()
    {
        m_balloons.reset();
        m_balloons = std::make_unique<CLaunchdeckBalloons>(m_sdk.get(), m_advanced.get(), m_settings.get());
        m_balloons->SetDiag(m_diag.get());
    }

    void FirmwareFile(const std::string& name)
    {
        const std::string folder = m_root + "/drivers/Firmware/SP2";
        launchertest::MakeFolders(folder);
        std::ofstream(folder + "/" + name) << "image";
    }

    bool Shown(const CCalloutBubble* bubble) { return bubble && bubble->isVisible(); }
    std::string Text(const CCalloutBubble* bubble) { return bubble ? bubble->GetInfo()->m_text.toStdString() : "<none>"; }

    void Screenshot(QWidget* widget, const std::string& name)
    {
        if (widget)
            widget->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

    QtTestApplication m_application{"xcb", "Launchdeck"};
    int m_popups = 1;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<CZBSDK2> m_sdk;
    std::unique_ptr<CZBSDK2Advanced> m_advanced;
    std::unique_ptr<CZBSDK2BoardSettings> m_settings;
    std::unique_ptr<CZBSDK2Diag> m_diag;
    std::unique_ptr<CLaunchdeckBalloons> m_balloons;
};

TEST_F(BalloonTest, NotificationTypesShowTheirBalloonsAndClicksStartTheirTools)
{
    RUN_INSIDE_NET_NAMESPACE();
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string updater = Stub("drivers/bin/ZENTAFirmwareUpdater");
    ASSERT_NO_FATAL_FAILURE(Serve({BalloonBoard(1, 143)}));

    m_balloons->OnBubbleNotification(1, ZBSDK_BUBBLE_MUTED_CONTACT, 400, 300);
    ASSERT_TRUE(Shown(m_balloons->CurrentBubble()));
    EXPECT_EQ("", Text(m_balloons->CurrentBubble()));
    EXPECT_EQ(":BoardLockLarge", m_balloons->CurrentBubble()->GetInfo()->m_icon.toStdString());
    EXPECT_EQ(QColor(Qt::gray), m_balloons->CurrentBubble()->GetInfo()->m_fillColor);
    Screenshot(m_balloons->CurrentBubble(), "boards-locked");
    QTest::mouseClick(m_balloons->CurrentBubble(), Qt::LeftButton);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "a click hides the balloon and starts nothing";

    // A pen picked up or a button pressed on a locked board: the locked balloon again, by the tray.
    for (const _ZBSDK_BUBBLE_NOTIFICATION_TYPE type : {ZBSDK_BUBBLE_MUTED_TOOL, ZBSDK_BUBBLE_MUTED_BUTTON}) {
        m_balloons->OnBubbleNotification(1, type, 0, 0);
        ASSERT_TRUE(Shown(m_balloons->CurrentBubble())) << type;
        EXPECT_EQ(":BoardLockLarge", m_balloons->CurrentBubble()->GetInfo()->m_icon.toStdString()) << type;
        EXPECT_EQ("", Text(m_balloons->CurrentBubble())) << type;
        EXPECT_GT(m_balloons->CurrentBubble()->GetInfo()->m_bubbleRect.right, 0) << type;
        QTest::mouseClick(m_balloons->CurrentBubble(), Qt::LeftButton);
    }
    EXPECT_TRUE(Calls(0).empty()) << "a locked balloon starts nothing";

    m_balloons->OnBubbleNotification(5, static_cast<_ZBSDK_BUBBLE_NOTIFICATION_TYPE>(3), 400, 300);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "type 3 shows nothing";

    m_balloons->OnBubbleNotification(5, ZBSDK_BUBBLE_CALIBRATION_BELLAGON, 500, 400);
    ASSERT_TRUE(Shown(m_balloons->CalibrationBubble(5)));
    EXPECT_EQ("Please calibrate the ZENTA Board interactive display frame.", Text(m_balloons->CalibrationBubble(5)));
    Screenshot(m_balloons->CalibrationBubble(5), "calibrate-frame");
    QTest::mouseClick(m_balloons->CalibrationBubble(5), Qt::LeftButton);
    const std::vector<launchertest::Call> orientStarts = Calls(1);
    ASSERT_EQ(1u, orientStarts.size());
    EXPECT_EQ((launchertest::Call{orient, "13", "5"}), orientStarts[0]);

    m_balloons->OnBubbleNotification(6, ZBSDK_BUBBLE_CALIBRATION_PELLION, 500, 400);
    EXPECT_EQ("Please calibrate the ZENTA Board interactive whiteboard.", Text(m_balloons->CalibrationBubble(6)));
    m_balloons->OnBubbleNotification(6, ZBSDK_BUBBLE_CALIBRATION_DONE, 0, 0);
    EXPECT_EQ(nullptr, m_balloons->CalibrationBubble(6)) << "type 10 withdraws the board's balloon";
    m_balloons->OnBubbleNotification(7, ZBSDK_BUBBLE_CALIBRATION_DONE, 0, 0);
    EXPECT_EQ(nullptr, m_balloons->CalibrationBubble(7));
    m_balloons->OnBubbleNotification(200, ZBSDK_BUBBLE_CALIBRATION_PELLION, 500, 400);  // no slot: ignored

    m_balloons->OnBubbleNotification(1, ZBSDK_BUBBLE_NO_USB2, 600, 500);
    ASSERT_TRUE(Shown(m_balloons->CurrentBubble()));
    EXPECT_EQ(CLaunchdeckBalloons::FirmwareText().toStdString(), Text(m_balloons->CurrentBubble()));
    Screenshot(m_balloons->CurrentBubble(), "new-firmware");
    QTest::mouseClick(m_balloons->CurrentBubble(), Qt::LeftButton);
    const std::vector<launchertest::Call> updaterStarts = Calls(1);
    ASSERT_EQ(1u, updaterStarts.size());
    EXPECT_EQ(launchertest::Call{updater}, updaterStarts[0]);
}

TEST_F(BalloonTest, PencilBatteryBalloonsOnlyForCameraFramesAndOnlyWhenTheyWarn)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Serve({BalloonBoard(1, 144), BalloonBoard(2, 143)}));
    m_balloons->OnBellagonBatteryStatus(1, 7, 1);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "status 1 is no warning";
    m_balloons->OnBellagonBatteryStatus(2, 1, 0);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "model 143 has no such pencil";
    m_balloons->OnBellagonBatteryStatus(1, 7, 0);
    ASSERT_TRUE(Shown(m_balloons->CurrentBubble()));
    EXPECT_EQ("Undefined Pencil 7", Text(m_balloons->CurrentBubble()));
    Screenshot(m_balloons->CurrentBubble(), "pencil-battery");
    m_balloons->OnBubbleCloseTimer();
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble()));
}

TEST_F(BalloonTest, FirmwareBalloonOnceADayAcrossARestartAndNeverWithPopUpsOff)
{
    RUN_INSIDE_NET_NAMESPACE();
    FirmwareFile("3-2.0.5.1-APP.bin");
    FirmwareFile("3-2.0.4.9-APP.bin");
    FirmwareFile("62-1.0.0.0-APP.bin");
    ASSERT_NO_FATAL_FAILURE(Serve({BalloonBoard(1, 144), BalloonBoard(2, 143), BalloonBoard(3, 155, 12)}));

    m_balloons->CheckForNewFirmware();
    size_t versionRequests = 0;
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            versionRequests = 0;
            for (const std::string& bytes : m_server->RawRequests())
                if (RequestIdOf(bytes) == ZBSDKMsg::KAVIO_GET_FW_VERSIONS)
                    ++versionRequests;
            return versionRequests >= 2;
        },
        10000));
    EXPECT_EQ(2u, versionRequests) << "boards 1 and 2 are open camera-family boards; board 3 is not open";

    m_popups = 0;
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 2, 2, 4);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "pop-ups are off";
    unsigned long status = 0;
    GetPreferenceInt(1, kBalloonToolsKey, L"LastNewFirmwareCheckTimeLow", 0, status, CAtlString());
    EXPECT_EQ(2u, status) << "nothing shown, nothing stored";

    m_popups = 1;
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 1, 2, 4);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "a state byte other than 2 is no answer";
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 2, 2, 4);
    ASSERT_TRUE(Shown(m_balloons->CurrentBubble()));
    EXPECT_EQ(CLaunchdeckBalloons::FirmwareText().toStdString(), Text(m_balloons->CurrentBubble()));
    EXPECT_EQ(2, m_balloons->CurrentVersion().major);
    EXPECT_EQ(4, m_balloons->CurrentVersion().build);
    EXPECT_EQ(2u, m_balloons->CompatibleVersions().size()) << "the type-62 file is not for model 144";

    Restart();
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 2, 2, 4);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "shown once a day, after a restart too";

    // A day ago: due again.
    const int64_t dayAgo = CLaunchdeckBalloons::GetLocalSystemTimeInSeconds() - CLaunchdeckBalloons::kSecondsPerDay - 1;
    WritePreferenceInt(1, kBalloonToolsKey, L"LastNewFirmwareCheckTimeHigh", static_cast<int>(dayAgo >> 32), CAtlString());
    WritePreferenceInt(1, kBalloonToolsKey, L"LastNewFirmwareCheckTimeLow", static_cast<int>(static_cast<uint32_t>(dayAgo)),
                       CAtlString());
    m_balloons->OnKavioFwVersions(3, static_cast<KAVIO_TARGET>(8), 2, 1, 0);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "board 3 is not open";
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 2, 2, 5 << 16 | 5);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "2.5.5.0 is past every file";
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 2, 2, 5);
    EXPECT_TRUE(Shown(m_balloons->CurrentBubble())) << "2.0.5.1 is past 2.0.5.0";
}

TEST_F(BalloonTest, TheTwoPartAnswerOfModel153ComparesOnceBothPartsCame)
{
    RUN_INSIDE_NET_NAMESPACE();
    FirmwareFile("60-1.2.3.4-APP.bin");
    ASSERT_NO_FATAL_FAILURE(Serve({BalloonBoard(1, 153)}));
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 0x10, 3, 3);
    EXPECT_FALSE(Shown(m_balloons->CurrentBubble())) << "the second part alone is not enough";
    m_balloons->OnKavioFwVersions(1, static_cast<KAVIO_TARGET>(8), 0x00, 1, 2);
    ASSERT_TRUE(Shown(m_balloons->CurrentBubble())) << "1.2.3.4 is past 1.2.3.3";
    EXPECT_EQ(1, m_balloons->CurrentVersion().major);
    EXPECT_EQ(2, m_balloons->CurrentVersion().minor);
    EXPECT_EQ(3, m_balloons->CurrentVersion().build);
    EXPECT_EQ(3, m_balloons->CurrentVersion().revision);
}

}  // namespace

namespace {

class LimitedBalloonTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void TearDown() override
    {
        m_controller.reset();
        m_server.reset();
        OnXvfb::TearDown();
    }

    zbtest::TrayHost m_tray;
    QtTestApplication m_application{"xcb", "Launchdeck"};
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<CLaunchdeckController> m_controller;
};

TEST_F(LimitedBalloonTest, ABoardOfLimitedFunctionRaisesItsBalloonAtTheBoardsCorner)
{
    RUN_INSIDE_NET_NAMESPACE();
    Stub("drivers/bin/Marker");
    Stub("drivers/bin/Hoverdeck");
    tagZBSDK_BOARD_SETTINGS limited = BalloonBoard(1, 143, 13);
    const int rect[4] = {100, 50, 700, 900};  // top, left, bottom, right
    std::copy(rect, rect + 4, limited.displayRect);
    m_server = std::make_unique<RecordingSdkServer>();
    m_server->SetBoardList({BalloonBoard(2, 143), limited});
    m_server->Start();
    m_controller = std::make_unique<CLaunchdeckController>();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_controller->Balloons()->CurrentBubble() != nullptr; }, kBalloonWaitMs));
    CCalloutBubble* bubble = m_controller->Balloons()->CurrentBubble();
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ("This ZENTA Board interactive whiteboard has limited functionality.", bubble->GetInfo()->m_text.toStdString());
    EXPECT_EQ(900, bubble->geometry().right() + 1);
    EXPECT_EQ(700, bubble->geometry().bottom() + 1);
    EXPECT_EQ(1984, m_controller->TrayImage());
    bubble->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/limited-function.png"));
}

}  // namespace
