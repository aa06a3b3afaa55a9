// The start center's controller against a stand-in SDK server and launcher stubs: tray images,
// menu entries and the programs they start, tray clicks, log-in starts and the office
// integration start.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cstdlib>
#include <fstream>
#include <list>
#include <memory>

#include "CBoardSettingsMessage.h"
#include "CLaunchdeckController.h"
#include "CZBSDK2.h"
#include "LauncherTestSupport.h"
#include "MessageIntf.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsStore.h"
#include "TrayHost.h"
#include "XvfbFixture.h"
#include "ZBSDKMessageIds.h"

namespace {

using launchertest::Call;

constexpr int kWaitMs = 30000;

tagZBSDK_BOARD_SETTINGS DeckBoard(int number, int status)
{
    tagZBSDK_BOARD_SETTINGS record;
    record.boardNumber = number;
    record.modelNumber = 143;
    record.status = static_cast<ZB_BOARD_STATUS>(status);
    return record;
}

class LaunchdeckControllerTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        OnXvfb::SetUp();
        m_marker = Stub("drivers/bin/Marker");
        m_hoverdeck = Stub("drivers/bin/Hoverdeck");
        const char* old = std::getenv("LD_LIBRARY_PATH");
        m_hadLibraryPath = old != nullptr;
        m_libraryPath = old ? old : "";
        unsetenv("LD_LIBRARY_PATH");
    }
    void TearDown() override
    {
        m_controller.reset();
        m_server.reset();
        if (m_hadLibraryPath)
            setenv("LD_LIBRARY_PATH", m_libraryPath.c_str(), 1);
        OnXvfb::TearDown();
    }

    // The stand-in serving `boards`, and the controller once its client has the list.
    void Start(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        m_server = std::make_unique<RecordingSdkServer>();
        m_server->SetBoardList(boards);
        m_server->Start();
        m_controller = std::make_unique<CLaunchdeckController>();
        CZBSDK2 sdk(false);
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return sdk.ZBSDKGetBoardCount() == int(boards.size()); },
                                                     kWaitMs));
    }

    // A new list from the service; true once the tray shows `image`.
    bool Push(const std::list<tagZBSDK_BOARD_SETTINGS>& boards, int image)
    {
        CSmartPointer<MessageIntf> pushed;
        CBoardSettingsMessage::Create(&pushed, ZBSDKMsg::BOARD_SETTINGS_CHANGE, &boards);
        m_server->SendToClients(pushed);
        return zbtest::EventuallyHandlingEvents([&] { return m_controller->TrayImage() == image; }, kWaitMs);
    }

    // The log-in starts, taken away.
    void TakeLogInStarts(size_t count) { ASSERT_EQ(Calls(count).size(), count); }

    QAction& Entry(int id)
    {
        QAction* action = m_controller->Action(id);
        EXPECT_NE(action, nullptr) << id;
        static QAction none;
        return action ? *action : none;
    }

    zbtest::TrayHost m_tray;
    QtTestApplication m_application{"xcb", "Launchdeck"};
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<CLaunchdeckController> m_controller;
    std::string m_marker, m_hoverdeck;
    bool m_hadLibraryPath = false;
    std::string m_libraryPath;
};

TEST(LaunchdeckTrayImage, LimitedWithoutProblemIsLimitedAProblemOrNoReadyBoardIsNotReady)
{
    const struct {
        int problem, ready, limited, image;
    } cases[] = {
        {0, 0, 0, 1982}, {0, 1, 0, 1983}, {0, 2, 0, 1983}, {0, 1, 1, 1984},
        {0, 0, 1, 1984}, {1, 1, 1, 1982}, {1, 1, 0, 1982}, {1, 0, 0, 1982},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLaunchdeckController::TrayImageFor(c.problem, c.ready, c.limited), c.image)
            << c.problem << " " << c.ready << " " << c.limited;
}

TEST_F(LaunchdeckControllerTest, TheTrayImageAndOrientationFollowTheBoards)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_TRUE(m_tray.Running());
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_tray.DockedIcons().size() == 1; }, kWaitMs));
    EXPECT_EQ(m_controller->TrayImage(), 1982);
    EXPECT_FALSE(Entry(411).isEnabled());
    EXPECT_EQ(Entry(411).text(), QString("Veraze..."));

    ASSERT_TRUE(Push({DeckBoard(1, 0), DeckBoard(2, 13)}, 1984));
    EXPECT_TRUE(Entry(411).isEnabled());
    ASSERT_TRUE(Push({DeckBoard(1, 0), DeckBoard(2, 13), DeckBoard(3, 5)}, 1982));
    // Unplugged and other counted-as-nothing states leave a ready board ready.
    ASSERT_TRUE(Push({DeckBoard(1, 12), DeckBoard(2, 4), DeckBoard(3, 8), DeckBoard(4, 11)}, 1983));
}

