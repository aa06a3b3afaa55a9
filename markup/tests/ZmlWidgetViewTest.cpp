#include "ZmlViewTestSupport.h"

#include "ZmlViewConstants.h"

#include "SDMatrix.h"

using namespace zml_view_test;

namespace {

// A view bound to a model of the given rectangle, inside a native window.
struct BoundView {
    BoundView(float x = 0, float y = 0, float w = 30, float h = 20, const CAtlString& id = L"view")
        : controller(boost::make_shared<RecordingController>()), model(WidgetModel(id, x, y, w, h))
    {
        view.Initialize(model, controller, &window);
    }
    RecordingNativeWindow window;
    boost::shared_ptr<RecordingController> controller;
    boost::shared_ptr<ZmlWidgetModel> model;
    ZmlWidgetView view;
};

std::vector<int> FiredTypes(const RecordingController& controller)
{
    std::vector<int> types;
    for (const auto& call : controller.calls)
        types.push_back(call.trigger->GetType());
    return types;
}

}  // namespace

TEST(ZmlViewEvents, MouseEventPointsAndTranslation)
{
    ZmlMouseEvent plain;
    EXPECT_EQ(0, plain.GetX());
    EXPECT_EQ(0, plain.GetY());
    EXPECT_EQ(ZML_MOUSE_BUTTON_NONE, plain.GetButtonHeld());
    EXPECT_FALSE(plain.IsAccepted());

    ZmlMouseEvent event(10, 10, ZML_MOUSE_BUTTON_RIGHT);
    event.Translate(2, 3);
    EXPECT_EQ(12, event.GetX());
    EXPECT_EQ(13, event.GetY());
    EXPECT_EQ(10, event.GetOriginalX());
    EXPECT_EQ(10, event.GetOriginalY());
    event.Translate(1, 1);
    event.UndoAllTranslates();
    EXPECT_EQ(10, event.GetX());
    EXPECT_EQ(10, event.GetY());
    // The running translation is gone: undoing again moves nothing.
    event.UndoAllTranslates();
    EXPECT_EQ(10, event.GetX());
    event.Accept();
    EXPECT_TRUE(event.IsAccepted());
}

TEST(ZmlViewEvents, DropEventsCarryTheModelOrNothing)
{
    struct Case {
        const char* xml;
        bool hasModel;
    };
    const Case cases[] = {
        {"", false},
        {"<!-- only a comment -->", false},
        {"<Panel id=\"p\"/>", true},
    };
    for (const Case& c : cases) {
        ZmlDndDropEvent event(4, 5, CAtlStringA(c.xml));
        EXPECT_EQ(c.hasModel, bool(event.DropSourcePtr())) << c.xml;
        EXPECT_EQ(ZML_MOUSE_BUTTON_NONE, event.GetButtonHeld());
        EXPECT_EQ(4, event.GetX());
    }
    ZmlDndDropEvent empty(1, 2, NULL_ZmlObjectModelPtr);
    EXPECT_FALSE(empty.DropSourcePtr());
    auto model = boost::make_shared<ZmlPanelModel>();
    ZmlDndDropEvent kept(1, 2, boost::shared_ptr<ZmlObjectModel>(model));
    EXPECT_EQ(model, kept.DropSourcePtr());
}

TEST(ZmlViewEvents, BaseControllerDefaults)
{
    RecordingController controller;
    ZmlController& base = controller;
    EXPECT_FALSE(base.GetImageResource(L"anything"));
    EXPECT_TRUE(base.GetApplicationPath().IsEmpty());
    base.ZmlController::OnTrigger(nullptr, boost::make_shared<ZmlTrigger>(), NULL_ZmlEventPtr);
    EXPECT_TRUE(controller.calls.empty());
}

TEST(ZmlViewEvents, NativeWindowIdIgnoresItsModel)
{
    RecordingNativeWindow window;
    EXPECT_EQ(CAtlString(L"NativeWindow"), window.GetId());
    window.SetWidgetModel(WidgetModel(L"other", 0, 0, 5, 5));
    EXPECT_EQ(IZmlNativeWindow::NATIVEWND_ID_STRING, window.GetId());
}

