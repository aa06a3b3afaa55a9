// The program W510View as a process on the test's X server against the real service: its usage,
// and the warning that ends it with 1 when no two-camera board is named, the service left running.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "CStringResponseMessage.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "ProgramLeakAllowances.h"
#include "ProgramWindows.h"
#include "RecordingSdkServer.h"
#include "ZBSDKMessageIds.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace w510programprocess {

constexpr int kWaitMs = 30000;
constexpr int kNamespaceMs = 120000;

class W510ViewProgram : public zbtest::ServiceProgramTest {
protected:
    void PrepareProgram()
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        zbtest::AllowProgramQtLeaks("w510view");
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_display = XOpenDisplay(m_x->Display().c_str());
        ASSERT_NE(m_display, nullptr);
    }

    void StartService()
    {
        shelltest::WriteServiceInt("Machine", "TraceFlags", 0x1);
        shelltest::WriteServiceString("Machine", "VersionNumber", shelltest::ProgramVersion());
        m_service = Start();
        ASSERT_NO_FATAL_FAILURE(WaitUntilUp(*m_service));
        ASSERT_NE(zbtest::DiscoverServicePort(kWaitMs), 0u) << Log();
    }

    std::unique_ptr<zbtest::ServiceProcess> StartProgram(const std::vector<std::string>& arguments, bool onDisplay = true)
    {
        auto program = std::make_unique<zbtest::ServiceProcess>(ZB_W510VIEW_PROGRAM, arguments,
                                                                onDisplay ? m_x->Display() : std::string());
        EXPECT_TRUE(program->Started());
        return program;
    }

    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_service.reset();
    }

    Display* m_display = nullptr;
    std::unique_ptr<zbtest::ServiceProcess> m_service;
};

TEST_F(W510ViewProgram, HelpPrintsTheUsageAndEndsWithZeroWithoutADisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const auto program = StartProgram({option}, false);
        EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
        EXPECT_EQ(program->Output().find("Usage: W510View <board number>\n"), 0u) << program->Output();
    }
}

TEST_F(W510ViewProgram, NoTwoCameraBoardWarnsAndEndsWithOneLeavingTheServiceRunning)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    ASSERT_NO_FATAL_FAILURE(StartService());
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    for (const Case& c : {Case{"no argument", {}}, Case{"zero", {"0"}}, Case{"unknown board", {"7"}}}) {
        SCOPED_TRACE(c.name);
        const auto program = StartProgram(c.arguments);
        std::vector<unsigned long> windows;
        ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = zbtest::WindowsTitled(m_display, "Warning")).empty(); },
                                       kWaitMs))
            << program->Output();
        EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "no-board-warning", kWaitMs));
        zbtest::SendKey(m_display, windows.front(), XK_Return);
        EXPECT_EQ(program->Wait(kWaitMs), 1) << program->Output();
        EXPECT_EQ(program->Output(), "") << "no Qt warning";
        EXPECT_TRUE(m_service->Running()) << "the service is not touched";
    }
}

TEST_F(W510ViewProgram, ABoardOfAnotherModelWarnsWithoutAskingForItsDevice)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = 3;
    board.modelNumber = 153;
    server.SetBoardList({board});
    server.Start();
    const auto program = StartProgram({"3"});
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(windows = zbtest::WindowsTitled(m_display, "Warning")).empty(); },
                                   kWaitMs))
        << program->Output();
    zbtest::SendKey(m_display, windows.front(), XK_Return);
    EXPECT_EQ(program->Wait(kWaitMs), 1) << program->Output();
    EXPECT_EQ(program->Output(), "") << "no Qt warning";
    EXPECT_EQ(1, server.Registrations()) << "the program asked the service";
    const std::string devicePath = std::to_string(ZBSDKMsg::GET_BOARD_DEVICE_PATH) + " ";
    for (const std::string& line : server.Requests())
        EXPECT_NE(0u, line.compare(0, devicePath.size(), devicePath)) << line;
}

TEST_F(W510ViewProgram, ATwoCameraBoardOpensTheViewWithItsDevicePath)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(PrepareProgram());
    RecordingSdkServer server;
    tagZBSDK_BOARD_SETTINGS board;
    board.boardNumber = 4;
    board.modelNumber = 150;
    server.SetBoardList({board});
    std::atomic<bool> pathAsked{false};
    server.SetReply(ZBSDKMsg::GET_BOARD_DEVICE_PATH, [&](CSmartPointer<MessageIntf>* out, unsigned long blockingId) {
        pathAsked = true;
        CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_DEVICE_PATH + 1, blockingId, L"0B8C_B000_NONE");
    });
    server.Start();
    const auto program = StartProgram({"4"});
    // No camera of that id here: the view says so and only Close is left.
    std::vector<unsigned long> boxes;
    ASSERT_TRUE(zbtest::Eventually([&] { return !(boxes = zbtest::WindowsTitled(m_display, "WARNING")).empty(); },
                                   kWaitMs))
        << program->Output();
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, boxes.front(), "view-warning", kWaitMs));
    EXPECT_TRUE(pathAsked) << "the device path was asked";
    zbtest::SendKey(m_display, boxes.front(), XK_Return);
    std::vector<unsigned long> windows;
    ASSERT_TRUE(zbtest::Eventually(
        [&] { return !(windows = zbtest::WindowsTitled(m_display, "W510View - ZENTA Diagnostics")).empty(); }, kWaitMs))
        << program->Output();
    EXPECT_FALSE(zbtest::WindowIcon(m_display, windows.front()).isNull()) << "the window carries the program's icon";
    EXPECT_TRUE(zbtest::SaveScreenshot(m_display, windows.front(), "view-window", kWaitMs));
    const long cpuMs = zbtest::CpuMsOver(program->Pid(), 2000);
    EXPECT_LT(cpuMs, 300) << "the window waits without spinning";
    zbtest::RequestClose(m_display, windows.front());
    EXPECT_EQ(program->Wait(kWaitMs), 0) << program->Output();
}

}  // namespace w510programprocess
