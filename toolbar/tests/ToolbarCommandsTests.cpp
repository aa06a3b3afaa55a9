// The toolbar's commands in the test process: undo reaches the marker's inter-program server,
// every launch row starts its program once and near misses start nothing, and tools dropped on
// the toolbar during customisation get their bars (a new one, or the one kept aside when the tool
// was dragged off).
#include "TabTestSupport.h"

#include <QDir>
#include <QFile>

#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "RecordingIpcServer.h"
#include "SubBar.h"
#include "ToolbarViewClicks.h"
#include "WindowMessages.h"
#include "ZmlButtonModel.h"
#include "ZmlDndDropEvent.h"
#include "ZmlDocumentModel.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateView.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"

namespace toolbar_commands_test {

using tab_test::kWaitMs;

boost::shared_ptr<ZmlTrigger> Command(const wchar_t* command)
{
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->Initialize(TRIGGER_BUTTON_CLICK, L"com.korvix.hoverdeck", command);
    return trigger;
}

// The toolbar on view, its tools clicked with the pointer as a user clicks them.
class ToolbarClicksTest : public tab_test::TabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        Start();
        Show();
    }

    ::testing::AssertionResult ClickTool(const wchar_t* id) { return toolbar_test::ClickView(Tool(), id); }
};

RUN_CASES_INSIDE_NET_NAMESPACE(ToolbarClicksTest);

TEST_F(ToolbarClicksTest, UndoPostsClearRestoreToTheMarkerWithoutIntegers)
{
    RecordingIpcServer marker(L"MarkerUniqueClass");
    ASSERT_TRUE(ClickTool(L"Button.undo"));
    const std::vector<UINT> ids = marker.WaitForIds(1, kWaitMs);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], RegisterIPCMessage(L"MARKER_CLEAR_RESTORE"));
    EXPECT_TRUE(marker.Messages()[0].arguments.empty());

    ASSERT_TRUE(ClickTool(L"Button.undo"));
    EXPECT_EQ(marker.WaitForIds(2, kWaitMs).size(), 2u) << "every click posts";
}

TEST_F(ToolbarClicksTest, RightClickShowsItsSecondFaceUntilTheNormalMouseStateIsReported)
{
    const auto group = boost::dynamic_pointer_cast<ZmlStateGroupView>(
        controller->GetToolbarView()->GetSubViewWithId(L"RightMouseClick"));
    ASSERT_TRUE(group);
    const auto face = [&] { return group->GetCurrentState()->GetId() == L"state.2"; };
    ASSERT_TRUE(ClickTool(L"Button.rightclick.on"));
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(face, kWaitMs)) << "armed";
    controller->OnMouseStateChange(ZBSDK_MOUSE_STATE(2));
    EXPECT_TRUE(face()) << "the armed state reported back changes nothing";
    controller->OnMouseStateChange(ZBSDK_MOUSE_STATE(7));
    EXPECT_FALSE(face()) << "the normal mouse resets the button";
}

TEST_F(ToolbarClicksTest, WithoutAServiceToolsAreChosenAndNothingIsConnected)
{
    ASSERT_TRUE(ClickTool(L"Button.eraser"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return SubBar().isVisible(); }, kWaitMs));
    EXPECT_EQ(controller->GetSelectedTool(), controller->GetToolbarView()->GetSubViewWithId(L"Button.eraser").get());
    ASSERT_TRUE(ClickTool(L"Button.mouse"));
    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !SubBar().isVisible(); }, kWaitMs));
    EXPECT_FALSE(controller->IsConnected());
}

