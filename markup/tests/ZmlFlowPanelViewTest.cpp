#include "ZmlViewTestSupport.h"

#include "RenderTestSupport.h"
#include "ZmlFlowPanelView.h"
#include "ZmlSeparatorModel.h"
#include "ZmlSeparatorView.h"
#include "ZmlButtonModel.h"
#include "ZmlButtonView.h"
#include "ZmlViewConstants.h"

#include "TestOutput.h"

#include <vector>

using namespace zml_view_test;
using namespace render_test_support;

namespace {

struct FlowChild {
    float x, y, w, h;  // model position and size
};

class ZmlFlowPanelViewTest : public ::testing::Test {
protected:
    boost::shared_ptr<ZmlFlowPanelModel> FlowModel(DirectionType direction, float margin, float spacing, float w,
                                                   float h)
    {
        auto model = boost::make_shared<ZmlFlowPanelModel>();
        model->SetId(L"flow");
        model->SetDirection(direction);
        model->SetMargin(margin);
        model->SetSpacing(spacing);
        model->SetSize(w, h);
        return model;
    }
    boost::shared_ptr<ZmlFlowPanelView> Flow(const boost::shared_ptr<ZmlFlowPanelModel>& model,
                                             const std::vector<FlowChild>& children)
    {
        int n = 0;
        for (const FlowChild& c : children)
            model->AddWidget(PanelModel(CAtlString(L"c") + CAtlString(std::to_wstring(n++).c_str()), c.x, c.y, c.w, c.h));
        auto view = boost::make_shared<ZmlFlowPanelView>();
        view->Initialize(model, m_controller, nullptr);
        return view;
    }
    static boost::shared_ptr<ZmlWidgetView> Child(const boost::shared_ptr<ZmlFlowPanelView>& view, size_t i)
    {
        return (*view->WidgetViews())[i];
    }
    // Each child at its point, in child order.
    static void ExpectPlaced(const boost::shared_ptr<ZmlFlowPanelView>& view, const std::vector<PointF>& placed,
                             const char* what)
    {
        ASSERT_LE(placed.size(), view->WidgetViews()->size()) << what;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].X, Child(view, i)->GetViewX(), 1e-4) << what << " child " << i;
            EXPECT_NEAR(placed[i].Y, Child(view, i)->GetViewY(), 1e-4) << what << " child " << i;
        }
    }
    static boost::shared_ptr<ZmlSeparatorView> Separator(const boost::shared_ptr<ZmlController>& controller)
    {
        auto view = boost::make_shared<ZmlSeparatorView>();
        view->Initialize(boost::make_shared<ZmlSeparatorModel>(), controller, nullptr);
        return view;
    }

    // A view of the model hosted in m_window, whose record of repaints starts empty.
    boost::shared_ptr<ZmlFlowPanelView> Hosted(const boost::shared_ptr<ZmlFlowPanelModel>& model)
    {
        auto view = boost::make_shared<ZmlFlowPanelView>();
        view->Initialize(model, m_controller, &m_window);
        m_window.invalidated.clear();
        return view;
    }

    boost::shared_ptr<RecordingController> m_controller = boost::make_shared<RecordingController>();
    RecordingNativeWindow m_window;
};

}  // namespace

