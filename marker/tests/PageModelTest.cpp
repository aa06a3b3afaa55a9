// The page's list and ids, and the controller's erase walks and clean-up, on real ink strokes and
// groups read from data/.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CAnnotationManipulator.h"
#include "GoldenImage.h"
#include "IAnnotation4List.h"
#include "PageTestSupport.h"
#include "SDRegion.h"

using namespace page_test;

namespace {

std::string ShapeOf(IAnnotation4Base* a)
{
    if (!CAnnotationManipulator::IsCollectionAnnotation(a))
        return a->GetAnnotationType() == ANNOTATION_PEN ? "pen" : "type" + std::to_string(a->GetAnnotationType());
    CComPtr<IAnnotation4List> members = QueryAnnotationList(a);
    std::string shape = "group(";
    for (unsigned i = 0; i < members->GetCount(); ++i)
        shape += (i ? " " : "") + ShapeOf(members->GetSubAnnotationByIndex(i));
    return shape + ")";
}

std::string PageShape(Page& page)
{
    std::string shape;
    for (unsigned i = 0; i < page.model.GetForegroundAnnotationCount(); ++i)
        shape += (i ? " " : "") + ShapeOf(page.At(i));
    return shape;
}

// The object ids of the annotation and of everything inside it.
void CollectIds(IAnnotation4Base* a, std::vector<long>& ids)
{
    ids.push_back(long(ObjectId(a)));
    if (CComPtr<IAnnotation4List> members = QueryAnnotationList(a))
        for (unsigned i = 0; i < members->GetCount(); ++i)
            CollectIds(members->GetSubAnnotationByIndex(i), ids);
}

float StrokeTop(IAnnotation4Base* a)
{
    RectF r;
    a->get_RawPosition(&r);
    return r.Y;
}

}  // namespace

TEST(PageModel, IdsCountFromZeroAndStartAgainAfterClearing)
{
    Page page;
    page.Add(LoadFixture("two-strokes.xml"));
    EXPECT_EQ((std::vector<unsigned long>{0, 1}), page.Ids());
    EXPECT_EQ(0u, ObjectId(page.At(0)));
    EXPECT_EQ(1u, ObjectId(page.At(1)));

    page.controller.ClearMasterList();
    EXPECT_EQ(0u, page.controller.GetForegroundAnnotationCount());
    ASSERT_EQ(1u, page.parent.refreshes.size());
    EXPECT_TRUE(page.parent.refreshes[0].whole);
    EXPECT_FALSE(page.parent.refreshes[0].fast);

    page.Add(LoadFixture("two-strokes.xml"));
    EXPECT_EQ((std::vector<unsigned long>{0, 1}), page.Ids());
}

TEST(PageModel, NullAnnotationUsesUpAnIdAndAddsNothing)
{
    Page page;
    EXPECT_EQ(0, page.controller.AddToMasterList(nullptr));
    EXPECT_EQ(0u, page.model.GetForegroundAnnotationCount());
    page.Add(LoadFixture("two-strokes.xml"));
    EXPECT_EQ((std::vector<unsigned long>{1, 2}), page.Ids());
    EXPECT_EQ(3, page.model.GetNextUniqueObjectID());
    EXPECT_EQ(4, page.controller.AddToMasterList(nullptr)) << "the id handed out is used up";
}

TEST(PageModel, LookupsOutsideThePageAreEmpty)
{
    Page page;
    EXPECT_FALSE(page.model.GetForegroundAnnotationByIndex(0));
    page.Add(LoadFixture("two-strokes.xml"));
    EXPECT_FALSE(page.model.GetForegroundAnnotationByIndex(2));
    EXPECT_FALSE(page.model.GetForegroundAnnotationByIndex(0xFFFFFFFF));
    EXPECT_FALSE(page.model.GetForegroundAnnotationByID(7));
    EXPECT_EQ(page.At(1).p, page.model.GetForegroundAnnotationByID(1).p);
}

TEST(PageModel, RemovingAnEntryMovesTheLaterOnesUp)
{
    Page page;
    const auto strokes = LoadFixture("locked-and-dashed.xml");
    page.Add(strokes);
    page.controller.RemoveFromMasterList(1);
    EXPECT_EQ((std::vector<unsigned long>{0, 2}), page.Ids());
    EXPECT_EQ(strokes[2].p, page.At(1).p);
    page.controller.RemoveFromMasterList(9);
    EXPECT_EQ(2u, page.model.GetForegroundAnnotationCount());
}

