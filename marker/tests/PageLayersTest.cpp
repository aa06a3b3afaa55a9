// The page layers: the base's hand-on and end-of-chain answers, the foreground's drawing,
// inserting and removing, and the border's frame.
#include <gtest/gtest.h>

#include <functional>

#include "CAnnotationCreationLayer.h"
#include "CBorderLayer.h"
#include "CEraserLayer.h"
#include "CForegroundLayer.h"
#include "GoldenImage.h"
#include "IAnnotationResource.h"
#include "LayerProbe.h"
#include "PageTestSupport.h"
#include "SDSolidBrush.h"

using namespace page_test;

namespace {

// A layer that handles nothing itself.
class BareLayer : public CPageLayer {
public:
    void SetUtilities(ILayeredDisplayUtilities*) override {}
    void EnableLayer(bool) override {}
    LAYERTYPE GetLayerType() override { return LAYERTYPE_ERASER; }
};

// A layer that answers every operation with a value no end of chain gives, and notes the
// operation with the pointer id and the point it was given.
class SentinelLayer : public BareLayer {
public:
    static constexpr HRESULT kAnswer = 0x1234;

    bool WantDragStart(tagPOINT p) override { return Note("WantDragStart", 0, p), true; }
    HRESULT OnLButtonDragStart(short id, const SDGraphicsContextPtr&, unsigned, tagPOINT p) override
    {
        return Note("OnLButtonDragStart", id, p);
    }
    void RefreshBackingStore(const SDGraphicsContextPtr&, CRect r) override
    {
        Note("RefreshBackingStore", 0, r.TopLeft());
    }
    HRESULT OnLButtonDown(short id, const SDGraphicsContextPtr&, unsigned, tagPOINT p, CURSORACTION&,
                          SPECIAL_STATE) override
    {
        return Note("OnLButtonDown", id, p);
    }
    HRESULT OnLButtonUp(short id, const SDGraphicsContextPtr&, unsigned, tagPOINT p) override
    {
        return Note("OnLButtonUp", id, p);
    }
    bool IsAnnotating(short id) override { return Note("IsAnnotating", id), true; }
    bool IsErasing(short id) override { return Note("IsErasing", id), true; }
    bool IsAnnotatingSimpleInk(int board) override { return Note("IsAnnotatingSimpleInk", short(board)), true; }
    HRESULT OnMouseMove(short id, const SDGraphicsContextPtr&, unsigned, tagPOINT p) override
    {
        return Note("OnMouseMove", id, p);
    }
    HRESULT OnDoubleClick(tagPOINT p) override { return Note("OnDoubleClick", 0, p); }
    HRESULT OnRButtonDown(unsigned, tagPOINT p) override { return Note("OnRButtonDown", 0, p); }
    HRESULT OnRButtonUp(unsigned, tagPOINT p) override { return Note("OnRButtonUp", 0, p); }
    HRESULT RightClickHitTest(tagPOINT p, bool*) override { return Note("RightClickHitTest", 0, p); }
    HRESULT OnDragEnter(CSize, bool, bool, tagPOINT p) override { return Note("OnDragEnter", 0, p); }
    HRESULT HandleDropOfMyOwnData(bool, tagPOINT p) override { return Note("HandleDropOfMyOwnData", 0, p); }
    HRESULT OnDragLeave() override { return Note("OnDragLeave"); }
    HRESULT OnDragOver(bool, bool, tagPOINT p) override { return Note("OnDragOver", 0, p); }
    unsigned GetSelectedAnnotationCount() override { return unsigned(Note("GetSelectedAnnotationCount")); }
    bool IsLockedSelection() override { return Note("IsLockedSelection"), true; }
    HRESULT GetSelectedItemsProperty(CAnnProp*) override { return Note("GetSelectedItemsProperty"); }
    HRESULT SetSelectedImageBackgroundTransparent(const CAnnProp&) override
    {
        return Note("SetSelectedImageBackgroundTransparent");
    }
    HRESULT PutSelectedItemsProperty(const CAnnProp&) override { return Note("PutSelectedItemsProperty"); }
    HRESULT PutSelectedItemsProperties(CAtlArray<CAnnProp*, CElementTraits<CAnnProp*>>&) override
    {
        return Note("PutSelectedItemsProperties");
    }
    HRESULT OnDelete() override { return Note("OnDelete"); }
    HRESULT SelectAll() override { return Note("SelectAll"); }
    HRESULT OnKeyDown(unsigned key, unsigned) override { return Note("OnKeyDown", short(key)); }
    HRESULT OnKeyUp(unsigned key, unsigned) override { return Note("OnKeyUp", short(key)); }
    HRESULT OnAppActive(bool) override { return Note("OnAppActive"); }
    HRESULT CreateFromChar(tagPOINT p, unsigned) override { return Note("CreateFromChar", 0, p); }
    HRESULT OnOverrideUndo() override { return Note("OnOverrideUndo"); }
    HRESULT OnOverrideRedo() override { return Note("OnOverrideRedo"); }
    HRESULT OnOverrideCanUndo() override { return Note("OnOverrideCanUndo"); }
    HRESULT OnOverrideCanRedo() override { return Note("OnOverrideCanRedo"); }
    HRESULT OnSetCurrentToolXML(int, CAtlStringA, int id, bool) override
    {
        return Note("OnSetCurrentToolXML", short(id));
    }
    HRESULT InsertAnnotation(CAtlStringA, bool) override { return Note("InsertAnnotation"); }
    HRESULT RemoveAnnotation(unsigned long id) override { return Note("RemoveAnnotation", short(id)); }
    void SetAnnotationCallback(IAnnotationCallbackLD*) override { Note("SetAnnotationCallback"); }
    bool TerminateAnnotationCreation(short id) override { return Note("TerminateAnnotationCreation", id), true; }
    void PrepareToolsForInputStream(int, int id) override { Note("PrepareToolsForInputStream", short(id)); }
    void PrepareToolsForKavioInputStream(int, int id) override { Note("PrepareToolsForKavioInputStream", short(id)); }

