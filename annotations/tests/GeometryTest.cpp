#include <gtest/gtest.h>

#include <cmath>

#include "AnnotationTestSupport.h"
#include "CAnnotationArray.h"
#include "CAnnotationDrawingHelper.h"
#include "CAnnProp.h"
#include "WinTime.h"

namespace {

using HitTester = CAnnotationBase::CAnnotationHitTester;

void ExpectRect(const tagRECT& r, LONG l, LONG t, LONG right, LONG b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(right, r.right);
    EXPECT_EQ(b, r.bottom);
}

TEST(AnnotationGeometry, RedrawRectangles)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    ExpectRect(a->get_RedrawRect(false, 1), 96, 96, 303, 203);
    ExpectRect(a->get_RedrawRect(true, 1), 96, 64, 317, 217);
    TestAnnotationRef table(ANNOTATION_TABLE);
    table->put_RawPosition(100, 100, 300, 200);
    ExpectRect(table->get_RedrawRect(false, 1), 36, 36, 363, 263);
}

TEST(AnnotationGeometry, RawPositionAndRotation)
{
    TestAnnotationRef a;
    a->put_RawPosition(RectF(10, 20, 30, 40));
    float l, t, r, b;
    a->get_RawPosition(&l, &t, &r, &b);
    EXPECT_EQ(40, r);
    EXPECT_EQ(60, b);
    a->put_RawPosition(50, 50, 40, 45);
    RectF raw;
    a->get_RawPosition(&raw);
    EXPECT_EQ(-10, raw.Width);
    a->OffsetBoundingRect(5, -5);
    a->get_RawPosition(&raw);
    EXPECT_EQ(55, raw.X);
    EXPECT_EQ(45, raw.Y);
    a->put_Rotation(30);
    a->put_Rotation(1e8f);
    EXPECT_EQ(30, a->get_Rotation());
}

TEST(AnnotationGeometry, MappingBothWaysAndMirroring)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    a->put_Rotation(90);
    PointF p(100, 100);
    a->Transform2DCoordinate(p);
    EXPECT_NEAR(250, p.X, 1e-3);
    EXPECT_NEAR(50, p.Y, 1e-3);
    a->Untransform2DCoordinate(p);
    EXPECT_NEAR(100, p.X, 1e-3);
    EXPECT_NEAR(100, p.Y, 1e-3);
    a->put_Rotation(0.00005f);
    PointF q(100, 100);
    a->Transform2DCoordinate(q);
    EXPECT_EQ(100, q.X);
    a->SetMirror(true, false);
    PointF m(210, 150);
    a->MirrorPointIfNeeded(m);
    EXPECT_EQ(190, m.X);
    EXPECT_EQ(150, m.Y);
}

TEST(AnnotationHitTests, RectangleCoverage)
{
    const struct {
        RectF object, test;
        HITTEST expected;
    } cases[] = {
        {RectF(0, 0, 10, 10), RectF(0, 0, 6, 10), HT_BODY},
        {RectF(0, 0, 10, 10), RectF(0, 0, 4, 10), HT_PARTIAL},
        {RectF(0, 0, 10, 10), RectF(20, 20, 5, 5), HT_NOTHING},
        {RectF(0, 5, 10, 0), RectF(0, 0, 10, 10), HT_BODY},
        {RectF(5, 0, 0, 10), RectF(0, 0, 10, 3), HT_PARTIAL},
        {RectF(3, 3, 0, 0), RectF(0, 0, 10, 10), HT_NOTHING},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, HitTester::DoHitTest(c.object, c.test)) << c.test.Width;
}

// Handles and buttons of an annotation at (100, 100, 200 x 100), rotated 90 degrees and
// mirrored in x, at scale 1: points given in the interior frame, mapped to the page.
TEST(AnnotationHitTests, RotatedMirroredPoints)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    a->put_Rotation(90);
    a->SetMirror(true, false);
    a->PutProperty(CStringProp(8, L"http://a.example"));
    const unsigned long all = 0x10 | 0x20 | 0x40 | 0x80 | 0x2;
    const struct {
        float x, y;
        unsigned long flags;
        HITTEST expected;
    } cases[] = {
        {303.5f, 203.5f, all, HT_RESIZE},     // resize handle R
        {295, 195, all, HT_RESIZE},           // within the click funnel
        {295, 195, 0x2, HT_BODY},             // resize not asked: the body
        {200, 80.5f, all, HT_ROTATE},         // rotate handle T
        {200, 80.5f, 0x2, HT_NOTHING},        // outside the body, rotation not asked
        {105, 195, all, HT_LINK},             // link button
        {200, 150, all, HT_BODY},             // the middle
        {200, 150, 0x1, HT_NOTHING},          // no body bit
        {400, 150, all, HT_NOTHING},          // outside the redraw rectangle
    };
    for (const auto& c : cases) {
        PointF p(c.x, c.y);
        a->Transform2DCoordinate(p);
        tagPOINT at{LONG(std::lround(p.X)), LONG(std::lround(p.Y))};
        CAtlString out;
        EXPECT_EQ(c.expected, a->HitTestAnnotationAgainstPoint(at, 1, c.flags, out))
            << c.x << "," << c.y;
    }
    CAtlString out;
    EXPECT_EQ(HT_NOTHING, a->HitTestAnnotationAgainstPoint(tagPOINT{200, 150}, 0, all, out));
    EXPECT_NE(HT_NOTHING, a->HitTestAnnotationAgainstPoint(tagPOINT{200, 150}, -1, all, out));
}

