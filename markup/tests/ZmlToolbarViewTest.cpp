#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "TestSandbox.h"
#include "ZmlButtonModel.h"
#include "ZmlButtonView.h"
#include "ZmlCommand.h"
#include "ZmlDndDropEvent.h"
#include "ZmlDocumentModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlToolbarModel.h"
#include "ZmlToolbarView.h"
#include "ZmlTrigger.h"
#include "ZmlViewConstants.h"
#include "ZmlWindowModel.h"

#include "PathHelpers.h"

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

typedef std::vector<std::wstring> ToolbarIds;

const wchar_t kToolbarId[] = L"toolbar";

ToolbarIds IdsOf(const ZmlWidgetViewVector& views)
{
    ToolbarIds ids;
    for (const auto& view : views)
        ids.push_back(view->GetId().GetString());
    return ids;
}

boost::shared_ptr<ZmlButtonModel> Tool(const CAtlString& id, float w = 36, float h = 36)
{
    auto model = boost::make_shared<ZmlButtonModel>();
    model->SetId(id);
    model->SetSize(w, h);
    return model;
}

boost::shared_ptr<ZmlTrigger> TriggerOf(TriggerType type, const CAtlString& target, const CAtlString& command)
{
    auto trigger = boost::make_shared<ZmlTrigger>();
    trigger->Initialize(type, target, command);
    return trigger;
}

// A toolbar of tools under a recording native window, with a recording controller.
class ToolbarViewTest : public ::testing::Test {
protected:
    void SetUp() override { StartOffscreenApplication(); }

    // A toolbar 42 across, margin 3, with 36 by 36 tools t1, t2, ...: along a vertical flow at
    // y = 3, 39, 75, ..., along a horizontal one at x = 3, 39, 75, ....
    boost::shared_ptr<ZmlToolbarModel> Model(DirectionType direction, int tools = 3)
    {
        auto model = boost::make_shared<ZmlToolbarModel>();
        model->SetId(kToolbarId);
        model->SetDirection(direction);
        model->SetMargin(3);
        const bool vertical = direction == DIR_UP || direction == DIR_DOWN;
        model->SetSize(vertical ? 42 : 0, vertical ? 0 : 42);
        for (int i = 1; i <= tools; ++i)
            model->AddWidget(Tool(CAtlString((L"t" + std::to_wstring(i)).c_str())));
        return model;
    }
    template <class View = ZmlToolbarView>
    boost::shared_ptr<View> Toolbar(const boost::shared_ptr<ZmlToolbarModel>& model)
    {
        m_model = model;
        auto toolbar = boost::make_shared<View>();
        toolbar->Initialize(model, m_controller, m_window.get());
        m_window->Initialize(toolbar);
        return toolbar;
    }
    ToolbarIds ModelIds() const
    {
        ToolbarIds ids;
        for (const auto& widget : *m_model->Widgets())
            ids.push_back(widget->GetId().GetString());
        return ids;
    }
    static ToolbarIds Shown(const boost::shared_ptr<ZmlToolbarView>& toolbar) { return IdsOf(*toolbar->WidgetViews()); }
    static ToolbarIds Overflowed(const boost::shared_ptr<ZmlToolbarView>& toolbar)
    {
        return IdsOf(*toolbar->GetOverflowItems());
    }
    // Two moves with the left button held at the point: the first gives the tool hover, the
    // second reaches it and fires its "mouse.drag" triggers.
    static void DragAt(const boost::shared_ptr<ZmlToolbarView>& toolbar, float x, float y)
    {
        for (int i = 0; i < 2; ++i)
            toolbar->OnMouseMove(boost::make_shared<ZmlMouseEvent>(x, y, ZML_MOUSE_BUTTON_LEFT));
    }
    // The commands the native window received, tooltips left out.
    std::vector<std::wstring> WindowCommands() const
    {
        std::vector<std::wstring> commands;
        for (const auto& call : m_window->triggers)
            if (!call.trigger->CompareCommand(ZmlCommand::csTooltipStart) &&
                !call.trigger->CompareCommand(ZmlCommand::csTooltipCancel))
                commands.push_back(call.trigger->GetCommand().GetString());
        return commands;
    }
    // The floating toolbar's drag trigger on every tool of m_model.
    void GiveTheToolsADragTrigger()
    {
        for (const auto& widget : *m_model->Widgets())
            widget->AddTrigger(TRIGGER_MOUSE_DRAG, IZmlNativeWindow::NATIVEWND_ID_STRING, ZmlCommand::csStartDnd);
    }

    boost::shared_ptr<RecordingController> m_controller = boost::make_shared<RecordingController>();
    boost::shared_ptr<RecordingNativeWindow> m_window = boost::make_shared<RecordingNativeWindow>();
    boost::shared_ptr<ZmlToolbarModel> m_model;
};

