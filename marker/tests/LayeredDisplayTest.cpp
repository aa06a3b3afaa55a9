// The layered display: its chain, rendering, point filter, own redraw lock and the gathering of
// redraw requests, against a recording page parent and probe layers.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "CAnnotationCreationLayer.h"
#include "CToolManager.h"
#include "LayerProbe.h"
#include "PageTestSupport.h"
#include "SDMatrix.h"
#include "SDSolidBrush.h"
#include "ToolChangeFixtures.h"

using namespace page_test;

namespace {

// A display over a recording parent whose head layer takes all input.
struct InputDisplay {
    InputDisplay()
    {
        display.Initialize(nullptr, nullptr, &parent);
        head = new LayerProbe("head", LAYERTYPE_ANNOTATION_CREATION, &log, true);
        display.AddLayer(head);
    }
    HRESULT Press(short id, tagPOINT at)
    {
        CURSORACTION action = CURSORACTION_NONE;
        return display.OnLButtonDown(id, SDGraphicsContextPtr(), 0, at, action, SPECIAL_STATE_NONE);
    }
    HRESULT Move(short id, tagPOINT at, unsigned long lagMs)
    {
        return display.OnMouseMove(id, SDGraphicsContextPtr(), 0, at, lagMs);
    }
    // Whether redraw requests reach the parent now; the probe request is taken back out.
    bool Unlocked()
    {
        const size_t before = parent.refreshes.size();
        CRect probe(1, 1, 2, 2);
        display.RequestPageRedraw(&probe, false);
        const bool reached = parent.refreshes.size() > before;
        if (reached)
            parent.refreshes.pop_back();
        return reached;
    }