    std::string op;
    short id = 0;
    tagPOINT point{0, 0};

private:
    HRESULT Note(const char* name, short givenId = 0, tagPOINT givenPoint = tagPOINT{0, 0})
    {
        op = name, id = givenId, point = givenPoint;
        return kAnswer;
    }
};

constexpr short kProbeId = 5;
constexpr tagPOINT kProbePoint{7, 9};
constexpr long long kNoResult = -1;  // the value noted for operations without a result

// One operation of the base, called on a layer with pointer id kProbeId and point kProbePoint where it takes
// them, its answer at the end of the chain, and whether the next layer is given the id and point.
struct LayerOperation {
    const char* name;
    std::function<long long(CPageLayer&)> call;
    long long atEnd;
    bool passesId;
    bool passesPoint;
};

void PrintTo(const LayerOperation& operation, std::ostream* out)
{
    *out << operation.name;
}

SDGraphicsContextPtr NoContext()
{
    return SDGraphicsContextPtr();
}

const LayerOperation kOperations[] = {
    {"WantDragStart", [](CPageLayer& l) { return l.WantDragStart(kProbePoint); }, false, false, true},
    {"OnLButtonDragStart", [](CPageLayer& l) { return l.OnLButtonDragStart(kProbeId, NoContext(), 0, kProbePoint); },
     E_NOTIMPL, true, true},
    {"RefreshBackingStore",
     [](CPageLayer& l) { return l.RefreshBackingStore(NoContext(), CRect(7, 9, 20, 20)), kNoResult; }, kNoResult, false,
     true},
    {"OnLButtonDown",
     [](CPageLayer& l) {
         CURSORACTION action = CURSORACTION_NONE;
         return l.OnLButtonDown(kProbeId, NoContext(), 0, kProbePoint, action, SPECIAL_STATE_NONE);
     },
     E_NOTIMPL, true, true},
    {"OnLButtonUp", [](CPageLayer& l) { return l.OnLButtonUp(kProbeId, NoContext(), 0, kProbePoint); }, E_NOTIMPL, true,
     true},
    {"IsAnnotating", [](CPageLayer& l) { return l.IsAnnotating(kProbeId); }, false, true, false},
    {"IsErasing", [](CPageLayer& l) { return l.IsErasing(kProbeId); }, false, true, false},
    {"IsAnnotatingSimpleInk", [](CPageLayer& l) { return l.IsAnnotatingSimpleInk(kProbeId); }, false, true, false},
    {"OnMouseMove", [](CPageLayer& l) { return l.OnMouseMove(kProbeId, NoContext(), 0, kProbePoint); }, E_NOTIMPL, true,
     true},
    {"OnDoubleClick", [](CPageLayer& l) { return l.OnDoubleClick(kProbePoint); }, E_NOTIMPL, false, true},
    {"OnRButtonDown", [](CPageLayer& l) { return l.OnRButtonDown(0, kProbePoint); }, E_NOTIMPL, false, true},
    {"OnRButtonUp", [](CPageLayer& l) { return l.OnRButtonUp(0, kProbePoint); }, E_NOTIMPL, false, true},
    {"RightClickHitTest",
     [](CPageLayer& l) {
         bool hit = false;
         return l.RightClickHitTest(kProbePoint, &hit);
     },
     E_NOTIMPL, false, true},
    {"OnDragEnter", [](CPageLayer& l) { return l.OnDragEnter(CSize(1, 1), true, false, kProbePoint); }, S_OK, false,
     true},
    {"HandleDropOfMyOwnData", [](CPageLayer& l) { return l.HandleDropOfMyOwnData(true, kProbePoint); }, S_OK, false,
     true},
    {"OnDragLeave", [](CPageLayer& l) { return l.OnDragLeave(); }, S_OK, false, false},
    {"OnDragOver", [](CPageLayer& l) { return l.OnDragOver(true, false, kProbePoint); }, S_OK, false, true},
    {"GetSelectedAnnotationCount", [](CPageLayer& l) { return l.GetSelectedAnnotationCount(); }, 0, false, false},
    {"IsLockedSelection", [](CPageLayer& l) { return l.IsLockedSelection(); }, false, false, false},
    {"GetSelectedItemsProperty",
     [](CPageLayer& l) {
         CLongProp p(2);
         return l.GetSelectedItemsProperty(&p);
     },
     E_NOTIMPL, false, false},
    {"SetSelectedImageBackgroundTransparent",
     [](CPageLayer& l) { return l.SetSelectedImageBackgroundTransparent(CLongProp(2)); }, E_NOTIMPL, false, false},
    {"PutSelectedItemsProperty", [](CPageLayer& l) { return l.PutSelectedItemsProperty(CLongProp(2)); }, E_NOTIMPL,
     false, false},
    {"PutSelectedItemsProperties",
     [](CPageLayer& l) {
         CAtlArray<CAnnProp*, CElementTraits<CAnnProp*>> properties;
         return l.PutSelectedItemsProperties(properties);
     },
     E_NOTIMPL, false, false},
    {"OnDelete", [](CPageLayer& l) { return l.OnDelete(); }, E_NOTIMPL, false, false},
    {"SelectAll", [](CPageLayer& l) { return l.SelectAll(); }, E_NOTIMPL, false, false},
    {"OnKeyDown", [](CPageLayer& l) { return l.OnKeyDown(kProbeId, 0); }, E_NOTIMPL, true, false},
    {"OnKeyUp", [](CPageLayer& l) { return l.OnKeyUp(kProbeId, 0); }, E_NOTIMPL, true, false},
    {"OnAppActive", [](CPageLayer& l) { return l.OnAppActive(true); }, E_NOTIMPL, false, false},
    {"CreateFromChar", [](CPageLayer& l) { return l.CreateFromChar(kProbePoint, 'a'); }, E_NOTIMPL, false, true},
    {"OnOverrideUndo", [](CPageLayer& l) { return l.OnOverrideUndo(); }, S_OK, false, false},
    {"OnOverrideRedo", [](CPageLayer& l) { return l.OnOverrideRedo(); }, S_OK, false, false},
    {"OnOverrideCanUndo", [](CPageLayer& l) { return l.OnOverrideCanUndo(); }, S_OK, false, false},
    {"OnOverrideCanRedo", [](CPageLayer& l) { return l.OnOverrideCanRedo(); }, S_OK, false, false},
    {"OnSetCurrentToolXML", [](CPageLayer& l) { return l.OnSetCurrentToolXML(1, "<pen/>", kProbeId, false); }, S_OK,
     true, false},
    {"InsertAnnotation", [](CPageLayer& l) { return l.InsertAnnotation("<pen/>", true); }, S_OK, false, false},
    {"RemoveAnnotation", [](CPageLayer& l) { return l.RemoveAnnotation(kProbeId); }, S_OK, true, false},
    {"SetAnnotationCallback", [](CPageLayer& l) { return l.SetAnnotationCallback(nullptr), kNoResult; }, kNoResult,
     false, false},
    {"TerminateAnnotationCreation", [](CPageLayer& l) { return l.TerminateAnnotationCreation(kProbeId); }, false, true,
     false},
    {"PrepareToolsForInputStream", [](CPageLayer& l) { return l.PrepareToolsForInputStream(1, kProbeId), kNoResult; },
     kNoResult, true, false},
    {"PrepareToolsForKavioInputStream",
     [](CPageLayer& l) { return l.PrepareToolsForKavioInputStream(1, kProbeId), kNoResult; }, kNoResult, true, false},
};

class BaseLayer : public ::testing::TestWithParam<LayerOperation> {};

}  // namespace

