// Tools of a customising toolbar dragged by the real pointer: within their window and into the
// toolbar of a second window.
#include "ZmlHostTestSupport.h"

#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"

#include <functional>
#include <string>
#include <utility>

namespace {

using zml_host_test::CountingHost;
using zml_host_test::HostedWindow;
using zml_host_test::MoveTo;
using zml_host_test::PointerStep;
using zml_host_test::RunPointerSteps;

// The suite's picture a tool of these windows shows, chosen by its id.
std::string ToolDragPicture(const std::string& tool)
{
    static const char* const pictures[] = {"Icons/Pen", "Icons/Eraser", "Icons/HighlighterPen", "Icons/Shapes",
                                           "Icons/Undo", "Icons/Keyboard", "Icons/Magnifier"};
    return pictures[static_cast<unsigned char>(tool[0]) % (sizeof pictures / sizeof *pictures)];
}

// A window holding one toolbar flowing right whose tools start a drag when dragged and whose
// drops come back to the native window; further toolbar triggers as markup.
std::string ToolDragWindow(const std::string& toolbarId, const std::vector<std::string>& tools,
                           const std::string& triggers = std::string())
{
    std::string markup = "<Window id=\"w-" + toolbarId + "\" fWidth=\"320\" fHeight=\"50\">"
                         "<Toolbar id=\"" + toolbarId + "\" direction=\"right\" fWidth=\"320\" fHeight=\"50\""
                         " fMargin=\"5\" fSpacing=\"5\" style=\"flat\">"
                         "<Trigger type=\"dnd.drop\" target=\"NativeWindow\" command=\"add tool\"/>" + triggers;
    for (const std::string& tool : tools)
        markup += "<Button id=\"" + tool + "\" label=\"" + tool + "\" fWidth=\"40\" fHeight=\"40\" style=\"flat\">"
                  "<Trigger type=\"mouse.drag\" target=\"NativeWindow\" command=\"start dnd\"/>"
                  "<Image id=\"" + tool + ".picture\" source=\"#" + ToolDragPicture(tool) +
                  "\" fX=\"8\" fY=\"8\" fWidth=\"24\" fHeight=\"24\"/></Button>";
    return markup + "</Toolbar></Window>";
}

class ZmlToolDragTest : public zml_host_test::HostTest {
protected:
    HostedWindow Open(const std::string& toolbarId, const std::vector<std::string>& tools, QPoint at,
                      const std::string& triggers = std::string())
    {
        HostedWindow hosted = zml_host_test::HostWindow(
            zml_host_test::WindowFromMarkup(ToolDragWindow(toolbarId, tools, triggers).c_str()), controller,
            std::make_unique<CountingHost>());
        EXPECT_TRUE(hosted.model);
        ShowAt(*hosted.host, QRect(at, QSize(320, 50)));
        Toolbar(hosted, toolbarId)->customizing = true;
        return hosted;
    }
    static boost::shared_ptr<ZmlToolbarView> Toolbar(const HostedWindow& hosted, const std::string& id)
    {
        return boost::dynamic_pointer_cast<ZmlToolbarView>(hosted.view->GetSubViewWithId(CAtlString(id.c_str())));
    }
    // The tool ids the toolbar shows, and those its model holds, in order.
    static std::vector<std::string> Shown(ZmlPanelView& toolbar)
    {
        std::vector<std::string> ids;
        for (const auto& view : *toolbar.WidgetViews())
            ids.push_back(CAtlStringA(view->GetId()).GetString());
        return ids;
    }
    static std::vector<std::string> Held(ZmlPanelView& toolbar)
    {
        std::vector<std::string> ids;
        for (const auto& model : *toolbar.GetPanelModel()->Widgets())
            ids.push_back(CAtlStringA(model->GetId()).GetString());
        return ids;
    }
    // Where a point of the toolbar is on the screen.
    static QPoint OnScreen(const HostedWindow& hosted, ZmlWidgetView& view, float x, float y)
    {
        view.GetScreenCoordinates(x, y);
        return hosted.host->mapToGlobal(QPoint(int(x), int(y)));
    }
    // Presses on the tool, drags it to the point and lets go there.
    static std::vector<PointerStep> DragSteps(const HostedWindow& from, ZmlWidgetView& tool, QPoint to,
                                              CountingHost& target)
    {
        const QPoint start = OnScreen(from, tool, 20, 20);
        const int moves = target.moves;
        return {
            {MoveTo(start), nullptr},
            {{"mousedown", "1"}, nullptr},
            {MoveTo(start + QPoint(6, 3)), [&from] { return from.host->findChild<QDrag*>() != nullptr; }},
            {MoveTo(to - QPoint(2, 0)), [&target, moves] { return target.moves > moves; }},
            {MoveTo(to), [&target, moves] { return target.moves > moves + 1; }},
            {{"mouseup", "1"}, [&target] { return target.drops > 0; }},
        };
    }
};

TEST_F(ZmlToolDragTest, AToolDroppedInItsOwnToolbarLandsAtTheFeedbackIndexAndLeavesItsOldPlace)
{
    HostedWindow window = Open("tb", {"a", "b", "c", "d"}, QPoint(40, 40));
    const auto toolbar = Toolbar(window, "tb");
    ASSERT_TRUE(toolbar);
    ASSERT_EQ(Shown(*toolbar), (std::vector<std::string>{"a", "b", "c", "d"}));
    const auto d = toolbar->GetSubViewWithId(L"d");
    const QPoint beforeD = OnScreen(window, *toolbar, d->GetViewX() + 5, 20);
    ASSERT_EQ(toolbar->GetDragFeedbackIndex(d->GetViewX() + 5, 20), 3);
    // Only the tree holds the dragged tool: its removal at the end of the drop must not pull it
    // from under the handlers that started the drag.
    ZmlWidgetView* a = toolbar->GetSubViewWithId(L"a").get();

    CountingHost& host = static_cast<CountingHost&>(*window.host);
    ASSERT_TRUE(RunPointerSteps(DragSteps(window, *a, beforeD, host)));
    EXPECT_EQ(host.drops, 1);
    EXPECT_EQ(Shown(*toolbar), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(Held(*toolbar), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_NE(toolbar->GetSubViewWithId(L"a").get(), a) << "the dropped copy took the dragged tool's place";
}

TEST_F(ZmlToolDragTest, AToolDroppedOnAnotherWindowsToolbarIsInsertedThere)
{
    HostedWindow source = Open("tb", {"a", "b", "c"}, QPoint(40, 40));
    HostedWindow target = Open("other", {"x", "y"}, QPoint(40, 200));
    const auto from = Toolbar(source, "tb");
    const auto to = Toolbar(target, "other");
    ASSERT_TRUE(from && to);
    const auto y = to->GetSubViewWithId(L"y");
    const QPoint beforeY = OnScreen(target, *to, y->GetViewX() + 5, 20);

    CountingHost& targetHost = static_cast<CountingHost&>(*target.host);
    ASSERT_TRUE(RunPointerSteps(DragSteps(source, *from->GetSubViewWithId(L"b"), beforeY, targetHost)));
    EXPECT_EQ(Shown(*to), (std::vector<std::string>{"x", "b", "y"}));
    EXPECT_EQ(Held(*to), (std::vector<std::string>{"x", "b", "y"}));
    EXPECT_EQ(Shown(*from), (std::vector<std::string>{"a", "b", "c"})) << "the source window saw no drop";
    EXPECT_EQ(CAtlStringA(to->GetOldDragSource()), from->GetSubViewWithId(L"b")->GetWidgetModel()->GetXmlElementString());
    const std::string shot = zml_host_test::SaveScreenshot(*target.host, "toolbar-after-drop");
    ASSERT_FALSE(shot.empty());
    const QImage picture(QString::fromStdString(shot));
    for (const auto& tool : *to->WidgetViews()) {
        float left = 8, top = 8;
        tool->GetScreenCoordinates(left, top);
        EXPECT_FALSE(zml_host_test::IsOneColour(picture, QRect(int(left), int(top), 24, 24)))
            << CAtlStringA(tool->GetId()).GetString() << " shows its picture";
    }
}

// An application that builds its window anew from the model when a tool leaves its toolbar.
class RebuildingController : public RecordingController {
public:
    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override
    {
        RecordingController::OnTrigger(sender, trigger, event);
        if (rebuild && trigger->CompareCommand(L"remove tool"))
            std::exchange(rebuild, nullptr)();
    }
    std::function<void()> rebuild;
};

TEST_F(ZmlToolDragTest, ATreeFreedWhileTheDragRunsOutlivesTheHandlersThatStartedIt)
{
    const auto application = boost::make_shared<RebuildingController>();
    controller = application;
    // As the shipped toolbar does: a tool leaving the toolbar is removed by the toolbar, and the
    // application then builds the window again. Both happen inside the drag, under the frames of
    // the tool, the toolbar and the window that raised it.
    HostedWindow source = Open("tb", {"a", "b", "c"}, QPoint(40, 40),
                               "<Trigger type=\"dnd.exit\" target=\"tb\" command=\"remove tool\"/>"
                               "<Trigger type=\"dnd.exit\" target=\"com.test\" command=\"remove tool\"/>");
    HostedWindow target = Open("other", {"x", "y"}, QPoint(40, 200));
    application->rebuild = [&source, this] {
        source.view = boost::make_shared<ZmlWindowView>();
        source.view->Initialize(source.model, controller, source.host.get());
        source.host->Initialize(source.view);
    };
    const auto to = Toolbar(target, "other");
    ASSERT_TRUE(to);
    const QPoint beforeY = OnScreen(target, *to, to->GetSubViewWithId(L"y")->GetViewX() + 5, 20);
    std::vector<PointerStep> steps;
    {
        const auto from = Toolbar(source, "tb");
        ASSERT_TRUE(from);
        steps = DragSteps(source, *from->GetSubViewWithId(L"b"), beforeY, static_cast<CountingHost&>(*target.host));
    }
    const boost::weak_ptr<ZmlWidgetView> oldRoot = source.view;
    const boost::weak_ptr<ZmlWidgetView> oldTool = Toolbar(source, "tb")->GetSubViewWithId(L"b");

    ASSERT_TRUE(RunPointerSteps(steps));
    EXPECT_FALSE(application->rebuild) << "the window was built again while the drag ran";
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(oldTool.expired());
    EXPECT_EQ(Shown(*Toolbar(source, "tb")), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Shown(*to), (std::vector<std::string>{"x", "b", "y"}));
}

}  // namespace