    std::vector<std::string> log;
    RecordingPageParent parent;
    CLayeredDisplay display;
    LayerProbe* head;
};

bool SamePoint(tagPOINT a, tagPOINT b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

TEST(LayeredDisplayChain, LastLayerAddedTakesInputFirstAndIsRenderedLast)
{
    std::vector<std::string> log;
    CLayeredDisplay display;
    auto* border = new LayerProbe("border", LAYERTYPE_BORDER, &log);
    auto* foreground = new LayerProbe("foreground", LAYERTYPE_FOREGROUND, &log);
    display.AddLayer(nullptr);
    display.AddLayer(border);
    display.AddLayer(foreground);
    EXPECT_EQ(static_cast<ILayeredDisplayUtilities*>(&display), border->utilities);
    EXPECT_EQ(static_cast<ILayeredDisplayUtilities*>(&display), foreground->utilities);

    EXPECT_EQ(E_NOTIMPL, display.OnLButtonUp(0, SDGraphicsContextPtr(), 0, tagPOINT{5, 5}));
    EXPECT_EQ((std::vector<std::string>{"foreground up", "border up"}), log);

    log.clear();
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    display.DrawLayer(boost::make_shared<SDGraphicsContext>(&image), CRect(0, 0, 4, 4));
    EXPECT_EQ((std::vector<std::string>{"border draw", "foreground draw"}), log);
}

TEST(LayeredDisplayChain, EnableLayerFindsLayersByType)
{
    CLayeredDisplay display;
    auto* border = new LayerProbe("border", LAYERTYPE_BORDER, nullptr);
    auto* foreground = new LayerProbe("foreground", LAYERTYPE_FOREGROUND, nullptr);
    auto* secondBorder = new LayerProbe("second border", LAYERTYPE_BORDER, nullptr);
    display.AddLayer(border);
    display.AddLayer(foreground);
    display.AddLayer(secondBorder);
    EXPECT_EQ(S_OK, display.EnableLayer(LAYERTYPE_BORDER, false));
    EXPECT_FALSE(border->IsEnabled()) << "every layer of the type";
    EXPECT_FALSE(secondBorder->IsEnabled());
    EXPECT_TRUE(foreground->IsEnabled());
    EXPECT_EQ(E_FAIL, display.EnableLayer(LAYERTYPE_ERASER, false));
    EXPECT_TRUE(foreground->IsEnabled());
    EXPECT_EQ(S_OK, display.EnableLayer(LAYERTYPE_BORDER, true));
    EXPECT_TRUE(border->IsEnabled());
}

TEST(LayeredDisplayChain, HeadReceivesToolsTextsAndCallbacks)
{
    std::vector<std::string> log;
    CLayeredDisplay display;
    auto* head = new LayerProbe("head", LAYERTYPE_FOREGROUND, &log, true);
    display.AddLayer(head);
    EXPECT_EQ(S_FALSE, display.SetCurrentToolXML(1, "<pen/>", 0x101, false));
    EXPECT_EQ(S_FALSE, display.InsertAnnotation("<polyline/>", true));
    EXPECT_EQ((std::vector<std::string>{"head tool <pen/>", "head insert <polyline/>"}), log);
    RecordingCallback callback;
    display.SetAnnotationCallback(&callback);
    EXPECT_EQ(&callback, head->callback);
}

TEST(LayeredDisplayChain, EmptyChainRefusesTextsAndDrawsNothing)
{
    CLayeredDisplay display;
    EXPECT_EQ(E_FAIL, display.InsertAnnotation("<polyline points=\"1,1 5,5 \"/>", true));
    EXPECT_EQ(E_FAIL, display.RemoveAnnotation(0));
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    display.DrawLayer(boost::make_shared<SDGraphicsContext>(&image), CRect(0, 0, 4, 4));
    EXPECT_EQ(0, InkedPixels(image));
}

TEST(LayeredDisplayChain, DeleteDestroysTheChain)
{
    std::vector<std::string> log;
    ILayeredDisplay* display = CreateLayeredDisplay();
    display->AddLayer(new LayerProbe("a", LAYERTYPE_BORDER, &log));
    display->AddLayer(new LayerProbe("b", LAYERTYPE_FOREGROUND, &log));
    display->Delete();
    EXPECT_EQ((std::vector<std::string>{"b gone", "a gone"}), log);
}

TEST(LayeredDisplayDrawing, PaintsOnlyInsideTheRectangleAndResetsTheTransform)
{
    EnsureApplication();
    CLayeredDisplay display;
    auto* layer = new LayerProbe("fill", LAYERTYPE_FOREGROUND, nullptr);
    layer->paint = [](const SDGraphicsContextPtr& context) {
        context->TranslateTransform(3, 3);
        SDSolidBrush red{Color(0xFFFF0000)};
        context->FillRectangle(&red, RectF(-3, -3, 40, 40));
    };
    display.AddLayer(layer);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    auto context = boost::make_shared<SDGraphicsContext>(&image);
    display.DrawLayer(context, CRect(10, 5, 30, 20));
    SDMatrixPtr transform(new SDMatrix);
    context->GetTransform(transform);
    float e[6];
    transform->GetElements(e);
    EXPECT_EQ(0, e[4]);
    EXPECT_EQ(0, e[5]);
    context.reset();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(x >= 10 && x < 30 && y >= 5 && y < 20, image.pixel(x, y) == 0xFFFF0000) << x << "," << y;
}

// A press at (100, 100), then a move d away (split between x and y) arriving lagMs late.
struct FilterCase {
    unsigned long lagMs;
    int d;
    bool passed;
};

class PointFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PointFilter, DropsNearMovesAndFarOnesOnlyWhenLate)
{
    const FilterCase c = GetParam();
    InputDisplay input;
    input.Press(3, tagPOINT{100, 100});
    const tagPOINT to{100 + c.d / 2, 100 + (c.d - c.d / 2)};
    const HRESULT answer = input.Move(3, to, c.lagMs);
    EXPECT_EQ(c.passed ? S_FALSE : S_OK, answer);
    EXPECT_EQ(c.passed ? 1u : 0u, input.head->moves.size());
    EXPECT_TRUE(SamePoint(c.passed ? to : tagPOINT{100, 100}, input.display.GetLastPoint(3)));
}

INSTANTIATE_TEST_SUITE_P(Delays, PointFilter,
                         ::testing::Values(FilterCase{0, 0, false}, FilterCase{0, 2, false}, FilterCase{0, 3, true},
                                           FilterCase{7, 2, false}, FilterCase{7, 3, true},
                                           FilterCase{14, 2, false}, FilterCase{14, 3, true},
                                           FilterCase{14, 200, true}, FilterCase{14, 201, true},
                                           FilterCase{15, 3, false}, FilterCase{15, 200, false},
                                           FilterCase{15, 201, true}, FilterCase{1000, 200, false},
                                           FilterCase{1000, 201, true}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             return "lag" + std::to_string(info.param.lagMs) + "_d" + std::to_string(info.param.d);
                         });

TEST(PointFilterPointers, FirstMoveIsMeasuredFromTheOriginAndPointersAreApart)
{
    InputDisplay input;
    EXPECT_TRUE(SamePoint(tagPOINT{0, 0}, input.display.GetLastPoint(9)));
    EXPECT_EQ(S_OK, input.Move(9, tagPOINT{1, 1}, 0));
    EXPECT_EQ(S_OK, input.Move(9, tagPOINT{-1, 1}, 0));
    EXPECT_EQ(S_FALSE, input.Move(9, tagPOINT{2, -1}, 0));
    EXPECT_EQ(3, input.display.EstimateDistanceMoved(9, tagPOINT{3, 1}));

    input.Press(1, tagPOINT{100, 100});
    input.Press(2, tagPOINT{300, 300});
    EXPECT_EQ(S_FALSE, input.Move(2, tagPOINT{101, 100}, 0)) << "measured from its own press";
    EXPECT_EQ(S_OK, input.Move(1, tagPOINT{101, 101}, 0));
    EXPECT_TRUE(SamePoint(tagPOINT{100, 100}, input.display.GetLastPoint(1)));
    EXPECT_TRUE(SamePoint(tagPOINT{101, 100}, input.display.GetLastPoint(2)));
}

TEST(PointFilterPointers, PressSetsNoCursorActionAndRecordsItsPoint)
{
    InputDisplay input;
    CURSORACTION action = static_cast<CURSORACTION>(7);
    EXPECT_EQ(S_FALSE, input.display.OnLButtonDown(4, SDGraphicsContextPtr(), 0, tagPOINT{50, 60}, action,
                                                   SPECIAL_STATE_NONE));
    EXPECT_EQ(CURSORACTION_NONE, action);
    EXPECT_TRUE(SamePoint(tagPOINT{50, 60}, input.display.GetLastPoint(4)));
}

TEST(PointFilterPointers, InputAndDrawingSmoothTheContext)
{
    EnsureApplication();
    const std::function<void(InputDisplay&, const SDGraphicsContextPtr&)> uses[] = {
        [](InputDisplay& input, const SDGraphicsContextPtr& context) {
            CURSORACTION action = CURSORACTION_NONE;
            input.display.OnLButtonDown(1, context, 0, tagPOINT{5, 5}, action, SPECIAL_STATE_NONE);
        },
        [](InputDisplay& input, const SDGraphicsContextPtr& context) {
            input.display.OnMouseMove(1, context, 0, tagPOINT{50, 5}, 0);
        },
        [](InputDisplay& input, const SDGraphicsContextPtr& context) {
            input.display.OnLButtonUp(1, context, 0, tagPOINT{50, 5});
        },
        [](InputDisplay& input, const SDGraphicsContextPtr& context) {
            input.display.DrawLayer(context, CRect(0, 0, 4, 4));
        },
    };
    for (size_t i = 0; i < std::size(uses); ++i) {
        InputDisplay input;
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        auto context = boost::make_shared<SDGraphicsContext>(&image);
        context->SetSmoothingMode(eSDSmoothingModeNone);
        uses[i](input, context);
        EXPECT_EQ(eSDSmoothingModeAntiAlias, context->GetSmoothingMode()) << "use " << i;
    }
}

TEST(OwnRedrawLock, LateInputHoldsRepaintsOnceUntilTheLagDrops)
{
    InputDisplay input;
    input.Move(1, tagPOINT{10, 10}, 10);
    EXPECT_FALSE(input.Unlocked());
    // Later late moves, dropped or not, take no further lock; 5 to 9 ms changes nothing.
    input.Move(1, tagPOINT{10, 10}, 12);
    input.Move(1, tagPOINT{500, 10}, 15);
    input.Move(1, tagPOINT{600, 10}, 7);
    EXPECT_FALSE(input.Unlocked());
    CRect asked(20, 20, 40, 40);
    input.display.RequestPageRedraw(&asked, true);
    EXPECT_TRUE(input.parent.refreshes.empty());

    input.Move(1, tagPOINT{600, 10}, 4);
    ASSERT_EQ(1u, input.parent.refreshes.size()) << "the 4 ms move flushes what was asked";
    EXPECT_FALSE(input.parent.refreshes[0].whole);
    EXPECT_EQ(CRect(1, 1, 40, 40), input.parent.refreshes[0].rect);
    EXPECT_TRUE(input.Unlocked());
}

// A move arriving lagMs late, with the display's own lock held before or not: whether repaints
// are held back after it.
struct LagLockCase {
    unsigned long lagMs;
    bool heldAfterUnlocked;
    bool heldAfterLocked;
};

TEST(OwnRedrawLock, TakenFromTenAndGivenBackBelowFiveMilliseconds)
{
    const LagLockCase cases[] = {
        {0, false, false}, {4, false, false}, {5, false, true},  {9, false, true},
        {10, true, true},  {14, true, true},  {15, true, true},  {400, true, true},
    };
    for (const LagLockCase& c : cases) {
        for (const bool lockedBefore : {false, true}) {
            InputDisplay input;
            if (lockedBefore)
                input.Move(1, tagPOINT{500, 500}, 10);
            input.Move(1, tagPOINT{520, 500}, c.lagMs);
            EXPECT_EQ(lockedBefore ? c.heldAfterLocked : c.heldAfterUnlocked, !input.Unlocked())
                << c.lagMs << " ms, locked before: " << lockedBefore;
        }
    }
}

TEST(OwnRedrawLock, ReleaseGivesTheLockBackAndFlushes)
{
    InputDisplay input;
    input.Move(1, tagPOINT{10, 10}, 7);
    EXPECT_TRUE(input.Unlocked()) << "5 to 9 ms takes no lock";
    input.Move(1, tagPOINT{30, 10}, 11);
    CRect asked(20, 20, 40, 40);
    input.display.RequestPageRedraw(&asked, false);
    EXPECT_TRUE(input.parent.refreshes.empty());
    EXPECT_EQ(S_FALSE, input.display.OnLButtonUp(1, SDGraphicsContextPtr(), 0, tagPOINT{30, 10}));
    ASSERT_EQ(1u, input.parent.refreshes.size());
    EXPECT_EQ(asked, input.parent.refreshes[0].rect);
    EXPECT_TRUE(input.Unlocked());
    // A whole page asked for while the lag held repaints back comes with the release.
    input.Move(1, tagPOINT{60, 10}, 11);
    input.display.RequestPageRedraw(nullptr, false);
    EXPECT_EQ(1u, input.parent.refreshes.size());
    input.display.OnLButtonUp(1, SDGraphicsContextPtr(), 0, tagPOINT{60, 10});
    ASSERT_EQ(2u, input.parent.refreshes.size());
    EXPECT_TRUE(input.parent.refreshes[1].whole);
    // The display's lock is its own: a release without it leaves another holder's lock alone.
    input.display.LockPageRedraw();
    input.display.OnLButtonUp(1, SDGraphicsContextPtr(), 0, tagPOINT{30, 10});
    EXPECT_FALSE(input.Unlocked());
}

// A display over a recording page parent, without layers.
class RedrawLock : public ::testing::Test {
protected:
    void SetUp() override { display.Initialize(nullptr, nullptr, &parent); }
    RecordingPageParent parent;
    CLayeredDisplay display;
};

TEST_F(RedrawLock, OnlyTheOutermostUnlockFlushesTheUnionOfTheRequests)
{
    EXPECT_EQ(1, display.LockPageRedraw());
    EXPECT_EQ(2, display.LockPageRedraw());
    CRect a(0, 0, 10, 10), b(50, 50, 60, 70);
    display.RequestPageRedraw(&a, true);
    display.UnlockPageRedraw();
    display.RequestPageRedraw(&b, false);
    EXPECT_TRUE(parent.refreshes.empty());
    display.UnlockPageRedraw();
    ASSERT_EQ(1u, parent.refreshes.size());
    EXPECT_EQ(CRect(0, 0, 60, 70), parent.refreshes[0].rect);
    EXPECT_FALSE(parent.refreshes[0].fast);

    CRect c(5, 5, 6, 6);
    display.RequestPageRedraw(&c, true);
    ASSERT_EQ(2u, parent.refreshes.size());
    EXPECT_EQ(c, parent.refreshes[1].rect) << "the pending rectangle was emptied";
    EXPECT_TRUE(parent.refreshes[1].fast);
}

TEST_F(RedrawLock, WholePageAskedWhileLockedIsRepaintedByTheOutermostUnlock)
{
    display.LockPageRedraw();
    display.LockPageRedraw();
    display.RequestPageRedraw(nullptr, false);
    display.UnlockPageRedraw();
    EXPECT_TRUE(parent.refreshes.empty()) << "still locked";
    display.UnlockPageRedraw();
    ASSERT_EQ(1u, parent.refreshes.size()) << "no rectangle was pending, the whole page still was";
    EXPECT_TRUE(parent.refreshes[0].whole);
    EXPECT_FALSE(parent.refreshes[0].fast);

    CRect r(1, 2, 3, 4);
    display.RequestPageRedraw(&r, true);
    ASSERT_EQ(2u, parent.refreshes.size());
    EXPECT_FALSE(parent.refreshes[1].whole) << "the whole-page request was carried out once";
    EXPECT_EQ(r, parent.refreshes[1].rect);
    display.UnlockPageRedraw();
    EXPECT_EQ(2u, parent.refreshes.size()) << "an unlock with nothing asked repaints nothing";

    // The flush of a pending rectangle carries a whole-page request out too.
    display.LockPageRedraw();
    display.RequestPageRedraw(nullptr, false);
    display.RequestPageRedraw(&r, false);
    display.UnlockPageRedraw();
    ASSERT_EQ(3u, parent.refreshes.size());
    EXPECT_TRUE(parent.refreshes[2].whole);
}

TEST_F(RedrawLock, WholePageAskedWithoutAParentWaitsForTheNextRequest)
{
    display.SetPageParent(nullptr);
    display.LockPageRedraw();
    display.RequestPageRedraw(nullptr, false);
    display.UnlockPageRedraw();
    display.SetPageParent(&parent);
    CRect r(1, 2, 3, 4);
    display.RequestPageRedraw(&r, true);
    ASSERT_EQ(1u, parent.refreshes.size());
    EXPECT_TRUE(parent.refreshes[0].whole);
}

TEST_F(RedrawLock, UnbalancedUnlockDoesNotStopRepaints)
{
    display.UnlockPageRedraw();
    CRect r(1, 2, 3, 4);
    display.RequestPageRedraw(&r, false);
    EXPECT_EQ(1u, parent.refreshes.size());
    EXPECT_EQ(1, display.LockPageRedraw());
}

TEST(RedrawRequests, WithoutAPageParentNothingHappens)
{
    CLayeredDisplay display;
    CRect r(1, 2, 3, 4);
    display.RequestPageRedraw(&r, false);
    display.RequestPageRedraw(nullptr, false);
    RecordingPageParent parent;
    display.SetPageParent(&parent);
    display.RequestPageRedraw(&r, false);
    EXPECT_EQ(1u, parent.refreshes.size());
}

TEST(RedrawRequests, PageParentIsHandedToTheController)
{
    RecordingPageParent first, second;
    CPageModel model;
    CPageController controller(&model, &first);
    CLayeredDisplay display;
    display.Initialize(&controller, &model, &first);
    display.SetPageParent(&second);
    controller.RequestRedraw(CRect(1, 2, 3, 4));
    EXPECT_TRUE(first.redrawn.empty());
    EXPECT_EQ(1u, second.redrawn.size());
    EXPECT_EQ(&controller, display.GetPageController());
    EXPECT_EQ(&model, display.GetPageModel());
    EXPECT_EQ(1.0f, display.GetRawZoom());
}

TEST(ChangedBitmap, FlagFollowsTheLastReportAndRectanglesAddUp)
{
    CLayeredDisplay display;
    EXPECT_TRUE(display.DidBitmapChange());
    EXPECT_TRUE(display.GetRedrawRect()->IsRectEmpty());
    CRect a(10, 10, 20, 20), b(30, 5, 40, 15);
    display.BitmapChanged(false, &a);
    EXPECT_FALSE(display.DidBitmapChange());
    EXPECT_EQ(a, *display.GetRedrawRect());
    display.BitmapChanged(true, nullptr);
    EXPECT_TRUE(display.DidBitmapChange());
    display.BitmapChanged(true, &b);
    EXPECT_EQ(CRect(10, 5, 40, 20), *display.GetRedrawRect());
    display.GetRedrawRect()->SetRectEmpty();
    display.BitmapChanged(true, &a);
    EXPECT_EQ(a, *display.GetRedrawRect());
}

TEST(LayeredDisplayChain, BoardHasToolUpAsksTheCreationLayerAtTheHead)
{
    CToolManager manager;
    manager.PutCurrentTool(0x0103, boost::make_shared<CDrawingTool>(tool_change_fixtures::ToolFixture("pen_red")));
    CLayeredDisplay display;
    EXPECT_FALSE(display.BoardHasToolUp(3)) << "no layers";
    display.AddLayer(new CForegroundLayer);
    EXPECT_FALSE(display.BoardHasToolUp(3)) << "no creation layer at the head";
    display.AddLayer(new CAnnotationCreationLayer(&manager));
    EXPECT_TRUE(display.BoardHasToolUp(3));
    EXPECT_FALSE(display.BoardHasToolUp(4));
    display.AddLayer(new LayerProbe("creation look-alike", LAYERTYPE_ANNOTATION_CREATION, nullptr));
    EXPECT_FALSE(display.BoardHasToolUp(3)) << "only the head is asked";
}