TEST_P(BaseLayer, AnswersItsNeutralValueAtTheEndOfTheChain)
{
    BareLayer alone;
    EXPECT_EQ(GetParam().atEnd, GetParam().call(alone));
}

TEST_P(BaseLayer, HandsTheOperationToTheNextLayer)
{
    const LayerOperation& operation = GetParam();
    BareLayer first;
    auto* next = new SentinelLayer;
    first.SetNextLayer(next);
    const long long answer = operation.call(first);
    EXPECT_EQ(operation.name, next->op);
    if (operation.atEnd != kNoResult)
        EXPECT_NE(operation.atEnd, answer);
    if (operation.passesId)
        EXPECT_EQ(kProbeId, next->id);
    if (operation.passesPoint) {
        EXPECT_EQ(kProbePoint.x, next->point.x);
        EXPECT_EQ(kProbePoint.y, next->point.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, BaseLayer, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<LayerOperation>& info) { return info.param.name; });

TEST(LayerChain, ReleaseNoLayerTakesComesBackNotImplemented)
{
    CLayeredDisplay display;
    display.AddLayer(new CBorderLayer(CRect(0, 0, 100, 100)));
    display.AddLayer(new CForegroundLayer);
    EXPECT_EQ(E_NOTIMPL, display.OnLButtonUp(0, SDGraphicsContextPtr(), 0, tagPOINT{5, 5}));
    EXPECT_EQ(E_NOTIMPL, display.OnMouseMove(0, SDGraphicsContextPtr(), 0, tagPOINT{50, 50}, 0));
    EXPECT_FALSE(display.IsAnnotating(0));
}

// The right button is taken by none of the layers that draw: the display hands it to the head,
// and the creation, eraser and foreground layers pass it on to the layer below them.
TEST(LayerChain, RightButtonPassesThroughTheDrawingLayers)
{
    CLayeredDisplay display;
    auto* below = new SentinelLayer;
    display.AddLayer(below);
    display.AddLayer(new CForegroundLayer);
    display.AddLayer(new CEraserLayer(nullptr));
    display.AddLayer(new CAnnotationCreationLayer(nullptr));
    EXPECT_EQ(SentinelLayer::kAnswer, display.OnRButtonDown(0, tagPOINT{3, 4}));
    EXPECT_EQ("OnRButtonDown", below->op);
    EXPECT_EQ(4, below->point.y);
    EXPECT_EQ(SentinelLayer::kAnswer, display.OnRButtonUp(0, tagPOINT{5, 6}));
    EXPECT_EQ("OnRButtonUp", below->op);
    EXPECT_EQ(6, below->point.y);

    CLayeredDisplay bare;
    bare.AddLayer(new CForegroundLayer);
    bare.AddLayer(new CEraserLayer(nullptr));
    bare.AddLayer(new CAnnotationCreationLayer(nullptr));
    EXPECT_EQ(E_NOTIMPL, bare.OnRButtonDown(0, tagPOINT{3, 4})) << "end of the chain";
    EXPECT_EQ(E_NOTIMPL, bare.OnRButtonUp(0, tagPOINT{3, 4}));
}

TEST(LayerChain, ForegroundHandsInputAndCallbackDown)
{
    std::vector<std::string> log;
    CLayeredDisplay display;
    auto* below = new LayerProbe("below", LAYERTYPE_BORDER, &log, true);
    display.AddLayer(below);
    display.AddLayer(new CForegroundLayer);
    CURSORACTION action = CURSORACTION_NONE;
    EXPECT_EQ(S_FALSE, display.OnLButtonDown(1, SDGraphicsContextPtr(), 0, tagPOINT{5, 5}, action, SPECIAL_STATE_NONE));
    EXPECT_EQ(S_FALSE, display.OnMouseMove(1, SDGraphicsContextPtr(), 0, tagPOINT{50, 5}, 0));
    EXPECT_EQ(S_FALSE, display.OnLButtonUp(1, SDGraphicsContextPtr(), 0, tagPOINT{50, 5}));
    EXPECT_EQ((std::vector<std::string>{"below down", "below move", "below up"}), log);
    RecordingCallback callback;
    display.SetAnnotationCallback(&callback);
    EXPECT_EQ(&callback, below->callback);
    EXPECT_EQ(S_OK, display.EnableLayer(LAYERTYPE_FOREGROUND, false));
}

class ForegroundLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        page.Add(LoadFixture("two-strokes.xml"));
        page.display.SetAnnotationCallback(&callback);
        page.display.BitmapChanged(false, nullptr);
    }
    Page page;
    RecordingCallback callback;
};

