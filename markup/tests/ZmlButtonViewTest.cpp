#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlButtonRenderers.h"
#include "ZmlButtonView.h"
#include "ZmlCommand.h"
#include "ZmlEmberonRenderers.h"
#include "ZmlImageModel.h"
#include "ZmlImageView.h"
#include "ZmlScrollButtonView.h"
#include "ZmlTextModel.h"
#include "ZmlTextView.h"

#include "TestOutput.h"

#include <QPainter>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

class ZmlButtonViewTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }

    static boost::shared_ptr<ZmlButtonModel> ButtonModel(const CAtlString& id, float w, float h)
    {
        auto model = boost::make_shared<ZmlButtonModel>();
        model->SetId(id);
        model->SetLabel(L"Pen");
        model->SetSize(w, h);
        return model;
    }
    boost::shared_ptr<ZmlButtonView> Button(const boost::shared_ptr<ZmlButtonModel>& model)
    {
        auto view = boost::make_shared<ZmlButtonView>();
        view->Initialize(model, m_controller, &m_window);
        return view;
    }
    static size_t CountChild(const boost::shared_ptr<ZmlPanelView>& panel, const boost::shared_ptr<ZmlWidgetView>& child)
    {
        size_t count = 0;
        for (const auto& view : *panel->WidgetViews())
            count += view == child;
        return count;
    }
    static boost::shared_ptr<ZmlMouseEvent> Mouse(ZML_MOUSE_BUTTON button, float x = 5, float y = 5)
    {
        return boost::make_shared<ZmlMouseEvent>(x, y, button);
    }

    boost::shared_ptr<RecordingController> m_controller = boost::make_shared<RecordingController>();
    RecordingNativeWindow m_window;
};

std::vector<boost::shared_ptr<ZmlTrigger>> PrivateTriggers(const boost::shared_ptr<ZmlButtonModel>& model)
{
    std::vector<boost::shared_ptr<ZmlTrigger>> found;
    for (const auto& trigger : *model->Triggers())
        if (trigger->IsPrivate())
            found.push_back(trigger);
    return found;
}

}  // namespace

TEST_F(ZmlButtonViewTest, ButtonWithoutIdHasNoLabelNorTooltip)
{
    auto model = ButtonModel(L"", 32, 30);
    auto view = Button(model);
    EXPECT_FALSE(view->GetLabelView());
    EXPECT_TRUE(model->Triggers()->empty());
    view->SetViewMode(BUTTON_VIEW_ICON_AND_TEXT);
    EXPECT_EQ(BUTTON_VIEW_ICON_AND_TEXT, view->GetViewMode());
    EXPECT_TRUE(view->WidgetViews()->empty());
    EXPECT_FLOAT_EQ(30, view->GetHeight());
    EXPECT_FLOAT_EQ(32, view->GetWidth());
}

TEST_F(ZmlButtonViewTest, InitializeAddsTwoPrivateTooltipTriggersEachTime)
{
    auto model = ButtonModel(L"pen", 32, 30);
    auto view = Button(model);
    ASSERT_TRUE(view->GetLabelView());
    EXPECT_EQ(CAtlString(L"Pen"), view->GetLabelView()->GetText());
    EXPECT_EQ(10, view->GetLabelView()->GetTextModel()->GetFontSize());
    EXPECT_EQ(view.get(), view->GetLabelView()->Parent());
    EXPECT_EQ(0u, CountChild(view, view->GetLabelView()));  // not shown before view mode 2

    auto triggers = PrivateTriggers(model);
    ASSERT_EQ(2u, triggers.size());
    EXPECT_EQ(TRIGGER_MOUSE_ENTER, triggers[0]->GetType());
    EXPECT_EQ(CAtlString(ZmlCommand::csTooltipStart), triggers[0]->GetCommand());
    EXPECT_EQ(TRIGGER_MOUSE_EXIT, triggers[1]->GetType());
    EXPECT_EQ(CAtlString(ZmlCommand::csTooltipCancel), triggers[1]->GetCommand());
    for (const auto& trigger : triggers)
        EXPECT_EQ(CAtlString(L"NativeWindow"), trigger->GetTarget());

    view->Initialize(model, m_controller, &m_window);
    EXPECT_EQ(4u, PrivateTriggers(model).size());
    EXPECT_EQ(4u, model->Triggers()->size());
    // The framework's own triggers are never written.
    const std::string saved = model->GetXmlElementString().GetString();
    EXPECT_EQ(std::string::npos, saved.find("tooltip")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("Trigger")) << saved;
}

