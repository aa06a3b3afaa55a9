#include "ZmlViewTestSupport.h"

#include "RectTestSupport.h"
#include "RenderTestSupport.h"
#include "ZmlButtonModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateGroupView.h"
#include "ZmlStateModel.h"
#include "ZmlStateView.h"
#include "ZmlViewConstants.h"

using namespace zml_view_test;
using namespace rect_test_support;
using namespace render_test_support;

namespace {

boost::shared_ptr<ZmlStateModel> StateModel(const CAtlString& id, const CAtlString& next)
{
    auto model = boost::make_shared<ZmlStateModel>();
    model->SetId(id);
    model->SetNextState(next);
    model->SetRect(0, 0, 40, 20);
    // Every input the state receives shows up at the controller as "<kind> <id>".
    const std::pair<TriggerType, const wchar_t*> kinds[] = {
        {TRIGGER_MOUSE_UP, L"up"},       {TRIGGER_MOUSE_DOWN, L"down"},   {TRIGGER_MOUSE_MOVE, L"move"},
        {TRIGGER_MOUSE_ENTER, L"enter"}, {TRIGGER_MOUSE_EXIT, L"exit"}, {TRIGGER_MOUSE_DBLCLK, L"dblclk"},
    };
    for (const auto& kind : kinds)
        model->AddTrigger(kind.first, L"com.test", CAtlString(kind.second) + L" " + id);
    return model;
}

boost::shared_ptr<ZmlMouseEvent> Release(ZML_MOUSE_BUTTON button, float x = 5, float y = 5)
{
    return boost::make_shared<ZmlMouseEvent>(x, y, button);
}

// A group of the two cycling states "state.1" and "state.2" in a native window.
struct GroupFixture {
    explicit GroupFixture(const CAtlString& start = L"state.1", const CAtlString& next1 = L"state.2",
                          const CAtlString& next2 = L"state.1")
        : controller(boost::make_shared<RecordingController>()), model(boost::make_shared<ZmlStateGroupModel>()),
          group(boost::make_shared<ZmlStateGroupView>())
    {
        model->SetId(L"group");
        model->SetRect(0, 0, 40, 20);
        model->SetStart(start);
        model->AddState(StateModel(L"state.1", next1));
        model->AddState(StateModel(L"state.2", next2));
    }
    void Build()
    {
        group->Initialize(model, controller, &window);
        window.Initialize(group);
        window.invalidated.clear();  // the start state repainted the group
    }
    CAtlString Current() const
    {
        const auto state = group->GetCurrentState();
        return state ? state->GetId() : CAtlString(L"<none>");
    }

    RecordingNativeWindow window;
    boost::shared_ptr<RecordingController> controller;
    boost::shared_ptr<ZmlStateGroupModel> model;
    boost::shared_ptr<ZmlStateGroupView> group;
};

typedef std::vector<CAtlString> Commands;

const boost::shared_ptr<ZmlMouseEvent> kStateNoEvent;

}  // namespace