TEST_F(ForegroundLayer, TextThatMakesNoAnnotationIsDropped)
{
    for (const char* text : {"", "garbage", "<unknown/>", "<polyline points=\"1,1", "<g class=\"group\"/>"}) {
        EXPECT_EQ(S_OK, page.display.InsertAnnotation(text, true)) << text;
    }
    EXPECT_EQ((std::vector<unsigned long>{0, 1}), page.Ids());
    EXPECT_TRUE(page.parent.refreshes.empty());
    EXPECT_FALSE(page.display.DidBitmapChange());
    EXPECT_TRUE(callback.added.empty());
    EXPECT_EQ(2, page.model.GetNextUniqueObjectID()) << "no id was used";
}

TEST_F(ForegroundLayer, ValidTextGetsTheNextIdAndAWholePageRender)
{
    const char* text = "<polyline points=\"10,150 90,170 \" stroke=\"#208020\" stroke-width=\"4\"/>";
    EXPECT_EQ(S_OK, page.display.InsertAnnotation(text, false));
    EXPECT_EQ(2u, page.model.GetForegroundAnnotationCount()) << "without add the text is only read";

    EXPECT_EQ(S_OK, page.display.InsertAnnotation(text, true));
    EXPECT_EQ((std::vector<unsigned long>{0, 1, 2}), page.Ids());
    EXPECT_EQ(2u, ObjectId(page.At(2)));
    EXPECT_TRUE(page.display.DidBitmapChange());
    ASSERT_EQ(1u, page.parent.refreshes.size());
    EXPECT_TRUE(page.parent.refreshes[0].whole);
    EXPECT_FALSE(page.parent.refreshes[0].fast);

    ASSERT_EQ(1u, callback.added.size());
    EXPECT_EQ(page.At(2).p, callback.added[0].annotation);
    EXPECT_EQ(CRect(page.At(2)->get_RedrawRect(false, 1.0f)), callback.added[0].rect);
    EXPECT_TRUE(callback.added[0].inserted);
    EXPECT_EQ(2u, callback.added[0].id);
}