TEST(ZmlWidgetView, ViewWithoutModelAnswersZerosAndFiresNothing)
{
    ZmlWidgetView view;
    EXPECT_EQ(0, view.GetWidth());
    EXPECT_EQ(0, view.GetHeight());
    EXPECT_EQ(0, view.GetModelX());
    EXPECT_EQ(0, view.GetModelY());
    EXPECT_TRUE(view.GetId().IsEmpty());
    EXPECT_FALSE(view.IsEnabled());
    EXPECT_FALSE(view.IsId(L""));
    EXPECT_EQ(0u, view.GetFlags(~0ul));
    view.SetSize(5, 5);
    view.SetId(L"x");
    view.SetFlags(1, 1, true);
    EXPECT_EQ(0, view.GetWidth());
    EXPECT_TRUE(view.GetId().IsEmpty());
    auto event = boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_LEFT);
    view.OnMouseDown(event);
    view.OnMouseUp(event);
    view.OnMouseMove(event);
    view.OnMouseDblClk(event);
    EXPECT_FALSE(event->IsAccepted());
}

TEST(ZmlWidgetView, InitializeNeedsControllerAndModel)
{
    auto model = WidgetModel(L"m", 3, 4, 10, 10);
    ZmlWidgetView withoutController;
    withoutController.Initialize(model, NULL_ZmlControllerPtr, nullptr);
    EXPECT_FALSE(withoutController.GetWidgetModel());
    EXPECT_EQ(0, withoutController.GetViewX());

    BoundView bound(3, 4);
    EXPECT_EQ(bound.model, bound.view.GetWidgetModel());
    EXPECT_EQ(&bound.window, bound.view.Parent());
    EXPECT_EQ(3, bound.view.GetViewX());
    EXPECT_EQ(4, bound.view.GetViewY());
}

TEST(ZmlWidgetView, ModelWithoutTriggerListLeavesTheViewUnbound)
{
    struct ListlessModel : ZmlWidgetModel {
        ZmlTriggerListPtr Triggers() override { return ZmlTriggerListPtr(); }
    };
    auto model = boost::make_shared<ListlessModel>();
    model->SetRect(3, 4, 10, 10);
    RecordingNativeWindow window;
    ZmlWidgetView view;
    view.Initialize(model, boost::make_shared<RecordingController>(), &window);
    EXPECT_FALSE(view.GetWidgetModel());
    EXPECT_EQ(nullptr, view.Parent());
    EXPECT_EQ(0, view.GetViewX());
}

TEST(ZmlWidgetView, DoubleClickFiresItsOwnTriggers)
{
    BoundView bound;
    for (TriggerType type : {TRIGGER_MOUSE_DOWN, TRIGGER_MOUSE_DBLCLK, TRIGGER_MOUSE_CLICK, TRIGGER_MOUSE_DBLCLK})
        bound.model->AddTrigger(type, L"com.test", L"cmd");
    auto event = boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_LEFT);
    bound.view.OnMouseDblClk(event);
    EXPECT_EQ((std::vector<int>{TRIGGER_MOUSE_DBLCLK, TRIGGER_MOUSE_DBLCLK}), FiredTypes(*bound.controller));
    EXPECT_TRUE(event->IsAccepted());
}

