// The command table and the pointer, clear-restore and custom-dialog messages: programs are the
// launcher's stubs, the other programs' message servers are recording stand-ins.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseController.h"
#include "ClientServicePort.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "PointerToolModel.h"
#include "QtTestApplication.h"
#include "RecordingIpcServer.h"
#include "ToolView.h"
#include "WindowMessages.h"

#include <QWidget>

namespace kbcommandtest {

using launchertest::Call;

// Each case runs in namespaces of its own, so that its stubs (the floating toolbar's among them)
// and message servers stay out of other tests' sight.
constexpr int kNamespaceTimeMs = 60000;

class ControllerCommandTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        m_controller = std::make_unique<CBaseController>();
    }
    void TearDown() override
    {
        m_controller.reset();
        LauncherTest::TearDown();
    }

    // The starts `run` makes, each with its program's path first.
    std::vector<Call> StartsOf(const std::function<void()>& run, size_t count)
    {
        run();
        return Calls(count);
    }

    QtTestApplication m_application{"offscreen", "keyglass_tests"};
    zbtest::ClientServicePort m_port;
    std::unique_ptr<CBaseController> m_controller;
};

class PointerView : public CToolView {
public:
    explicit PointerView(long number) : m_model(1, 212, number, CAtlString()) { m_toolModel = &m_model; }
    CPointerToolModel m_model;
};

TEST_F(ControllerCommandTest, EachStartingRowStartsItsProgram)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    const struct {
        int id;
        const char* program;
        Call arguments;
    } cases[] = {
        {100, "drivers/bin/Screen Capture", {"-area"}},
        {101, "editor/bin/Screen Capture", {}},
        {102, "drivers/bin/Screen Capture", {"-screen"}},
        {103, "drivers/bin/Screen Capture", {"-window"}},
        {117, "drivers/bin/Screen Capture", {"-freeHand"}},
        {200, "drivers/bin/Keyglass", {}},
        {201, "editor/bin/quillon", {}},
        {202, "editor/bin/Screen Spotlight", {}},
        {205, "drivers/bin/Hoverdeck", {}},
        {207, "drivers/bin/Tunewell", {}},
        {208, "editor/bin/Magnifier", {}},
        {210, "editor/bin/ScreenShade", {}},
        {411, "drivers/bin/Veraze", {"0", "0"}},
        {512, "path/xdg-open", {"http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/index.htm"}},
        {936, "drivers/bin/Hoverdeck", {"-nopentray"}},
    };
    for (const auto& c : cases) {
        Call expected{Stub(c.program)};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(StartsOf([&] { m_controller->StartApplication(c.id); }, 1), std::vector<Call>{expected})
            << c.id;
    }
}

TEST_F(ControllerCommandTest, CalculatorIsTheDesktopsOwn)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    setenv("DESKTOP_SESSION", "xfce", 1);
    const std::string calculator = Stub("path/xcalc");
    EXPECT_EQ(StartsOf([&] { m_controller->StartApplication(209); }, 1), std::vector<Call>{{calculator}});
}

TEST_F(ControllerCommandTest, CustomDialogRowsShowTheDialogInPlaceOfItsParent)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    RecordingIpcServer marker(L"MarkerUniqueClass");
    QWidget parent;
    QWidget* dialog = new QWidget(&parent, Qt::Dialog);
    m_controller->m_customDlg = dialog;
    m_controller->m_customDlgNotify = true;
    for (int id : {126, 413}) {
        parent.show();
        dialog->hide();
        m_controller->StartApplication(id);
        EXPECT_FALSE(parent.isVisible()) << id;
        EXPECT_TRUE(dialog->isVisible()) << id;
    }
    EXPECT_EQ(2, m_controller->m_openCustomDlgCount);
    const UINT configure = RegisterIPCMessage(L"UM_FT_CONFIGURE");
    EXPECT_EQ(std::vector<UINT>{configure}, marker.WaitForIds(1));
    EXPECT_EQ((std::vector<int>{1, 0}), marker.Messages()[0].arguments);
    EXPECT_EQ(dialog, m_controller->GetCustomDlg());
}

TEST_F(ControllerCommandTest, UnknownIdsAndInertRowsStartNothing)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    for (const char* program : {"drivers/bin/Screen Capture", "drivers/bin/Hoverdeck", "editor/bin/Pointer"})
        Stub(program);
    for (int id : {0, 99, 104, 126, 127, 129, 199, 406, 413, 709, 1000})
        m_controller->StartApplication(id);
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(ControllerCommandTest, CommandLinesStartWithoutAShell)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    const std::string program = Stub("apps/my tool box");
    const std::string marker = m_root + "/touched";
    EXPECT_EQ(StartsOf([&] { m_controller->OnCommand(199, CAtlString(program.c_str())); }, 1),
              std::vector<Call>{{program}});
    const std::string quoted = "\"" + program + "\" -x \"two words\" ; touch " + marker;
    EXPECT_EQ(StartsOf([&] { m_controller->OnCommand(199, CAtlString(quoted.c_str())); }, 1),
              (std::vector<Call>{{program, "-x", "two words", ";", "touch", marker}}));
    EXPECT_FALSE(m_controller->StartCommandLine(CAtlString((m_root + "/apps/absent tool").c_str())));
    EXPECT_FALSE(m_controller->StartCommandLine(CAtlString()));
    const std::string capture = Stub("drivers/bin/Screen Capture");
    EXPECT_EQ(StartsOf([&] { m_controller->OnCommand(100, CAtlString()); }, 1),
              (std::vector<Call>{{capture, "-area"}}));
}