TEST(AnnotationHitTests, ResizeHandleFunnelAndLocks)
{
    TestAnnotationRef small;
    small->put_RawPosition(0, 0, 20, 20);
    PointF r(23.5f, 23.5f);
    EXPECT_EQ(HT_RESIZE, small->HitTestResizeHandles(PointF(r.X - 6, r.Y), 1, 0x30));
    EXPECT_EQ(HT_NOTHING, small->HitTestResizeHandles(PointF(r.X - 8, r.Y), 1, 0x30));
    TestAnnotationRef big;
    big->put_RawPosition(0, 0, 100, 100);
    EXPECT_EQ(HT_RESIZE, big->HitTestResizeHandles(PointF(103.5f - 13, 103.5f), 1, 0x30));
    PointF t(50, -3.5f - 16);
    big->SetLock(8);
    EXPECT_EQ(HT_ROTATE, big->HitTestResizeHandles(t, 1, 0x30));
    big->SetLock(12);
    EXPECT_EQ(HT_NOTHING, big->HitTestResizeHandles(t, 1, 0x30));
    EXPECT_FALSE(big->AllowResize());
}

TEST(AnnotationHitTests, MoveButtonPulledInsideThePage)
{
    TestAnnotationRef a;
    a->put_RawPosition(-2, 100, 200, 200);
    PointF b = a->GetMoveButtonLocation(1);
    EXPECT_NEAR(10 - 4, b.X, 1e-4);
    TestAnnotationRef off;
    off->put_RawPosition(-100, 100, -50, 200);
    EXPECT_TRUE(off->GetMoveButtonLocation(1).Equals(NO_BUTTON_LOCATION));
    EXPECT_EQ(HT_NOTHING, off->HitTestMoveButton(PointF(-100, 100), 1));
}

TEST(AnnotationEditing, RotateHandleAngles)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    EXPECT_EQ(S_OK, a->PositionHandle(HT_ROTATE, 1, 200, 50, false, nullptr));
    EXPECT_EQ(0, a->get_Rotation());
    a->PositionHandle(HT_ROTATE, 1, 200, 250, false, nullptr);
    EXPECT_EQ(180, a->get_Rotation());
    a->PositionHandle(HT_ROTATE, 1, 300, 150, false, nullptr);
    EXPECT_EQ(90, a->get_Rotation());
    EXPECT_EQ(E_INVALIDARG, a->PositionHandle(HT_BODY, 1, 0, 0, false, nullptr));
}

TEST(AnnotationEditing, ResizeHandleMovesTheCorner)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    float distance = -1;
    a->PositionHandle(HT_RESIZE, 1, 403, 253, false, &distance);
    RectF r;
    a->get_RawPosition(&r);
    EXPECT_NEAR(100, r.X, 1e-3);
    EXPECT_NEAR(299.5, r.Width, 1e-3);
    EXPECT_NEAR(149.5, r.Height, 1e-3);
    EXPECT_EQ(0, distance);
}

TEST(AnnotationEditing, ProportionalResizeKeepsTheRatio)
{
    TestAnnotationRef a;
    a->put_RawPosition(100, 100, 300, 200);
    float distance = -1;
    EXPECT_EQ(S_OK, a->PositionHandle(HT_RESIZE, 1, 403, 253, true, &distance));
    RectF r;
    a->get_RawPosition(&r);
    // The handle rectangle (96.5, 96.5, 207 x 107) meets x + y = 656 on its diagonal.
    EXPECT_NEAR(100, r.X, 1e-3);
    EXPECT_NEAR(100, r.Y, 1e-3);
    EXPECT_NEAR(298.2261, r.Width, 1e-2);
    EXPECT_NEAR(150.7739, r.Height, 1e-2);
    EXPECT_NEAR(1.8015, distance, 1e-2);

    // An object one unit wide only grows: this drag would make it 0.51 x 46.5.
    TestAnnotationRef thin;
    thin->put_RawPosition(100, 100, 101, 150);
    thin->PositionHandle(HT_RESIZE, 1, 100, 154, true, &distance);
    thin->get_RawPosition(&r);
    EXPECT_NEAR(1, r.Width, 1e-3);
    EXPECT_NEAR(50, r.Height, 1e-3);

    // A rectangle stored upside down has no ratio to keep.
    TestAnnotationRef flipped;
    flipped->put_RawPosition(100, 100, 300, 0);
    flipped->PositionHandle(HT_RESIZE, 1, 400, 50, true, &distance);
    EXPECT_EQ(120, distance);
    flipped->get_RawPosition(&r);
    EXPECT_NEAR(-100, r.Height, 1e-3);
}