// Drops during customisation, through the toolbar view as a drop of the palette reaches it.
class ToolbarDropsTest : public tab_test::TabTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TabTest::SetUp());
        QFile::remove(QDir::homePath() + "/.config/ZENTA Technologies/ContextTools.xml");
        Start();
        Toolbar().customizing = true;
    }

    ZmlToolbarView& Toolbar() const { return *controller->GetToolbarView(); }

    // A palette tool of that id as the palette's markup carries it.
    static boost::shared_ptr<ZmlButtonModel> PaletteTool(const wchar_t* id)
    {
        auto tool = boost::make_shared<ZmlToggleButtonModel>();
        tool->SetId(id);
        tool->SetWidth(36);
        tool->SetHeight(36);
        return tool;
    }

    // Dropped at the top of the toolbar: the toolbar's own drop triggers run "add tool".
    void Drop(const boost::shared_ptr<ZmlButtonModel>& tool)
    {
        Toolbar().OnDrop(boost::make_shared<ZmlDndDropEvent>(18.f, 1.f, tool->GetXmlElementString()));
    }

    // The click commands of the toolbar's tool of that id.
    std::vector<std::wstring> ClicksOf(const wchar_t* id) const
    {
        std::vector<std::wstring> commands;
        const auto view = Toolbar().GetSubViewWithId(id);
        if (!view)
            return commands;
        for (const auto& trigger : *view->GetWidgetModel()->Triggers())
            if (trigger->GetType() == TRIGGER_BUTTON_CLICK)
                commands.push_back(trigger->GetCommand().GetString());
        return commands;
    }

    // The tool of that id as the toolbar holds it.
    boost::shared_ptr<ZmlWidgetModel> Held(const wchar_t* id) const
    {
        const auto view = Toolbar().GetSubViewWithId(id);
        return view ? view->GetWidgetModel() : nullptr;
    }
};

TEST_F(ToolbarDropsTest, ADroppedPenLikeToolGetsANewBarAndTheClickThatOpensIt)
{
    Drop(PaletteTool(L"Button.glint pens"));
    EXPECT_EQ(ClicksOf(L"Button.glint pens"), std::vector<std::wstring>{L"glint pens0"});
    EXPECT_TRUE(controller->GetSubBarPtr()->HasContextBar(Held(L"Button.glint pens")));
    for (const auto& trigger : *Held(L"Button.glint pens")->Triggers())
        if (trigger->GetType() == TRIGGER_BUTTON_CLICK)
            EXPECT_EQ(std::wstring(trigger->GetTarget().GetString()), L"com.korvix.hoverdeck");

    // A tool that names no category goes in as it is.
    Drop(PaletteTool(L"Button.stamps"));
    EXPECT_TRUE(Held(L"Button.stamps"));
    EXPECT_TRUE(ClicksOf(L"Button.stamps").empty());
}

TEST_F(ToolbarDropsTest, TheCategoryOfADroppedToolIsItsIdAfterTheFirstDot)
{
    const struct {
        const wchar_t* id;
        std::vector<std::wstring> clicks;
    } rows[] = {
        {L"Button.pens", {L"pens0"}},
        {L"highlighters", {L"highlighters0"}},
        {L"Tool.x.pens", {}},
        // A category without a shipped bar: no bar, and no click that would open none.
        {L"Tool.erasers.big", {}},
        {L".lines", {}},
    };
    for (const auto& row : rows) {
        Drop(PaletteTool(row.id));
        EXPECT_TRUE(Held(row.id));
        EXPECT_EQ(ClicksOf(row.id), row.clicks);
    }
}

TEST_F(ToolbarDropsTest, AToolTakenOffKeepsItsBarAsideAndGetsItBackWhenDroppedAgain)
{
    const auto subBar = controller->GetSubBarPtr();
    // A tool whose click opens the shipped "fancy pens" bar; the toolbar keeps the markup of the
    // tool dropped last as the one a drag takes off.
    const auto tool = PaletteTool(L"Button.fancy pens");
    tool->AddTrigger(TRIGGER_BUTTON_CLICK, L"com.korvix.hoverdeck", L"fancy pens");
    Drop(tool);
    ASSERT_TRUE(Held(L"Button.fancy pens"));
    EXPECT_EQ(ClicksOf(L"Button.fancy pens"), std::vector<std::wstring>{L"fancy pens"}) << "its bar is there";

    controller->OnTrigger(&Toolbar(), Command(L"remove tool"), boost::make_shared<ZmlEvent>());
    EXPECT_TRUE(subBar->IsRecycledBar(tool));
    EXPECT_FALSE(subBar->HasContextBar(tool));

    Drop(tool);
    EXPECT_FALSE(subBar->IsRecycledBar(tool));
    EXPECT_TRUE(subBar->HasContextBar(tool));
}