TEST_F(ForegroundLayer, RemovingRedrawsWhereTheAnnotationWas)
{
    EXPECT_EQ(S_OK, page.display.RemoveAnnotation(7));
    EXPECT_EQ((std::vector<unsigned long>{0, 1}), page.Ids());
    EXPECT_TRUE(page.parent.refreshes.empty());
    EXPECT_FALSE(page.display.DidBitmapChange());

    const CRect where = page.At(0)->get_RedrawRect(false, 1.0f);
    EXPECT_EQ(S_OK, page.display.RemoveAnnotation(0));
    EXPECT_EQ((std::vector<unsigned long>{1}), page.Ids());
    ASSERT_EQ(1u, page.parent.refreshes.size());
    EXPECT_EQ(where, page.parent.refreshes[0].rect);
    EXPECT_FALSE(page.parent.refreshes[0].fast);
    EXPECT_TRUE(page.display.DidBitmapChange());
}

TEST_F(ForegroundLayer, WithoutControllerOrModelTextsFail)
{
    CLayeredDisplay noController;
    noController.Initialize(nullptr, &page.model, &page.parent);
    noController.AddLayer(new CForegroundLayer);
    EXPECT_EQ(E_FAIL, noController.InsertAnnotation("<polyline points=\"1,1 5,5 \"/>", true));
    EXPECT_EQ(E_FAIL, noController.RemoveAnnotation(0));
    CLayeredDisplay noModel;
    noModel.Initialize(&page.controller, nullptr, &page.parent);
    noModel.AddLayer(new CForegroundLayer);
    EXPECT_EQ(E_FAIL, noModel.RemoveAnnotation(0));
    EXPECT_EQ(2u, page.model.GetForegroundAnnotationCount());
}