TEST(ZmlWidgetView, HitsExcludeRightAndBottomEdges)
{
    BoundView bound(0, 0, 30, 20);
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {{0, 0, true}, {29.9f, 19.9f, true}, {30, 5, false}, {5, 20, false}, {-0.1f, 5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, bound.view.IsHit(c.x, c.y)) << c.x << "," << c.y;
}

TEST(ZmlWidgetView, RectangleHitNeedsRealOverlap)
{
    BoundView bound(0, 0, 30, 20);
    struct Case {
        RectF r;
        bool hit;
    };
    const Case cases[] = {
        {RectF(30, 0, 10, 10), false},  // touches the right edge
        {RectF(-10, 0, 10, 10), false}, // touches the left edge
        {RectF(0, 20, 5, 5), false},    // touches the bottom edge
        {RectF(29, 19, 10, 10), true},  // one pixel inside
        {RectF(-5, -5, 6, 6), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, bound.view.HitTestWidgetAgainstRectangle(&c.r)) << c.r.X << "," << c.r.Y;
    EXPECT_FALSE(bound.view.HitTestWidgetAgainstRectangle(nullptr));
}

TEST(ZmlWidgetView, InvalidationClimbsToTheNativeWindow)
{
    auto controller = boost::make_shared<RecordingController>();
    RecordingNativeWindow window;
    auto rootModel = PanelModel(L"root", 0, 0, 200, 100);
    auto childModel = PanelModel(L"child", 10, 20, 30, 40);
    rootModel->AddWidget(childModel);
    auto root = boost::make_shared<ZmlPanelView>();
    root->Initialize(rootModel, controller, &window);
    window.Initialize(root);
    auto child = root->GetSubViewWithId(L"child");
    ASSERT_TRUE(child);

    child->Invalidate(RectF(0, 0, 0, 10));
    child->Invalidate(RectF(0, 0, 10, 1e-8f));
    EXPECT_TRUE(window.invalidated.empty());

    child->InvalidateWidget();
    ASSERT_EQ(1u, window.invalidated.size());
    const RectF r = window.invalidated[0];
    EXPECT_EQ(10, r.X);
    EXPECT_EQ(20, r.Y);
    EXPECT_EQ(30, r.Width);
    EXPECT_EQ(40, r.Height);

    // A part of the child moves by the child's location only.
    child->Invalidate(RectF(2, 3, 4, 5));
    const RectF part = window.invalidated.back();
    EXPECT_EQ(12, part.X);
    EXPECT_EQ(23, part.Y);
    EXPECT_EQ(4, part.Width);
    EXPECT_EQ(5, part.Height);

    EXPECT_EQ(root.get(), child->GetParentWithId(L"root"));
    EXPECT_EQ(&window, child->GetParentWithId(L"NativeWindow"));
    EXPECT_EQ(nullptr, child->GetParentWithId(L"child"));  // ancestors only

    RectF mapped = child->GetTransformedRect();
    EXPECT_EQ(10, mapped.X);
    EXPECT_EQ(20, mapped.Y);
    float x = 1, y = 2;
    child->GetScreenCoordinates(x, y);
    EXPECT_EQ(11, x);
    EXPECT_EQ(22, y);
}

TEST(ZmlWidgetView, ScreenMappingClimbsEveryLevel)
{
    auto controller = boost::make_shared<RecordingController>();
    RecordingNativeWindow window;
    window.SetViewLocation(100, 200);
    auto rootModel = PanelModel(L"root", 5, 6, 200, 100);
    rootModel->AddWidget(PanelModel(L"child", 10, 20, 30, 40));
    auto root = boost::make_shared<ZmlPanelView>();
    root->Initialize(rootModel, controller, &window);
    window.Initialize(root);
    auto child = root->GetSubViewWithId(L"child");
    ASSERT_TRUE(child);

    // The native window's own location counts on screen ...
    float x = 1, y = 2;
    child->GetScreenCoordinates(x, y);
    EXPECT_EQ(116, x);
    EXPECT_EQ(228, y);
    // ... but not in its own coordinates.
    const RectF mapped = child->GetTransformedRect();
    EXPECT_EQ(15, mapped.X);
    EXPECT_EQ(26, mapped.Y);
    EXPECT_EQ(30, mapped.Width);
    child->InvalidateWidget();
    ASSERT_EQ(1u, window.invalidated.size());
    EXPECT_EQ(15, window.invalidated[0].X);
    EXPECT_EQ(26, window.invalidated[0].Y);
}

TEST(ZmlWidgetView, MouseUpFiresClickTriggersByButton)
{
    struct Case {
        ZML_MOUSE_BUTTON button;
        std::vector<int> fired;
    };
    const Case cases[] = {
        {ZML_MOUSE_BUTTON_LEFT, {TRIGGER_MOUSE_CLICK, TRIGGER_MOUSE_CLICK_LEFT, TRIGGER_MOUSE_UP}},
        {ZML_MOUSE_BUTTON_RIGHT, {TRIGGER_MOUSE_CLICK, TRIGGER_MOUSE_CLICK_RIGHT, TRIGGER_MOUSE_UP}},
        {ZML_MOUSE_BUTTON_MIDDLE, {TRIGGER_MOUSE_CLICK, TRIGGER_MOUSE_UP}},
    };
    for (const Case& c : cases) {
        BoundView bound;
        for (TriggerType type : {TRIGGER_MOUSE_CLICK, TRIGGER_MOUSE_CLICK_LEFT, TRIGGER_MOUSE_CLICK_RIGHT,
                                 TRIGGER_MOUSE_UP, TRIGGER_MOUSE_DOWN, TRIGGER_BUTTON_CLICK})
            bound.model->AddTrigger(type, L"com.test", L"cmd");
        auto event = boost::make_shared<ZmlMouseEvent>(1, 1, c.button);
        bound.view.OnMouseUp(event);
        EXPECT_EQ(c.fired, FiredTypes(*bound.controller)) << c.button;
        EXPECT_TRUE(event->IsAccepted());
        EXPECT_EQ(&bound.view, bound.controller->calls.front().sender);
        EXPECT_EQ(event, bound.controller->calls.front().event);
    }
}

TEST(ZmlWidgetView, MoveFiresOnlyWhenNotAcceptedAndDragOnlyWithLeft)
{
    struct Case {
        ZML_MOUSE_BUTTON button;
        bool alreadyAccepted;
        std::vector<int> fired;
    };
    const Case cases[] = {
        {ZML_MOUSE_BUTTON_LEFT, false, {TRIGGER_MOUSE_MOVE, TRIGGER_MOUSE_DRAG}},
        {ZML_MOUSE_BUTTON_NONE, false, {TRIGGER_MOUSE_MOVE}},
        {ZML_MOUSE_BUTTON_LEFT, true, {}},
    };
    for (const Case& c : cases) {
        BoundView bound;
        bound.model->AddTrigger(TRIGGER_MOUSE_MOVE, L"com.test", L"move");
        bound.model->AddTrigger(TRIGGER_MOUSE_DRAG, L"com.test", L"drag");
        auto event = boost::make_shared<ZmlMouseEvent>(1, 1, c.button);
        if (c.alreadyAccepted)
            event->Accept();
        bound.view.OnMouseMove(event);
        EXPECT_EQ(c.fired, FiredTypes(*bound.controller));
    }
}

TEST(ZmlWidgetView, EnterAndExitSetHoverWithoutAccepting)
{
    BoundView bound;
    bound.model->AddTrigger(TRIGGER_MOUSE_ENTER, L"com.test", L"enter");
    bound.model->AddTrigger(TRIGGER_MOUSE_EXIT, L"com.test", L"exit");
    auto event = boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_NONE);
    bound.view.OnMouseEnter(event);
    EXPECT_TRUE(bound.view.HasHoverFocus());
    bound.view.OnMouseExit(event);
    EXPECT_FALSE(bound.view.HasHoverFocus());
    EXPECT_FALSE(event->IsAccepted());
    EXPECT_EQ((std::vector<CAtlString>{L"enter", L"exit"}), bound.controller->Commands());
}

TEST(ZmlWidgetView, DragAndDropTriggers)
{
    BoundView bound;
    bound.model->AddTrigger(TRIGGER_DND_EXIT, L"com.test", L"exit");
    bound.model->AddTrigger(TRIGGER_DND_DROP, L"com.test", L"drop");
    bound.model->AddTrigger(TRIGGER_DND_FINISH, L"com.test", L"finish");
    bound.view.OnDragLeave();
    bound.view.OnDrop(7, 8, NULL_ZmlObjectModelPtr);
    auto finish = boost::make_shared<ZmlEvent>();
    bound.view.OnDndFinish(finish);
    ASSERT_EQ(3u, bound.controller->calls.size());
    EXPECT_FALSE(bound.controller->calls[0].event);
    auto drop = boost::dynamic_pointer_cast<ZmlMouseEvent>(bound.controller->calls[1].event);
    ASSERT_TRUE(drop);
    EXPECT_EQ(7, drop->GetX());
    EXPECT_EQ(8, drop->GetY());
    EXPECT_EQ(ZML_MOUSE_BUTTON_LEFT, drop->GetButtonHeld());
    EXPECT_EQ(finish, bound.controller->calls[2].event);
}

TEST(ZmlWidgetView, TriggerListChangedByTheControllerIsReadAfresh)
{
    struct GrowingController : RecordingController {
        boost::shared_ptr<ZmlWidgetModel> model;
        void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                       const boost::shared_ptr<ZmlEvent>& event) override
        {
            RecordingController::OnTrigger(sender, trigger, event);
            if (calls.size() == 1) {
                model->Triggers()->erase(model->Triggers()->begin() + 1);
                model->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"added");
            }
        }
    };
    auto controller = boost::make_shared<GrowingController>();
    auto model = WidgetModel(L"v", 0, 0, 10, 10);
    controller->model = model;
    model->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"first");
    model->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"removed");
    ZmlWidgetView view;
    view.Initialize(model, controller, nullptr);
    view.OnMouseDown(boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ((std::vector<CAtlString>{L"first", L"added"}), controller->Commands());
}