TEST_F(ToolbarDropsTest, TheSelectedToolTakenOffIsNoLongerSelected)
{
    ZmlWidgetView* pen = Toolbar().GetSubViewWithId(L"Button.pen").get();
    ASSERT_TRUE(pen);
    ASSERT_TRUE(controller->GetSelectedTool());
    // The toolbar drops the view of a tool dragged off it, then tells the controller.
    Toolbar().RemoveViewWithId(L"Button.mouse", true);
    controller->OnTrigger(&Toolbar(), Command(L"remove tool"), boost::make_shared<ZmlEvent>());
    Toolbar().customizing = false;

    controller->OnTrigger(pen, Command(L"pens"), boost::make_shared<ZmlEvent>());
    EXPECT_EQ(controller->GetSelectedTool(), pen);
}

// The launch commands against stub programs in the launcher's folders.
class ToolbarLaunchTest : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        setenv("DESKTOP_SESSION", "xfce", 1);
        m_application = std::make_unique<QtTestApplication>("minimal", "Hoverdeck");
        m_controller = std::make_unique<FtWndController>(nullptr);
    }
    void TearDown() override
    {
        m_controller.reset();
        m_application.reset();
        LauncherTest::TearDown();
    }

    void Launch(const wchar_t* command)
    {
        m_controller->OnTrigger(nullptr, Command(command), boost::make_shared<ZmlEvent>());
    }

    zbtest::ClientServicePort m_noService;
    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<FtWndController> m_controller;
};

TEST_F(ToolbarLaunchTest, EachLaunchRowStartsItsProgramOnce)
{
    const struct {
        const wchar_t* command;
        std::string program;
        std::vector<std::string> arguments;
    } rows[] = {
        {L"launch Keyboard", "drivers/bin/Keyglass", {}},
        {L"launch Quillon", "editor/bin/quillon", {}},
        {L"launch Welcome Center", "editor/bin/Welcome", {}},
        {L"launch Magnifier", "editor/bin/Magnifier", {}},
        {L"launch Screen Shade", "editor/bin/ScreenShade", {}},
        {L"launch Spotlight", "editor/bin/Screen Spotlight", {}},
        {L"launch Calculator", "path/xcalc", {}},
        {L"launch Snapshot", "editor/bin/Screen Capture", {}},
        {L"launch Area Capture", "editor/bin/Screen Capture", {"-area"}},
        {L"launch Full Screen Capture", "editor/bin/Screen Capture", {"-screen"}},
        {L"launch Freehand Capture", "editor/bin/Screen Capture", {"-freehand"}},
    };
    for (const auto& row : rows) {
        const std::string path = Stub(row.program);
        Launch(row.command);
        launchertest::Call expected{path};
        expected.insert(expected.end(), row.arguments.begin(), row.arguments.end());
        EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{expected}) << row.program;
    }
    // The pointer tool is started with the colour options of its launcher.
    const std::string pointer = Stub("editor/bin/Pointer");
    Launch(L"launch Pointer Tool");
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], pointer);
}

TEST_F(ToolbarLaunchTest, NearMissesAndPrintScreenStartNothing)
{
    Stub("drivers/bin/Keyglass");
    for (const wchar_t* command : {L"launch keyboard", L"Launch Keyboard", L"launch Keyboard ", L"launchKeyboard",
                                   L" launch Keyboard", L"launch Keyboarc", L"launch Print Screen", L"launch"})
        Launch(command);
    // A real row last: once its start is recorded, every earlier one would have been too.
    Launch(L"launch Keyboard");
    EXPECT_EQ(Calls(1).size(), 1u);
}

}  // namespace toolbar_commands_test