TEST_F(ControllerCommandTest, PointerToolStartsWithItsColourWhenItDoesNotAnswer)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    const std::string pointer = Stub("editor/bin/Pointer");
    const struct {
        long number;
        Call arguments;
    } cases[] = {
        {2, {"-r153", "-g0", "-b0", "-t153", "-n"}},
        {12, {"-r240", "-g240", "-b240", "-t15790320", "-n"}},
        {-1, {"-r240", "-g240", "-b240", "-t15790320", "-n"}},
    };
    for (const auto& c : cases) {
        PointerView view(c.number);
        Call expected{pointer};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(StartsOf([&] { m_controller->OnPointerToolClick(&view); }, 1), std::vector<Call>{expected})
            << c.number;
    }
    Call fallback{pointer, "-r240", "-g240", "-b240", "-t15790320", "-n"};
    EXPECT_EQ(StartsOf([&] { m_controller->StartApplication(212); }, 1), std::vector<Call>{fallback});
}

TEST_F(ControllerCommandTest, PointerColourGoesToARunningPointerTool)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    const std::string pointer = Stub("editor/bin/Pointer");
    RecordingIpcServer server(L"ZENTA_POINTER_WINDOW");
    PointerView orange(7);  // 0x3399FF
    m_controller->OnPointerToolClick(&orange);
    m_controller->OnPointerToolClick(nullptr);
    ASSERT_EQ(2u, server.WaitForIds(2).size());
    const std::vector<RecordingIpcServer::Message> messages = server.Messages();
    EXPECT_EQ(WM_COMMAND, messages[0].id);
    EXPECT_EQ((std::vector<int>{0xFF, 0x99, 0x33}), messages[0].arguments);
    EXPECT_EQ((std::vector<int>{240, 240, 240}), messages[1].arguments);
    EXPECT_TRUE(Calls(0).empty());
}

TEST_F(ControllerCommandTest, PostsReachTheMarkerAndTheBoardTools)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    RecordingIpcServer marker(L"MarkerUniqueClass");
    RecordingIpcServer boardTools(L"ZENTABoardToolsUniqueClass");
    m_controller->StartApplication(110);
    m_controller->StartApplication(206);
    m_controller->DoClearRestore();
    EXPECT_EQ(std::vector<UINT>{WM_COMMAND}, boardTools.WaitForIds(1));
    const UINT clearRestore = RegisterIPCMessage(L"MARKER_CLEAR_RESTORE");
    EXPECT_EQ((std::vector<UINT>{clearRestore, clearRestore}), marker.WaitForIds(2));
    EXPECT_TRUE(boardTools.Messages()[0].arguments.empty());
    EXPECT_TRUE(marker.Messages()[0].arguments.empty());
}

TEST_F(ControllerCommandTest, CustomDialogCountTellsTheMarkerAtItsEdges)
{
    // Stubs of the floating toolbar and the marker's stand-in stay out of other tests' sight.
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceTimeMs);
    RecordingIpcServer marker(L"MarkerUniqueClass");
    m_controller->OnCustomDlgOpen(nullptr);  // the flag is off: nothing
    EXPECT_EQ(0, m_controller->m_openCustomDlgCount);
    m_controller->m_customDlgNotify = true;
    m_controller->OnCustomDlgOpen(nullptr);
    m_controller->OnCustomDlgOpen(nullptr);
    m_controller->OnCustomDlgClose(nullptr);
    m_controller->OnCustomDlgClose(nullptr);
    m_controller->OnCustomDlgClose(nullptr);
    EXPECT_EQ(0, m_controller->m_openCustomDlgCount);
    const UINT configure = RegisterIPCMessage(L"UM_FT_CONFIGURE");
    EXPECT_EQ((std::vector<UINT>{configure, configure}), marker.WaitForIds(2));
    const std::vector<RecordingIpcServer::Message> messages = marker.Messages();
    EXPECT_EQ((std::vector<int>{1, 0}), messages[0].arguments);
    EXPECT_EQ((std::vector<int>{0, 0}), messages[1].arguments);
    EXPECT_EQ(2u, marker.Messages().size());
}

}  // namespace kbcommandtest