TEST_F(ZmlButtonViewTest, EnterAndExitReachTheNativeWindowAsTooltipCommands)
{
    auto view = Button(ButtonModel(L"pen", 32, 30));
    view->OnMouseEnter(Mouse(ZML_MOUSE_BUTTON_NONE));
    view->OnMouseExit(Mouse(ZML_MOUSE_BUTTON_NONE));
    ASSERT_EQ(2u, m_window.triggers.size());
    EXPECT_EQ(CAtlString(ZmlCommand::csTooltipStart), m_window.triggers[0].trigger->GetCommand());
    EXPECT_EQ(CAtlString(ZmlCommand::csTooltipCancel), m_window.triggers[1].trigger->GetCommand());
    EXPECT_TRUE(m_controller->calls.empty());
}

TEST_F(ZmlButtonViewTest, ViewModeTwoShowsTheLabelOnceUnderTheIcon)
{
    auto model = ButtonModel(L"pen", 32, 30);
    auto view = Button(model);
    const auto label = view->GetLabelView();
    const float labelHeight = label->GetHeight();
    ASSERT_GT(labelHeight, 0);

    view->SetViewMode(BUTTON_VIEW_ICON_AND_TEXT);
    view->SetViewMode(BUTTON_VIEW_ICON_AND_TEXT);
    EXPECT_EQ(1u, CountChild(view, label));
    EXPECT_FLOAT_EQ(29, label->GetViewY());
    EXPECT_FLOAT_EQ((view->GetWidth() - label->GetWidth()) * 0.5f, label->GetViewX());
    EXPECT_FLOAT_EQ(30 + labelHeight, view->GetHeight());

    view->SetViewMode(BUTTON_VIEW_ICON);
    EXPECT_EQ(0u, CountChild(view, label));
    EXPECT_FLOAT_EQ(30, view->GetHeight());
    EXPECT_EQ(BUTTON_VIEW_ICON, view->GetViewMode());

    // Mode 1 only stores the mode.
    view->SetViewMode(BUTTON_VIEW_CHECKBOX);
    EXPECT_EQ(BUTTON_VIEW_CHECKBOX, view->GetViewMode());
    EXPECT_TRUE(view->WidgetViews()->empty());
}

TEST_F(ZmlButtonViewTest, AWideLabelWidensTheButtonInViewModeTwo)
{
    struct Case {
        float labelWidth, width;
    };
    const Case cases[] = {{50, 52}, {20, 32}, {32, 32}};
    for (const Case& c : cases) {
        auto view = Button(ButtonModel(L"pen", 32, 30));
        view->GetLabelView()->GetTextModel()->SetWidth(c.labelWidth);
        EXPECT_FLOAT_EQ(32, view->GetWidth()) << c.labelWidth;
        view->SetViewMode(BUTTON_VIEW_ICON_AND_TEXT);
        EXPECT_FLOAT_EQ(c.width, view->GetWidth()) << c.labelWidth;
    }
}

TEST_F(ZmlButtonViewTest, ModelAnnouncementsReachTheView)
{
    auto model = ButtonModel(L"pen", 32, 30);
    auto view = Button(model);
    model->SetDown(true);
    EXPECT_TRUE(view->IsDown());
    model->SetDown(false);
    EXPECT_FALSE(view->IsDown());
    model->SetViewType(BUTTON_VIEW_ICON_AND_TEXT);
    EXPECT_EQ(BUTTON_VIEW_ICON_AND_TEXT, view->GetViewMode());
    EXPECT_EQ(1u, CountChild(view, view->GetLabelView()));
    EXPECT_EQ(1u, view->GetButtonState());
    model->SetButtonState(8);
    EXPECT_EQ(8u, view->GetButtonState());
    // A style change still goes through the panel's handling.
    model->SetStyle(L"old");
    EXPECT_EQ(CAtlString(L"old"), view->GetStyle());
}