TEST_F(ForegroundLayer, DrawsThePageInOrder)
{
    EXPECT_GT(InkedPixels(Render(page.display, 200, 120)), 1000);
    // A blue stroke added over the red one at y 100 is drawn over it.
    page.controller.AddToMasterList(LoadFixture("ink-over-frame.xml")[0]);
    const QImage crossed = Render(page.display, 200, 120);
    EXPECT_EQ(qRgb(0x20, 0x40, 0xc0), crossed.pixel(90, 100) | 0xFF000000);
}

// Counts the link icons the annotations draw.
struct LinkIconCounter : IAnnotationResource {
    void DrawWebLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override { ++webIcons; }
    void DrawPageLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawFileLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawSoundIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawLockMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawClonerMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    HRESULT LookUpPageNumber(const CAtlString&, long, int*) override { return E_FAIL; }
    void DrawInformationIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    int webIcons = 0;
};

TEST_F(ForegroundLayer, DrawsTheLinksOfTheAnnotations)
{
    boost::shared_ptr<LinkIconCounter> counter(new LinkIconCounter);
    pAnnotationResource_G = counter;
    page.At(1)->PutProperty(CStringProp(8, L"http://x.org/"));
    Render(page.display, 200, 120);
    pAnnotationResource_G.reset();
    EXPECT_EQ(1, counter->webIcons);
}

