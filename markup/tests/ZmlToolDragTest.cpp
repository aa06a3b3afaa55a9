// Tools of a customising toolbar dragged by the real pointer: within their window and into the
// toolbar of a second window.
#include "ZmlHostTestSupport.h"

#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"

#include <string>

namespace {

using zml_host_test::CountingHost;
using zml_host_test::HostedWindow;
using zml_host_test::MoveTo;
using zml_host_test::PointerStep;
using zml_host_test::RunPointerSteps;

// A window holding one toolbar flowing right whose tools start a drag when dragged and whose
// drops come back to the native window.
std::string ToolDragWindow(const std::string& toolbarId, const std::vector<std::string>& tools)
{
    std::string markup = "<Window id=\"w-" + toolbarId + "\" fWidth=\"320\" fHeight=\"50\">"
                         "<Toolbar id=\"" + toolbarId + "\" direction=\"right\" fWidth=\"320\" fHeight=\"50\""
                         " fMargin=\"5\" fSpacing=\"5\" style=\"flat\">"
                         "<Trigger type=\"dnd.drop\" target=\"NativeWindow\" command=\"add tool\"/>";
    for (const std::string& tool : tools)
        markup += "<Button id=\"" + tool + "\" label=\"" + tool + "\" fWidth=\"40\" fHeight=\"40\" style=\"flat\">"
                  "<Trigger type=\"mouse.drag\" target=\"NativeWindow\" command=\"start dnd\"/></Button>";
    return markup + "</Toolbar></Window>";
}

class ZmlToolDragTest : public zml_host_test::HostTest {
protected:
    HostedWindow Open(const std::string& toolbarId, const std::vector<std::string>& tools, QPoint at)
    {
        HostedWindow hosted = zml_host_test::HostWindow(zml_host_test::WindowFromMarkup(ToolDragWindow(toolbarId, tools).c_str()),
                                                        controller, std::make_unique<CountingHost>());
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
    EXPECT_FALSE(zml_host_test::SaveScreenshot(*target.host, "toolbar-after-drop").empty());
}

}  // namespace
