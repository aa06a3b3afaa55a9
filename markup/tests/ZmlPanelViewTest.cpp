#include "ZmlViewTestSupport.h"

#include "ZmlAnnotationModel.h"
#include "ZmlAnnotationView.h"
#include "ZmlImageModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlSeparatorView.h"
#include "ZmlViewConstants.h"

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "IAnnotation4Base.h"

using namespace zml_view_test;

namespace {

// A panel inside a native window, with counting children added by hand.
struct PanelFixture {
    PanelFixture(float w = 100, float h = 100)
        : controller(boost::make_shared<RecordingController>()), model(PanelModel(L"panel", 0, 0, w, h)),
          panel(boost::make_shared<ZmlPanelView>())
    {
        panel->Initialize(model, controller, &window);
        window.Initialize(panel);
    }
    // A child view of its own model, added to the panel model and so to the panel.
    boost::shared_ptr<CountingView> Child(const CAtlString& id, float x, float y, float w, float h)
    {
        auto childModel = WidgetModel(id, x, y, w, h);
        auto view = boost::make_shared<CountingView>();
        view->Initialize(childModel, controller, panel.get());
        panel->AddSubView(view);
        return view;
    }
    std::vector<CAtlString> ChildIds() const
    {
        std::vector<CAtlString> ids;
        for (const auto& child : *panel->WidgetViews())
            ids.push_back(child->GetId());
        return ids;
    }

    RecordingNativeWindow window;
    boost::shared_ptr<RecordingController> controller;
    boost::shared_ptr<ZmlPanelModel> model;
    boost::shared_ptr<ZmlPanelView> panel;
};

boost::shared_ptr<ZmlMouseEvent> At(float x, float y, ZML_MOUSE_BUTTON button = ZML_MOUSE_BUTTON_NONE)
{
    return boost::make_shared<ZmlMouseEvent>(x, y, button);
}

}  // namespace

TEST(ZmlPanelView, InitializeBuildsChildrenDepthFirstInOrder)
{
    auto controller = boost::make_shared<RecordingController>();
    auto model = PanelModel(L"root", 0, 0, 100, 100);
    auto inner = PanelModel(L"inner", 5, 6, 10, 10);
    inner->AddWidget(PanelModel(L"grand", 1, 1, 2, 2));
    model->AddWidget(inner);
    model->AddWidget(boost::make_shared<ZmlWidgetModel>());  // no view for a bare widget
    model->AddWidget(PanelModel(L"second", 0, 0, 1, 1));
    ZmlPanelView panel;
    panel.Initialize(model, controller, nullptr);
    ASSERT_EQ(2u, panel.WidgetViews()->size());
    auto first = boost::dynamic_pointer_cast<ZmlPanelView>(panel.WidgetViews()->at(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(&panel, first->Parent());
    EXPECT_EQ(5, first->GetViewX());
    EXPECT_EQ(first.get(), first->WidgetViews()->at(0)->Parent());
    EXPECT_EQ(CAtlString(L"second"), panel.WidgetViews()->at(1)->GetId());
}

TEST(ZmlPanelView, EarlierOfOverlappingChildrenTakesThePointer)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 10, 10, 20, 20);
    f.panel->OnMouseDown(At(15, 15, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(1, a->downs);
    EXPECT_EQ(0, b->downs);
    EXPECT_EQ(15, a->lastX);
    EXPECT_EQ(1, a->enters);  // the hover update entered it
    f.panel->OnDrop(15, 16, NULL_ZmlObjectModelPtr);
    EXPECT_EQ(1, a->drops);
    EXPECT_EQ(0, b->drops);
    f.panel->OnDrop(25, 26, NULL_ZmlObjectModelPtr);
    EXPECT_EQ(1, b->drops);
    EXPECT_EQ(15, b->lastX);
    EXPECT_EQ(16, b->lastY);
    EXPECT_EQ(a, f.panel->GetSubViewAt(15, 15));
    EXPECT_FALSE(f.panel->GetSubViewAt(50, 50));
}

TEST(ZmlPanelView, EventPointIsMappedIntoTheChildAndBack)
{
    PanelFixture f;
    auto child = f.Child(L"c", 30, 40, 20, 20);
    auto event = At(35, 47, ZML_MOUSE_BUTTON_LEFT);
    f.panel->OnMouseDown(event);
    EXPECT_EQ(5, child->lastX);
    EXPECT_EQ(7, child->lastY);
    EXPECT_EQ(35, event->GetX());
    EXPECT_EQ(47, event->GetY());
}

TEST(ZmlPanelView, HoverChildKeepsFocusWhileThePointerStaysInside)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 10, 0, 20, 20);
    f.panel->OnMouseMove(At(25, 5));
    EXPECT_TRUE(b->HasHoverFocus());
    f.panel->OnMouseMove(At(15, 5));  // over both: b keeps it
    EXPECT_TRUE(b->HasHoverFocus());
    EXPECT_FALSE(a->HasHoverFocus());
    EXPECT_EQ(1, b->moves);
    EXPECT_EQ(0, a->enters);
    f.panel->OnMouseMove(At(5, 5));
    EXPECT_FALSE(b->HasHoverFocus());
    EXPECT_EQ(1, b->exits);
    EXPECT_TRUE(a->HasHoverFocus());
    f.panel->OnMouseExit(At(5, 5));
    EXPECT_FALSE(a->HasHoverFocus());
    EXPECT_EQ(1, a->exits);
}