TEST_F(ZmlButtonViewTest, PropertyChangesOfOtherModelsAreIgnored)
{
    auto view = Button(ButtonModel(L"pen", 32, 30));
    m_window.invalidated.clear();
    // Not a button model: not even the panel's handling runs.
    auto other = PanelModel(L"other", 0, 0, 10, 10);
    other->SetStyle(L"old");
    view->OnZmlWidgetPropertyChanged(other, PROP_STYLE);
    EXPECT_TRUE(view->GetStyle().IsEmpty());
    EXPECT_TRUE(m_window.invalidated.empty());
}

TEST_F(ZmlButtonViewTest, ReleasesAndDoubleClicksFireTheRightTriggers)
{
    enum Kind { Release, DoubleClick };
    struct Trigger {
        TriggerType type;
        const wchar_t* command;
    };
    struct Case {
        const char* what;
        bool enabled, allowClick;
        std::vector<Trigger> triggers;
        Kind kind;
        ZML_MOUSE_BUTTON button;
        std::vector<CAtlString> fired;
        bool accepted;
    };
    const Case cases[] = {
        {"left release", true, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_CLICK, L"m"}}, Release,
         ZML_MOUSE_BUTTON_LEFT, {L"a"}, true},
        {"two button clicks in order", true, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_BUTTON_CLICK, L"b"}},
         Release, ZML_MOUSE_BUTTON_LEFT, {L"a", L"b"}, true},
        {"right release", true, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_CLICK_RIGHT, L"r"}}, Release,
         ZML_MOUSE_BUTTON_RIGHT, {L"r"}, true},
        {"left release without button click", true, true,
         {{TRIGGER_MOUSE_CLICK_LEFT, L"l"}, {TRIGGER_MOUSE_UP, L"u"}}, Release, ZML_MOUSE_BUTTON_LEFT, {L"l", L"u"},
         true},
        {"disabled", false, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_CLICK, L"m"}}, Release,
         ZML_MOUSE_BUTTON_LEFT, {}, false},
        {"clicks not allowed", true, false, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_CLICK, L"m"}}, Release,
         ZML_MOUSE_BUTTON_LEFT, {L"m"}, true},
        {"left double click", true, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_DBLCLK, L"d"}}, DoubleClick,
         ZML_MOUSE_BUTTON_LEFT, {L"a"}, true},
        {"right double click", true, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_DBLCLK, L"d"}}, DoubleClick,
         ZML_MOUSE_BUTTON_RIGHT, {L"d"}, true},
        {"disabled double click", false, true, {{TRIGGER_BUTTON_CLICK, L"a"}, {TRIGGER_MOUSE_DBLCLK, L"d"}},
         DoubleClick, ZML_MOUSE_BUTTON_LEFT, {}, false},
    };
    for (const Case& c : cases) {
        m_controller->calls.clear();
        auto model = ButtonModel(L"", 32, 30);
        for (const Trigger& t : c.triggers)
            model->AddTrigger(t.type, L"com.test", t.command);
        model->SetEnabled(c.enabled);
        auto view = Button(model);
        view->EnableClick(c.allowClick);
        const auto event = Mouse(c.button);
        if (c.kind == Release)
            view->OnMouseUp(event);
        else
            view->OnMouseDblClk(event);
        EXPECT_EQ(c.fired, m_controller->Commands()) << c.what;
        EXPECT_EQ(c.accepted, event->IsAccepted()) << c.what;
        for (const auto& call : m_controller->calls)
            EXPECT_EQ(view.get(), call.sender) << c.what;
    }
}

TEST_F(ZmlButtonViewTest, ButtonClickGoesToTheViewItNames)
{
    struct TargetPanel : ZmlPanelView {
        std::vector<CAtlString> taken;
        void OnInternalTrigger(ZmlWidgetView*, const boost::shared_ptr<ZmlTrigger>& trigger,
                               const boost::shared_ptr<ZmlEvent>&) override
        {
            taken.push_back(trigger->GetCommand());
        }
    };
    TargetPanel panel;
    panel.Initialize(PanelModel(L"bar", 0, 0, 100, 40), m_controller, &m_window);
    auto model = ButtonModel(L"pen", 32, 30);
    model->AddTrigger(TRIGGER_BUTTON_CLICK, L"bar", L"open");
    auto view = boost::make_shared<ZmlButtonView>();
    view->Initialize(model, m_controller, &panel);
    view->OnMouseUp(Mouse(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_EQ(std::vector<CAtlString>{L"open"}, panel.taken);
    EXPECT_TRUE(m_controller->calls.empty());
}

TEST_F(ZmlButtonViewTest, PressesAndHoverWithTheLeftButtonShowThePressedState)
{
    auto model = ButtonModel(L"", 32, 30);
    model->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"down");
    auto view = Button(model);

    typedef void (ZmlButtonView::*Handler)(const boost::shared_ptr<ZmlMouseEvent>&);
    struct Step {
        const char* what;
        Handler handler;
        ZML_MOUSE_BUTTON button;
        bool down;  // afterwards
    };
    const Step steps[] = {
        {"right press", &ZmlButtonView::OnMouseDown, ZML_MOUSE_BUTTON_RIGHT, false},
        {"left press", &ZmlButtonView::OnMouseDown, ZML_MOUSE_BUTTON_LEFT, true},
        {"right release", &ZmlButtonView::OnMouseUp, ZML_MOUSE_BUTTON_RIGHT, true},
        {"left release", &ZmlButtonView::OnMouseUp, ZML_MOUSE_BUTTON_LEFT, false},
        {"enter with the right button", &ZmlButtonView::OnMouseEnter, ZML_MOUSE_BUTTON_RIGHT, false},
        {"enter with the left button", &ZmlButtonView::OnMouseEnter, ZML_MOUSE_BUTTON_LEFT, true},
        {"exit without a button", &ZmlButtonView::OnMouseExit, ZML_MOUSE_BUTTON_NONE, true},
        {"exit with the left button", &ZmlButtonView::OnMouseExit, ZML_MOUSE_BUTTON_LEFT, false},
    };
    for (const Step& step : steps) {
        (view.get()->*step.handler)(Mouse(step.button));
        EXPECT_EQ(step.down, view->IsDown()) << step.what;
    }
    EXPECT_EQ((std::vector<CAtlString>{L"down", L"down"}), m_controller->Commands());

    // A press on a button already down does not press it again.
    view->OnMouseDown(Mouse(ZML_MOUSE_BUTTON_LEFT));
    m_window.invalidated.clear();
    view->OnMouseDown(Mouse(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(view->IsDown());
    EXPECT_TRUE(m_window.invalidated.empty());
    view->OnMouseUp(Mouse(ZML_MOUSE_BUTTON_LEFT));
    m_controller->calls.clear();

    // Pressing repaints the button.
    m_window.invalidated.clear();
    view->SetDown(true);
    ASSERT_EQ(1u, m_window.invalidated.size());
    EXPECT_FLOAT_EQ(32, m_window.invalidated[0].Width);

    // Without clicks a press shows nothing, but the press triggers still fire.
    view->SetDown(false);
    view->EnableClick(false);
    EXPECT_FALSE(view->AllowClick());
    m_controller->calls.clear();
    view->OnMouseDown(Mouse(ZML_MOUSE_BUTTON_LEFT));
    view->OnMouseEnter(Mouse(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(view->IsDown());
    EXPECT_EQ(std::vector<CAtlString>{L"down"}, m_controller->Commands());

    // A disabled button takes no press at all.
    view->EnableClick(true);
    model->SetEnabled(false);
    m_controller->calls.clear();
    view->OnMouseDown(Mouse(ZML_MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(view->IsDown());
    EXPECT_TRUE(m_controller->calls.empty());
}

TEST_F(ZmlButtonViewTest, ChildrenGetNoPressOrRelease)
{
    auto view = Button(ButtonModel(L"", 32, 30));
    auto child = boost::make_shared<CountingView>();
    child->Initialize(WidgetModel(L"icon", 0, 0, 32, 30), m_controller, nullptr);
    child->GetWidgetModel()->AddTrigger(TRIGGER_MOUSE_UP, L"com.test", L"child up");
    view->AddSubView(child);
    view->OnMouseDown(Mouse(ZML_MOUSE_BUTTON_LEFT, 10, 10));
    view->OnMouseUp(Mouse(ZML_MOUSE_BUTTON_LEFT, 10, 10));
    EXPECT_EQ(0, child->downs);
    EXPECT_TRUE(m_controller->calls.empty());
    // Hover still reaches the child.
    view->OnMouseEnter(Mouse(ZML_MOUSE_BUTTON_NONE, 10, 10));
    EXPECT_GE(child->enters, 1);
}

TEST_F(ZmlButtonViewTest, ChildrenAreFittedAndCentred)
{
    struct Case {
        float w, h;
        RectF placed;
    };
    const Case cases[] = {
        {0, 0, RectF(0, 0, 40, 30)},
        {20, 20, RectF(10, 5, 20, 20)},
        {60, 10, RectF(0, 10, 40, 10)},
    };
    for (const Case& c : cases) {
        auto model = ButtonModel(L"", 40, 30);
        auto image = boost::make_shared<ZmlImageModel>();
        image->SetSize(c.w, c.h);
        model->AddWidget(image);
        auto view = Button(model);
        ASSERT_EQ(1u, view->WidgetViews()->size());
        const RectF r = (*view->WidgetViews())[0]->GetViewRect();
        EXPECT_FLOAT_EQ(c.placed.X, r.X) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(c.placed.Y, r.Y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(c.placed.Width, r.Width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(c.placed.Height, r.Height) << c.w << "x" << c.h;
    }
    // A text child widens the button to its width plus 32 and keeps its own size.
    auto model = ButtonModel(L"", 20, 30);
    auto text = boost::make_shared<ZmlTextModel>();
    text->SetText("Highlighter");
    model->AddWidget(text);
    auto view = Button(model);
    const auto label = (*view->WidgetViews())[0];
    ASSERT_GT(label->GetWidth(), 0);
    EXPECT_FLOAT_EQ(label->GetWidth() + 32, model->GetWidth());
    EXPECT_FLOAT_EQ(16, label->GetViewX());
}

TEST_F(ZmlButtonViewTest, StateImagesAreChosenByTheStateBits)
{
    auto model = ButtonModel(L"", 40, 30);
    model->SetImageNormal(L"n");
    model->SetImageHot(L"h");
    model->SetImageDown(L"d");
    model->SetImageDisabled(L"x");
    model->SetImageClicked(L"c");
    for (const wchar_t* id : {L"n", L"h", L"d", L"x", L"c", L"other"}) {
        auto image = boost::make_shared<ZmlImageModel>();
        image->SetId(id);
        model->AddWidget(image);
    }
    auto view = Button(model);
    struct Case {
        unsigned int state;
        std::set<std::wstring> shown;
    };
    const Case cases[] = {
        {1, {L"n"}}, {2, {L"h"}}, {3, {L"n", L"h"}}, {4, {L"d"}}, {8, {L"x"}}, {16, {L"c"}}, {0, {}}, {31, {L"n", L"h", L"d", L"x", L"c"}},
    };
    const RectF update(0, 0, 40, 30);
    for (const Case& c : cases) {
        model->SetButtonState(c.state);
        Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderChildrenInto(context, &update); });
        std::set<std::wstring> shown;
        for (const auto& child : *view->WidgetViews())
            if (boost::dynamic_pointer_cast<ZmlImageView>(child)->RenderImage())
                shown.insert(child->GetId().GetString());
        EXPECT_EQ(c.shown, shown) << c.state;
    }
}

TEST_F(ZmlButtonViewTest, WithoutImageNamesEveryImageKeepsItsFlag)
{
    auto model = ButtonModel(L"", 40, 30);
    for (const wchar_t* id : {L"normal", L"hot"}) {
        auto image = boost::make_shared<ZmlImageModel>();
        image->SetId(id);
        model->AddWidget(image);
    }
    auto view = Button(model);
    auto hot = boost::dynamic_pointer_cast<ZmlImageView>((*view->WidgetViews())[1]);
    hot->SetRenderImage(false);
    const RectF update(0, 0, 40, 30);
    Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderChildrenInto(context, &update); });
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlImageView>((*view->WidgetViews())[0])->RenderImage());
    EXPECT_FALSE(hot->RenderImage());
}

TEST_F(ZmlButtonViewTest, APressedButtonPaintsItsChildrenOnePixelRightAndDown)
{
    auto model = ButtonModel(L"", 40, 30);
    auto icon = PanelModel(L"icon", 0, 0, 20, 20);
    icon->SetStyle(L"plain");
    model->AddWidget(icon);
    auto view = Button(model);
    const RectF update(0, 0, 40, 30);
    auto render = [&] {
        return Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); });
    };
    const QImage up = render();
    EXPECT_TRUE(PixelNear(up, 10, 5, 0xffffffff));
    EXPECT_TRUE(PixelNear(up, 29, 24, 0xffffffff));
    EXPECT_TRUE(PixelClear(up, 30, 25));
    EXPECT_TRUE(PixelClear(up, 3, 3));  // the flat face shows only when pressed

    view->SetDown(true);
    const QImage down = render();
    EXPECT_FALSE(PixelNear(down, 10, 5, 0xffffffff));
    EXPECT_TRUE(PixelNear(down, 11, 6, 0xffffffff));
    EXPECT_TRUE(PixelNear(down, 30, 25, 0xffffffff));
    // The face is not shifted: it starts at the inset of 1.
    EXPECT_TRUE(PixelClear(down, 0, 0));
    EXPECT_FALSE(PixelClear(down, 1, 1));
    EXPECT_FALSE(PixelClear(down, 3, 3));
}

namespace {

typedef std::function<void(ZmlWidgetView*, const SDGraphicsContextPtr&, const RectF*, const RectF*)> FacePainter;

struct StyleCase {
    const wchar_t* style;
    bool down, hover;
    FacePainter expected;  // empty: nothing painted
};

std::vector<StyleCase> ButtonStyleCases()
{
    using V = ZmlWidgetView*;
    using C = const SDGraphicsContextPtr&;
    using R = const RectF*;
    return {
        {L"flat", true, false, [](V, C c, R u, R f) { RenderFlatButton(c, u, f, true, false, true); }},
        {L"round", true, true, [](V, C c, R u, R f) { RenderFlatButton(c, u, f, true, true, true); }},
        {L"", true, false, [](V, C c, R u, R f) { RenderFlatButton(c, u, f, true, false, true); }},
        {L"Flat", true, false, [](V, C c, R u, R f) { RenderFlatButton(c, u, f, true, false, true); }},
        {L"test", false, true, [](V, C c, R u, R f) { RenderFancyButton(c, u, f, false, true, true); }},
        {L"old", true, false, [](V, C c, R u, R f) { Render3DButton(c, u, f, true, false, true); }},
        // The hot look needs the button down as well as hovered.
        {L"emberon.scratchpad", false, true, [](V, C c, R u, R f) { RenderEmberonButton(c, u, f, false, false, true); }},
        {L"emberon.scratchpad", true, true, [](V, C c, R u, R f) { RenderEmberonButton(c, u, f, true, true, true); }},
        {L"emberon.scratchpad.toolbar", true, false,
         [](V, C c, R u, R f) { RenderFlatEmberonToolbarButton(c, u, f, true, false, true); }},
        {L"emberon.btn.grip", false, false, [](V, C c, R u, R f) { RenderEmberonGripButton(c, u, f, 1); }},
        {L"emberon.btn.collapse", true, true,
         [](V, C c, R u, R f) { RenderEmberonCollapseButton(c, u, f, DIR_LEFT, 7); }},
        {L"emberon.btn.expand", true, true,
         [](V, C c, R u, R f) { RenderEmberonCollapseButton(c, u, f, DIR_RIGHT, 7); }},
        {L"nebulo", true, false, [](V v, C c, R u, R) { RenderNebuloButton(v, c, u, true); }},
        {L"quillon.button.context", false, false, [](V v, C c, R u, R) { RenderQuillonButtonContext(v, c, u, false); }},
        {L"checkbox", true, true, [](V, C c, R u, R f) { RenderDefaultCheckbox(c, u, f, true, false, true, true); }},
        {L"toolbar.overflow", true, true,
         [](V v, C c, R, R) { ZmlScrollButtonView::RenderScrollArrow(*static_cast<ZmlButtonView*>(v), DIR_RIGHT, c); }},
        {L"toolbar.overflow.left", true, true,
         [](V v, C c, R, R) { ZmlScrollButtonView::RenderScrollArrow(*static_cast<ZmlButtonView*>(v), DIR_LEFT, c); }},
    };
}

}  // namespace

TEST_F(ZmlButtonViewTest, TheStyleChoosesTheFacePainter)
{
    const RectF update(0, 0, 40, 30);
    const RectF face(0, 0, 40, 30);
    for (const StyleCase& c : ButtonStyleCases()) {
        auto model = ButtonModel(L"", 40, 30);
        model->SetStyle(c.style);
        auto view = Button(model);
        view->SetDown(c.down);
        view->SetHoverFocus(c.hover);
        const QImage got = Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); });
        const QImage want = Paint(40, 30, [&](const SDGraphicsContextPtr& context) {
            if (c.expected)
                c.expected(view.get(), context, &update, &face);
        });
        EXPECT_TRUE(got == want) << CAtlStringA(c.style).GetString() << " down " << c.down << " hover " << c.hover;
        if (c.expected)
            EXPECT_FALSE(Blank(got)) << CAtlStringA(c.style).GetString();
    }
}

TEST_F(ZmlButtonViewTest, ACheckedButtonPaintsItsFacePressedButItsChildrenInPlace)
{
    // A button that paints as checked, as a toggle button does.
    struct CheckedButton : ZmlButtonView {
        bool IsCheckedForPainting() const override { return true; }
    };
    using V = ZmlWidgetView*;
    using C = const SDGraphicsContextPtr&;
    using R = const RectF*;
    const StyleCase cases[] = {
        {L"flat", false, true, [](V, C c, R u, R f) { RenderFlatButton(c, u, f, true, true, true); }},
        {L"emberon.scratchpad", false, true,
         [](V, C c, R u, R f) { RenderEmberonButton(c, u, f, true, false, true); }},
        {L"emberon.scratchpad.toolbar", false, false,
         [](V, C c, R u, R f) { RenderFlatEmberonToolbarButton(c, u, f, true, false, true); }},
        {L"checkbox", false, false, [](V, C c, R u, R f) { RenderDefaultCheckbox(c, u, f, false, true, false, true); }},
        {L"checkbox", true, false, [](V, C c, R u, R f) { RenderDefaultCheckbox(c, u, f, true, true, false, true); }},
    };
    const RectF update(0, 0, 40, 30);
    const RectF face(0, 0, 40, 30);
    for (const StyleCase& c : cases) {
        auto model = ButtonModel(L"", 40, 30);
        model->SetStyle(c.style);
        auto view = boost::make_shared<CheckedButton>();
        view->Initialize(model, m_controller, &m_window);
        view->SetDown(c.down);
        view->SetHoverFocus(c.hover);
        const QImage got = Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); });
        const QImage want =
            Paint(40, 30, [&](const SDGraphicsContextPtr& context) { c.expected(view.get(), context, &update, &face); });
        EXPECT_TRUE(got == want) << CAtlStringA(c.style).GetString() << " down " << c.down;
    }

    // Checked but not down: the children are not shifted.
    auto model = ButtonModel(L"", 40, 30);
    auto icon = PanelModel(L"icon", 0, 0, 20, 20);
    icon->SetStyle(L"plain");
    model->AddWidget(icon);
    auto view = boost::make_shared<CheckedButton>();
    view->Initialize(model, m_controller, &m_window);
    const QImage image = Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); });
    EXPECT_TRUE(PixelNear(image, 10, 5, 0xffffffff));
    EXPECT_FALSE(PixelNear(image, 30, 25, 0xffffffff));
}