TEST(PageModel, MasterListIsACollectionSharingThePage)
{
    Page page;
    CComPtr<IAnnotation4List> empty = page.controller.GetMasterList();
    ASSERT_TRUE(empty);
    EXPECT_EQ(0u, empty->GetCount());

    page.Add(LoadFixture("two-strokes.xml"));
    CComPtr<IAnnotation4List> list = page.controller.GetMasterList();
    ASSERT_EQ(2u, list->GetCount());
    EXPECT_EQ(page.At(0).p, list->GetSubAnnotationByIndex(0).p);
    EXPECT_EQ(page.At(1).p, list->GetSubAnnotationByIndex(1).p);
}

TEST(PageModel, ControllerWithoutModelDoesNothing)
{
    RecordingPageParent parent;
    CPageController controller(nullptr, &parent);
    EXPECT_EQ(0u, controller.GetForegroundAnnotationCount());
    controller.RemoveFromMasterList(0);
    EXPECT_EQ(S_OK, controller.CleanupEraserMess(1.0f));
    EXPECT_EQ(S_OK, controller.DoEraseCircleInForegroundList(PointF(10, 10), 5, nullptr));
    EXPECT_EQ(S_OK, controller.AddToForeground(0, 0));
    controller.RequestRedraw(CRect(1, 2, 3, 4));
    ASSERT_EQ(1u, parent.redrawn.size());
    EXPECT_EQ(CRect(1, 2, 3, 4), parent.redrawn[0]);
}

// The three erase walks differ only in the shape asked of each annotation.
struct EraseKind {
    const char* name;
    void (*erase)(CPageController&, PointF at, CRect* out);
};

void PrintTo(const EraseKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const EraseKind kEraseKinds[] = {
    {"circle", [](CPageController& c, PointF at, CRect* out) { c.DoEraseCircleInForegroundList(at, 10.9f, out); }},
    {"polygon",
     [](CPageController& c, PointF at, CRect* out) {
         PointF corners[4] = {PointF(at.X - 10, at.Y - 10), PointF(at.X + 10, at.Y - 10), PointF(at.X + 10, at.Y + 10),
                              PointF(at.X - 10, at.Y + 10)};
         c.DoErasePolygonInForegroundList(corners, out);
     }},
    {"region",
     [](CPageController& c, PointF at, CRect* out) {
         SDRegion region(RectF(at.X - 10, at.Y - 10, 20, 20));
         c.DoEraseRegionInForegroundList(region, out);
     }},
};

class PageErase : public ::testing::TestWithParam<EraseKind> {
protected:
    void SetUp() override
    {
        EnsureApplication();
        page.Add(LoadFixture("locked-and-dashed.xml"));
    }
    Page page;
};

TEST_P(PageErase, LockedStrokeIsNotChangedAndDoesNotWidenTheRedraw)
{
    CRect out(1, 2, 3, 4);
    GetParam().erase(page.controller, PointF(100, 40), &out);
    EXPECT_TRUE(page.parent.redrawn.empty());
    EXPECT_EQ(CRect(1, 2, 3, 4), out);
    page.controller.CleanupEraserMess(1.0f);
    EXPECT_EQ((std::vector<unsigned long>{0, 1, 2}), page.Ids());
}

TEST_P(PageErase, BrokenLineSetsTheOutRectangleToItsWholeRedraw)
{
    CRect out(1, 2, 3, 4);
    GetParam().erase(page.controller, PointF(100, 100), &out);
    const CRect whole = page.At(1)->get_RedrawRect(false, 1.0f);
    EXPECT_EQ(whole, out);
    ASSERT_EQ(1u, page.parent.redrawn.size());
    CRect covered;
    covered.UnionRect(&page.parent.redrawn[0], &whole);
    EXPECT_EQ(page.parent.redrawn[0], covered);
}

TEST_P(PageErase, SolidStrokeLeavesTheOutRectangleAndRedrawsTheErasedPlace)
{
    CRect out(1, 2, 3, 4);
    GetParam().erase(page.controller, PointF(100, 160), &out);
    EXPECT_EQ(CRect(1, 2, 3, 4), out);
    ASSERT_EQ(1u, page.parent.redrawn.size());
    const CRect& redrawn = page.parent.redrawn[0];
    EXPECT_TRUE(redrawn.PtInRect(tagPOINT{100, 160}));
    EXPECT_LT(redrawn.Width(), CRect(page.At(2)->get_RedrawRect(false, 1.0f)).Width())
        << "only the place under the eraser";
    // Erasing changes no entry until the clean-up.
    EXPECT_EQ((std::vector<unsigned long>{0, 1, 2}), page.Ids());
    page.controller.CleanupEraserMess(1.0f);
    const std::vector<unsigned long> ids = page.Ids();
    ASSERT_LE(3u, ids.size());
    EXPECT_EQ(0u, ids[0]);
    EXPECT_EQ(1u, ids[1]);
    EXPECT_EQ(3u, ids[2]) << "the remains of the stroke come after it, with new ids";
    EXPECT_FALSE(page.model.GetForegroundAnnotationByID(2));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PageErase, ::testing::ValuesIn(kEraseKinds),
                         [](const ::testing::TestParamInfo<EraseKind>& info) { return info.param.name; });

TEST(PageEraseCircle, CentreAndRadiusAreCutToWholePixels)
{
    EnsureApplication();
    // The stroke at y 40 is 6 wide: a circle about (100, 30) reaches it from radius 11 on.
    struct Case {
        PointF centre;
        float radius;
        bool hits;
    };
    const Case cases[] = {
        {PointF(100, 30), 11, true},     {PointF(100, 30), 10.9f, false}, {PointF(100, 31), 10, true},
        {PointF(100.9f, 30.9f), 10, false},
    };
    for (const Case& c : cases) {
        Page page;
        page.Add(LoadFixture("two-strokes.xml"));
        page.controller.DoEraseCircleInForegroundList(c.centre, c.radius, nullptr);
        EXPECT_EQ(c.hits, !page.parent.redrawn.empty()) << c.centre.X << "," << c.centre.Y << " r " << c.radius;
    }
}

class PageCleanup : public ::testing::Test {
protected:
    void SetUp() override { EnsureApplication(); }
    Page page;
};

TEST_F(PageCleanup, StrokeCutInTwoBecomesTwoNewEntriesAtTheEndAndTheNextIsCleanedToo)
{
    page.Add(LoadFixture("two-strokes.xml"));
    page.controller.DoEraseCircleInForegroundList(PointF(100, 40), 8, nullptr);
    page.controller.DoEraseCircleInForegroundList(PointF(100, 100), 8, nullptr);
    page.controller.CleanupEraserMess(1.0f);
    ASSERT_EQ((std::vector<unsigned long>{2, 3, 4, 5}), page.Ids());
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(page.Ids()[i], ObjectId(page.At(i)));
        EXPECT_NEAR(i < 2 ? 37 : 97, StrokeTop(page.At(i)), 3) << i;
    }
    // Nothing is left erased: a second clean-up changes nothing.
    page.controller.CleanupEraserMess(1.0f);
    EXPECT_EQ((std::vector<unsigned long>{2, 3, 4, 5}), page.Ids());
}