TEST(ZmlStateGroupView, LeftReleasesCycleAndReachTheStateThatWasShown)
{
    GroupFixture f;
    f.Build();
    ASSERT_EQ(CAtlString(L"state.1"), f.Current());
    ASSERT_EQ(2u, f.group->WidgetViews()->size());

    f.group->OnMouseUp(Release(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(CAtlString(L"state.2"), f.Current());
    EXPECT_EQ(Commands{L"up state.1"}, f.controller->Commands());
    ASSERT_EQ(1u, f.window.invalidated.size());
    EXPECT_TRUE(RectIs(f.window.invalidated[0], 0, 0, 40, 20));

    f.group->OnMouseUp(Release(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(CAtlString(L"state.1"), f.Current());
    EXPECT_EQ((Commands{L"up state.1", L"up state.2"}), f.controller->Commands());
}

TEST(ZmlStateGroupView, OtherButtonsReleaseWithoutSwitching)
{
    for (ZML_MOUSE_BUTTON button : {ZML_MOUSE_BUTTON_RIGHT, ZML_MOUSE_BUTTON_MIDDLE, ZML_MOUSE_BUTTON_NONE}) {
        GroupFixture f;
        f.Build();
        f.group->OnMouseUp(Release(button));
        EXPECT_EQ(CAtlString(L"state.1"), f.Current()) << button;
        EXPECT_EQ(Commands{L"up state.1"}, f.controller->Commands()) << button;
        EXPECT_TRUE(f.window.invalidated.empty()) << button;
    }
}

TEST(ZmlStateGroupView, NextIdThatNamesNoStateKeepsTheGroup)
{
    struct Case {
        const wchar_t* next;
        const char* what;
    };
    const Case cases[] = {
        {L"", "empty, every descendant has an id"},
        {L"state.9", "unknown"},
        {L"inner", "a panel inside a state"},
    };
    for (const Case& c : cases) {
        GroupFixture f(L"state.1", c.next);
        auto inner = PanelModel(L"inner", 0, 0, 5, 5);
        boost::dynamic_pointer_cast<ZmlPanelModel>(f.model->Widgets()->at(1))->AddWidget(inner);
        f.Build();
        f.group->OnMouseUp(Release(ZML_MOUSE_BUTTON_LEFT));
        EXPECT_EQ(CAtlString(L"state.1"), f.Current()) << c.what;
        EXPECT_EQ(Commands{L"up state.1"}, f.controller->Commands()) << c.what;
    }
}

TEST(ZmlStateGroupView, EmptyNextIdFindsAStateWithoutId)
{
    GroupFixture f(L"state.1", L"");
    f.model->AddState(StateModel(L"", L"state.1"));
    f.Build();
    f.group->OnMouseUp(Release(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(CAtlString(L""), f.Current());
    EXPECT_EQ(f.group->WidgetViews()->at(2), f.group->GetCurrentState());
}

TEST(ZmlStateGroupView, SetStateAnswersAndRepaintsOnlyOnAChange)
{
    GroupFixture f;
    f.Build();
    EXPECT_TRUE(f.group->SetState(CAtlString(L"state.1")));
    EXPECT_TRUE(f.window.invalidated.empty());

    EXPECT_FALSE(f.group->SetState(CAtlString(L"state.9")));
    EXPECT_FALSE(f.group->SetState(CAtlString(L"STATE.2")));  // ids compare exactly
    EXPECT_FALSE(f.group->SetState(boost::shared_ptr<ZmlStateView>()));
    EXPECT_EQ(CAtlString(L"state.1"), f.Current());
    EXPECT_TRUE(f.window.invalidated.empty());

    EXPECT_TRUE(f.group->SetState(CAtlString(L"state.2")));
    EXPECT_EQ(CAtlString(L"state.2"), f.Current());
    EXPECT_EQ(1u, f.window.invalidated.size());

    // A state that is not one of the group's children is taken as well.
    auto stray = boost::make_shared<ZmlStateView>();
    stray->Initialize(StateModel(L"stray", L""), f.controller, nullptr);
    EXPECT_TRUE(f.group->SetState(stray));
    EXPECT_EQ(stray, f.group->GetCurrentState());
}

TEST(ZmlStateGroupView, OnlyStatesAreKept)
{
    GroupFixture f;
    auto button = boost::make_shared<ZmlButtonModel>();
    button->SetId(L"button");
    f.model->AddWidget(button);
    f.model->AddWidget(PanelModel(L"panel", 0, 0, 5, 5));
    f.Build();
    ASSERT_EQ(2u, f.group->WidgetViews()->size());
    EXPECT_FALSE(f.group->GetSubViewWithId(L"button"));
    EXPECT_FALSE(f.group->SetState(CAtlString(L"button")));

    auto panel = boost::make_shared<ZmlPanelView>();
    panel->Initialize(PanelModel(L"late", 0, 0, 5, 5), f.controller, nullptr);
    f.group->AddSubView(panel);
    f.group->AddSubView(NULL_ZmlWidgetViewPtr);
    EXPECT_EQ(2u, f.group->WidgetViews()->size());

    f.model->AddState(StateModel(L"state.3", L""));  // a state added to the model later is shown
    EXPECT_EQ(3u, f.group->WidgetViews()->size());
    EXPECT_TRUE(f.group->SetState(CAtlString(L"state.3")));

    // Inserted into the model: a state takes its place, anything else stays out.
    auto late = boost::make_shared<ZmlButtonModel>();
    late->SetId(L"late button");
    f.model->InsertWidget(0, late);
    ASSERT_EQ(3u, f.group->WidgetViews()->size());
    EXPECT_FALSE(f.group->GetSubViewWithId(L"late button"));
    f.model->InsertWidget(0, StateModel(L"state.0", L""));
    ASSERT_EQ(4u, f.group->WidgetViews()->size());
    EXPECT_EQ(CAtlString(L"state.0"), f.group->WidgetViews()->at(0)->GetId());
    f.group->InsertSubView(1, panel);
    f.group->InsertSubView(9, panel);
    EXPECT_EQ(4u, f.group->WidgetViews()->size());
}

TEST(ZmlStateGroupView, MouseGoesToTheCurrentStateUnmapped)
{
    GroupFixture f;
    f.Build();
    f.group->WidgetViews()->at(0)->SetViewLocation(100, 100);  // far from every event below
    const auto event = Release(ZML_MOUSE_BUTTON_LEFT, 3, 4);
    f.group->OnMouseDown(event);
    f.group->OnMouseMove(Release(ZML_MOUSE_BUTTON_NONE, 3, 4));
    f.group->OnMouseEnter(Release(ZML_MOUSE_BUTTON_NONE, 3, 4));
    f.group->OnMouseExit(Release(ZML_MOUSE_BUTTON_NONE, 3, 4));
    f.group->OnMouseDblClk(Release(ZML_MOUSE_BUTTON_LEFT, 3, 4));
    EXPECT_EQ((Commands{L"down state.1", L"move state.1", L"enter state.1", L"exit state.1", L"dblclk state.1"}),
              f.controller->Commands());
    ASSERT_EQ(5u, f.controller->calls.size());
    EXPECT_EQ(f.group->WidgetViews()->at(0).get(), f.controller->calls[0].sender);
    EXPECT_EQ(3, event->GetX());
    EXPECT_EQ(4, event->GetY());
    EXPECT_EQ(CAtlString(L"state.1"), f.Current());  // only a release switches
}

TEST(ZmlStateGroupView, WithoutCurrentStateMouseIsIgnored)
{
    GroupFixture f(L"missing");
    f.model->AddTrigger(TRIGGER_MOUSE_UP, L"com.test", L"up group");
    f.model->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"down group");
    f.Build();
    EXPECT_FALSE(f.group->GetCurrentState());
    f.group->OnMouseDown(Release(ZML_MOUSE_BUTTON_LEFT));
    f.group->OnMouseUp(Release(ZML_MOUSE_BUTTON_LEFT));
    f.group->OnMouseUp(kStateNoEvent);
    EXPECT_TRUE(f.controller->Commands().empty());
    EXPECT_FALSE(f.group->GetCurrentState());
}

TEST(ZmlStateGroupView, EmptyReleaseStillReachesTheState)
{
    GroupFixture f;
    f.Build();
    f.group->OnMouseUp(kStateNoEvent);
    EXPECT_EQ(CAtlString(L"state.1"), f.Current());
}

TEST(ZmlStateGroupView, PaintsTheCurrentStateAloneInItsOwnCoordinates)
{
    StartOffscreenApplication();
    GroupFixture f;
    f.model->SetStyle(L"empty");
    auto* first = static_cast<ZmlStateModel*>(f.model->Widgets()->at(0).get());
    auto* second = static_cast<ZmlStateModel*>(f.model->Widgets()->at(1).get());
    first->SetRect(20, 0, 10, 10);  // placed right, painted at the group's origin
    first->SetStyle(L"plain");
    second->SetRect(0, 0, 10, 10);
    second->SetStyle(L"test");
    f.Build();
    const RectF update(0, 0, 40, 20);
    auto render = [&] {
        return Paint(40, 20, [&](const SDGraphicsContextPtr& context) { f.group->RenderInto(context, &update); });
    };
    QImage image = render();
    EXPECT_TRUE(PixelNear(image, 5, 5, 0xffffffff));
    EXPECT_TRUE(PixelClear(image, 25, 5));
    EXPECT_TRUE(PixelClear(image, 15, 15));

    ASSERT_TRUE(f.group->SetState(CAtlString(L"state.2")));
    image = render();
    EXPECT_TRUE(PixelNear(image, 0, 5, 0xff545454));  // the test style's frame
    EXPECT_TRUE(PixelClear(image, 25, 5));

    GroupFixture none(L"missing");
    none.model->SetStyle(L"empty");
    none.Build();
    EXPECT_TRUE(Blank(Paint(40, 20, [&](const SDGraphicsContextPtr& context) { none.group->RenderInto(context, &update); })));
}

TEST(ZmlStateView, NamesItsNextStateFromTheModel)
{
    auto controller = boost::make_shared<RecordingController>();
    auto model = StateModel(L"a", L"b");
    model->AddWidget(PanelModel(L"inner", 0, 0, 5, 5));
    ZmlStateView view;
    view.Initialize(model, controller, nullptr);
    EXPECT_EQ(model, view.GetStateModel());
    EXPECT_EQ(CAtlString(L"b"), view.GetNextStateId());
    EXPECT_EQ(1u, view.WidgetViews()->size());
    model->SetNextState(L"c");
    EXPECT_EQ(CAtlString(L"c"), view.GetNextStateId());

    ZmlStateView unbound;
    EXPECT_EQ(CAtlString(L""), unbound.GetNextStateId());
}

TEST(ZmlStateGroupView, FactoryMadeGroupShowsItsStartState)
{
    auto controller = boost::make_shared<RecordingController>();
    GroupFixture f;
    const auto typed = boost::dynamic_pointer_cast<ZmlStateGroupView>(ZmlWidgetView::CreateZmlView(f.model, controller, nullptr));
    ASSERT_TRUE(typed);
    EXPECT_EQ(CAtlString(L"state.1"), typed->GetCurrentState()->GetId());
}