void ExpectRect(const RectF& actual, const RectF& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.X, expected.X) << what;
    EXPECT_FLOAT_EQ(actual.Y, expected.Y) << what;
    EXPECT_FLOAT_EQ(actual.Width, expected.Width) << what;
    EXPECT_FLOAT_EQ(actual.Height, expected.Height) << what;
}

// ---- Overflow ------------------------------------------------------------------------------

TEST_F(ToolbarViewTest, ToolsThatDoNotFitOverflowAndComeBackInOrder)
{
    struct Step {
        float length;
        ToolbarIds shown;
        ToolbarIds overflowed;
    };
    const std::vector<Step> steps = {
        {120, {L"t1", L"t2", L"t3"}, {}},
        {100, {L"t1", L"t2", L"overflow button"}, {L"t3"}},  // 75 + 36 >= 100
        {160, {L"t1", L"t2", L"t3"}, {}},                    // 75 + 36 < 160 - 21
        {70, {L"t1", L"overflow button"}, {L"t3", L"t2"}},   // the tool shown last is first
        {120, {L"t1", L"t2", L"overflow button"}, {L"t3"}},  // 75 + 36 >= 120 - 21
        {132, {L"t1", L"t2", L"overflow button"}, {L"t3"}},  // 75 + 36 is not below 132 - 21
        {133, {L"t1", L"t2", L"t3"}, {}},
        {111, {L"t1", L"t2", L"overflow button"}, {L"t3"}},  // a tool ending at the length goes
        {200, {L"t1", L"t2", L"t3"}, {}},
    };
    for (const DirectionType direction : {DIR_DOWN, DIR_RIGHT}) {
        const auto toolbar = Toolbar(Model(direction));
        for (const Step& step : steps) {
            const std::string what = "direction " + std::to_string(direction) + ", length " +
                                     std::to_string(int(step.length));
            if (direction == DIR_DOWN)
                toolbar->SetSize(42, step.length);
            else
                toolbar->SetSize(step.length, 42);
            EXPECT_EQ(Shown(toolbar), step.shown) << what;
            EXPECT_EQ(Overflowed(toolbar), step.overflowed) << what;
            EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2", L"t3"})) << what;
        }
    }
}

TEST_F(ToolbarViewTest, OverflowButtonClosesTheToolbarAndCallsTheController)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetSize(42, 100);
    const auto button = boost::dynamic_pointer_cast<ZmlButtonView>(toolbar->WidgetViews()->back());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetStyle(), CAtlString(L"toolbar.overflow"));
    ExpectRect(button->GetViewRect(), RectF(3, 75, 42, 21), "after the second tool");

    auto release = boost::make_shared<ZmlMouseEvent>(20, 80, ZML_MOUSE_BUTTON_LEFT);
    toolbar->OnMouseDown(boost::make_shared<ZmlMouseEvent>(20, 80, ZML_MOUSE_BUTTON_LEFT));
    toolbar->OnMouseUp(release);
    ASSERT_EQ(m_controller->Commands(), (std::vector<CAtlString>{L"open overflow menu"}));
    EXPECT_EQ(m_controller->calls[0].sender, toolbar.get());
    EXPECT_EQ(m_controller->calls[0].event, release);
    EXPECT_TRUE(release->IsAccepted());

    // Raised by anything, the command reaches the controller from the toolbar and is taken.
    m_controller->calls.clear();
    const auto event = boost::make_shared<ZmlEvent>();
    toolbar->OnInternalTrigger(button.get(), TriggerOf(TRIGGER_BUTTON_CLICK, kToolbarId, ZmlCommand::csOpenOverflowMenu),
                               event);
    ASSERT_EQ(m_controller->Commands(), (std::vector<CAtlString>{L"open overflow menu"}));
    EXPECT_EQ(m_controller->calls[0].sender, toolbar.get());
    EXPECT_TRUE(event->IsAccepted());

    const auto horizontal = Toolbar(Model(DIR_RIGHT));
    horizontal->SetSize(100, 42);
    ExpectRect(horizontal->WidgetViews()->back()->GetViewRect(), RectF(75, 3, 21, 42), "flowing right");
}

TEST_F(ToolbarViewTest, OverflowedToolsStayInTheSavedDocument)
{
    auto window = boost::make_shared<ZmlWindowModel>();
    window->SetId(L"main");
    auto model = Model(DIR_DOWN);
    window->AddWidget(model);
    const auto toolbar = Toolbar(model);
    toolbar->SetSize(42, 70);
    ASSERT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));

    ZmlDocumentModel document;
    document.Add(window);
    const std::string folder = zbtest::SandboxPath("toolbar-document");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string path = folder + "/toolbar.xml";
    ASSERT_TRUE(document.SaveToFile(CZentaFilePath(CAtlString(path.c_str()))));

    ZmlDocumentModel loaded;
    ASSERT_TRUE(loaded.InitializeFromFile(CZentaFilePath(CAtlString(path.c_str()))));
    const auto loadedWindow = boost::dynamic_pointer_cast<ZmlWindowModel>(loaded.Objects()->at(0));
    ASSERT_TRUE(loadedWindow);
    const auto loadedToolbar = boost::dynamic_pointer_cast<ZmlToolbarModel>(loadedWindow->Widgets()->at(0));
    ASSERT_TRUE(loadedToolbar);
    ToolbarIds ids;
    for (const auto& widget : *loadedToolbar->Widgets())
        ids.push_back(widget->GetId().GetString());
    EXPECT_EQ(ids, (ToolbarIds{L"t1", L"t2", L"t3"}));
}