TEST_F(ZmlFlowPanelViewTest, ChildrenFlowFromTheMarginInTheDirection)
{
    struct Case {
        const char* what;
        DirectionType direction;
        float panelW, panelH;
        std::vector<FlowChild> children;
        std::vector<PointF> placed;  // per child, in child order
        float endW, endH;
    };
    const Case cases[] = {
        {"down", DIR_DOWN, 50, 10, {{0, 0, 10, 20}, {0, 0, 10, 30}}, {{4, 4}, {4, 26}}, 50, 56},
        {"down in a narrow panel", DIR_DOWN, 2, 100, {{0, 0, 1, 20}}, {{4, 4}}, 4, 100},
        {"up takes the last first", DIR_UP, 50, 10, {{0, 0, 10, 20}, {0, 0, 10, 30}}, {{4, 36}, {4, 4}}, 50, 56},
        {"right", DIR_RIGHT, 10, 50, {{0, 0, 20, 10}, {0, 0, 30, 10}}, {{4, 4}, {26, 4}}, 56, 50},
        {"left takes the last first", DIR_LEFT, 10, 50, {{0, 0, 20, 10}, {0, 0, 30, 10}}, {{36, 4}, {4, 4}}, 56, 50},
        // Positions outside (0, 1) shift the child and its advance.
        {"offsets", DIR_DOWN, 50, 10, {{3, 5, 10, 20}, {-2, 1, 10, 10}}, {{7, 9}, {2, 32}}, 50, 42},
    };
    for (const Case& c : cases) {
        auto view = Flow(FlowModel(c.direction, 4, 2, c.panelW, c.panelH), c.children);
        EXPECT_EQ(c.placed.size(), view->WidgetViews()->size()) << c.what;
        ExpectPlaced(view, c.placed, c.what);
        EXPECT_FLOAT_EQ(c.endW, view->GetFlowPanelModel()->GetWidth()) << c.what;
        EXPECT_FLOAT_EQ(c.endH, view->GetFlowPanelModel()->GetHeight()) << c.what;
    }
}

TEST_F(ZmlFlowPanelViewTest, FractionalPositionsPlaceByThePanelSize)
{
    struct Case {
        const char* what;
        DirectionType direction;
        float panelW, panelH;
        std::vector<FlowChild> children;
        std::vector<PointF> placed;
    };
    const Case cases[] = {
        // Leaves the flow: the next child starts at the margin.
        {"x 0.25 of 200", DIR_RIGHT, 200, 50, {{0.25f, 0, 20, 10}, {0, 0, 20, 10}}, {{50, 0}, {4, 4}}},
        {"x 0.25 pulled back", DIR_RIGHT, 200, 50, {{0.25f, 0, 160, 10}}, {{36, 0}}},
        {"y 0.5 of 100", DIR_DOWN, 50, 100, {{0, 0.5f, 10, 20}, {0, 0, 10, 10}}, {{0, 40}, {4, 4}}},
        {"y 0.05 raised to 0", DIR_DOWN, 50, 100, {{0, 0.05f, 10, 20}}, {{0, 0}}},
        {"y 0.95 pulled back", DIR_DOWN, 50, 100, {{0, 0.95f, 10, 20}}, {{0, 76}}},
        // Across the flow: the child stays in the flow and moves on the cross axis only.
        {"x 0.5 centred", DIR_DOWN, 100, 100, {{0.5f, 0, 30, 10}, {0, 0, 10, 10}}, {{35, 4}, {4, 16}}},
        {"x 0.4 left edge", DIR_DOWN, 100, 100, {{0.4f, 0, 30, 10}}, {{40, 4}}},
        {"x 0.9 pulled back", DIR_DOWN, 100, 100, {{0.9f, 0, 30, 10}}, {{66, 4}}},
        {"y 0.5 centred across", DIR_RIGHT, 100, 50, {{0, 0.5f, 10, 20}, {0, 0, 10, 10}}, {{4, 15}, {16, 4}}},
        {"y 0.2 centre at 20 %", DIR_RIGHT, 100, 50, {{0, 0.2f, 10, 10}}, {{4, 5}}},
    };
    for (const Case& c : cases) {
        auto view = Flow(FlowModel(c.direction, 4, 2, c.panelW, c.panelH), c.children);
        ExpectPlaced(view, c.placed, c.what);
    }
}