TEST(ZmlPanelView, AcceptedMoveIsNotHandledAgain)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    f.model->AddTrigger(TRIGGER_MOUSE_MOVE, L"com.test", L"move");
    auto event = At(5, 5);
    event->Accept();
    f.panel->OnMouseMove(event);
    EXPECT_EQ(0, a->enters);
    EXPECT_TRUE(f.controller->calls.empty());
    f.panel->OnMouseMove(At(5, 5));
    EXPECT_EQ(1, a->enters);
    EXPECT_EQ(1u, f.controller->calls.size());
}

TEST(ZmlPanelView, EnteringOverAChildEntersItTwice)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    f.panel->OnMouseEnter(At(5, 5));
    EXPECT_EQ(2, a->enters);
    EXPECT_TRUE(f.panel->HasHoverFocus());
}

TEST(ZmlPanelView, DragLeaveReachesTheDraggedOverChildTwice)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 30, 0, 20, 20);
    f.panel->OnDragEnter(5, 5, NULL_ZmlObjectModelPtr);
    EXPECT_EQ(0, a->dragEnters);
    f.panel->OnDragMove(35, 6, NULL_ZmlObjectModelPtr);
    EXPECT_EQ(1, b->dragEnters);
    EXPECT_EQ(5, b->lastX);
    f.panel->OnDragMove(36, 7, NULL_ZmlObjectModelPtr);  // still over b: no new enter
    EXPECT_EQ(1, b->dragEnters);
    EXPECT_EQ(0, b->dragLeaves);
    f.panel->OnDragMove(5, 5, NULL_ZmlObjectModelPtr);
    EXPECT_EQ(1, b->dragLeaves);
    EXPECT_EQ(1, a->dragEnters);
    f.panel->OnDragLeave();
    EXPECT_EQ(2, a->dragLeaves);
    EXPECT_EQ(2, b->dragLeaves);
}

TEST(ZmlPanelView, ReleaseGoesToTheChildUnderThePointerThenToThePanel)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 30, 0, 20, 20);
    f.model->AddTrigger(TRIGGER_MOUSE_UP, L"com.test", L"panel up");
    f.panel->OnMouseDown(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    // No capture: the release belongs to the child under it, in that child's coordinates.
    auto release = At(35, 6, ZML_MOUSE_BUTTON_LEFT);
    f.panel->OnMouseUp(release);
    EXPECT_EQ(0, a->ups);
    EXPECT_EQ(1, b->ups);
    EXPECT_EQ(5, b->lastX);
    EXPECT_EQ(6, b->lastY);
    EXPECT_EQ(35, release->GetX());
    EXPECT_EQ((std::vector<CAtlString>{L"panel up"}), f.controller->Commands());

    // A child that accepts the release keeps it from the panel.
    b->GetWidgetModel()->AddTrigger(TRIGGER_MOUSE_UP, L"com.test", L"child up");
    f.panel->OnMouseUp(At(35, 6, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ((std::vector<CAtlString>{L"panel up", L"child up"}), f.controller->Commands());
}

TEST(ZmlPanelView, ExitReachesTheHoverChildInItsCoordinates)
{
    PanelFixture f;
    auto child = f.Child(L"c", 30, 40, 20, 20);
    f.panel->OnMouseMove(At(35, 45));
    auto exit = At(33, 44);
    f.panel->OnMouseExit(exit);
    EXPECT_EQ(1, child->exits);
    EXPECT_EQ(3, child->lastX);
    EXPECT_EQ(4, child->lastY);
    EXPECT_EQ(33, exit->GetX());
    EXPECT_FALSE(child->HasHoverFocus());
}

TEST(ZmlPanelView, EnteringAnewForgetsTheHoverChild)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    f.panel->OnMouseMove(At(5, 5));
    ASSERT_EQ(1, a->enters);
    // No exit came between: the child is entered again rather than moved over.
    f.panel->OnMouseEnter(At(6, 6));
    EXPECT_EQ(3, a->enters);
    EXPECT_EQ(0, a->moves);
    EXPECT_EQ(0, a->exits);
}

TEST(ZmlPanelView, DropEventReachesTheChildUnmapped)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 30, 0, 20, 20);
    f.panel->OnDrop(boost::make_shared<ZmlDndDropEvent>(35, 6, NULL_ZmlObjectModelPtr));
    EXPECT_EQ(0, a->drops);
    EXPECT_EQ(1, b->drops);
    EXPECT_EQ(35, b->lastX);
    EXPECT_EQ(6, b->lastY);
    f.panel->OnDrop(boost::shared_ptr<ZmlDndDropEvent>());
    EXPECT_EQ(1, b->drops);
}

TEST(ZmlPanelView, DropsForgetTheDraggedOverChild)
{
    const std::function<void(ZmlPanelView&)> drops[] = {
        [](ZmlPanelView& panel) { panel.OnDrop(35, 6, NULL_ZmlObjectModelPtr); },
        [](ZmlPanelView& panel) {
            panel.OnDrop(boost::make_shared<ZmlDndDropEvent>(35, 6, NULL_ZmlObjectModelPtr));
        },
    };
    for (const auto& drop : drops) {
        PanelFixture f;
        f.Child(L"a", 0, 0, 20, 20);
        auto b = f.Child(L"b", 30, 0, 20, 20);
        f.panel->OnDragMove(35, 6, NULL_ZmlObjectModelPtr);
        drop(*f.panel);
        f.panel->OnDragLeave();
        EXPECT_EQ(1, b->dragLeaves);  // only as one of every child
    }
}

TEST(ZmlPanelView, DisabledPanelPassesNoDoubleClickDown)
{
    PanelFixture f;
    auto child = f.Child(L"a", 0, 0, 20, 20);
    f.model->SetEnabled(false);
    f.panel->OnMouseDblClk(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(0, child->dblclks);
    f.model->SetEnabled(true);
    f.panel->OnMouseDblClk(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(1, child->dblclks);
}

TEST(ZmlPanelView, DndFinishStopsAtTheFirstChildThatAccepts)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 30, 0, 20, 20);
    auto c = f.Child(L"c", 60, 0, 20, 20);
    f.model->AddTrigger(TRIGGER_DND_FINISH, L"com.test", L"finish");
    f.panel->OnDndFinish(boost::make_shared<ZmlEvent>());
    EXPECT_EQ(1, c->finishes);
    EXPECT_EQ(1u, f.controller->calls.size());

    b->acceptFinish = true;
    f.panel->OnDndFinish(boost::make_shared<ZmlEvent>());
    EXPECT_EQ(2, a->finishes);
    EXPECT_EQ(2, b->finishes);
    EXPECT_EQ(1, c->finishes);
    EXPECT_EQ(1u, f.controller->calls.size());
}

TEST(ZmlPanelView, SizeComesFromTheModelOrTheChildren)
{
    struct Case {
        float modelWidth, modelHeight;
        bool children;
        float width, height;
    };
    const Case cases[] = {
        {0, 0, false, 0, 0},
        {0, 0, true, 25, 30},
        {50, 0, true, 50, 30},
        {50, 60, true, 50, 60},
    };
    for (const Case& c : cases) {
        PanelFixture f(c.modelWidth, c.modelHeight);
        if (c.children) {
            f.Child(L"a", 5, 5, 10, 10);
            f.Child(L"b", 20, 30, 10, 5);
        }
        EXPECT_EQ(c.width, f.panel->GetWidth()) << c.modelWidth << "x" << c.modelHeight;
        EXPECT_EQ(c.height, f.panel->GetHeight()) << c.modelWidth << "x" << c.modelHeight;
    }
    // Without a model children give no size either.
    ZmlPanelView unbound;
    auto child = boost::make_shared<ZmlWidgetView>();
    child->Initialize(WidgetModel(L"c", 5, 5, 10, 10), boost::make_shared<RecordingController>(), nullptr);
    unbound.AddSubView(child);
    EXPECT_EQ(0, unbound.GetWidth());
    EXPECT_EQ(0, unbound.GetPreferredSize().Width);
    EXPECT_EQ(0, unbound.GetPreferredSize().Height);
}

TEST(ZmlPanelView, PanningMovesEveryChild)
{
    PanelFixture f;
    auto a = f.Child(L"a", 1, 2, 5, 5);
    f.panel->PanSubViews(3, 4);
    f.panel->PanSubViews(-1, 1);
    EXPECT_EQ(3, a->GetViewX());
    EXPECT_EQ(7, a->GetViewY());
    EXPECT_EQ(2, f.panel->GetPanOffset().X);
    EXPECT_EQ(5, f.panel->GetPanOffset().Y);
    EXPECT_EQ(1, a->GetModelX());
}

TEST(ZmlPanelView, DuplicatesGoAndTheInsertionIndexFollows)
{
    PanelFixture f;
    f.panel->SetAllowsDuplicateSubViews(false);
    EXPECT_FALSE(f.model->AllowsDuplicateWidgets());
    for (const wchar_t* id : {L"x", L"a", L"b", L"c", L"d", L"x"}) {
        auto view = boost::make_shared<ZmlWidgetView>();
        view->Initialize(WidgetModel(id, 0, 0, 1, 1), f.controller, nullptr);
        f.panel->WidgetViews()->push_back(view);  // as they stand, duplicates included
    }
    auto inserted = boost::make_shared<ZmlWidgetView>();
    inserted->Initialize(WidgetModel(L"x", 0, 0, 1, 1), f.controller, nullptr);
    f.panel->InsertSubView(3, inserted);
    EXPECT_EQ((std::vector<CAtlString>{L"a", L"b", L"x", L"c", L"d"}), f.ChildIds());
    EXPECT_EQ(f.panel.get(), inserted->Parent());

    auto appended = boost::make_shared<ZmlWidgetView>();
    appended->Initialize(WidgetModel(L"a", 0, 0, 1, 1), f.controller, nullptr);
    f.panel->AddSubView(appended);
    EXPECT_EQ((std::vector<CAtlString>{L"b", L"x", L"c", L"d", L"a"}), f.ChildIds());
    f.panel->InsertSubView(99, boost::shared_ptr<ZmlWidgetView>());
    EXPECT_EQ(5u, f.panel->WidgetViews()->size());
}

TEST(ZmlPanelView, DuplicateRemovalHandsEachRemovedViewItself)
{
    struct RecordingRemovals : ZmlPanelView {
        using ZmlPanelView::RemoveSubView;
        bool RemoveSubView(const boost::shared_ptr<ZmlWidgetView>& view, bool removeFromModel) override
        {
            const bool removed = ZmlPanelView::RemoveSubView(view, removeFromModel);
            removedIds.push_back(view->GetId());  // read after the base erased it
            return removed;
        }
        std::vector<CAtlString> removedIds;
    };
    auto controller = boost::make_shared<RecordingController>();
    auto model = PanelModel(L"panel", 0, 0, 100, 100);
    model->SetAllowsDuplicateWidgets(false);
    RecordingRemovals panel;
    panel.Initialize(model, controller, nullptr);
    for (const wchar_t* id : {L"x", L"a", L"x", L"b"}) {
        auto view = boost::make_shared<ZmlWidgetView>();
        view->Initialize(WidgetModel(id, 0, 0, 1, 1), controller, nullptr);
        panel.WidgetViews()->push_back(view);
    }
    auto added = boost::make_shared<ZmlWidgetView>();
    added->Initialize(WidgetModel(L"x", 0, 0, 1, 1), controller, nullptr);
    panel.AddSubView(added);
    EXPECT_EQ((std::vector<CAtlString>{L"x", L"x"}), panel.removedIds);
    EXPECT_EQ(3u, panel.WidgetViews()->size());
}

TEST(ZmlPanelView, SeparatorsAreNeverDuplicates)
{
    PanelFixture f;
    f.panel->SetAllowsDuplicateSubViews(false);
    for (int i = 0; i < 2; ++i) {
        auto separator = boost::make_shared<ZmlSeparatorModel>();
        separator->SetId(L"sep");
        auto view = boost::make_shared<ZmlSeparatorView>();
        view->Initialize(separator, f.controller, nullptr);
        f.panel->AddSubView(view);
    }
    EXPECT_EQ(2u, f.panel->WidgetViews()->size());
    // What counts is the view: another view of a separator model with that id is a duplicate.
    auto plain = boost::make_shared<ZmlWidgetView>();
    auto separator = boost::make_shared<ZmlSeparatorModel>();
    separator->SetId(L"sep");
    plain->Initialize(separator, f.controller, nullptr);
    f.panel->AddSubView(plain);
    EXPECT_EQ(1u, f.panel->WidgetViews()->size());
}

TEST(ZmlPanelView, RemovingAnyChildClearsTheHoverChild)
{
    PanelFixture f;
    auto a = f.Child(L"a", 0, 0, 20, 20);
    auto b = f.Child(L"b", 30, 0, 20, 20);
    f.panel->OnMouseMove(At(35, 5));
    EXPECT_EQ(1, b->enters);
    EXPECT_TRUE(f.panel->RemoveSubView(a.get(), false));
    EXPECT_FALSE(f.panel->RemoveSubView(a, false));
    EXPECT_FALSE(f.panel->RemoveSubView(NULL_ZmlWidgetViewPtr, false));
    // The hover child is forgotten: the next move enters b afresh.
    f.panel->OnMouseMove(At(36, 5));
    EXPECT_EQ(2, b->enters);
    EXPECT_EQ(0, b->moves);
}

TEST(ZmlPanelView, ModelRemovingRemovals)
{
    PanelFixture f;
    f.model->AddWidget(PanelModel(L"a", 0, 0, 5, 5));
    f.model->AddWidget(PanelModel(L"b", 0, 0, 5, 5));
    f.model->AddWidget(PanelModel(L"c", 0, 0, 5, 5));
    ASSERT_EQ(3u, f.panel->WidgetViews()->size());
    EXPECT_TRUE(f.panel->RemoveSubView(f.panel->WidgetViews()->at(0), true));
    EXPECT_EQ(2u, f.model->Widgets()->size());
    EXPECT_EQ(2u, f.panel->WidgetViews()->size());
    EXPECT_TRUE(f.panel->RemoveAllSubViews(true));
    EXPECT_TRUE(f.model->Widgets()->empty());
    EXPECT_TRUE(f.panel->WidgetViews()->empty());

    // Without a model the view alone goes.
    ZmlPanelView unbound;
    auto view = boost::make_shared<ZmlWidgetView>();
    unbound.AddSubView(view);
    EXPECT_TRUE(unbound.RemoveSubView(view, true));
    unbound.AddSubView(view);
    EXPECT_TRUE(unbound.RemoveAllSubViews(true));
    EXPECT_TRUE(unbound.WidgetViews()->empty());
}

TEST(ZmlPanelView, SearchFindsAGrandchildBeforeALaterChild)
{
    PanelFixture f;
    auto first = PanelModel(L"first", 0, 0, 10, 10);
    first->AddWidget(PanelModel(L"target", 1, 1, 2, 2));
    f.model->AddWidget(first);
    f.model->AddWidget(PanelModel(L"target", 50, 50, 2, 2));
    auto found = f.panel->GetSubViewWithId(L"target");
    ASSERT_TRUE(found);
    EXPECT_EQ(1, found->GetViewX());
    EXPECT_FALSE(f.panel->GetSubViewWithId(L"panel"));
    EXPECT_FALSE(f.panel->GetSubViewWithId(L"Target"));
}

TEST(ZmlPanelView, ModelChangesKeepTheChildrenInStep)
{
    PanelFixture f;
    auto a = PanelModel(L"a", 0, 0, 5, 5);
    auto b = PanelModel(L"b", 0, 0, 5, 5);
    f.model->AddWidget(a);
    f.model->InsertWidget(0, b);
    EXPECT_EQ((std::vector<CAtlString>{L"b", L"a"}), f.ChildIds());

    // An insertion of a model some child already shows adds nothing.
    f.panel->OnZmlWidgetChanged(f.model, a, 0, CHANGE_INSERTED);
    f.panel->OnZmlWidgetChanged(f.model, PanelModel(L"n", 0, 0, 1, 1), -1, CHANGE_INSERTED);
    EXPECT_EQ(2u, f.panel->WidgetViews()->size());

    f.model->RemoveSubWidget(b);
    EXPECT_EQ((std::vector<CAtlString>{L"a"}), f.ChildIds());

    auto replacement = boost::make_shared<std::vector<boost::shared_ptr<ZmlWidgetModel>>>();
    replacement->push_back(PanelModel(L"r1", 0, 0, 1, 1));
    replacement->push_back(PanelModel(L"r2", 0, 0, 1, 1));
    f.model->SetWidgets(replacement);
    EXPECT_EQ((std::vector<CAtlString>{L"r1", L"r2"}), f.ChildIds());
}

TEST(ZmlPanelView, RemovalOfANonPanelChildModelRemovesItsView)
{
    PanelFixture f;
    auto image = boost::make_shared<ZmlImageModel>();
    image->SetId(L"image");
    f.model->AddWidget(image);
    if (f.panel->WidgetViews()->empty()) {  // the image view is not made here: show it by hand
        auto view = boost::make_shared<ZmlWidgetView>();
        view->Initialize(image, f.controller, f.panel.get());
        f.panel->AddSubView(view);
    }
    // An insertion of the model some child already shows adds nothing.
    f.model->InsertWidget(0, image);
    EXPECT_EQ(1u, f.panel->WidgetViews()->size());
    f.model->RemoveSubWidget(image);
    EXPECT_TRUE(f.panel->WidgetViews()->empty());
}