// The border of a 1920 by 1080 layer, on a transparent picture.
class BorderLayer : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    QImage Frame()
    {
        CLayeredDisplay display;
        display.AddLayer(new CBorderLayer(CRect(0, 0, 1920, 1080)));
        return Render(display, 1920, 1080, Qt::transparent).convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(BorderLayer, FramesTheLayerWithATabForTheButtons)
{
    const QImage frame = Frame();
    EXPECT_TRUE(zbtest::MatchesGolden(frame, "border-1920x1080", {16, 0.002}));
    const QRgb grey = qRgba(230, 230, 230, 230), shadow = qRgba(0, 0, 0, 150), clear = qRgba(0, 0, 0, 0);
    const QRgb greyOverShadow = qRgba(215, 215, 215, 245);
    struct Spot {
        int x, y;
        QRgb colour;
    };
    const Spot spots[] = {
        // the top edge at y 8 from x 28 to 1777, its shadow 5 below
        {30, 3, grey},
        {900, 3, grey},
        {1775, 3, grey},
        {30, 11, shadow},
        {900, 11, shadow},
        {1775, 11, shadow},
        {900, 20, clear},
        // the tab: its side at x 1787, its floor at y 34 from x 1792 to 1902
        {1790, 20, grey},
        {1795, 31, greyOverShadow},
        {1850, 31, greyOverShadow},
        {1900, 31, greyOverShadow},
        {1850, 3, grey},
        {1850, 37, shadow},
        {1795, 42, clear},
        {1850, 45, clear},
        {1900, 45, clear},
        // the right edge at x 1912, the left at 8, the bottom at 1072
        {1915, 500, grey},
        {1909, 500, clear},
        {4, 500, grey},
        {11, 500, shadow},
        {20, 500, clear},
        {900, 1076, grey},
        {900, 1069, clear},
    };
    for (const Spot& s : spots) {
        const QRgb p = frame.pixel(s.x, s.y);
        EXPECT_NEAR(qAlpha(s.colour), qAlpha(p), 3) << s.x << "," << s.y;
        if (qAlpha(s.colour))
            EXPECT_NEAR(qRed(s.colour), qRed(p), 3) << s.x << "," << s.y;
    }
}

TEST_F(BorderLayer, DisabledBorderLeavesOnlyTheInk)
{
    Page page;
    CLayeredDisplay inkOnly;
    inkOnly.Initialize(&page.controller, &page.model, &page.parent);
    inkOnly.AddLayer(new CForegroundLayer);

    CLayeredDisplay display;
    display.Initialize(&page.controller, &page.model, &page.parent);
    display.AddLayer(new CBorderLayer(CRect(0, 0, 200, 200)));
    display.AddLayer(new CForegroundLayer);
    page.Add(LoadFixture("ink-over-frame.xml"));

    EXPECT_EQ(S_OK, display.EnableLayer(LAYERTYPE_BORDER, false));
    const QImage off = Render(display, 200, 200);
    EXPECT_EQ(0, DifferingPixels(off, Render(inkOnly, 200, 200), 0));
    EXPECT_GT(InkedPixels(off), 300);

    EXPECT_EQ(S_OK, display.EnableLayer(LAYERTYPE_BORDER, true));
    const QImage on = Render(display, 200, 200);
    EXPECT_NEAR(232, qRed(on.pixel(100, 3)), 2) << "the frame, grey at alpha 230 over white";
    EXPECT_EQ(qRgb(0x20, 0x40, 0xc0), on.pixel(4, 100) | 0xFF000000) << "the ink over the frame";
}

TEST_F(BorderLayer, LayersAboveItStayWithinTheRectangleDrawn)
{
    CLayeredDisplay display;
    display.AddLayer(new CBorderLayer(CRect(0, 0, 400, 300)));
    auto* above = new LayerProbe("above", LAYERTYPE_FOREGROUND, nullptr);
    above->paint = [](const SDGraphicsContextPtr& context) {
        SDSolidBrush red{Color(0xFFFF0000)};
        context->FillRectangle(&red, RectF(0, 0, 400, 300));
    };
    display.AddLayer(above);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    display.DrawLayer(boost::make_shared<SDGraphicsContext>(&image), CRect(100, 100, 200, 150));
    int outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const bool inside = x >= 100 && x < 200 && y >= 100 && y < 150;
            if (inside)
                ASSERT_EQ(0xFFFF0000, image.pixel(x, y)) << x << "," << y;
            else if (image.pixel(x, y) == 0xFFFF0000)
                ++outside;
        }
    EXPECT_EQ(0, outside);
}

TEST_F(BorderLayer, DrawsNothingWithoutAContext)
{
    CBorderLayer border(CRect(0, 0, 100, 100));
    border.AddBorderToContext(SDGraphicsContextPtr());
    border.RefreshBackingStore(SDGraphicsContextPtr(), CRect(0, 0, 100, 100));
    EXPECT_EQ(LAYERTYPE_BORDER, border.GetLayerType());
    EXPECT_EQ(LAYERTYPE_FOREGROUND, CForegroundLayer().GetLayerType());
}