TEST_F(ZmlFlowPanelViewTest, CenterAlignmentCentresAcrossTheFlow)
{
    auto across = FlowModel(DIR_RIGHT, 4, 2, 100, 40);
    across->SetAlign(ALIGN_CENTER);
    auto row = Flow(across, {{0, 0, 10, 10}, {0, 0, 10, 60}});
    EXPECT_FLOAT_EQ(4, Child(row, 0)->GetViewX());
    EXPECT_FLOAT_EQ(15, Child(row, 0)->GetViewY());
    EXPECT_FLOAT_EQ(16, Child(row, 1)->GetViewX());
    EXPECT_FLOAT_EQ(-10, Child(row, 1)->GetViewY());  // taller than the panel

    auto down = FlowModel(DIR_DOWN, 4, 2, 100, 40);
    down->SetAlign(ALIGN_CENTER);
    auto column = Flow(down, {{0, 0, 30, 10}});
    EXPECT_FLOAT_EQ(35, Child(column, 0)->GetViewX());
    EXPECT_FLOAT_EQ(4, Child(column, 0)->GetViewY());

    // Other alignments change nothing.
    auto right = FlowModel(DIR_DOWN, 4, 2, 100, 40);
    right->SetAlign(ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(4, Child(Flow(right, {{0, 0, 30, 10}}), 0)->GetViewX());
}

TEST_F(ZmlFlowPanelViewTest, StretchFlagsAreNotUsed)
{
    auto model = FlowModel(DIR_DOWN, 4, 2, 50, 10);
    model->SetStretchHorizontal(true);
    model->SetStretchVertical(true);
    auto view = Flow(model, {{0, 0, 10, 20}});
    EXPECT_FLOAT_EQ(10, Child(view, 0)->GetWidth());
    EXPECT_FLOAT_EQ(20, Child(view, 0)->GetHeight());
    EXPECT_FLOAT_EQ(50, model->GetWidth());
}

TEST_F(ZmlFlowPanelViewTest, SeparatorsTakeTheCrossSize)
{
    struct Case {
        DirectionType direction;
        float panelW, panelH, sepW, sepH;
    };
    const Case cases[] = {
        {DIR_DOWN, 60, 30, 60, 10}, {DIR_UP, 60, 30, 60, 10}, {DIR_RIGHT, 30, 40, 10, 40}, {DIR_LEFT, 30, 40, 10, 40},
        // Outside the four directions separators keep their size.
        {DirectionType(7), 30, 40, 3, 3},
    };
    for (const Case& c : cases) {
        auto view = Flow(FlowModel(c.direction, 0, 0, c.panelW, c.panelH), {});
        auto separator = Separator(m_controller);
        separator->SetSize(3, 3);
        view->AddSubView(separator);
        EXPECT_FLOAT_EQ(c.sepW, separator->GetWidth()) << int(c.direction);
        EXPECT_FLOAT_EQ(c.sepH, separator->GetHeight()) << int(c.direction);
        EXPECT_EQ(view.get(), separator->Parent());
    }
    // A separator model in the markup gets its size the same way.
    auto model = FlowModel(DIR_DOWN, 0, 0, 60, 30);
    model->AddWidget(boost::make_shared<ZmlSeparatorModel>());
    auto view = Flow(model, {});
    EXPECT_FLOAT_EQ(60, Child(view, 0)->GetWidth());
    EXPECT_FLOAT_EQ(10, Child(view, 0)->GetHeight());
}

TEST_F(ZmlFlowPanelViewTest, UnknownDirectionFlowsLeftToRight)
{
    auto view = Flow(FlowModel(DirectionType(0), 4, 2, 10, 50), {{0, 0, 20, 10}, {0, 0, 30, 10}});
    EXPECT_FLOAT_EQ(4, Child(view, 0)->GetViewX());
    EXPECT_FLOAT_EQ(26, Child(view, 1)->GetViewX());
    EXPECT_FLOAT_EQ(4, Child(view, 1)->GetViewY());
}

TEST_F(ZmlFlowPanelViewTest, EveryChangeOfTheChildrenLaysOutAgain)
{
    auto model = FlowModel(DIR_DOWN, 4, 2, 50, 10);
    auto view = Flow(model, {{0, 0, 10, 20}, {0, 0, 10, 30}});
    const auto first = Child(view, 0);
    const auto second = Child(view, 1);

    // The model's child changes reach the view: an inserted model goes first.
    model->InsertWidget(0, PanelModel(L"new", 0, 0, 10, 5));
    ASSERT_EQ(3u, view->WidgetViews()->size());
    EXPECT_FLOAT_EQ(4, Child(view, 0)->GetViewY());
    EXPECT_FLOAT_EQ(11, first->GetViewY());

    EXPECT_TRUE(view->RemoveSubView(Child(view, 0), false));
    EXPECT_FLOAT_EQ(4, first->GetViewY());
    EXPECT_FLOAT_EQ(26, second->GetViewY());
    EXPECT_TRUE(view->RemoveSubView(first.get(), false));
    EXPECT_FLOAT_EQ(4, second->GetViewY());
    EXPECT_FALSE(view->RemoveSubView(first.get(), false));

    // Past the end an insertion appends.
    auto appended = boost::make_shared<ZmlPanelView>();
    appended->Initialize(PanelModel(L"tail", 0, 0, 10, 10), m_controller, nullptr);
    view->InsertSubView(99, appended);
    EXPECT_EQ(appended, Child(view, view->WidgetViews()->size() - 1));
    EXPECT_FLOAT_EQ(36, appended->GetViewY());
}

TEST_F(ZmlFlowPanelViewTest, InsertViewClampsTheIndexAndKeepsDuplicates)
{
    auto model = FlowModel(DIR_RIGHT, 0, 0, 10, 10);
    auto view = Flow(model, {{0, 0, 10, 10}});
    model->SetAllowsDuplicateWidgets(false);
    struct Case {
        int index;
        size_t expected;
    };
    const Case cases[] = {{-3, 0}, {99, 2}, {1, 1}};
    for (const Case& c : cases) {
        auto duplicate = boost::make_shared<ZmlPanelView>();
        duplicate->Initialize(PanelModel(L"c0", 0, 0, 5, 5), m_controller, nullptr);
        const size_t before = view->WidgetViews()->size();
        view->InsertView(duplicate, c.index);
        ASSERT_EQ(before + 1, view->WidgetViews()->size()) << c.index;
        EXPECT_EQ(duplicate, Child(view, c.expected)) << c.index;
        EXPECT_EQ(view.get(), duplicate->Parent());
    }
    // Laid out in list order: 5, 5, 10, 5 wide.
    EXPECT_FLOAT_EQ(0, Child(view, 0)->GetViewX());
    EXPECT_FLOAT_EQ(10, Child(view, 2)->GetViewX());
    EXPECT_FLOAT_EQ(20, Child(view, 3)->GetViewX());
    // An empty view changes nothing.
    view->InsertView(NULL_ZmlWidgetViewPtr, 0);
    EXPECT_EQ(4u, view->WidgetViews()->size());
}

TEST_F(ZmlFlowPanelViewTest, WithoutAModelNothingIsAddedOrLaidOut)
{
    ZmlFlowPanelView view;
    auto child = boost::make_shared<ZmlPanelView>();
    child->Initialize(PanelModel(L"c", 3, 3, 5, 5), m_controller, nullptr);
    view.AddSubView(child);
    view.InsertSubView(0, child);
    view.RepackLayout();
    EXPECT_TRUE(view.WidgetViews()->empty());
    EXPECT_FALSE(view.GetFlowPanelModel());
}

TEST_F(ZmlFlowPanelViewTest, SizeAndPreferredSize)
{
    auto model = FlowModel(DIR_RIGHT, 4, 2, 100, 40);
    auto view = Flow(model, {{0.5f, 0, 20, 10}, {0, 0, 10, 30}});
    EXPECT_FLOAT_EQ(50, Child(view, 0)->GetViewX());
    // SetSize lays out again; the children's union is 116 by 34, plus the margins.
    view->SetSize(200, 40);
    EXPECT_FLOAT_EQ(100, Child(view, 0)->GetViewX());
    const SizeF preferred = view->GetPreferredSize();
    EXPECT_FLOAT_EQ(120 - 4 + 8, preferred.Width);
    EXPECT_FLOAT_EQ(34 + 8, preferred.Height);

    // A property change does not lay out again.
    model->SetMargin(10);
    EXPECT_FLOAT_EQ(4, Child(view, 1)->GetViewX());
    view->RepackLayout();
    EXPECT_FLOAT_EQ(10, Child(view, 1)->GetViewX());
}

TEST_F(ZmlFlowPanelViewTest, LayoutAsksForARepaint)
{
    auto view = Hosted(FlowModel(DIR_RIGHT, 0, 0, 30, 20));
    view->RepackLayout();
    ASSERT_FALSE(m_window.invalidated.empty());
    EXPECT_FLOAT_EQ(30, m_window.invalidated.back().Width);
    EXPECT_FLOAT_EQ(20, m_window.invalidated.back().Height);
}

TEST_F(ZmlFlowPanelViewTest, EachRemovalLaysOutOnce)
{
    auto model = FlowModel(DIR_RIGHT, 0, 0, 30, 20);
    for (const wchar_t* id : {L"a", L"b", L"c"})
        model->AddWidget(PanelModel(id, 0, 0, 10, 10));
    auto view = Hosted(model);
    const auto last = Child(view, 2);

    EXPECT_TRUE(view->RemoveSubView(Child(view, 0), false));
    EXPECT_EQ(1u, m_window.invalidated.size());
    EXPECT_FLOAT_EQ(10, last->GetViewX());

    m_window.invalidated.clear();
    EXPECT_TRUE(view->RemoveSubView(Child(view, 0).get(), false));
    EXPECT_EQ(1u, m_window.invalidated.size());
    EXPECT_FLOAT_EQ(0, last->GetViewX());
}

TEST_F(ZmlFlowPanelViewTest, PropertyChangesOfOtherModelsAreIgnored)
{
    auto model = FlowModel(DIR_RIGHT, 0, 0, 30, 20);
    auto view = Hosted(model);

    auto other = PanelModel(L"other", 0, 0, 10, 10);
    other->SetStyle(L"plain");
    view->OnZmlWidgetPropertyChanged(other, PROP_STYLE);
    EXPECT_TRUE(view->GetStyle().IsEmpty());
    EXPECT_TRUE(m_window.invalidated.empty());

    model->SetStyle(L"plain");
    EXPECT_EQ(CAtlString(L"plain"), view->GetStyle());
    EXPECT_FALSE(m_window.invalidated.empty());
}

namespace {

// The column (upright) or row (lying) at which the colour appears along the middle of the picture.
int FindLine(const QImage& image, unsigned argb, bool upright)
{
    const int extent = upright ? image.width() : image.height();
    for (int i = 0; i < extent; ++i) {
        const QRgb p = upright ? image.pixel(i, image.height() / 2) : image.pixel(image.width() / 2, i);
        if ((p | 0xff000000u) == argb && qAlpha(p) == 255)
            return i;
    }
    return -1;
}

}  // namespace

TEST(ZmlSeparatorViewTest, DrawsTwoEtchedLinesAlongItsLength)
{
    StartOffscreenApplication();
    struct Case {
        float w, h;
        bool upright;
    };
    const Case cases[] = {{10, 40, true}, {40, 40, true}, {60, 10, false}};
    for (const Case& c : cases) {
        auto separator = MakeSizedView<ZmlSeparatorView, ZmlSeparatorModel>(c.w, c.h);
        const RectF update(0, 0, c.w, c.h);
        const QImage image = Paint(int(c.w), int(c.h), [&](const SDGraphicsContextPtr& context) {
            separator->RenderInto(context, &update);
        });
        const int dark = FindLine(image, 0xff3f3f3f, c.upright);
        const int light = FindLine(image, 0xffdfdfdf, c.upright);
        // The lines sit at the middle minus a half: 4.5 and 5.5 in a separator 10 across.
        const float across = c.upright ? c.w : c.h;
        ASSERT_GE(dark, 0) << c.w << "x" << c.h;
        EXPECT_NEAR(across * 0.5f - 0.5f, dark, 0.5f) << c.w << "x" << c.h;
        EXPECT_EQ(dark + 1, light) << c.w << "x" << c.h;
        // Inset 5 from both ends.
        const int length = int(c.upright ? c.h : c.w);
        for (int i : {0, 2, length - 3, length - 1}) {
            const int x = c.upright ? dark : i;
            const int y = c.upright ? i : dark;
            EXPECT_TRUE(PixelClear(image, x, y)) << c.w << "x" << c.h << " at " << i;
        }
        for (int i : {7, length / 2, length - 7}) {
            const int x = c.upright ? dark : i;
            const int y = c.upright ? i : dark;
            EXPECT_TRUE(PixelNear(image, x, y, 0xff3f3f3f)) << c.w << "x" << c.h << " at " << i;
        }
    }
}

TEST(ZmlSeparatorViewTest, NothingOutsideTheUpdateOrWithoutAContext)
{
    StartOffscreenApplication();
    auto separator = MakeSizedView<ZmlSeparatorView, ZmlSeparatorModel>(10, 40);
    const RectF away(20, 0, 10, 10);
    EXPECT_TRUE(Blank(Paint(30, 40, [&](const SDGraphicsContextPtr& context) { separator->RenderInto(context, &away); })));
    EXPECT_TRUE(Blank(Paint(30, 40, [&](const SDGraphicsContextPtr& context) { separator->RenderInto(context, nullptr); })));
    const RectF all(0, 0, 10, 40);
    separator->RenderInto(NULL_SDGraphicsContextPtr, &all);
    EXPECT_TRUE(separator->GetSeparatorModel());
}

TEST_F(ZmlFlowPanelViewTest, FloatingPanelsAreSavedAsPictures)
{
    StartOffscreenApplication();
    const std::string folder = zbtest::TestOutputFolder();
    const wchar_t* styles[] = {L"emberon.floating.toolbar", L"emberon.floating.toolbar.right",
                               L"emberon.floating.tab",     L"emberon.floating.tab.right",
                               L"emberon.floating.ribbon",  L"emberon.floating.ribbon.right"};
    for (const wchar_t* style : styles) {
        auto model = FlowModel(DIR_RIGHT, 5, 2, 10, 40);
        model->SetStyle(style);
        for (const wchar_t* buttonStyle : {L"emberon.scratchpad.toolbar", L"", L"emberon.scratchpad"}) {
            if (!*buttonStyle) {
                model->AddWidget(boost::make_shared<ZmlSeparatorModel>());
                continue;
            }
            auto button = boost::make_shared<ZmlButtonModel>();
            button->SetId(buttonStyle);
            button->SetRect(0, 0.5f, 30, 30);
            button->SetStyle(buttonStyle);
            model->AddWidget(button);
        }
        auto view = Flow(model, {});
        boost::dynamic_pointer_cast<ZmlButtonView>(Child(view, 0))->SetDown(true);
        // 5 + 30 + 2 + 10 + 2 + 30, no trailing margin.
        ASSERT_FLOAT_EQ(79, model->GetWidth());
        const RectF update(0, 0, 79, 40);
        const QImage picture =
            Paint(79, 40, [&](const SDGraphicsContextPtr& context) { view->RenderInto(context, &update); }, true);
        EXPECT_FALSE(PixelClear(picture, 40, 20)) << CAtlStringA(style).GetString();
        EXPECT_EQ(qRgb(0x3f, 0x3f, 0x3f), picture.pixel(41, 20) | 0xff000000u) << CAtlStringA(style).GetString();
        const std::string path = folder + "/" + CAtlStringA(style).GetString() + ".png";
        EXPECT_TRUE(picture.save(QString::fromStdString(path))) << path;
    }
}