TEST_F(PageCleanup, StrokeErasedCompletelyIsGone)
{
    page.Add(LoadFixture("two-strokes.xml"));
    for (float x = 10; x <= 190; x += 4)
        page.controller.DoEraseCircleInForegroundList(PointF(x, 40), 8, nullptr);
    page.controller.CleanupEraserMess(1.0f);
    EXPECT_EQ((std::vector<unsigned long>{1}), page.Ids());
}

TEST_F(PageCleanup, PiecesMadeInsideAGroupGetFreshIdsBeforeTheRebuiltGroup)
{
    struct Case {
        const char* fixture;
        float y;
        std::vector<long> ids;  // the page's tree in order, -1 for members that never had one
    };
    const Case cases[] = {
        {"groups.xml", 40, {3, 1, 2, -1, -1}},
        {"nested-group.xml", 100, {4, -1, 3, 1, 2, -1}},
    };
    for (const Case& c : cases) {
        Page fresh;
        fresh.Add(LoadFixture(c.fixture));
        fresh.controller.DoEraseCircleInForegroundList(PointF(80, c.y), 8, nullptr);
        fresh.controller.CleanupEraserMess(1.0f);
        ASSERT_EQ(1u, fresh.model.GetForegroundAnnotationCount()) << c.fixture;
        std::vector<long> ids;
        CollectIds(fresh.At(0), ids);
        EXPECT_EQ(c.ids, ids) << c.fixture;
    }
}

// Groups: each row erases strokes of a fixture and names the page that the clean-up leaves.
// Whatever it leaves must look as the erased page did. A turned group's file holds its members
// where they show on the page; inside the group they lie turned back.
struct Erasure {
    bool whole;  // else a cut in the middle
    float y;     // the stroke's row on the page; strokes run from x 40 to 120
};

struct GroupCase {
    const char* name;
    const char* fixture;
    std::vector<Erasure> erasures;
    const char* shape;
    bool golden;
};

