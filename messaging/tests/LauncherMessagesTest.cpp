#include <chrono>
#include <functional>
#include <memory>

#include "CIPCServer.h"
#include "IpcTestSupport.h"
#include "LauncherTestSupport.h"

namespace launchertest {
namespace {

typedef CBoardToolsLauncher L;

// A program of the suite that answers on its inter-program server.
struct RunningProgram {
    explicit RunningProgram(uintptr_t id) : server(Handle(id), &sink) {}
    RecordingSink sink;
    CIPCServer server;
};

TEST_F(LauncherTest, FindOperationsSeeOnlyRunningPrograms)
{
    typedef HWND (L::*Find)();
    const struct {
        const char* name;
        Find find;
        uintptr_t id;
    } cases[] = {
        {"keyboard", &L::FindKeyboardWindow, 7},
        {"orient", &L::FindOrientWindow, 8},
        {"hoverdeck", &L::FindHoverdeckWindow, 17},
        {"marker", &L::FindMarkerWindow, 18},
        {"board tools", &L::FindBoardToolsWindow, 20},
        {"magnifier", &L::FindMagnifier, 24},
        {"launchdeck", &L::FindLaunchdeckWindow, 30},
        {"board service", &L::FindBoardServiceWindow, 34},
        {"tunewell", &L::FindTunewellWindow, 1},
        {"hardware wizard (not in the table)", &L::FindHardwareWizardWindow, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nullptr, (m_launcher.*c.find)()) << c.name;
        RunningProgram program(c.id);
        EXPECT_EQ(Handle(c.id), (m_launcher.*c.find)()) << c.name;
    }
    EXPECT_FALSE(m_launcher.IsKeyboardLive());
    RunningProgram keyboard(7);
    EXPECT_TRUE(m_launcher.IsKeyboardLive());
    EXPECT_TRUE(m_launcher.IsKeyboardLive8x());
}

TEST_F(LauncherTest, StopsAndNotificationsPostTheirMessages)
{
    const struct {
        const char* name;
        std::function<BOOL(L&)> send;
        uintptr_t target;
        ReceivedIpcMessage expected;
    } cases[] = {
        {"StopKeyboard", [](L& l) { return l.StopKeyboard() != nullptr; }, 7, Posted(16, {0, 0})},
        {"StopHoverdeck", [](L& l) { l.StopHoverdeck(); return TRUE; }, 20, Posted(273, {251, 0})},
        {"StopBoardTools", [](L& l) { return l.StopBoardTools() != nullptr; }, 20, Posted(273, {57665, 0})},
        {"StopLaunchdeck", [](L& l) { l.StopLaunchdeck(); return TRUE; }, 20, Posted(273, {253, 0})},
        {"StartLaunchdeck", [](L& l) { return l.StartLaunchdeck(); }, 20, Posted(273, {252, 0})},
        {"PostCloseFTCollapsed", [](L& l) { return l.PostCloseFTCollapsed(); }, 17, Posted(0xF26B, {0, 0})},
        {"PostMarkerSetUseBoardSDK", [](L& l) { return l.PostMarkerSetUseBoardSDK(true); }, 18, Posted(0xDC24, {1, 0})},
        {"PostMarkerSetCurrentPenThickness", [](L& l) { return l.PostMarkerSetCurrentPenThickness(-3); }, 18, Posted(0xE27B, {-3, 0})},
        {"PostMarkerSetCurrentPenColor", [](L& l) { return l.PostMarkerSetCurrentPenColor(0x00FF8040); }, 18, Posted(0xFE8E, {0xFF8040, 0})},
        {"PostMarkerSetCurrentTool", [](L& l) { return l.PostMarkerSetCurrentTool(0xFFFF); }, 18, Posted(0xD70D, {0xFFFF, 0})},
        {"PostMarkerClearRestore", [](L& l) { return l.PostMarkerClearRestore(2); }, 18, Posted(0xC00F, {2, 0})},
        {"PostMarkerCaptureMessage", [](L& l) { return l.PostMarkerCaptureMessage(9); }, 18, Posted(0xC61F, {9, 0})},
        {"SendOltraneChangeSettings", [](L& l) { return l.SendOltraneChangeSettings(); }, 32, Posted(0xFF22, {0, 0})},
        {"SendTarnwellChangeSettings", [](L& l) { return l.SendTarnwellChangeSettings(); }, 33, Posted(0xC8E2, {0, 0})},
    };
    for (const auto& c : cases) {
        RunningProgram target(c.target);
        EXPECT_TRUE(c.send(m_launcher)) << c.name;
        ASSERT_TRUE(target.sink.WaitFor(1)) << c.name;
        EXPECT_EQ(std::vector<ReceivedIpcMessage>{c.expected}, target.sink.Messages()) << c.name;
    }
    // Nobody listens: nothing is handed over.
    EXPECT_FALSE(m_launcher.PostMarkerSetCurrentTool(1));
    EXPECT_FALSE(m_launcher.StartLaunchdeck());
    EXPECT_EQ(nullptr, m_launcher.StopKeyboard());
}

TEST_F(LauncherTest, QueriesOverInertCallsAnswerNo)
{
    RunningProgram editor(2), heedra(14), marker(18);
    EXPECT_EQ(nullptr, m_launcher.FindQuillonWindow());
    EXPECT_EQ(nullptr, m_launcher.StopQuillon());
    EXPECT_FALSE(m_launcher.MarkerHaveClearedAnnotations());
    EXPECT_FALSE(m_launcher.MarkerHaveSavedAnnotations());
    EXPECT_FALSE(m_launcher.GetHeedraClearRestoreState());
    EXPECT_FALSE(m_launcher.PostHeedraClearRestore());
    EXPECT_TRUE(editor.sink.Messages().empty() && heedra.sink.Messages().empty() && marker.sink.Messages().empty());
}

TEST_F(LauncherTest, ComboStartsOnlyByBeingThere)
{
    EXPECT_EQ(-1, m_launcher.StartCombo(false));
    RunningProgram combo(15);
    EXPECT_EQ(0, m_launcher.StartCombo(false));
}

TEST_F(LauncherTest, Hoverdeck8xIsToldItsProfileAfterTheStart)
{
    const std::string clearbar = Stub("drivers/bin/Clearbar");
    RunningProgram floatingTools(17);
    EXPECT_EQ(0, m_launcher.StartHoverdeck8x(L"p", L"t", false));
    ASSERT_TRUE(floatingTools.sink.WaitFor(1));
    EXPECT_EQ(std::vector<ReceivedIpcMessage>{Posted(1075, {1, 0})}, floatingTools.sink.Messages());
    EXPECT_EQ(1u, Calls(1).size());
    std::remove(clearbar.c_str());
    EXPECT_EQ(1, m_launcher.StartHoverdeck8x(L"p", L"t", false));
}

TEST_F(LauncherTest, RestartWaitsWhileTheFloatingToolsStillAnswer)
{
    const std::string clearbar = Stub("drivers/bin/Clearbar");
    EXPECT_EQ(0, m_launcher.ReStartHoverdeck8x(L"p", L"t"));
    ASSERT_EQ(1u, Calls(1).size());
    ASSERT_TRUE(Ended(clearbar));

    RunningProgram floatingTools(17), boardTools(20);
    auto clock = [] { return std::chrono::steady_clock::now(); };
    const auto start = clock();
    EXPECT_EQ(0, m_launcher.ReStartHoverdeck8x(L"p", L"t"));
    EXPECT_GE(clock() - start, std::chrono::milliseconds(1000));
    ASSERT_TRUE(boardTools.sink.WaitFor(1));
    EXPECT_EQ(Posted(273, {251, 0}), boardTools.sink.Messages()[0]);
    EXPECT_EQ(1u, Calls(1).size());
}

}  // namespace
}  // namespace launchertest