TEST(ZmlWidgetView, TriggersAreRoutedByTarget)
{
    struct InternalRecordingPanel : ZmlPanelView {
        int internal = 0;
        void OnInternalTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>&,
                               const boost::shared_ptr<ZmlEvent>&) override
        {
            ++internal;
        }
    };
    struct Case {
        const wchar_t* target;
        const wchar_t* middleId;
        int controller, middle, window;
    };
    const Case cases[] = {
        {L"com.middle", L"com.middle", 1, 0, 0},  // the prefix wins over a matching id
        {L"app", L"app", 1, 0, 0},
        {L"apple", L"apple", 0, 1, 0},  // routed by id like any other
        {L"com", L"com", 0, 1, 0},      // the prefix has its dot
        {L"middle", L"middle", 0, 1, 0},
        {L"NativeWindow", L"middle", 0, 0, 1},
        {L"nobody", L"middle", 0, 0, 0},  // unclaimed: the window has no controller
    };
    for (const Case& c : cases) {
        auto controller = boost::make_shared<RecordingController>();
        RecordingNativeWindow window;
        auto middleModel = PanelModel(c.middleId, 0, 0, 50, 50);
        auto innerModel = PanelModel(L"inner", 0, 0, 10, 10);
        innerModel->AddTrigger(TRIGGER_MOUSE_DOWN, c.target, L"cmd");
        middleModel->AddWidget(innerModel);
        auto outer = boost::make_shared<ZmlPanelView>();
        outer->Initialize(PanelModel(L"outer", 0, 0, 100, 100), controller, &window);
        window.Initialize(outer);
        auto middle = boost::make_shared<InternalRecordingPanel>();
        middle->Initialize(middleModel, controller, outer.get());
        outer->AddSubView(middle);

        outer->OnMouseDown(boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_LEFT));
        EXPECT_EQ(c.controller, int(controller->calls.size())) << c.target;
        EXPECT_EQ(c.middle, middle->internal) << c.target;
        ASSERT_EQ(c.window, int(window.triggers.size())) << c.target;
        if (c.controller)
            EXPECT_EQ(CAtlString(L"inner"), controller->calls[0].sender->GetId());
        if (c.window)
            EXPECT_EQ(CAtlString(L"inner"), window.triggers[0].sender->GetId());
    }
}