TEST_F(ZmlButtonViewTest, EveryStyleIsSavedAsAPicture)
{
    const std::string folder = zbtest::TestOutputFolder();
    const RectF update(0, 0, 40, 30);
    std::set<std::wstring> styles;
    for (const StyleCase& c : ButtonStyleCases())
        styles.insert(c.style);
    for (const std::wstring& style : styles) {
        // Idle, hovered, pressed, pressed and hovered, side by side over a grey ground.
        QImage strip(4 * 44, 34, QImage::Format_ARGB32);
        strip.fill(0xffc0c0c0);
        for (int state = 0; state < 4; ++state) {
            auto model = ButtonModel(L"", 40, 30);
            model->SetStyle(style.c_str());
            auto icon = PanelModel(L"icon", 0, 0, 12, 12);
            icon->SetStyle(L"plain");
            model->AddWidget(icon);
            auto view = Button(model);
            view->SetHoverFocus(state & 1);
            view->SetDown(state & 2);
            const QImage face =
                Paint(40, 30, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); }, true);
            QPainter painter(&strip);
            painter.drawImage(2 + 44 * state, 2, face);
        }
        const std::string name = style.empty() ? "default" : CAtlStringA(style.c_str()).GetString();
        const std::string path = folder + "/button-" + name + ".png";
        EXPECT_TRUE(strip.save(QString::fromStdString(path))) << path;
    }
}