TEST_F(LaunchdeckControllerTest, TheMenuEntriesCarryTheirOwnTextsAndOnlyTheToolsEntriesEndInDots)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(Entry(201).text(), QString("Quillon"));
    EXPECT_EQ(Entry(200).text(), QString("Keyboard"));
    EXPECT_EQ(Entry(207).text(), QString("ZENTA Settings"));
    EXPECT_EQ(Entry(512).text(), QString("Help"));
    EXPECT_EQ(Entry(922).text(), QString("Exit"));
    EXPECT_EQ(Entry(210).text(), QString("Screen Shade..."));
    EXPECT_EQ(Entry(101).text(), QString("Screen Capture Toolbar..."));
    EXPECT_EQ(m_controller->OtherToolsMenu()->title(), QString("Other ZENTA Tools"));
}

TEST_F(LaunchdeckControllerTest, LogInStartsTheMarkerAndTheToolbarUnlessItWasHidden)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_EQ(Calls(2), (std::vector<Call>{{m_hoverdeck}, {m_marker}}));
    m_controller.reset();

    WritePreferenceInt(1, L"HoverdeckVisible", L"value", 0, CAtlString());
    m_controller = std::make_unique<CLaunchdeckController>();
    EXPECT_EQ(Calls(1), (std::vector<Call>{{m_marker}}));
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return Records().size() > 0; }, 1500));
}

TEST_F(LaunchdeckControllerTest, MenuEntriesStartTheirProgramsWithTheTableArguments)
{
    RUN_INSIDE_NET_NAMESPACE();
    const struct {
        int id;
        const char* stub;
        std::vector<std::string> arguments;
    } cases[] = {
        {101, "editor/bin/Screen Capture", {}},
        {200, "drivers/bin/Keyglass", {}},
        {201, "editor/bin/quillon", {}},
        {202, "editor/bin/Screen Spotlight", {}},
        {207, "drivers/bin/Tunewell", {}},
        {208, "editor/bin/Magnifier", {}},
        {210, "editor/bin/ScreenShade", {}},
        {212, "editor/bin/Pointer", {"-n"}},
        {411, "drivers/bin/Veraze", {"0", "0"}},
    };
    std::vector<std::string> stubs;
    for (const auto& c : cases)
        stubs.push_back(Stub(c.stub));
    ASSERT_NO_FATAL_FAILURE(Start({DeckBoard(1, 0)}));
    TakeLogInStarts(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        QAction& entry = Entry(cases[i].id);
        EXPECT_TRUE(entry.isEnabled()) << cases[i].id;
        m_controller->OnMenuTriggered(&entry);
        Call expected{stubs[i]};
        expected.insert(expected.end(), cases[i].arguments.begin(), cases[i].arguments.end());
        EXPECT_EQ(Calls(1), std::vector<Call>{expected}) << cases[i].id;
    }
}

TEST_F(LaunchdeckControllerTest, IdsOutsideTheMenuStartTheDriversFoldersPrograms)
{
    RUN_INSIDE_NET_NAMESPACE();
    const std::string capture = Stub("drivers/bin/Screen Capture");
    ASSERT_NO_FATAL_FAILURE(Start({}));
    TakeLogInStarts(2);
    const struct {
        int id;
        std::string program;
        const char* argument;
    } cases[] = {
        {100, capture, "-area"}, {102, capture, "-screen"}, {103, capture, "-window"},
        {117, capture, "-freeHand"}, {936, m_hoverdeck, "-nopentray"},
    };
    for (const auto& c : cases) {
        m_controller->StartApplication(c.id);
        EXPECT_EQ(Calls(1), (std::vector<Call>{{c.program, c.argument}})) << c.id;
    }
    for (int id : {0, 206, 709, 999})
        m_controller->StartApplication(id);
    EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return !Records().empty(); }, 1000));
}

TEST_F(LaunchdeckControllerTest, UninstalledToolsAreDisabledAndAStartThatFailsIsNamedOnStandardError)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    TakeLogInStarts(2);
    for (int id : {101, 201, 202, 208, 210, 212})
        EXPECT_FALSE(Entry(id).isEnabled()) << id;
    for (int id : {200, 205, 207, 209, 512, 922})
        EXPECT_TRUE(Entry(id).isEnabled()) << id;
    testing::internal::CaptureStderr();
    m_controller->OnMenuTriggered(&Entry(207));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("Launchdeck: cannot start " + Drivers() + "/Tunewell"), std::string::npos) << error;
}