TEST(ZmlWidgetView, TopOfTreeHandsUnclaimedTriggersToItsController)
{
    BoundView bound;
    bound.view.SetParent(nullptr);
    bound.model->AddTrigger(TRIGGER_MOUSE_DOWN, L"nobody", L"cmd");
    bound.view.OnMouseDown(boost::make_shared<ZmlMouseEvent>(1, 1, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(1u, bound.controller->calls.size());
}

TEST(ZmlWidgetView, RebindingDropsTheOldModel)
{
    BoundView bound;
    bound.window.invalidated.clear();
    const size_t connections = bound.model->GetZmlPropChangeDelegate()->Connections().size();
    bound.view.SetWidgetModel(bound.model);
    EXPECT_EQ(connections, bound.model->GetZmlPropChangeDelegate()->Connections().size());
    bound.model->SetStyle(L"plain");
    EXPECT_EQ(CAtlString(L"plain"), bound.view.GetStyle());
    EXPECT_EQ(1u, bound.window.invalidated.size());

    auto other = WidgetModel(L"other", 0, 0, 5, 5);
    bound.view.SetWidgetModel(other);
    bound.window.invalidated.clear();
    bound.model->SetStyle(L"flat");
    EXPECT_EQ(CAtlString(L"plain"), bound.view.GetStyle());
    EXPECT_TRUE(bound.window.invalidated.empty());
    other->SetStyle(L"round");
    EXPECT_EQ(CAtlString(L"round"), bound.view.GetStyle());
    EXPECT_EQ(1u, bound.window.invalidated.size());
}

TEST(ZmlWidgetView, ModelPositionChangeOnlyRepaints)
{
    BoundView bound(5, 6);
    bound.window.invalidated.clear();
    bound.model->SetX(50);
    EXPECT_EQ(5, bound.view.GetViewX());
    EXPECT_EQ(50, bound.view.GetModelX());
    EXPECT_EQ(1u, bound.window.invalidated.size());

    bound.view.SetViewLocation(7, 9);
    PointF point(1, 1);
    bound.view.ViewTransform()->TransformPoints(&point, 1);
    EXPECT_EQ(8, point.X);
    EXPECT_EQ(10, point.Y);
    bound.view.ViewTransformInvert()->TransformPoints(&point, 1);
    EXPECT_EQ(1, point.X);
    EXPECT_EQ(1, point.Y);
}

TEST(ZmlWidgetView, SetEnabledAndFlagsRepaintAsAsked)
{
    BoundView bound;
    bound.window.invalidated.clear();
    bound.view.SetEnabled(true);  // unchanged
    EXPECT_TRUE(bound.window.invalidated.empty());
    bound.view.SetEnabled(false);
    EXPECT_FALSE(bound.view.IsEnabled());
    EXPECT_EQ(2u, bound.window.invalidated.size());  // the model's notice, then the view itself

    bound.window.invalidated.clear();
    bound.view.SetFlags(0x0F, 0x0A, false);
    EXPECT_TRUE(bound.window.invalidated.empty());
    bound.view.SetFlags(0x0C, 0x04, true);
    EXPECT_EQ(0x06u, bound.view.GetFlags(~0ul));
    bound.view.RemoveFlags(0x02, true);
    EXPECT_EQ(0x04u, bound.view.GetFlags(~0ul));
    EXPECT_EQ(2u, bound.window.invalidated.size());
}

TEST(ZmlWidgetView, DestroyedViewNoLongerHearsItsModel)
{
    auto controller = boost::make_shared<RecordingController>();
    auto model = WidgetModel(L"m", 0, 0, 10, 10);
    RecordingNativeWindow window;
    {
        ZmlWidgetView view;
        view.Initialize(model, controller, &window);
    }
    model->SetStyle(L"plain");
    EXPECT_TRUE(window.invalidated.empty());
}

TEST(ZmlWidgetView, DestroyedPanelNoLongerHearsItsChildList)
{
    auto controller = boost::make_shared<RecordingController>();
    auto model = PanelModel(L"p", 0, 0, 10, 10);
    {
        ZmlPanelView panel;
        panel.Initialize(model, controller, nullptr);
    }
    model->AddWidget(PanelModel(L"late", 0, 0, 1, 1));  // would reach freed memory
    EXPECT_EQ(1u, model->Widgets()->size());
}

TEST(ZmlWidgetView, GoneNativeWindowLeavesNoDanglingParent)
{
    auto controller = boost::make_shared<RecordingController>();
    auto root = boost::make_shared<ZmlPanelView>();
    {
        RecordingNativeWindow window;
        root->Initialize(PanelModel(L"root", 0, 0, 10, 10), controller, &window);
        window.Initialize(root);
        EXPECT_EQ(&window, root->Parent());
    }
    EXPECT_EQ(nullptr, root->Parent());
    root->InvalidateWidget();  // nothing to reach, nothing to crash on
}

TEST(ZmlWidgetView, ScaleComposesBeforeTheLocation)
{
    BoundView bound(10, 20, 5, 5);
    bound.view.SetScale(2, 3);
    PointF point(1, 1);
    bound.view.ViewTransform()->TransformPoints(&point, 1);
    EXPECT_EQ(12, point.X);
    EXPECT_EQ(23, point.Y);
    bound.view.ViewTransformInvert()->TransformPoints(&point, 1);
    EXPECT_FLOAT_EQ(1, point.X);
    EXPECT_FLOAT_EQ(1, point.Y);
    // The rectangle's size follows the scale; its position moves by the origin.
    bound.window.invalidated.clear();
    bound.view.InvalidateWidget();
    ASSERT_EQ(1u, bound.window.invalidated.size());
    EXPECT_EQ(10, bound.window.invalidated[0].X);
    EXPECT_EQ(20, bound.window.invalidated[0].Y);
    EXPECT_EQ(10, bound.window.invalidated[0].Width);
    EXPECT_EQ(15, bound.window.invalidated[0].Height);
}