TEST_F(ToolbarViewTest, DisableOverflowFalseStopsItAndTrueRestoresIt)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->DisableOverflow(false);
    toolbar->SetSize(42, 70);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    EXPECT_TRUE(Overflowed(toolbar).empty());

    toolbar->DisableOverflow(true);
    toolbar->SetSize(42, 70);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"overflow button"}));

    // Suppressed again, growing brings nothing back and the button stays.
    toolbar->DisableOverflow(false);
    toolbar->SetSize(42, 200);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"overflow button"}));
    EXPECT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));
}

TEST_F(ToolbarViewTest, ToolbarsFlowingUpOrLeftKeepTheirToolsAfterAnInsertion)
{
    for (const DirectionType direction : {DIR_UP, DIR_LEFT}) {
        const auto toolbar = Toolbar(Model(direction));
        toolbar->InsertModelAt(1, Tool(L"new"));
        EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"new", L"t2", L"t3"})) << direction;
        EXPECT_TRUE(Overflowed(toolbar).empty()) << direction;
        EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"new", L"t2", L"t3"})) << direction;
    }
}

TEST_F(ToolbarViewTest, AnInsertionIntoAnOverflowedToolbarKeepsTheModelOrder)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetSize(42, 100);
    toolbar->InsertModelAt(0.0f, 20.0f, Tool(L"new"));
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"new", L"t1", L"overflow button"}));
    EXPECT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"new", L"t1", L"t2", L"t3"}));

    toolbar->SetSize(42, 160);  // t2 comes back (75 + 36 < 139); t3 (111 + 36) does not
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"new", L"t1", L"t2", L"overflow button"}));
    EXPECT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3"}));
}

TEST_F(ToolbarViewTest, TheOverflowButtonStaysInsideTheGivenLength)
{
    // Four tools end at 39, 75, 111 and 147; at every length, reached from a length where all
    // fit and from the next longer one, the shown views, the button included, end inside it, and
    // the toolbar keeps the length it was given.
    for (const DirectionType direction : {DIR_DOWN, DIR_RIGHT}) {
        const bool vertical = direction == DIR_DOWN;
        const auto toolbar = Toolbar(Model(direction, 4));
        const auto resizeAndCheck = [&](int length) {
            vertical ? toolbar->SetSize(42, float(length)) : toolbar->SetSize(float(length), 42);
            const std::string what = "direction " + std::to_string(direction) + ", length " + std::to_string(length);
            EXPECT_FLOAT_EQ(vertical ? toolbar->GetHeight() : toolbar->GetWidth(), float(length)) << what;
            for (const auto& view : *toolbar->WidgetViews()) {
                const RectF r = view->GetViewRect();
                EXPECT_LE(vertical ? r.GetBottom() : r.GetRight(), float(length)) << what;
            }
        };
        for (int length = 160; length >= 30; --length) {
            toolbar->SetSize(200, 200);
            resizeAndCheck(length + 1);
            resizeAndCheck(length);
        }
    }
    // At 120 the third tool fits alone, but not with the button after it.
    const auto toolbar = Toolbar(Model(DIR_DOWN, 4));
    toolbar->SetSize(42, 120);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"overflow button"}));
    EXPECT_EQ(Overflowed(toolbar), (ToolbarIds{L"t4", L"t3"}));
}

TEST_F(ToolbarViewTest, AnInsertionOverflowsWithinTheGivenLength)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetSize(42, 120);  // all three fit: 111 < 120
    toolbar->InsertModelAt(0, Tool(L"new"));
    EXPECT_FLOAT_EQ(toolbar->GetHeight(), 120);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"new", L"t1", L"overflow button"}));
    EXPECT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"new", L"t1", L"t2", L"t3"}));

    toolbar->SetSize(42, 200);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"new", L"t1", L"t2", L"t3"}));
}