void PrintTo(const GroupCase& c, std::ostream* out)
{
    *out << c.name;
}

void Erase(CPageController& controller, const Erasure& e)
{
    if (!e.whole) {
        controller.DoEraseCircleInForegroundList(PointF(80, e.y), 8, nullptr);
        return;
    }
    for (float x = 30; x <= 130; x += 4)
        controller.DoEraseCircleInForegroundList(PointF(x, e.y), 8, nullptr);
}

const GroupCase kGroupCases[] = {
    {"AllErased", "groups.xml", {{true, 40}, {true, 100}, {true, 160}}, "", false},
    {"OneLeft", "groups.xml", {{true, 100}, {true, 160}}, "pen", false},
    {"TwoLeft", "groups.xml", {{true, 160}}, "group(pen pen)", false},
    {"MemberCut", "groups.xml", {{false, 40}}, "group(pen pen pen pen)", false},
    {"FirstGoneRestKept", "groups.xml", {{true, 40}}, "group(pen pen)", false},
    {"Untouched", "groups.xml", {{false, 220}}, "group(pen pen pen)", false},
    {"NestedInnerLeftWithOne", "nested-group.xml", {{true, 160}}, "group(pen pen)", false},
    {"NestedInnerErased", "nested-group.xml", {{true, 100}, {true, 160}}, "pen", false},
    {"NestedInnerCut", "nested-group.xml", {{false, 100}}, "group(pen group(pen pen pen))", false},
    {"NestedOuterMemberErased", "nested-group.xml", {{true, 40}}, "group(pen pen)", false},
    {"RotatedCut", "rotated-group.xml", {{false, 40}}, "group(pen pen pen pen)", true},
    {"RotatedOneLeft", "rotated-group.xml", {{true, 100}, {true, 160}}, "pen", true},
    {"RotatedNestedInnerCut", "rotated-nested-group.xml", {{false, 100}}, "group(pen group(pen pen pen))", true},
    {"RotatedNestedInnerLeftWithOne", "rotated-nested-group.xml", {{true, 160}}, "group(pen pen)", true},
};

class GroupCleanup : public ::testing::TestWithParam<GroupCase> {
protected:
    void SetUp() override { EnsureApplication(); }
    Page page;
};

TEST_P(GroupCleanup, LeavesTheRemainsOnceWithFreshIdsAndTheSameLook)
{
    const GroupCase& c = GetParam();
    page.Add(LoadFixture(c.fixture));
    for (const Erasure& e : c.erasures)
        Erase(page.controller, e);
    const QImage erased = Render(page.display, 200, 200);
    page.controller.CleanupEraserMess(1.0f);
    const QImage cleaned = Render(page.display, 200, 200);

    EXPECT_EQ(c.shape, PageShape(page));
    const bool untouched = std::string(c.name) == "Untouched";
    for (unsigned long id : page.Ids())
        EXPECT_EQ(untouched, id == 0) << "the page's id " << id;
    std::vector<long> ids;
    for (unsigned i = 0; i < page.model.GetForegroundAnnotationCount(); ++i)
        CollectIds(page.At(i), ids);
    std::set<long> given;
    for (long id : ids) {
        if (id != -1)
            EXPECT_TRUE(given.insert(id).second) << "id " << id << " given twice";
    }

    EXPECT_LE(DifferingPixels(erased, cleaned, 40), 12) << "the clean-up changed the look";
    if (c.erasures.size() < 3)
        EXPECT_GT(InkedPixels(cleaned), 200);
    if (c.golden)
        EXPECT_TRUE(zbtest::MatchesGolden(cleaned, (std::string("group-") + c.name).c_str(), {16, 0.01}));
}

TEST(GroupFixtures, TurnedGroupsAreTurned)
{
    EnsureApplication();
    const auto outer = LoadFixture("rotated-group.xml");
    ASSERT_EQ(1u, outer.size());
    EXPECT_FLOAT_EQ(30, outer[0]->get_Rotation());
    const auto nested = LoadFixture("rotated-nested-group.xml");
    ASSERT_EQ(1u, nested.size());
    EXPECT_FLOAT_EQ(30, nested[0]->get_Rotation());
    // Inside the outer group the inner one's turn of 20 on the page is less the outer turn.
    EXPECT_FLOAT_EQ(-10, QueryAnnotationList(nested[0])->GetSubAnnotationByIndex(1)->get_Rotation());
}

INSTANTIATE_TEST_SUITE_P(Erasures, GroupCleanup, ::testing::ValuesIn(kGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });
