#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlCheckboxModel.h"
#include "ZmlCheckboxView.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToggleButtonView.h"

#include "AnnotationFactory.h"
#include "IAnnotation4Base.h"

using namespace zml_view_test;
using namespace render_test_support;

namespace {

// Records, with each trigger, whether the toggle button that sent it was checked at that moment.
class CheckedRecordingController : public RecordingController {
public:
    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override
    {
        const auto* toggle = dynamic_cast<ZmlToggleButtonView*>(sender);
        checkedAtTrigger.push_back(toggle && toggle->IsChecked());
        RecordingController::OnTrigger(sender, trigger, event);
    }
    std::vector<bool> checkedAtTrigger;
};

// Gives the model one trigger of each kind a release can fire, named by its kind.
void AddReleaseTriggers(ZmlWidgetModel& model)
{
    model.AddTrigger(TRIGGER_BUTTON_CLICK, L"com.test", L"click");
    model.AddTrigger(TRIGGER_MOUSE_CLICK_RIGHT, L"com.test", L"right");
    model.AddTrigger(TRIGGER_MOUSE_UP, L"com.test", L"up");
}

// A view of the class over its own model, 40 by 20, with the release triggers, in a window.
template <class View, class Model>
struct ToggleFixture {
    ToggleFixture() : controller(boost::make_shared<CheckedRecordingController>()), model(boost::make_shared<Model>())
    {
        model->SetId(L"toggle");
        model->SetSize(40, 20);
        AddReleaseTriggers(*model);
        view = boost::make_shared<View>();
        view->Initialize(model, controller, &window);
        window.Initialize(view);
    }
    void Release(ZML_MOUSE_BUTTON button) { view->OnMouseUp(boost::make_shared<ZmlMouseEvent>(5, 5, button)); }

    RecordingNativeWindow window;
    boost::shared_ptr<CheckedRecordingController> controller;
    boost::shared_ptr<Model> model;
    boost::shared_ptr<View> view;
};

typedef ToggleFixture<ZmlToggleButtonView, ZmlToggleButtonModel> ToggleButtonFixture;
typedef ToggleFixture<ZmlCheckboxView, ZmlCheckboxModel> CheckboxFixture;
typedef std::vector<CAtlString> Commands;

struct ReleaseCase {
    const char* what;
    ZML_MOUSE_BUTTON button;
    bool allowClick;
    bool enabled;
    bool checkedAfter;
    bool downAfter;  // for a view pressed before the release
    Commands commands;
};

// Each case on a fresh view, pressed before the release.
template <class Fixture, size_t N>
void RunReleaseCases(const ReleaseCase (&cases)[N])
{
    for (const ReleaseCase& c : cases) {
        Fixture f;
        f.view->EnableClick(c.allowClick);
        f.model->SetEnabled(c.enabled);
        f.view->SetDown(true);
        f.Release(c.button);
        EXPECT_EQ(c.checkedAfter, f.view->IsChecked()) << c.what;
        EXPECT_EQ(c.downAfter, f.view->IsDown()) << c.what;
        EXPECT_EQ(c.commands, f.controller->Commands()) << c.what;
        EXPECT_FALSE(f.model->IsChecked()) << c.what;  // the view never writes the model
    }
}

}  // namespace

TEST(ZmlToggleButtonView, ReleaseTogglesBeforeTheButtonHandlesIt)
{
    const ReleaseCase cases[] = {
        {"left", ZML_MOUSE_BUTTON_LEFT, true, true, true, false, {L"click"}},
        {"right", ZML_MOUSE_BUTTON_RIGHT, true, true, false, true, {L"right", L"up"}},
        {"clicks refused", ZML_MOUSE_BUTTON_LEFT, false, true, false, false, {L"up"}},
        {"disabled", ZML_MOUSE_BUTTON_LEFT, true, false, false, true, {}},
    };
    RunReleaseCases<ToggleButtonFixture>(cases);
    ToggleButtonFixture f;
    f.Release(ZML_MOUSE_BUTTON_LEFT);
    ASSERT_EQ(1u, f.controller->checkedAtTrigger.size());
    EXPECT_TRUE(f.controller->checkedAtTrigger[0]);  // the click sees the new state
    f.Release(ZML_MOUSE_BUTTON_LEFT);
    EXPECT_FALSE(f.view->IsChecked());
}