TEST_F(ToolbarViewTest, AnInsertionGrowsAToolbarNotSizedAlongAnOverflowingFlow)
{
    struct Case {
        const char* what;
        DirectionType direction;
        bool sized, overflow;
        ToolbarIds shown;
    };
    const Case cases[] = {
        // Grown to 147, where the last tool ends: that tool does not fit.
        {"sized by its markup only", DIR_DOWN, false, true, {L"new", L"t1", L"t2", L"overflow button"}},
        {"overflow disabled", DIR_DOWN, true, false, {L"new", L"t1", L"t2", L"t3"}},
        {"flowing up", DIR_UP, true, true, {L"new", L"t1", L"t2", L"t3"}},
    };
    for (const Case& c : cases) {
        auto model = Model(c.direction);
        model->SetSize(42, 100);
        const auto toolbar = Toolbar(model);
        toolbar->DisableOverflow(c.overflow);
        if (c.sized)
            toolbar->SetSize(42, 100);
        toolbar->InsertModelAt(0, Tool(L"new"));
        EXPECT_EQ(Shown(toolbar), c.shown) << c.what;
        EXPECT_FLOAT_EQ(m_model->GetHeight(), 147) << c.what;  // 3 + 4 x 36
    }
}

TEST_F(ToolbarViewTest, ARemovedModelLeavesTheOverflowList)
{
    struct Case {
        ToolbarIds removed;
        ToolbarIds shown, overflowed;
    };
    const Case cases[] = {
        {{L"t3"}, {L"t1", L"overflow button"}, {L"t2"}},
        {{L"t2", L"t3"}, {L"t1"}, {}},  // nothing left behind the button
    };
    for (const Case& c : cases) {
        const auto toolbar = Toolbar(Model(DIR_DOWN));
        toolbar->SetSize(42, 70);
        ASSERT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));
        for (const std::wstring& id : c.removed)
            m_model->RemoveSubWidget(m_model->GetWidgetWithId(id.c_str()));
        EXPECT_EQ(Shown(toolbar), c.shown) << c.removed.size();
        EXPECT_EQ(Overflowed(toolbar), c.overflowed) << c.removed.size();

        toolbar->SetSize(42, 200);  // growing brings back no view of a removed model
        EXPECT_EQ(Shown(toolbar), ModelIds()) << c.removed.size();
    }
}

TEST_F(ToolbarViewTest, AReplacedToolListStartsTheOverflowAfresh)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetSize(42, 70);
    const auto shared = toolbar->GetOverflowItems();
    ASSERT_EQ(Overflowed(toolbar), (ToolbarIds{L"t3", L"t2"}));

    m_model->SetWidgets(boost::make_shared<ZmlWidgetModelList>(*m_model->Widgets()));
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    EXPECT_TRUE(shared->empty());

    toolbar->SetSize(42, 200);  // no second view of a shown model
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    toolbar->SetSize(42, 70);  // and the button comes again
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"overflow button"}));
    for (const auto& view : *shared)
        EXPECT_EQ(view->Parent(), toolbar.get());
    EXPECT_EQ(shared->at(1)->GetWidgetModel(), m_model->Widgets()->at(1));
}

// Records the hooks SetSize calls.
class HookedToolbarView : public ZmlToolbarView {
public:
    void ShowOverflow(int index) override { calls.push_back("show " + std::to_string(index)); }
    void HideOverflow() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

TEST_F(ToolbarViewTest, SetSizeCallsAHookOnlyForLengthsAlongTheFlow)
{
    struct Case {
        DirectionType direction;
        float width, height;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {DIR_DOWN, 42, 100, {"show -1"}},  // the tools want 111
        {DIR_DOWN, 42, 160, {"hide"}},
        {DIR_DOWN, 42, 0, {}},
        {DIR_RIGHT, 100, 42, {"show -1"}},
        {DIR_RIGHT, 0.00001f, 42, {}},
        {DIR_UP, 42, 100, {}},
        {DIR_LEFT, 100, 42, {}},
    };
    for (const Case& c : cases) {
        const auto toolbar = Toolbar<HookedToolbarView>(Model(c.direction));
        toolbar->SetSize(c.width, c.height);
        EXPECT_EQ(toolbar->calls, c.calls) << c.direction << " " << c.width << " x " << c.height;
    }
}

// ---- Drag feedback -------------------------------------------------------------------------

TEST_F(ToolbarViewTest, FeedbackIndexIsTheFirstToolWhoseCentreReachesThePoint)
{
    struct Case {
        DirectionType direction;
        float x, y;
        int index;
    };
    const Case cases[] = {
        {DIR_DOWN, 0, 20, 0},  // 3 + 18 >= 20
        {DIR_DOWN, 0, 21, 0},
        {DIR_DOWN, 0, 22, 1},
        {DIR_DOWN, 0, 93, 2},
        {DIR_DOWN, 0, 94, 3},  // past every centre: append
        {DIR_DOWN, 500, -10, 0},
        {DIR_RIGHT, 22, 0, 1},
        {DIR_RIGHT, 94, 0, 3},
        {DIR_UP, 0, 0, 3},  // always append
        {DIR_LEFT, 0, 0, 3},
    };
    for (const Case& c : cases) {
        const auto toolbar = Toolbar(Model(c.direction));
        EXPECT_EQ(toolbar->GetDragFeedbackIndex(c.x, c.y), c.index)
            << c.direction << " at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(Toolbar(Model(DIR_DOWN, 0))->GetDragFeedbackIndex(0, 0), 0);
}

TEST_F(ToolbarViewTest, FeedbackIndexIsNeverAfterTheOverflowButton)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetSize(42, 100);
    ASSERT_EQ(Shown(toolbar).back(), L"overflow button");
    EXPECT_EQ(toolbar->GetDragFeedbackIndex(0, 80), 2);  // over the button
    EXPECT_EQ(toolbar->GetDragFeedbackIndex(0, 500), 2);
    EXPECT_EQ(toolbar->GetDragFeedbackIndex(0, 50), 1);
}

TEST_F(ToolbarViewTest, FeedbackRectangles)
{
    struct Case {
        DirectionType direction;
        int index;
        RectF rect;
    };
    const Case cases[] = {
        {DIR_DOWN, -1, RectF(0, 0, 0, 0)},
        {DIR_DOWN, 0, RectF(0, -2.5f, 42, 10)},
        {DIR_DOWN, 1, RectF(0, 33.5f, 42, 10)},
        {DIR_DOWN, 3, RectF(0, 105.5f, 42, 10)},  // after the last tool
        {DIR_RIGHT, -1, RectF(0, 0, 0, 0)},
        {DIR_RIGHT, 2, RectF(69.5f, 0, 10, 42)},
        {DIR_RIGHT, 7, RectF(105.5f, 0, 10, 42)},
    };
    for (const Case& c : cases) {
        const auto toolbar = Toolbar(Model(c.direction));
        ExpectRect(toolbar->GetDragFeedbackRect(c.index), c.rect,
                   "direction " + std::to_string(c.direction) + ", index " + std::to_string(c.index));
    }
    for (const DirectionType direction : {DIR_UP, DIR_LEFT}) {
        const auto toolbar = Toolbar(Model(direction));
        for (int index = -1; index <= 3; ++index) {
            const RectF rect = toolbar->GetDragFeedbackRect(index);
            EXPECT_EQ(rect.Width, 0) << direction << " " << index;
            EXPECT_EQ(rect.Height, 0) << direction << " " << index;
        }
    }
}

TEST_F(ToolbarViewTest, DragMovesRepaintOnlyTheBarsThatChange)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->SetViewLocation(10, 20);
    m_window->invalidated.clear();
    toolbar->OnDragEnter(0, 20, NULL_ZmlObjectModelPtr);
    EXPECT_TRUE(m_window->invalidated.empty());

    toolbar->OnDragMove(0, 20, NULL_ZmlObjectModelPtr);  // nothing shown before: one bar
    ASSERT_EQ(m_window->invalidated.size(), 1u);
    ExpectRect(m_window->invalidated[0], RectF(10, 17.5f, 42, 10), "the first bar");

    toolbar->OnDragMove(0, 10, NULL_ZmlObjectModelPtr);  // the same index
    EXPECT_EQ(m_window->invalidated.size(), 1u);

    toolbar->OnDragMove(0, 50, NULL_ZmlObjectModelPtr);
    ASSERT_EQ(m_window->invalidated.size(), 3u);
    ExpectRect(m_window->invalidated[1], RectF(10, 17.5f, 42, 10), "the old bar");
    ExpectRect(m_window->invalidated[2], RectF(10, 53.5f, 42, 10), "the new bar");

    toolbar->OnDragLeave();
    ASSERT_EQ(m_window->invalidated.size(), 4u);
    ExpectRect(m_window->invalidated[3], RectF(10, 53.5f, 42, 10), "the bar left");
}

TEST_F(ToolbarViewTest, TheBarIsPaintedHalfTransparentBlueWhileADragIsOver)
{
    auto model = Model(DIR_DOWN);
    model->SetStyle(L"empty");
    const auto toolbar = Toolbar(model);
    const RectF all(0, 0, 42, 111);
    const auto paint = [&](const RectF& clip) {
        return Paint(42, 111, [&](const SDGraphicsContextPtr& context) { toolbar->RenderInto(context, &clip); });
    };
    EXPECT_EQ(qAlpha(paint(all).pixel(41, 36)), 0);

    toolbar->OnDragMove(0, 50, NULL_ZmlObjectModelPtr);  // the bar at y 33.5 to 43.5
    const QImage image = paint(all);
    const QRgb bar = image.pixel(41, 36);  // right of the tools: only the bar
    EXPECT_NEAR(qAlpha(bar), 127, 1);
    EXPECT_EQ(qRed(bar), 0);
    EXPECT_EQ(qGreen(bar), 0);
    EXPECT_EQ(qBlue(bar), 255);
    EXPECT_EQ(qAlpha(image.pixel(41, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(41, 45)), 0);

    EXPECT_EQ(qAlpha(paint(RectF(0, 60, 42, 51)).pixel(41, 36)), 0);  // a clip away from the bar

    toolbar->OnDragLeave();
    EXPECT_EQ(qAlpha(paint(all).pixel(41, 36)), 0);
}

// ---- Drops ---------------------------------------------------------------------------------

// Inserts the dropped model into the toolbar on "add tool", as the application does.
class AddingController : public RecordingController {
public:
    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override
    {
        RecordingController::OnTrigger(sender, trigger, event);
        const auto drop = boost::dynamic_pointer_cast<ZmlDndDropEvent>(event);
        if (toolbar && drop && trigger->CompareCommand(L"add tool"))
            toolbar->InsertModelAt(drop->GetX(), drop->GetY(), drop->DropSourcePtr());
    }
    ZmlToolbarView* toolbar = nullptr;
};

TEST_F(ToolbarViewTest, ADropReachesTheControllerOnlyWhileCustomising)
{
    auto controller = boost::make_shared<AddingController>();
    m_controller = controller;
    auto model = Model(DIR_DOWN);
    model->AddTrigger(TRIGGER_DND_DROP, L"com.korvix.hoverdeck", L"add tool");
    const auto toolbar = Toolbar(model);
    controller->toolbar = toolbar.get();

    toolbar->OnDrop(boost::make_shared<ZmlDndDropEvent>(5, 50, Tool(L"new")));
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2", L"t3"}));

    toolbar->customizing = true;
    const auto dropped = Tool(L"new");
    toolbar->OnDrop(boost::make_shared<ZmlDndDropEvent>(5, 50, dropped));
    EXPECT_EQ(controller->Commands(), (std::vector<CAtlString>{L"add tool"}));
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"new", L"t2", L"t3"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"new", L"t2", L"t3"}));
    EXPECT_EQ(m_model->Widgets()->at(1), dropped);
    const auto view = toolbar->WidgetViews()->at(1);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlButtonView>(view));
    EXPECT_EQ(view->Parent(), toolbar.get());
    EXPECT_FLOAT_EQ(view->GetViewY(), 39);
    EXPECT_FLOAT_EQ(toolbar->WidgetViews()->at(3)->GetViewY(), 111);
    EXPECT_EQ(toolbar->GetOldDragSource(), MakeWideStringFromUTF8String(dropped->GetXmlElementString()));
}

TEST_F(ToolbarViewTest, ModelsThatAreNotButtonsInsertNothing)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    const boost::shared_ptr<ZmlObjectModel> models[] = {
        NULL_ZmlObjectModelPtr,
        PanelModel(L"panel", 0, 0, 36, 36),
        boost::make_shared<ZmlSeparatorModel>(),
        Model(DIR_DOWN, 1),
        TriggerOf(TRIGGER_BUTTON_CLICK, L"app", L"x"),
    };
    for (const auto& model : models) {
        toolbar->InsertModelAt(1, model);
        toolbar->InsertModelAt(0.0f, 0.0f, model);
    }
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2", L"t3"}));
}

TEST_F(ToolbarViewTest, DragAndDropTriggersPassOnlyWhileCustomising)
{
    struct Case {
        TriggerType type;
        const wchar_t* command;
        bool passesOutside;
    };
    const Case cases[] = {
        {TRIGGER_MOUSE_DRAG, ZmlCommand::csStartDnd, false},
        {TRIGGER_BUTTON_CLICK, ZmlCommand::csStartDnd, false},  // the command alone makes it one
        {TRIGGER_DND_DRAG, L"drag it", false},
        {TRIGGER_DND_DROP, L"drop it", false},
        {TRIGGER_MOUSE_DRAG, L"drag it", true},
    };
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    const auto tool = toolbar->WidgetViews()->at(1);
    for (const bool customizing : {false, true}) {
        toolbar->customizing = customizing;
        for (const Case& c : cases) {
            m_window->triggers.clear();
            tool->PassTrigger(tool.get(), TriggerOf(c.type, IZmlNativeWindow::NATIVEWND_ID_STRING, c.command),
                              boost::make_shared<ZmlMouseEvent>());
            const bool passed = WindowCommands() == std::vector<std::wstring>{c.command};
            EXPECT_EQ(passed, customizing || c.passesOutside) << c.type << " " << CAtlStringA(c.command).GetString()
                                                              << (customizing ? " customising" : "");
        }
    }
}

TEST_F(ToolbarViewTest, StartDndOutsideCustomisationNeverReachesTheNativeWindow)
{
    for (const bool customizing : {false, true}) {
        m_window->triggers.clear();
        m_model = Model(DIR_DOWN);
        GiveTheToolsADragTrigger();
        const auto toolbar = Toolbar(m_model);
        toolbar->customizing = customizing;
        DragAt(toolbar, 20, 50);
        if (!customizing) {
            EXPECT_TRUE(WindowCommands().empty());
            EXPECT_TRUE(toolbar->GetOldDragSource().IsEmpty());
            continue;
        }
        ASSERT_EQ(WindowCommands(), (std::vector<std::wstring>{L"start dnd"}));
        EXPECT_EQ(m_window->triggers.back().sender, toolbar->WidgetViews()->at(1).get());
        EXPECT_EQ(toolbar->GetOldDragSource(),
                  MakeWideStringFromUTF8String(m_model->Widgets()->at(1)->GetXmlElementString()));
    }
}

TEST_F(ToolbarViewTest, TheDraggedToolGoesWhenTheDropIsOver)
{
    enum class End { RemoveToolTrigger, DndFinish };
    for (const End end : {End::RemoveToolTrigger, End::DndFinish}) {
        auto model = Model(DIR_DOWN);
        model->AddTrigger(TRIGGER_DND_FINISH, L"com.korvix.hoverdeck", L"finished");
        m_model = model;
        GiveTheToolsADragTrigger();
        m_controller->calls.clear();
        const auto toolbar = Toolbar(model);
        toolbar->customizing = true;
        DragAt(toolbar, 20, 50);

        auto finish = boost::make_shared<ZmlEvent>();
        if (end == End::RemoveToolTrigger) {
            toolbar->PassTrigger(toolbar.get(), TriggerOf(TRIGGER_BUTTON_CLICK, kToolbarId, ZmlCommand::csRemoveTool),
                                 NULL_ZmlEventPtr);
        } else {
            toolbar->OnDndFinish(finish);
            EXPECT_TRUE(finish->IsAccepted());
            EXPECT_EQ(m_controller->Commands(), (std::vector<CAtlString>{L"finished"}));
        }
        EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t3"})) << int(end);
        EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t3"})) << int(end);
        EXPECT_FLOAT_EQ(toolbar->WidgetViews()->at(1)->GetViewY(), 39) << int(end);

        // Forgotten once removed: the next finish removes nothing and is not taken.
        auto again = boost::make_shared<ZmlEvent>();
        toolbar->OnDndFinish(again);
        EXPECT_FALSE(again->IsAccepted());
        EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t3"})) << int(end);
    }
}

TEST_F(ToolbarViewTest, AToolFreedByARebuildDuringTheDragRemovesNothing)
{
    m_model = Model(DIR_DOWN);
    GiveTheToolsADragTrigger();
    const auto toolbar = Toolbar(m_model);
    toolbar->customizing = true;
    DragAt(toolbar, 20, 50);
    ASSERT_EQ(WindowCommands(), (std::vector<std::wstring>{L"start dnd"}));

    // The pointer leaves (the hover holds the tool no more), and the whole list is replaced while
    // the drag runs: every tool view is made anew and the dragged one is freed.
    const boost::weak_ptr<ZmlWidgetView> dragged = toolbar->WidgetViews()->at(1);
    toolbar->OnMouseExit(boost::make_shared<ZmlMouseEvent>(-1, -1, ZML_MOUSE_BUTTON_NONE));
    m_model->SetWidgets(boost::make_shared<ZmlWidgetModelList>(*m_model->Widgets()));
    ASSERT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    ASSERT_TRUE(dragged.expired());

    auto finish = boost::make_shared<ZmlEvent>();
    toolbar->OnDndFinish(finish);
    toolbar->OnInternalTrigger(toolbar.get(), TriggerOf(TRIGGER_BUTTON_CLICK, kToolbarId, ZmlCommand::csRemoveTool),
                               NULL_ZmlEventPtr);
    EXPECT_FALSE(finish->IsAccepted());
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2", L"t3"}));
}

TEST_F(ToolbarViewTest, RemoveViewWithIdTakesTheModelOnlyWhenAsked)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->RemoveViewWithId(L"t2", false);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t3"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2", L"t3"}));
    toolbar->RemoveViewWithId(L"t3", true);
    toolbar->RemoveViewWithId(L"none", true);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1"}));
    EXPECT_EQ(ModelIds(), (ToolbarIds{L"t1", L"t2"}));
}

TEST_F(ToolbarViewTest, ButtonsOfACustomisedToolbarShowNoPress)
{
    for (const bool customizing : {false, true}) {
        const auto toolbar = Toolbar(Model(DIR_DOWN));
        toolbar->customizing = customizing;
        // Entered without a button: entering with the left button held would press it anyway.
        toolbar->OnMouseMove(boost::make_shared<ZmlMouseEvent>(20, 50, ZML_MOUSE_BUTTON_NONE));
        toolbar->OnMouseDown(boost::make_shared<ZmlMouseEvent>(20, 50, ZML_MOUSE_BUTTON_LEFT));
        const auto tool = boost::dynamic_pointer_cast<ZmlButtonView>(toolbar->WidgetViews()->at(1));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->IsDown(), !customizing) << customizing;
    }
}