TEST(AnnotationEditing, StampByClickOrDrag)
{
    TestAnnotationRef quick;
    quick->SetTickSource([] { return 5000UL; });
    quick->SetCreateTick(4800);  // 200 ms: still a click
    PointF end(11, 12);
    quick->StampAnnotationOrUpdateBoundingRect(PointF(10, 10), end, 100);
    RectF r;
    quick->get_RawPosition(&r);
    EXPECT_EQ(100, r.Width);
    EXPECT_EQ(75, r.Height);
    EXPECT_EQ(100, end.X);
    TestAnnotationRef slow;
    slow->SetTickSource([] { return 5000UL; });
    slow->SetCreateTick(4750);
    PointF slowEnd(11, 12);
    slow->StampAnnotationOrUpdateBoundingRect(PointF(10, 10), slowEnd, 100);
    slow->get_RawPosition(&r);
    EXPECT_EQ(1, r.Width);
    EXPECT_EQ(2, r.Height);
}

TEST(AnnotationEditing, ResizeAsPartOfGroupScales)
{
    TestAnnotationRef a;
    a->put_RawPosition(10, 10, 20, 20);
    a->ResizeAnnotationAsPartOfGroup(0, 0, 100, 100, 0, 0, 200, 50, 0);
    RectF r;
    a->get_RawPosition(&r);
    EXPECT_NEAR(20, r.X, 1e-4);
    EXPECT_NEAR(5, r.Y, 1e-4);
    EXPECT_NEAR(20, r.Width, 1e-4);
    EXPECT_NEAR(5, r.Height, 1e-4);
}

TEST(AnnotationGeometry, BoxRotatesAboutAnyCentre)
{
    CFloatBox box;
    box.points[0] = PointF(10, 0);
    box.points[1] = PointF(0, 0);
    box.points[2] = PointF(0, 10);
    box.points[3] = PointF(10, 10);
    box.RotateAroundArbitraryCenter(90, PointF(0, 0));
    EXPECT_NEAR(0, box.points[0].X, 1e-4);
    EXPECT_NEAR(10, box.points[0].Y, 1e-4);
    EXPECT_NEAR(-10, box.points[2].X, 1e-4);
    EXPECT_NEAR(0, box.points[2].Y, 1e-4);
    PointF r, t;
    RectF s;
    CAnnotationDrawingHelper::MakeResizeHandles(RectF(0, 0, 10, 10), 2, r, s, t);
    EXPECT_FLOAT_EQ(11.75f, r.X);
    EXPECT_FLOAT_EQ(5, t.X);
    EXPECT_FLOAT_EQ(-9.75f, t.Y);
}

TEST(AnnotationDrawing, PulsingFrame)
{
    const struct {
        unsigned long elapsed;
        float grown;
    } cases[] = {{300, 6}, {3000, 0}, {1300, 1}, {0, 0}};
    for (const auto& c : cases) {
        RectF r = CAnnotationDrawingHelper::AnimatedRect(c.elapsed, RectF(10, 10, 20, 20));
        EXPECT_EQ(10 - c.grown, r.X) << c.elapsed;
        EXPECT_EQ(20 + 2 * c.grown, r.Width) << c.elapsed;
    }
}

TEST(AnnotationArrays, BoundsKinds)
{
    CAnnotationArray list;
    CTestAnnotation* a = new CTestAnnotation;
    a->put_RawPosition(5.2f, 1, 15.9f, 1);
    CComPtr<IAnnotation4Base> held;
    held.Attach(a);
    CRect raw = list.GetAnnotationBounds(a, BOUNDS_RAW, 1);
    EXPECT_EQ(5, raw.left);
    EXPECT_EQ(15, raw.right);
    EXPECT_EQ(2, raw.bottom);
    EXPECT_EQ(0, list.GetAnnotationBounds(a, AnnotationsBoundsEnum(7), 1).right);
    list.Add(held);
    EXPECT_EQ(2, a->GetRefCount());
    CTestAnnotation* far = new CTestAnnotation;
    far->put_RawPosition(20000, 20000, 20010, 20010);
    CComPtr<IAnnotation4Base> farHeld;
    farHeld.Attach(far);
    CAnnotationArray distant;
    distant.Add(farHeld);
    EXPECT_EQ(10000, distant.GetArrayBoundingRect().left);
    CTestAnnotation* left = new CTestAnnotation;
    left->put_RawPosition(-50, 0, -30, 10);
    CComPtr<IAnnotation4Base> leftHeld;
    leftHeld.Attach(left);
    CAnnotationArray tight;
    tight.Add(leftHeld);
    RectF f = tight.GetTightArrayBoundingRectF();
    EXPECT_EQ(-50, f.X);
    EXPECT_EQ(50, f.Width);
    EXPECT_EQ(0, CAnnotationArray().GetArrayBoundingRect().right);
}

}  // namespace