TEST_F(LaunchdeckControllerTest, TwoClicksWithinTheDelayStartTheWelcomeCenterAndOneClickOpensTheMenu)
{
    RUN_INSIDE_NET_NAMESPACE();
    const std::string welcome = Stub("editor/bin/Welcome");
    ASSERT_NO_FATAL_FAILURE(Start({}));
    TakeLogInStarts(2);
    m_controller->OnTrayIconClicked();
    EXPECT_TRUE(m_controller->IsMenuDelayRunning());
    m_controller->OnTrayIconClicked();
    EXPECT_FALSE(m_controller->IsMenuDelayRunning());
    EXPECT_EQ(Calls(1), (std::vector<Call>{{welcome}}));
    EXPECT_FALSE(m_controller->TrayMenu()->isVisible());

    m_controller->TrayIcon()->OnActivated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_controller->TrayMenu()->isVisible(); }, kWaitMs));
    EXPECT_FALSE(m_controller->IsMenuDelayRunning());
    EXPECT_TRUE(Records().empty());
}

TEST_F(LaunchdeckControllerTest, TheToolbarEntryHidesARunningToolbarAndRemembersIt)
{
    RUN_INSIDE_NET_NAMESPACE();
    Hold();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(zbtest::Eventually([&] { return Records().size() == 2; }, kWaitMs));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            m_controller->CheckTrayButtons();
            return Entry(205).text() == QString("Hide Hoverdeck");
        },
        kWaitMs));
    m_controller->OnMenuTriggered(&Entry(205));
    unsigned long status = 0;
    EXPECT_EQ(GetPreferenceInt(1, L"HoverdeckVisible", L"value", 1, status, CAtlString()), 0);
    Release();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] {
            m_controller->CheckHoverdeck();
            return Entry(205).text() == QString("Show Hoverdeck");
        },
        kWaitMs));
    Calls(2);
    m_controller->OnMenuTriggered(&Entry(205));
    EXPECT_EQ(GetPreferenceInt(1, L"HoverdeckVisible", L"value", 0, status, CAtlString()), 1);
    EXPECT_EQ(Calls(1), (std::vector<Call>{{m_hoverdeck}}));
}

class LaunchdeckOfficeStart : public LaunchdeckControllerTest {
protected:
    void SetUp() override
    {
        LaunchdeckControllerTest::SetUp();
        // Both package tools know the office folder, whichever the machine asks.
        WriteTool("dpkg", "echo 'office-core: /opt/office/program/soffice.bin'\n");
        WriteTool("rpm", "case \"$1\" in\n-qa) echo OpenOffice_org;;\n-ql) echo /opt/office/program/libsal.so;;\nesac\n");
        m_heedra = Stub("drivers/bin/heedra/Heedra");
        std::ofstream(m_heedra) << "#!/bin/sh\nprintf '%s' \"$LD_LIBRARY_PATH\" > \"$STUB_LOG/heedra.env\"\n"
                                << launchertest::kStub;
    }
    void WriteTool(const std::string& name, const std::string& script)
    {
        std::ofstream(Stub("path/" + name)) << "#!/bin/sh\n" << script;
    }
    std::string HeedraLibraryPath()
    {
        std::ifstream file(Log() + "/heedra.env");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    std::string m_heedra;
};

TEST_F(LaunchdeckOfficeStart, TheOfficeFolderGoesOnlyIntoTheIntegrationProgramsLibraryPath)
{
    RUN_INSIDE_NET_NAMESPACE();
    setenv("LD_LIBRARY_PATH", "/usr/lib/own", 1);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // The start-up timer fires after 1 s.
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return Records().size() == 3; }, kWaitMs));
    const std::vector<Call> calls = Calls(3);
    EXPECT_NE(std::find(calls.begin(), calls.end(), Call{m_heedra}), calls.end());
    const std::string path = HeedraLibraryPath();
    EXPECT_EQ(path.rfind("/opt/office/program", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - std::string(":/usr/lib/own").size()), ":/usr/lib/own") << path;
    EXPECT_STREQ(std::getenv("LD_LIBRARY_PATH"), "/usr/lib/own");
}

TEST_F(LaunchdeckOfficeStart, ALibraryPathWithProgramOrNoneStartsNoIntegrationProgram)
{
    RUN_INSIDE_NET_NAMESPACE();
    for (const char* value : {"/opt/office/program", static_cast<const char*>(nullptr)}) {
        if (value)
            setenv("LD_LIBRARY_PATH", value, 1);
        else
            unsetenv("LD_LIBRARY_PATH");
        m_controller.reset();
        m_server.reset();
        ASSERT_NO_FATAL_FAILURE(Start({}));
        TakeLogInStarts(2);
        // The start-up timer fires after 1 s; nothing more comes.
        EXPECT_FALSE(zbtest::EventuallyHandlingEvents([&] { return !Records().empty(); }, 3000))
            << (value ? value : "(unset)");
    }
}

}  // namespace