TEST_F(ToolbarViewTest, TheFactoryMakesToolbarViews)
{
    auto model = Model(DIR_DOWN);
    const auto view = ZmlWidgetView::CreateZmlView(model, m_controller, nullptr);
    const auto toolbar = boost::dynamic_pointer_cast<ZmlToolbarView>(view);
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(Shown(toolbar), (ToolbarIds{L"t1", L"t2", L"t3"}));
    EXPECT_FALSE(boost::dynamic_pointer_cast<ZmlToolbarView>(
        ZmlWidgetView::CreateZmlView(boost::make_shared<ZmlFlowPanelModel>(), m_controller, nullptr)));
}

// ---- Panning -------------------------------------------------------------------------------

TEST_F(ToolbarViewTest, PanningAHorizontalToolbarStopsAtBothEnds)
{
    struct Step {
        float dx;
        float leftX;  // the leftmost tool after the step; it rests at the margin, 3
    };
    // 60 wide, the tools reach 114: 54 lie out of view at rest.
    const Step steps[] = {
        {10, 3},      // already at rest
        {-10.5f, -7.5f},
        {-100, -51},  // past the remainder: exactly the remainder
        {-5, -51},    // the last tool is at the right edge
        {20, -31},
        {40.7f, 3},   // back to rest, not beyond
    };
    // A left flow lays its last tool out at the margin.
    for (const DirectionType direction : {DIR_RIGHT, DIR_LEFT}) {
        const auto toolbar = Toolbar(Model(direction));
        toolbar->DisableOverflow(false);
        toolbar->SetSize(60, 42);
        const auto leftmost = direction == DIR_RIGHT ? toolbar->WidgetViews()->front() : toolbar->WidgetViews()->back();
        ASSERT_FLOAT_EQ(leftmost->GetViewX(), 3) << direction;
        for (const Step& step : steps) {
            toolbar->PanSubViews(step.dx, 7);
            EXPECT_FLOAT_EQ(leftmost->GetViewX(), step.leftX) << direction << " after " << step.dx;
        }
        EXPECT_FLOAT_EQ(toolbar->GetPanOffset().Y, 7 * 6) << "dy passes unchanged";
    }
}

TEST_F(ToolbarViewTest, VerticalToolbarsPanUnclamped)
{
    const auto toolbar = Toolbar(Model(DIR_DOWN));
    toolbar->PanSubViews(5, -500);
    EXPECT_FLOAT_EQ(toolbar->WidgetViews()->front()->GetViewX(), 8);
    EXPECT_FLOAT_EQ(toolbar->WidgetViews()->front()->GetViewY(), -497);
    Toolbar(Model(DIR_RIGHT, 0))->PanSubViews(5, 5);  // nothing to move
}

TEST_F(ToolbarViewTest, GrowingAPannedToolbarPansTheToolsForward)
{
    struct Case {
        DirectionType direction;
        float before, grown;  // first tool before and after the growth
    };
    const Case cases[] = {
        {DIR_RIGHT, -51, -8},  // the tools end at 57; grown to 100 they pan forward by 43
        {DIR_DOWN, -51, -8},
    };
    for (const Case& c : cases) {
        const bool vertical = c.direction == DIR_DOWN;
        const auto toolbar = Toolbar(Model(c.direction));
        toolbar->DisableOverflow(false);
        vertical ? toolbar->SetSize(42, 60) : toolbar->SetSize(60, 42);
        vertical ? toolbar->PanSubViews(0, -54) : toolbar->PanSubViews(-54, 0);
        const auto first = toolbar->WidgetViews()->front();
        EXPECT_FLOAT_EQ(vertical ? first->GetViewY() : first->GetViewX(), c.before) << c.direction;
        vertical ? toolbar->SetSize(42, 100) : toolbar->SetSize(100, 42);
        EXPECT_FLOAT_EQ(vertical ? first->GetViewY() : first->GetViewX(), c.grown) << c.direction;
        vertical ? toolbar->SetSize(42, 50) : toolbar->SetSize(50, 42);  // shrinking pans nothing
        EXPECT_FLOAT_EQ(vertical ? first->GetViewY() : first->GetViewX(), c.grown) << c.direction;
    }
}

TEST_F(ToolbarViewTest, ToolsShowNoPressedStateWhileCustomising)
{
    const auto toolbar = Toolbar(Model(DIR_RIGHT, 1));
    m_model->Widgets()->front()->AddTrigger(TRIGGER_MOUSE_DOWN, L"com.test", L"down");
    const auto tool = boost::dynamic_pointer_cast<ZmlButtonView>(toolbar->WidgetViews()->front());
    ASSERT_TRUE(tool);
    const auto leftPress = boost::make_shared<ZmlMouseEvent>(5.0f, 5.0f, ZML_MOUSE_BUTTON_LEFT);

    toolbar->customizing = true;
    tool->OnMouseDown(leftPress);
    EXPECT_FALSE(tool->IsDown());
    EXPECT_EQ(std::vector<CAtlString>{L"down"}, m_controller->Commands());

    toolbar->customizing = false;
    tool->OnMouseDown(leftPress);
    EXPECT_TRUE(tool->IsDown());
}

}  // namespace