TEST(ZmlPanelView, DisabledPanelSwallowsTriggers)
{
    PanelFixture f;
    auto child = f.Child(L"a", 0, 0, 20, 20);
    child->GetWidgetModel()->AddTrigger(TRIGGER_MOUSE_DOWN, L"NativeWindow", L"down");
    child->GetWidgetModel()->AddTrigger(TRIGGER_MOUSE_DBLCLK, L"com.test", L"dbl");
    f.model->SetEnabled(false);
    f.panel->OnMouseDown(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    f.panel->OnMouseDblClk(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(f.window.triggers.empty());
    EXPECT_TRUE(f.controller->calls.empty());
    f.model->SetEnabled(true);
    f.panel->OnMouseDown(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    f.panel->OnMouseDblClk(At(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(1u, f.window.triggers.size());
    EXPECT_EQ(1u, f.controller->calls.size());
}

TEST(ZmlPanelView, SetActiveSwitchesTheModelAndRepaintsOnlyWhenActivated)
{
    PanelFixture f;
    f.panel->SetViewLocation(4, 5);
    f.window.invalidated.clear();
    f.panel->SetActive(false);
    EXPECT_FALSE(f.model->IsEnabled());
    EXPECT_FALSE(f.model->IsVisible());
    const size_t afterDeactivation = f.window.invalidated.size();
    f.panel->SetActive(true);
    EXPECT_TRUE(f.model->IsEnabled());
    EXPECT_TRUE(f.model->IsVisible());
    ASSERT_GT(f.window.invalidated.size(), afterDeactivation);
    const RectF last = f.window.invalidated.back();
    EXPECT_EQ(8, last.X);  // the view rectangle, mapped once more by the location
    EXPECT_EQ(100, last.Width);
}

TEST(ZmlPanelView, GonePanelLeavesNoDanglingParent)
{
    auto child = boost::make_shared<ZmlWidgetView>();
    auto other = boost::make_shared<ZmlWidgetView>();
    ZmlWidgetView elsewhere;
    {
        ZmlPanelView panel;
        panel.AddSubView(child);
        panel.AddSubView(other);
        other->SetParent(&elsewhere);
    }
    EXPECT_EQ(nullptr, child->Parent());
    EXPECT_EQ(&elsewhere, other->Parent());
}

TEST(ZmlPanelView, ColourSimilarity)
{
    struct Case {
        unsigned long a, b;
        bool similar;
    };
    const Case cases[] = {
        {0xff000000, 0xff121212, true},   // 3 x 18^2 = 972
        {0xff000000, 0xff131313, false},  // 3 x 19^2 = 1083
        {0x00336699, 0xff336699, true},   // alpha only
        {0xff0000ff, 0xff0000e0, true},   // 31^2 = 961
        {0xff0000ff, 0xff0000df, false},  // 32^2 = 1024
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.similar, ZmlPanelView::CompareColorsForSimilarity(c.a, c.b)) << std::hex << c.a << " " << c.b;
}

namespace {

CComPtr<IAnnotation4Base> PanelTestAnnotation(ANNOTATION_TYPE type)
{
    return CreateAnnotationObject(type, nullptr);
}

}  // namespace

TEST(ZmlPanelView, PenMatchingComparesEveryPenProperty)
{
    struct Case {
        const char* what;
        std::function<void(IAnnotation4Base*)> change;
        bool match;
    };
    const Case cases[] = {
        {"nothing", [](IAnnotation4Base*) {}, true},
        {"near colour", [](IAnnotation4Base* a) { a->PutProperty(CColorProp(0, 0x00101010)); }, true},
        {"far colour", [](IAnnotation4Base* a) { a->PutProperty(CColorProp(0, 0x00202020)); }, false},
        {"width", [](IAnnotation4Base* a) { a->PutProperty(CLongProp(2, 9)); }, false},
        {"opacity", [](IAnnotation4Base* a) { a->PutProperty(CLongProp(3, 100)); }, false},
        {"dash", [](IAnnotation4Base* a) { a->PutProperty(CDashStyleProp(21, eSDDashStyleDot)); }, false},
        {"start cap", [](IAnnotation4Base* a) { a->PutProperty(CLineCapProp(19, eSDLineCapArrowAnchor)); }, false},
        {"end cap", [](IAnnotation4Base* a) { a->PutProperty(CLineCapProp(20, eSDLineCapArrowAnchor)); }, false},
        {"glint", [](IAnnotation4Base* a) { a->PutProperty(CBoolProp(89, true)); }, false},
        {"recognition", [](IAnnotation4Base* a) { a->PutProperty(CBoolProp(90, true)); }, false},
    };
    for (const Case& c : cases) {
        auto first = PanelTestAnnotation(ANNOTATION_PEN);
        auto second = PanelTestAnnotation(ANNOTATION_PEN);
        ASSERT_TRUE(first && second);
        first->PutProperty(CColorProp(0, 0x00000000));
        second->PutProperty(CColorProp(0, 0x00000000));
        c.change(second);
        EXPECT_EQ(c.match, ZmlPanelView::MatchPenAnnotationProperties(first, second)) << c.what;
    }
    EXPECT_FALSE(ZmlPanelView::MatchPenAnnotationProperties(nullptr, PanelTestAnnotation(ANNOTATION_PEN)));
}

TEST(ZmlPanelView, ButtonMatchingByToolKind)
{
    struct Case {
        ANNOTATION_TYPE type;
        const wchar_t* id;
        bool match;
    };
    const Case cases[] = {
        {ANNOTATION_SHAPE, L"tool.shape.square", true},
        {ANNOTATION_SHAPE, L"tool.shaperecognition", false},
        {ANNOTATION_SHAPE, L"tool.Shape", false},
        {ANNOTATION_STRAIGHTLINE, L"tool.line", true},
        {ANNOTATION_FANCYPEN, L"tool.fancypen", true},
        {ANNOTATION_FANCYPEN, L"tool.pen", false},
        {ANNOTATION_PEN, L"tool.pen", false},
    };
    for (const Case& c : cases) {
        auto annotation = PanelTestAnnotation(c.type);
        ASSERT_TRUE(annotation);
        EXPECT_EQ(c.match, ZmlPanelView::MatchButtonAnnotationProperties(c.id, annotation))
            << CAtlStringA(c.id).GetString();
    }
    EXPECT_FALSE(ZmlPanelView::MatchButtonAnnotationProperties(L"tool.shape", nullptr));
    EXPECT_FALSE(ZmlPanelView::FindMatchingButtonView(NULL_ZmlWidgetViewPtr, PanelTestAnnotation(ANNOTATION_SHAPE)));
}

namespace {

// An annotation of the type drawn from (2, 2) to (20, 12), coloured.
CComPtr<IAnnotation4Base> PanelTestStroke(ANNOTATION_TYPE type, unsigned long colour)
{
    CComPtr<IAnnotation4Base> annotation = PanelTestAnnotation(type);
    annotation->PutProperty(CColorProp(0, colour));
    annotation->OnCreateButtonDown(NULL_SDGraphicsContextPtr, 2, 2, 0, 1);
    annotation->OnCreateMouseMove(NULL_SDGraphicsContextPtr, 10, 8, 0, 1, nullptr);
    annotation->OnCreateButtonUp(NULL_SDGraphicsContextPtr, 20, 12, 1);
    return annotation;
}

// An annotation view added to the panel, to show what `show` gives it.
boost::shared_ptr<ZmlAnnotationView> PanelAddAnnotationView(PanelFixture& f,
                                                            const std::function<void(ZmlAnnotationView&)>& show)
{
    f.model->AddWidget(boost::make_shared<ZmlAnnotationModel>());
    auto view = boost::dynamic_pointer_cast<ZmlAnnotationView>(f.panel->WidgetViews()->back());
    show(*view);
    return view;
}

}  // namespace

TEST(ZmlPanelView, AnnotationViewSearchMatchesPensByPropertiesAndOthersByType)
{
    PanelFixture f;
    auto inner = PanelModel(L"inner", 0, 0, 50, 50);
    f.model->AddWidget(inner);
    auto highlighter = PanelAddAnnotationView(f, [](ZmlAnnotationView& view) {
        CComPtr<IAnnotation4Base> stroke = PanelTestStroke(ANNOTATION_HILIGHTER, 0x000000ff);
        view.SetAnnotation(stroke, true);
    });
    auto shape = PanelAddAnnotationView(f, [](ZmlAnnotationView& view) {
        view.SetAnnotation(CAtlString(L"<ellipse cx=\"10\" cy=\"10\" rx=\"5\" ry=\"5\" stroke=\"#ff0000\"/>"), true);
    });
    ASSERT_TRUE(highlighter->GetShownAnnotation());
    ASSERT_TRUE(shape->GetShownAnnotation());

    EXPECT_EQ(highlighter, ZmlPanelView::FindMatchingAnnotationView(f.panel, PanelTestStroke(ANNOTATION_HILIGHTER, 0x000000f0)));
    EXPECT_FALSE(ZmlPanelView::FindMatchingAnnotationView(f.panel, PanelTestStroke(ANNOTATION_HILIGHTER, 0x0000ff00)));
    // Any shape matches a view holding a shape, whatever its colour.
    EXPECT_EQ(shape, ZmlPanelView::FindMatchingAnnotationView(f.panel, PanelTestStroke(ANNOTATION_SHAPE, 0x0000ff00)));
    EXPECT_FALSE(ZmlPanelView::FindMatchingAnnotationView(f.panel, PanelTestStroke(ANNOTATION_PEN, 0x000000ff)));
    EXPECT_FALSE(ZmlPanelView::FindMatchingAnnotationView(NULL_ZmlWidgetViewPtr, PanelTestStroke(ANNOTATION_SHAPE, 0)));
}
