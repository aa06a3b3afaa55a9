#include "ZmlViewTestSupport.h"

#include "RectTestSupport.h"
#include "RenderTestSupport.h"
#include "ZmlButtonModel.h"
#include "ZmlCloseButtonView.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollButtonView.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlScrollingToolbarView.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"

using namespace zml_view_test;
using namespace rect_test_support;
using namespace render_test_support;

namespace {

boost::shared_ptr<ZmlButtonModel> Tool(int i)
{
    auto tool = boost::make_shared<ZmlButtonModel>();
    tool->SetId(CAtlString(L"tool.") + CAtlString(std::to_wstring(i).c_str()));
    tool->SetSize(40, 40);
    return tool;
}

// A scrolling toolbar "st" of `tools` 40-pixel tools with scroll buttons of the given size
// (20 by 40 unless told), built through the view factory inside a native window.
struct ScrollingFixture {
    explicit ScrollingFixture(int tools, bool closable = false, DirectionType direction = DIR_RIGHT)
        : controller(boost::make_shared<RecordingController>()),
          model(boost::make_shared<ZmlScrollingToolbarModel>(CAtlString(L"st")))
    {
        StartOffscreenApplication();  // buttons with ids measure their labels
        model->SetClosable(closable);
        model->SetDirection(direction);
        const bool vertical = direction == DIR_UP || direction == DIR_DOWN;
        for (const auto& button : {model->GetButton1(), model->GetButton2()})
            button->SetSize(vertical ? 40.0f : 20.0f, vertical ? 20.0f : 40.0f);
        for (int i = 0; i < tools; ++i)
            model->AddWidget(Tool(i));
        Build();
    }
    void Build()
    {
        view = boost::dynamic_pointer_cast<ZmlScrollingToolbarView>(ZmlWidgetView::CreateZmlView(model, controller, &window));
        ASSERT_TRUE(view);
        window.Initialize(view);
    }
    // A left release at the point of the scrolling toolbar.
    void ClickAt(float x, float y) { view->OnMouseUp(boost::make_shared<ZmlMouseEvent>(x, y, ZML_MOUSE_BUTTON_LEFT)); }
    void Scroll(const wchar_t* command)
    {
        view->OnInternalTrigger(view.get(), boost::make_shared<ZmlWidgetModel>()->AddTrigger(TRIGGER_BUTTON_CLICK, L"st", command),
                                boost::shared_ptr<ZmlEvent>());
    }
    bool BackEnabled() const { return view->GetBackButton()->IsEnabled(); }
    bool ForwardEnabled() const { return view->GetForwardButton()->IsEnabled(); }

    RecordingNativeWindow window;
    boost::shared_ptr<RecordingController> controller;
    boost::shared_ptr<ZmlScrollingToolbarModel> model;
    boost::shared_ptr<ZmlScrollingToolbarView> view;
};

}  // namespace

TEST(ZmlScrollingToolbarView, PartsAreTakenByPosition)
{
    ScrollingFixture f(3);
    const auto parts = f.view->WidgetViews();
    ASSERT_EQ(3u, parts->size());
    EXPECT_EQ(parts->at(0), f.view->GetBackButton());
    EXPECT_EQ(parts->at(1), f.view->GetToolbar());
    EXPECT_EQ(parts->at(2), f.view->GetForwardButton());
    EXPECT_EQ(f.model->GetButton1(), f.view->GetBackButton()->GetScrollButtonModel());
    EXPECT_EQ(f.model->GetToolbar(), f.view->GetToolbar()->GetWidgetModel());
    EXPECT_EQ(3u, f.view->GetToolbar()->WidgetViews()->size());
    EXPECT_FALSE(f.view->GetCloseButton());
    EXPECT_FALSE(f.view->IsClosable());
    EXPECT_EQ(DIR_LEFT, f.view->GetBackButton()->GetDirection());
    EXPECT_EQ(DIR_RIGHT, f.view->GetForwardButton()->GetDirection());
}

TEST(ZmlScrollingToolbarView, FittingContentDisablesBothArrows)
{
    ScrollingFixture f(3);
    EXPECT_FALSE(f.BackEnabled());
    EXPECT_FALSE(f.ForwardEnabled());
    f.view->SetSize(200, 40);  // 160 for 120 of tools
    EXPECT_FALSE(f.BackEnabled());
    EXPECT_FALSE(f.ForwardEnabled());
    f.view->SetSize(160, 40);  // exactly the tools' length
    EXPECT_FALSE(f.ForwardEnabled());
    f.view->SetSize(159, 40);
    EXPECT_TRUE(f.ForwardEnabled());
}

TEST(ZmlScrollingToolbarView, ForwardAndBackClicksScrollByStepsUntilTheEnd)
{
    ScrollingFixture f(10);  // 400 of tools
    f.view->SetSize(340, 40);  // 300 for them
    const auto toolbar = f.view->GetToolbar();
    ASSERT_TRUE(RectIs(toolbar->GetViewRect(), 20, 0, 300, 40));
    EXPECT_TRUE(toolbar->GetOverflowItems() == nullptr || toolbar->GetOverflowItems()->empty());
    EXPECT_EQ(10u, toolbar->WidgetViews()->size());  // no overflow in a scrolling toolbar
    EXPECT_FALSE(f.BackEnabled());
    EXPECT_TRUE(f.ForwardEnabled());

    f.window.invalidated.clear();
    f.ClickAt(330, 20);  // the forward button
    EXPECT_EQ(-32, toolbar->GetPanOffset().X);
    EXPECT_EQ(-32, toolbar->WidgetViews()->at(0)->GetViewX());
    EXPECT_TRUE(f.BackEnabled());
    EXPECT_TRUE(f.ForwardEnabled());
    EXPECT_FALSE(f.window.invalidated.empty());

    f.window.invalidated.clear();
    f.ClickAt(330, 20);  // both buttons stay enabled: the repaint is the scrolling toolbar's own
    EXPECT_EQ(-64, toolbar->GetPanOffset().X);
    ASSERT_FALSE(f.window.invalidated.empty());
    EXPECT_TRUE(RectIs(f.window.invalidated.back(), 0, 0, 340, 40));

    for (int i = 0; i < 2; ++i)
        f.ClickAt(330, 20);
    // The toolbar stops the last step where its last tool meets its end: 100 in all, not 128.
    EXPECT_EQ(-100, toolbar->GetPanOffset().X);
    const auto last = toolbar->WidgetViews()->back();
    EXPECT_EQ(300, last->GetViewX() + last->GetWidth());
    EXPECT_TRUE(f.BackEnabled());
    EXPECT_FALSE(f.ForwardEnabled());
    const float end = toolbar->GetPanOffset().X;
    f.ClickAt(330, 20);  // disabled: nothing
    EXPECT_EQ(end, toolbar->GetPanOffset().X);

    f.ClickAt(5, 20);  // the back button
    EXPECT_EQ(end + 32, toolbar->GetPanOffset().X);
    EXPECT_TRUE(f.ForwardEnabled());
    EXPECT_TRUE(f.controller->Commands().empty());  // scrolling is the view's own business
}

TEST(ZmlScrollingToolbarView, GrowingAfterScrollingPansBackAndResetsTheButtons)
{
    ScrollingFixture f(10);  // 400 of tools
    f.view->SetSize(340, 40);
    for (int i = 0; i < 4; ++i)
        f.Scroll(L"scroll forward");
    const auto toolbar = f.view->GetToolbar();
    ASSERT_EQ(-100, toolbar->GetPanOffset().X);

    f.view->SetSize(390, 40);  // 350 for the tools, which end at 300: they pan back by 50
    EXPECT_EQ(-50, toolbar->GetPanOffset().X);
    EXPECT_TRUE(f.BackEnabled());
    EXPECT_FALSE(f.ForwardEnabled());

    f.view->SetSize(500, 40);  // room for all: back at the start
    EXPECT_EQ(0, toolbar->GetPanOffset().X);
    EXPECT_EQ(0, toolbar->WidgetViews()->at(0)->GetViewX());
    EXPECT_FALSE(f.BackEnabled());
    EXPECT_FALSE(f.ForwardEnabled());
}

TEST(ZmlScrollingToolbarView, ScrollBackAtTheStartLeavesBackDisabled)
{
    ScrollingFixture f(10);
    f.view->SetSize(340, 40);
    f.Scroll(L"scroll back");
    EXPECT_EQ(0, f.view->GetToolbar()->GetPanOffset().X);  // the toolbar refuses to pan past its start
    EXPECT_FALSE(f.BackEnabled());
    EXPECT_TRUE(f.ForwardEnabled());
}

TEST(ZmlScrollingToolbarView, OtherCommandsAreDropped)
{
    ScrollingFixture f(10);
    f.view->SetSize(340, 40);
    f.window.invalidated.clear();
    f.Scroll(L"Scroll Forward");  // commands compare exactly
    f.Scroll(L"close");
    f.view->OnInternalTrigger(f.view.get(), boost::shared_ptr<ZmlTrigger>(), boost::shared_ptr<ZmlEvent>());
    EXPECT_EQ(0, f.view->GetToolbar()->GetPanOffset().X);
    EXPECT_TRUE(f.controller->Commands().empty());
    EXPECT_TRUE(f.window.invalidated.empty());
}

TEST(ZmlScrollingToolbarView, ClosableToolbarGetsACloseButtonThatTellsTheApplication)
{
    StartOffscreenApplication();
    const auto object = ZmlObjectModel::CreateZmlObject(CAtlStringA(
        "<ScrollingToolbar id=\"st\" bCloseButton=\"true\">"
        "<Button id=\"a\" fWidth=\"40\" fHeight=\"40\"/><Button id=\"b\" fWidth=\"40\" fHeight=\"40\"/>"
        "</ScrollingToolbar>"));
    const auto model = boost::dynamic_pointer_cast<ZmlScrollingToolbarModel>(object);
    ASSERT_TRUE(model);
    auto controller = boost::make_shared<RecordingController>();
    RecordingNativeWindow window;
    const auto view =
        boost::dynamic_pointer_cast<ZmlScrollingToolbarView>(ZmlWidgetView::CreateZmlView(model, controller, &window));
    ASSERT_TRUE(view);
    window.Initialize(view);
    EXPECT_TRUE(view->IsClosable());
    ASSERT_EQ(4u, view->WidgetViews()->size());
    const auto close = boost::dynamic_pointer_cast<ZmlCloseButtonView>(view->WidgetViews()->at(3));
    ASSERT_TRUE(close);
    EXPECT_EQ(close, view->GetCloseButton());
    EXPECT_EQ(view.get(), close->Parent());
    EXPECT_EQ(32, close->GetWidth());
    EXPECT_EQ(32, close->GetHeight());
    EXPECT_EQ(2u, view->GetToolbar()->WidgetViews()->size());
    EXPECT_EQ(3u, model->Widgets()->size());  // the close button is the view's alone

    close->OnMouseUp(boost::make_shared<ZmlMouseEvent>(10, 10, ZML_MOUSE_BUTTON_LEFT));
    ASSERT_EQ(1u, controller->calls.size());
    EXPECT_EQ(CAtlString(L"close toolbar"), controller->calls[0].trigger->GetCommand());
    EXPECT_EQ(CAtlString(L"app"), controller->calls[0].trigger->GetTarget());

    // The loaded scroll buttons (16 wide) scroll it too: 36 left for 80 of tools.
    view->SetSize(100, 40);
    ASSERT_EQ(52, view->GetForwardButton()->GetViewX());
    view->OnMouseUp(boost::make_shared<ZmlMouseEvent>(60, 20, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(-32, view->GetToolbar()->GetPanOffset().X);
    EXPECT_EQ(1u, controller->calls.size());
}

TEST(ZmlScrollingToolbarView, SizeGivesTheToolbarWhatTheButtonsLeave)
{
    struct Case {
        const char* what;
        DirectionType direction;
        bool closable;
        float w, h;
        float toolbar[4];
        float preferred[2];  // 10 tools of 40
        bool forward;        // the buttons look at the horizontal pan and width only
    };
    const Case cases[] = {
        {"horizontal, closable", DIR_RIGHT, true, 300, 40, {20, 0, 228, 40}, {472, 40}, true},
        {"horizontal", DIR_RIGHT, false, 300, 40, {20, 0, 260, 40}, {440, 40}, true},
        {"vertical, closable", DIR_DOWN, true, 40, 300, {0, 20, 40, 228}, {40, 472}, false},
        {"upwards", DIR_UP, false, 40, 300, {0, 20, 40, 260}, {40, 440}, false},
    };
    for (const Case& c : cases) {
        ScrollingFixture f(10, c.closable, c.direction);
        EXPECT_EQ(c.direction, f.view->GetDirection()) << c.what;
        f.view->SetSize(c.w, c.h);
        EXPECT_TRUE(RectIs(f.view->GetToolbar()->GetViewRect(), c.toolbar[0], c.toolbar[1], c.toolbar[2],
                           c.toolbar[3]))
            << c.what;
        EXPECT_EQ(c.w, f.view->GetWidth()) << c.what;
        EXPECT_EQ(c.h, f.view->GetHeight()) << c.what;
        const SizeF preferred = f.view->GetPreferredSize();
        EXPECT_EQ(c.preferred[0], preferred.Width) << c.what;
        EXPECT_EQ(c.preferred[1], preferred.Height) << c.what;
        EXPECT_EQ(c.forward, f.ForwardEnabled()) << c.what;
        EXPECT_FALSE(f.BackEnabled()) << c.what;
    }
}

TEST(ZmlScrollingToolbarView, VerticalToolbarStacksItsPartsFromTheStart)
{
    for (bool closable : {false, true}) {
        ScrollingFixture f(3, closable, DIR_DOWN);  // 40 by 20 buttons, 120 of tools
        const auto parts = f.view->WidgetViews();
        const float expectedY[] = {0, 20, 140, 160};
        ASSERT_EQ(closable ? 4u : 3u, parts->size());
        for (size_t i = 0; i < parts->size(); ++i) {
            EXPECT_EQ(0, parts->at(i)->GetViewX()) << "part " << i << (closable ? ", closable" : "");
            EXPECT_EQ(expectedY[i], parts->at(i)->GetViewY()) << "part " << i << (closable ? ", closable" : "");
        }
    }
}

TEST(ZmlScrollingToolbarView, HorizontalLayoutPlacesTheButtonsAroundTheToolbar)
{
    ScrollingFixture f(10, true);
    f.view->SetSize(300, 40);
    EXPECT_EQ(0, f.view->GetBackButton()->GetViewX());
    EXPECT_EQ(248, f.view->GetForwardButton()->GetViewX());
    EXPECT_EQ(268, f.view->GetCloseButton()->GetViewX());
    EXPECT_TRUE(f.ForwardEnabled());  // 400 of tools in 228
}

TEST(ZmlScrollingToolbarView, UnboundViewHasNothingToSize)
{
    ZmlScrollingToolbarView view;
    view.SetSize(100, 40);
    view.CheckScrollButtons();
    EXPECT_EQ(0, view.GetPreferredSize().Width);
    EXPECT_EQ(0, view.GetPreferredSize().Height);
    EXPECT_FALSE(view.IsClosable());
}