TEST(ZmlToggleButtonView, ReleaseWithoutEventOrModelDoesNothing)
{
    ToggleButtonFixture f;
    f.view->OnMouseUp(boost::shared_ptr<ZmlMouseEvent>());
    EXPECT_FALSE(f.view->IsChecked());

    ZmlToggleButtonView unbound;
    unbound.OnMouseUp(boost::make_shared<ZmlMouseEvent>(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(unbound.IsChecked());
    EXPECT_FALSE(unbound.GetToggleButtonModel());
}

TEST(ZmlToggleButtonView, StartsUncheckedAndFollowsTheModelsChanges)
{
    auto controller = boost::make_shared<RecordingController>();
    const auto object = ZmlObjectModel::CreateZmlObject(
        CAtlStringA("<ToggleButton id=\"t\" fWidth=\"40\" fHeight=\"20\" bChecked=\"true\"/>"));
    const auto model = boost::dynamic_pointer_cast<ZmlToggleButtonModel>(object);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->IsChecked());
    RecordingNativeWindow window;
    const auto view = boost::dynamic_pointer_cast<ZmlToggleButtonView>(
        ZmlWidgetView::CreateZmlView(model, controller, &window));
    ASSERT_TRUE(view);
    window.Initialize(view);
    EXPECT_FALSE(view->IsChecked());

    model->SetChecked(true);  // unchanged: no notification
    EXPECT_FALSE(view->IsChecked());
    EXPECT_TRUE(window.invalidated.empty());

    model->SetChecked(false);
    EXPECT_FALSE(view->IsChecked());
    EXPECT_FALSE(window.invalidated.empty());
    model->SetChecked(true);
    EXPECT_TRUE(view->IsChecked());
}

TEST(ZmlToggleButtonView, CodeSetsAndTogglesTheFlagWithARepaint)
{
    ToggleButtonFixture f;
    f.window.invalidated.clear();
    f.view->SetChecked(true);
    EXPECT_TRUE(f.view->IsChecked());
    f.view->Toggle();
    EXPECT_FALSE(f.view->IsChecked());
    f.view->SetChecked(false);  // repainted even without a change
    EXPECT_EQ(3u, f.window.invalidated.size());
    EXPECT_FALSE(f.model->IsChecked());

    // Other models' notifications are not the view's.
    auto other = boost::make_shared<ZmlToggleButtonModel>();
    other->SetChecked(true);
    f.view->OnZmlWidgetPropertyChanged(other, PROP_CHECKED);
    EXPECT_TRUE(f.view->IsChecked());  // a toggle model's property is taken as it comes
    f.view->OnZmlWidgetPropertyChanged(boost::make_shared<ZmlButtonModel>(), PROP_CHECKED);
    EXPECT_TRUE(f.view->IsChecked());
}

TEST(ZmlToggleButtonView, CheckedFacePaintsPressed)
{
    StartOffscreenApplication();
    ToggleButtonFixture f;
    f.model->SetStyle(L"checkbox");
    f.view->SetStyle(L"checkbox");
    const RectF update(0, 0, 40, 20);
    auto render = [&] {
        return Paint(40, 20, [&](const SDGraphicsContextPtr& context) { f.view->RenderInto(context, &update); });
    };
    const QImage unchecked = render();
    f.view->SetChecked(true);
    const QImage checked = render();
    EXPECT_NE(unchecked, checked);
    f.view->SetChecked(false);
    EXPECT_EQ(unchecked, render());
}

TEST(ZmlToggleButtonView, ButtonStateFollowsTheModel)
{
    ToggleButtonFixture f;
    EXPECT_EQ(1u, f.view->GetButtonState());
    f.model->SetButtonState(2 | 4);
    EXPECT_EQ(6u, f.view->GetButtonState());
}

TEST(ZmlCheckboxView, ReleaseTogglesTheViewAndFiresOnlyClicks)
{
    const ReleaseCase cases[] = {
        {"left", ZML_MOUSE_BUTTON_LEFT, true, true, true, false, {L"click"}},
        {"right", ZML_MOUSE_BUTTON_RIGHT, true, true, false, false, {}},
        // The click is passed on, and stopped by the disabled checkbox itself, as by any disabled
        // panel.
        {"disabled", ZML_MOUSE_BUTTON_LEFT, true, false, false, false, {}},
        {"clicks refused", ZML_MOUSE_BUTTON_LEFT, false, true, false, true, {}},
    };
    RunReleaseCases<CheckboxFixture>(cases);
    CheckboxFixture f;
    f.model->SetEnabled(false);
    const auto event = boost::make_shared<ZmlMouseEvent>(5, 5, ZML_MOUSE_BUTTON_LEFT);
    f.view->OnMouseUp(event);
    EXPECT_TRUE(event->IsAccepted());  // the click trigger went out
    f.view->OnMouseUp(boost::shared_ptr<ZmlMouseEvent>());
    EXPECT_FALSE(f.view->IsChecked());
    ZmlCheckboxView unbound;
    unbound.OnMouseUp(boost::make_shared<ZmlMouseEvent>(5, 5, ZML_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(unbound.IsChecked());
}

TEST(ZmlCheckboxView, CheckedPropertySetsTheFlagAndRepaints)
{
    CheckboxFixture f;
    EXPECT_EQ(f.model, f.view->GetCheckboxModel());
    f.window.invalidated.clear();
    f.model->SetChecked(true);
    EXPECT_TRUE(f.view->IsChecked());
    EXPECT_FALSE(f.window.invalidated.empty());
    f.model->SetChecked(false);
    EXPECT_FALSE(f.view->IsChecked());

    // A plain toggle model's notification is ignored.
    auto toggle = boost::make_shared<ZmlToggleButtonModel>();
    toggle->SetChecked(true);
    f.view->OnZmlWidgetPropertyChanged(toggle, PROP_CHECKED);
    EXPECT_FALSE(f.view->IsChecked());
}

TEST(ZmlCheckboxView, PaintsNoButtonFace)
{
    StartOffscreenApplication();
    auto controller = boost::make_shared<RecordingController>();
    auto model = boost::make_shared<ZmlCheckboxModel>();
    model->SetSize(40, 20);
    model->SetStyle(L"empty");
    model->Widgets()->clear();  // no box and text: only a face would show
    ZmlCheckboxView view;
    view.Initialize(model, controller, nullptr);
    ZmlButtonView button;
    button.Initialize(boost::shared_ptr<ZmlButtonModel>(model), controller, nullptr);
    const RectF update(0, 0, 40, 20);
    // Pressed, a button of this style shows a flat face.
    view.SetDown(true);
    button.SetDown(true);
    EXPECT_TRUE(Blank(Paint(40, 20, [&](const SDGraphicsContextPtr& c) { view.RenderInto(c, &update); })));
    EXPECT_FALSE(Blank(Paint(40, 20, [&](const SDGraphicsContextPtr& c) { button.RenderInto(c, &update); })));
    view.SetChecked(true);
    EXPECT_TRUE(Blank(Paint(40, 20, [&](const SDGraphicsContextPtr& c) { view.RenderInto(c, &update); })));
}

TEST(ZmlCheckboxView, FactoryMakesTheBoxAToggleButton)
{
    auto controller = boost::make_shared<RecordingController>();
    auto model = boost::make_shared<ZmlCheckboxModel>();
    const auto view = boost::dynamic_pointer_cast<ZmlCheckboxView>(ZmlWidgetView::CreateZmlView(model, controller, nullptr));
    ASSERT_TRUE(view);
    const auto box = boost::dynamic_pointer_cast<ZmlToggleButtonView>(
        boost::dynamic_pointer_cast<ZmlPanelView>(view->WidgetViews()->at(0))->WidgetViews()->at(0));
    ASSERT_TRUE(box);
    EXPECT_EQ(model->GetBox(), box->GetToggleButtonModel());
    model->SetChecked(true);  // the box's model first, then the checkbox's
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(view->IsChecked());
}

TEST(ZmlToggleButtonView, MatchingFindsToggleButtonsOfTheToolKind)
{
    auto controller = boost::make_shared<RecordingController>();
    auto root = PanelModel(L"root", 0, 0, 100, 40);
    auto plain = boost::make_shared<ZmlButtonModel>();
    plain->SetId(L"tool.shape.plain");
    root->AddWidget(plain);
    auto inner = PanelModel(L"inner", 0, 0, 50, 40);
    auto toggle = boost::make_shared<ZmlToggleButtonModel>();
    toggle->SetId(L"tool.shape.square");
    inner->AddWidget(toggle);
    root->AddWidget(inner);
    auto view = boost::make_shared<ZmlPanelView>();
    view->Initialize(root, controller, nullptr);

    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    const auto found = ZmlPanelView::FindMatchingButtonView(view, shape);
    ASSERT_TRUE(found);  // the plain button of the same kind is passed over
    EXPECT_EQ(toggle, found->GetWidgetModel());
    CComPtr<IAnnotation4Base> line = CreateAnnotationObject(ANNOTATION_STRAIGHTLINE, nullptr);
    EXPECT_FALSE(ZmlPanelView::FindMatchingButtonView(view, line));
}
