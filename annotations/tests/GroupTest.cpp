#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "CAnnotationManipulator.h"
#include "CFontInfoProp.h"
#include "CTextHelper.h"
#include "IAnnotationResource.h"
#include "SDMatrix.h"
#include "SDRegion.h"
#include "CompoundTestSupport.h"
#include "GoldenImage.h"
#include "IZENTAXMLWriter.h"
#include "PictureTestSupport.h"
#include "SDGraphicsContext.h"
#include "TextTestSupport.h"

namespace group_test {

void ExpectRect(const RectF& expected, const RectF& actual, float tolerance = 0.001f)
{
    EXPECT_NEAR(expected.X, actual.X, tolerance);
    EXPECT_NEAR(expected.Y, actual.Y, tolerance);
    EXPECT_NEAR(expected.Width, actual.Width, tolerance);
    EXPECT_NEAR(expected.Height, actual.Height, tolerance);
}

TEST(CompoundGroup, EmptyGroupAnswersNothing)
{
    Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
    EXPECT_EQ(S_OK, g->RecalculateBoundingRect());
    ExpectRect(RectF(0, 0, 0, 0), RawOf(g));
    EXPECT_EQ(0.0f, g->GetLineThicknessInflation());
    EXPECT_EQ(0u, g->GetCount());
    EXPECT_FALSE(g->GetSubAnnotationByIndex(0));
    EXPECT_EQ(0xFFFFFFFFu, g->GetIndexForAnnotation(g));
    CColorProp colour(0);
    EXPECT_EQ(E_NOTIMPL, g->GetProperty(&colour));
    HITTEST hit = HT_BODY;
    EXPECT_FALSE(g->GetSubAnnotationByPoint(PointF(0, 0), 1, 0xFFFF, &hit, ANNOTATION_PEN));
    IAnnotation4Base* found = g;
    EXPECT_EQ(S_OK, g->GetSubAnnotationByPoint(tagPOINT{0, 0}, 1, 0xFFFF, &hit, &found));
    EXPECT_EQ(HT_NOTHING, hit);
    EXPECT_EQ(nullptr, found);
    for (XSAVE mode : {XSAVE_NORMAL, XSAVE_LEGACY1, XSAVE_LEGACY2, XSAVE_EXPORT})
        EXPECT_FALSE(g->NeedsLegacySave(mode)) << mode;
    const tagRECT base = g->CAnnotationBase::get_RedrawRect(false, 1);
    const tagRECT mine = g->get_RedrawRect(false, 1);
    EXPECT_EQ(base.left, mine.left);
    EXPECT_EQ(base.right, mine.right);
}

TEST(CompoundGroup, FacesShareOneCount)
{
    CComPtr<IAnnotation4List> list = CreateCollectionObject(nullptr);
    ASSERT_TRUE(list);
    void* face = nullptr;
    ASSERT_EQ(S_OK, list->QueryInterface(UUID_IAnnotation4Base, &face));
    IAnnotation4Base* a = static_cast<IAnnotation4Base*>(face);
    EXPECT_EQ(ANNOTATION_COLLECTION, a->GetAnnotationType());
    EXPECT_EQ(2, static_cast<CoAnnotationCollection*>(a)->GetRefCount());
    a->Release();
    EXPECT_EQ(E_NOINTERFACE, list->QueryInterface(UUID_IAnnotation4Table, &face));
    EXPECT_EQ(nullptr, face);
    CComPtr<IAnnotation4Base> made = CreateAnnotationObject(ANNOTATION_COLLECTION, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(ANNOTATION_COLLECTION, made->GetAnnotationType());
}

TEST(CompoundGroup, ReaderMakesGroupsOfGElements)
{
    const struct {
        std::string text;
        unsigned members;
    } cases[] = {
        {std::string("<g class=\"group\">") + PEN_A + PEN_B + "</g>", 2},
        {std::string("<g class=\"other\">") + PEN_A + "</g>", 1},
        {std::string("<g class=\"group\"><unknown/>") + PEN_A + "</g>", 1},
        {std::string("<g class=\"group\"><g class=\"group\">") + PEN_A + "</g></g>", 1},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> read = FromText(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(ANNOTATION_COLLECTION, read->GetAnnotationType());
        CComPtr<IAnnotation4List> list = QueryAnnotationList(read);
        ASSERT_TRUE(list);
        EXPECT_EQ(c.members, list->GetCount()) << c.text;
    }
    EXPECT_FALSE(FromText("<g class=\"group\"/>"));
    EXPECT_FALSE(FromText(std::string("<g>") + PEN_A + "</g>"));
}

TEST(CompoundGroup, InflationIsTheLargestOfTheMembers)
{
    struct Member {
        ANNOTATION_TYPE type;
        long width;
        float inflation;
    };
    const struct {
        std::vector<Member> members;
        float inflation;
    } cases[] = {
        {{{ANNOTATION_SHAPE, 4, -1}}, 2},
        {{{ANNOTATION_SHAPE, 4, -1}, {ANNOTATION_PEN, -1, 3}}, 3},
        {{{ANNOTATION_SHAPE, 4, -1}, {ANNOTATION_PEN, -1, 3}, {ANNOTATION_TEXT, -1, -1}}, 8},
        {{{ANNOTATION_SHAPE, -1, -1}}, 1.5f},
        {{{ANNOTATION_HILIGHTER, -1, -1}}, 1},
        {{{ANNOTATION_RASTERIMAGE, 40, 40}}, 0},
    };
    for (const auto& c : cases) {
        Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
        for (const Member& m : c.members) {
            Owned<CMemberAnnotation> member(new CMemberAnnotation(m.type));
            member->lineWidth = m.width;
            member->penInflation = m.inflation;
            g->InsertAnnotation(member, -1);
        }
        EXPECT_EQ(c.inflation, g->GetLineThicknessInflation()) << c.members.size();
        CFloatProp asked(16);
        EXPECT_EQ(S_OK, g->GetProperty(&asked));
        EXPECT_EQ(c.inflation, asked.m_value);
        Owned<CoAnnotationCollection> outer(new CoAnnotationCollection(nullptr));
        outer->InsertAnnotation(g, -1);
        EXPECT_EQ(c.inflation, outer->GetLineThicknessInflation()) << "nested";
    }
    // A real pen stroke answers its own ink inflation.
    CComPtr<IAnnotation4Base> pen = FromText(PEN_A);
    ASSERT_TRUE(pen);
    CFloatProp penInflation(18);
    ASSERT_EQ(S_OK, pen->GetProperty(&penInflation));
    Owned<CoAnnotationCollection> g(GroupOf({pen}));
    EXPECT_EQ(penInflation.m_value, g->GetLineThicknessInflation());
}

TEST(CompoundGroup, BoundsGrowUnrotatedMembersOnly)
{
    Owned<CMemberAnnotation> flat(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(10, 10, 20, 10)));
    flat->lineWidth = 4;
    Owned<CoAnnotationCollection> g(GroupOf({flat}));
    ExpectRect(RectF(9, 9, 22, 12), RawOf(g));
    Owned<CMemberAnnotation> turned(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(100, 100, 20, 20)));
    turned->put_Rotation(45);
    g->InsertAnnotation(turned, -1);
    const float half = 10 * std::sqrt(2.0f);
    const RectF r = RawOf(g);
    EXPECT_NEAR(110 + half, r.GetRight(), 0.01);
    EXPECT_NEAR(110 + half, r.GetBottom(), 0.01);
    EXPECT_NEAR(9, r.X, 0.01);
}

TEST(CompoundGroup, InsertionOrderAndRefusals)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation), c(new CMemberAnnotation),
        d(new CMemberAnnotation), loner(new CMemberAnnotation);
    loner->SetGroupable(false);
    Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
    EXPECT_EQ(S_OK, g->InsertAnnotation(a, -1));
    EXPECT_EQ(S_OK, g->InsertAnnotation(b, -1));
    EXPECT_EQ(S_OK, g->InsertAnnotation(c, 0));
    EXPECT_EQ(S_OK, g->InsertAnnotation(d, 99));
    EXPECT_EQ(E_INVALIDARG, g->InsertAnnotation(nullptr, -1));
    EXPECT_EQ(E_INVALIDARG, g->InsertAnnotation(loner, -1));
    IAnnotation4Base* order[] = {c, a, b, d};
    ASSERT_EQ(4u, g->GetCount());
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i], g->GetSubAnnotationByIndex(i).p) << i;
        EXPECT_EQ(i, g->GetIndexForAnnotation(order[i]));
    }
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(S_OK, g->InsertAnnotation2(loner, 1));
    EXPECT_EQ(1u, g->GetIndexForAnnotation(loner));
    EXPECT_EQ(S_FALSE, g->RemoveAnnotation(g));
    EXPECT_EQ(S_OK, g->RemoveAnnotation(loner));
    EXPECT_EQ(1, loner->GetRefCount());
    EXPECT_EQ(4u, g->GetCount());
    EXPECT_EQ(S_OK, g->RemoveAll());
    EXPECT_EQ(0u, g->GetCount());
    EXPECT_EQ(1, a->GetRefCount());
}

TEST(CompoundGroup, RemovingKeepsTheBoundsUntilRecalculated)
{
    Owned<CMemberAnnotation> near(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 10, 10)));
    Owned<CMemberAnnotation> far(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(90, 90, 10, 10)));
    Owned<CoAnnotationCollection> g(GroupOf({near, far}));
    ExpectRect(RectF(0, 0, 100, 100), RawOf(g));
    g->RemoveAnnotation(far);
    ExpectRect(RectF(0, 0, 100, 100), RawOf(g));
    g->RecalculateBoundingRect();
    ExpectRect(RectF(0, 0, 10, 10), RawOf(g));
}

TEST(CompoundGroup, PropertiesGoToMembersOrStayWithTheGroup)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation);
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    g->PutProperty(CLongProp(3, 100));
    EXPECT_EQ(100, a->GetAlpha());
    EXPECT_EQ(100, b->GetAlpha());
    EXPECT_EQ(255, g->GetAlpha());
    CLongProp alpha(3);
    EXPECT_EQ(S_OK, g->GetProperty(&alpha));
    EXPECT_EQ(100, alpha.m_value);
    b->PutProperty(CLongProp(3, 50));
    EXPECT_EQ(S_FALSE, g->GetProperty(&alpha));
    EXPECT_EQ(0, alpha.m_value);
    g->PutProperty(CLongProp(4, 2));
    EXPECT_EQ(2, g->GetLockFlags());
    EXPECT_EQ(0, a->GetLockFlags());
    CLongProp metafile(57);
    EXPECT_EQ(S_OK, g->GetProperty(&metafile));
    CAnnotationArrayProp members;
    EXPECT_EQ(S_OK, g->GetProperty(&members));
    EXPECT_EQ(&g->GetSubAnnotations(), members.m_value);
    // Mirroring and the fixed ratio are the group's own.
    g->PutProperty(CBoolProp(50, true));
    EXPECT_TRUE(g->GetMirrorX());
    EXPECT_FALSE(a->GetMirrorX());
    CBoolProp fixed(14);
    EXPECT_EQ(S_OK, g->GetProperty(&fixed));
    EXPECT_TRUE(fixed.m_value);
    a->GetProperty(&fixed);
    EXPECT_FALSE(fixed.m_value);
}

TEST(CompoundGroup, SnapHintsAndStrokePointsOfMembers)
{
    Owned<CMemberAnnotation> plain(new CMemberAnnotation), hinted(new CMemberAnnotation);
    Owned<CoAnnotationCollection> g(GroupOf({plain}));
    CComPtr<IAnnotation4Base> found;
    EXPECT_EQ(S_FALSE, g->FindSubAnnWithSnapInfo(found));
    EXPECT_FALSE(found);
    hinted->PutProperty(CStringProp(23, L"right"));
    g->InsertAnnotation(hinted, -1);
    EXPECT_EQ(S_OK, g->FindSubAnnWithSnapInfo(found));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(hinted), found.p);

    CComPtr<IAnnotation4Base> a = FromText(PEN_A), b = FromText(PEN_B);
    Owned<CoAnnotationCollection> strokes(GroupOf({a, plain, b}));
    CAtlArray<tagPenPointF> points, one;
    EXPECT_EQ(S_OK, strokes->GetAnnotationAsVectorList(false, points, false));
    a->GetAnnotationAsVectorList(false, one, false);
    b->GetAnnotationAsVectorList(false, one, false);
    ASSERT_EQ(one.GetCount(), points.GetCount());
    EXPECT_EQ(6u, points.GetCount());
    EXPECT_EQ(one[3].x, points[3].x);
}

TEST(CompoundGroup, ResizingCarriesMembersInProportion)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(10, 10, 10, 10)));
    Owned<CMemberAnnotation> b(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(30, 20, 20, 20)));
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    ExpectRect(RectF(10, 10, 40, 30), RawOf(g));
    g->put_RawPosition(10, 10, 50, 40);
    ExpectRect(RectF(30, 20, 20, 20), RawOf(b));
    g->put_RawPosition(10, 10, 90, 40);
    ExpectRect(RectF(10, 10, 20, 10), RawOf(a));
    ExpectRect(RectF(50, 20, 40, 20), RawOf(b));
    g->OffsetBoundingRect(5, -5);
    ExpectRect(RectF(55, 15, 40, 20), RawOf(b));
    ExpectRect(RectF(15, 5, 80, 30), RawOf(g));
}

// A compound without width or height cannot be scaled in proportion: it stays as it is.
TEST(CompoundGroup, ZeroSizedGroupIsNotScaled)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(10, 10, 0, 30)));
    Owned<CoAnnotationCollection> g(GroupOf({a}));
    ExpectRect(RectF(10, 10, 0, 30), RawOf(g));
    EXPECT_EQ(S_FALSE, g->ScaleToNewBoundingRect(RectF(0, 0, 40, 40)));
    ExpectRect(RectF(10, 10, 0, 30), RawOf(g));
    ExpectRect(RectF(10, 10, 0, 30), RawOf(a));
    EXPECT_EQ(S_OK, g->OnCreateButtonDown(SDGraphicsContextPtr(), 100, 100, 0, 1));
    EXPECT_TRUE(std::isfinite(RawOf(a).X));
    ExpectRect(RectF(10, 10, 0, 30), RawOf(a));
    // Resizing through the raw position puts the members at the new left edge.
    g->put_RawPosition(50, 10, 90, 40);
    ExpectRect(RectF(50, 10, 0, 30), RawOf(a));
    ExpectRect(RectF(50, 10, 40, 30), RawOf(g));
    Owned<CoAnnotationCollection> empty(new CoAnnotationCollection(nullptr));
    empty->RecalculateBoundingRect();
    EXPECT_EQ(S_FALSE, empty->ScaleToNewBoundingRect(RectF(0, 0, 40, 40)));
    EXPECT_EQ(S_OK, empty->PositionHandle(HT_RESIZE, 1, 50, 50, false, nullptr));
    ExpectRect(RectF(0, 0, 0, 0), RawOf(empty));
}

TEST(CompoundGroup, TopmostMemberIsHit)
{
    Owned<CMemberAnnotation> low(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 50, 50)));
    Owned<CMemberAnnotation> high(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(20, 20, 50, 50)));
    Owned<CoAnnotationCollection> g(GroupOf({low, high}));
    HITTEST hit = HT_NOTHING;
    CComPtr<IAnnotation4Base> found;
    g->GetSubAnnotationByPoint(tagPOINT{30, 30}, 1, HT_BODY, &hit, &found);
    EXPECT_EQ(HT_BODY, hit);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(high), found.p);
    found.Release();
    g->GetSubAnnotationByPoint(tagPOINT{5, 5}, 1, HT_BODY, &hit, &found);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(low), found.p);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(high),
              g->GetSubAnnotationByPoint(PointF(30, 30), 1, HT_BODY, &hit, ANNOTATION_RASTERIMAGE).p);
    EXPECT_FALSE(g->GetSubAnnotationByPoint(PointF(30, 30), 1, HT_BODY, &hit, ANNOTATION_PEN));
    EXPECT_EQ(HT_BODY, g->HitTestBody(PointF(30, 30), 1, HT_BODY));
    // Outside every member but on the group's margin.
    EXPECT_EQ(HT_BODY, g->HitTestBody(PointF(-5, 60), 1, HT_BODY));
    EXPECT_EQ(HT_NOTHING, g->HitTestBody(PointF(-50, 60), 1, HT_BODY));
}

// A member that answers every point with one code and notes when it is drawn.
struct Fixed : CMemberAnnotation {
    Fixed(HITTEST code, std::vector<Fixed*>* drawn) : code(code), drawn(drawn) {}
    HITTEST HitTestAnnotationAgainstPoint(tagPOINT, float, unsigned long, CAtlString&) override { return code; }
    HRESULT DrawAnnotation(const SDGraphicsContextPtr&, RectF, bool, float) override
    {
        drawn->push_back(this);
        return S_OK;
    }
    using CMemberAnnotation::DrawAnnotation;
    HITTEST code;
    std::vector<Fixed*>* drawn;
};

TEST(CompoundGroup, InteriorHitsGoToTheLowestMember)
{
    std::vector<Fixed*> drawn;
    Owned<Fixed> low(new Fixed(HT_INTERIOR, &drawn)), middle(new Fixed(HT_INTERIOR, &drawn)),
        top(new Fixed(HT_NOTHING, &drawn)), bottom(new Fixed(HT_NOTHING, &drawn));
    Owned<CoAnnotationCollection> g(GroupOf({low, middle, top}));
    g->InsertAnnotation(bottom, 0);
    HITTEST hit = HT_BODY;
    CComPtr<IAnnotation4Base> found;
    g->GetSubAnnotationByPoint(PointF(5, 5), 1, HT_BODY | HT_INTERIOR, &hit, &found);
    EXPECT_EQ(HT_INTERIOR, hit);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(low), found.p);
    found.Release();
    g->GetSubAnnotationByPoint(PointF(5, 5), 1, HT_BODY, &hit, &found);
    EXPECT_EQ(HT_NOTHING, hit);
    EXPECT_FALSE(found);
    middle->code = HT_BODY;
    g->GetSubAnnotationByPoint(PointF(5, 5), 1, HT_BODY | HT_INTERIOR, &hit, &found);
    EXPECT_EQ(HT_BODY, hit);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(middle), found.p);
    // Index 0 is drawn first, at the bottom.
    picture_test_support::EnsureApplication();
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    g->DrawAnnotation(SDGraphicsContextPtr(new SDGraphicsContext(&image)), RectF(0, 0, 100, 100), false, 1);
    const std::vector<Fixed*> order = {bottom, low, middle, top};
    EXPECT_EQ(order, drawn);
}

TEST(CompoundGroup, NestedMembersAreFoundByNumber)
{
    Owned<CMemberAnnotation> leaf(new CMemberAnnotation), top(new CMemberAnnotation(ANNOTATION_SHAPE, RectF(100, 100, 10, 10)));
    leaf->PutProperty(CLongProp(6, 7));
    top->PutProperty(CLongProp(6, 3));
    Owned<CoAnnotationCollection> inner(GroupOf({leaf}));
    inner->PutProperty(CLongProp(6, 5));
    Owned<CoAnnotationCollection> outer(GroupOf({inner, top}));
    EXPECT_TRUE(outer->HasAnnotation(7));
    EXPECT_TRUE(outer->HasAnnotation(3));
    EXPECT_FALSE(outer->HasAnnotation(5));
    HITTEST hit = HT_NOTHING;
    EXPECT_EQ(static_cast<IAnnotation4Base*>(leaf),
              outer->GetSubAnnotationByPoint(PointF(5, 5), 1, HT_BODY, &hit, ANNOTATION_SHAPE).p);
}

TEST(CompoundGroup, LegacySaveWhenMemberRotationsDiffer)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation);
    b->put_Rotation(15);
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    EXPECT_TRUE(g->NeedsLegacySave(XSAVE_LEGACY2));
    EXPECT_FALSE(g->NeedsLegacySave(XSAVE(3)));
    EXPECT_FALSE(g->NeedsLegacySave(XSAVE_LEGACY1));
    b->put_Rotation(0);
    EXPECT_FALSE(g->NeedsLegacySave(XSAVE_LEGACY2));
    // A mirrored group needs it in both legacy modes.
    g->SetMirror(false, true);
    EXPECT_TRUE(g->NeedsLegacySave(XSAVE_LEGACY1));
    EXPECT_TRUE(g->NeedsLegacySave(XSAVE_LEGACY2));
    EXPECT_FALSE(g->NeedsLegacySave(XSAVE_NORMAL));
}

TEST(CompoundGroup, CloneRenewsOnlyTheGroupId)
{
    CComPtr<IAnnotation4Base> a = FromText(PEN_A), b = FromText(PEN_B);
    ASSERT_TRUE(a && b);
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    g->put_Rotation(30);
    CComPtr<IAnnotation4Base> clone = CAnnotationManipulator::CloneAnnotation(g, nullptr);
    ASSERT_TRUE(clone);
    EXPECT_NE(IdOf(g), IdOf(clone));
    EXPECT_EQ(0, IdOf(clone).Find(L"annotation."));
    CComPtr<IAnnotation4List> members = QueryAnnotationList(clone);
    ASSERT_TRUE(members);
    ASSERT_EQ(2u, members->GetCount());
    EXPECT_EQ(IdOf(a), IdOf(members->GetSubAnnotationByIndex(0)));
    EXPECT_EQ(IdOf(b), IdOf(members->GetSubAnnotationByIndex(1)));
    EXPECT_NEAR(30, clone->get_Rotation(), 0.001);
    // Stroke points are written rounded, then turned back into the group.
    ExpectRect(RawOf(g), RawOf(clone), 0.1f);
    for (unsigned i = 0; i < 2; ++i)
        ExpectRect(RawOf(g->GetSubAnnotationByIndex(i)), RawOf(members->GetSubAnnotationByIndex(i)), 0.1f);
    EXPECT_FALSE(CAnnotationManipulator::CloneAnnotation(nullptr, nullptr));
}

TEST(CompoundGroup, ReadingARotatedGroupKeepsMembersInPlace)
{
    CComPtr<IAnnotation4Base> a = FromText(PEN_A), b = FromText(PEN_B);
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    g->put_Rotation(30);
    // Where the members show on the page.
    RectF page[2];
    float turned[2];
    for (unsigned i = 0; i < 2; ++i) {
        CComPtr<IAnnotation4Base> copy = CAnnotationManipulator::CloneAnnotation(g->GetSubAnnotationByIndex(i), nullptr);
        CAnnotationManipulator::PositionRelativeToParent(g, copy);
        page[i] = RawOf(copy);
        turned[i] = copy->get_Rotation();
    }
    const RectF before[2] = {RawOf(a), RawOf(b)};
    const CAtlStringA text = TextOf(g);
    ExpectRect(before[0], RawOf(a));
    ExpectRect(before[1], RawOf(b));
    CComPtr<IAnnotation4Base> read = FromText(text.GetString());
    ASSERT_TRUE(read);
    EXPECT_NEAR(30, read->get_Rotation(), 0.001);
    CoAnnotationCollection* group = static_cast<CoAnnotationCollection*>(static_cast<IAnnotation4Base*>(read));
    ASSERT_EQ(2u, group->GetCount());
    for (unsigned i = 0; i < 2; ++i) {
        CComPtr<IAnnotation4Base> member = group->GetSubAnnotationByIndex(i);
        EXPECT_NEAR(turned[i] - 30, member->get_Rotation(), 0.001);
        CAnnotationManipulator::PositionRelativeToParent(read, member);
        ExpectRect(page[i], RawOf(member), 0.05f);
        EXPECT_NEAR(turned[i], member->get_Rotation(), 0.001);
    }
}

TEST(CompoundGroup, GroupsOfEveryKindWriteTheSameBytesTwice)
{
    const std::string fancy = "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"8\" points=\"10,60 40,15 70,55 \">"
                              "<g class=\"penink\" inkstyle=\"1\"><polyline points=\"0,0 10,10 \" stroke=\"#ff0000\" "
                              "stroke-width=\"2\"/></g></g>";
    const std::string hilighter = "<polyline hilighter=\"1\" points=\"5,5 50,50 \" stroke=\"#e0c000\" stroke-width=\"16\"/>";
    const std::string nested = std::string("<g class=\"group\" xml:id=\"annotation.inner\">") + PEN_B + "</g>";
    const std::string kinds[] = {PEN_A, hilighter, fancy, nested};
    for (const std::string& kind : kinds)
        for (const char* transform : {"", " xqk_transform=\"rotate(30.00,50.00,40.00)\"", " xqk_transform=\"rotate(0.00,50.00,40.00)scale(-1,1)translate(-100,0)\"",
                                      " locked=\"2\" cloner=\"1\" comment=\"c\" shortcut=\"http://x.org/\" shortcutArea=\"0\""}) {
            const std::string text = std::string("<g class=\"group\"") + transform + ">" + kind + PEN_A + "</g>";
            CComPtr<IAnnotation4Base> first = FromText(text);
            ASSERT_TRUE(first) << text;
            ASSERT_EQ(2u, static_cast<CoAnnotationCollection*>(static_cast<IAnnotation4Base*>(first))->GetCount()) << text;
            const CAtlStringA written = TextOf(first);
            CComPtr<IAnnotation4Base> second = FromText(written.GetString());
            ASSERT_TRUE(second) << written.GetString();
            EXPECT_EQ(std::string(written.GetString()), std::string(TextOf(second).GetString()));
        }
}

TEST(CompoundGroup, ElementCarriesOnlyTheGroupAttributes)
{
    CComPtr<IAnnotation4Base> pen = FromText(PEN_A);
    Owned<CoAnnotationCollection> g(GroupOf({pen}));
    g->PutProperty(CStringProp(7, L"note"));
    g->CAnnotationBase::PutProperty(CStringProp(23, L"hint"));
    const std::string normal = TextOf(g).GetString();
    const std::string tag = normal.substr(0, normal.find('>'));
    EXPECT_EQ(0u, normal.find("<g class=\"group\""));
    EXPECT_NE(std::string::npos, normal.find(" comment=\"note\""));
    EXPECT_NE(std::string::npos, normal.find(" xqk_transform=\"rotate(0.00,"));
    EXPECT_EQ(std::string::npos, tag.find("snaptohint"));
    EXPECT_EQ(std::string::npos, tag.find(" opacity"));
    const std::string exported = TextOf(g, XSAVE_EXPORT).GetString();
    EXPECT_EQ(std::string::npos, exported.find("xqk_transform"));
}

// A member that notes the points and calls it is given; its corner orientation (34) is lost
// whenever it is placed.
struct Noting : CMemberAnnotation {
    Noting() : CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 100, 20)) {}
    HRESULT EraseCircle(tagPOINT c, int, CRect* changed) override
    {
        centre = c;
        changed->SetRect(c.x - 1, c.y - 1, c.x + 1, c.y + 1);
        return S_OK;
    }
    HITTEST HitTestShortcutButton(unsigned long, PointF q, float, CAtlString&) override
    {
        button = q;
        return HT_LINK;
    }
    void GoingOutOfScope() override { ++outOfScope; }
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->m_id != 34)
            return CMemberAnnotation::GetProperty(p);
        static_cast<CLongProp*>(p)->m_value = corner;
        return S_OK;
    }
    HRESULT PutProperty(const CAnnProp& p) override
    {
        if (p.m_id != 34)
            return CMemberAnnotation::PutProperty(p);
        corner = static_cast<const CLongProp&>(p).m_value;
        return S_OK;
    }
    HRESULT put_RawPosition(float l, float t, float r, float b) override
    {
        corner = 0;
        return CMemberAnnotation::put_RawPosition(l, t, r, b);
    }
    using CMemberAnnotation::put_RawPosition;
    tagPOINT centre{0, 0};
    PointF button;
    int outOfScope = 0;
    long corner = 3;
};

TEST(CompoundGroup, ErasingARotatedGroupErasesUnderTheEraser)
{
    Owned<Noting> member(new Noting);
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_RawPosition(0, 0, 100, 20);
    g->put_Rotation(90);
    // The group's centre (50, 10); a page point under its right end.
    CRect changed;
    EXPECT_EQ(S_OK, g->EraseCircle(tagPOINT{50, 50}, 3, &changed));
    EXPECT_NEAR(90, member->centre.x, 1);
    EXPECT_NEAR(10, member->centre.y, 1);
    EXPECT_NEAR(50, (changed.left + changed.right) / 2.0, 1.5);
    EXPECT_NEAR(50, (changed.top + changed.bottom) / 2.0, 1.5);
}

TEST(CompoundGroup, RegionsAndPolygonsReachTheMembers)
{
    struct Eraser : CMemberAnnotation {
        Eraser() : CMemberAnnotation(ANNOTATION_PEN, RectF(0, 0, 100, 20)) {}
        HRESULT EraseRegion(SDRegion& r, CRect* changed) override
        {
            region = &r;
            changed->SetRect(1, 2, 3, 4);
            return S_OK;
        }
        HRESULT ErasePolygon(const PointF* corners, CRect* changed) override
        {
            first = corners[0];
            changed->SetRectEmpty();
            return S_OK;
        }
        SDRegion* region = nullptr;
        PointF first;
    };
    Owned<Eraser> member(new Eraser);
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_RawPosition(0, 0, 100, 20);
    g->put_Rotation(90);
    SDRegion region(RectF(0, 0, 5, 5));
    CRect changed;
    EXPECT_EQ(S_OK, g->EraseRegion(region, &changed));
    EXPECT_EQ(&region, member->region);
    EXPECT_EQ(1, changed.left);
    EXPECT_EQ(4, changed.bottom);
    const PointF corners[4] = {PointF(50, 50), PointF(51, 50), PointF(51, 51), PointF(50, 51)};
    EXPECT_EQ(S_OK, g->ErasePolygon(corners, &changed));
    EXPECT_NEAR(90, member->first.X, 0.01);
    EXPECT_NEAR(10, member->first.Y, 0.01);
    EXPECT_EQ(50, changed.left);
    EXPECT_TRUE(changed.IsRectEmpty());
}

// Records where on the page each link icon lands.
struct IconRecorder : IAnnotationResource {
    void DrawWebLinkIcon(const SDGraphicsContextPtr& ctx, float x, float y, float, float) override
    {
        SDMatrixPtr m(new SDMatrix);
        ctx->GetTransform(m);
        PointF p(x, y);
        m->TransformPoints(&p, 1);
        icons.push_back(p);
    }
    void DrawPageLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawFileLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawSoundIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawLockMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawClonerMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    HRESULT LookUpPageNumber(const CAtlString&, long, int*) override { return E_FAIL; }
    void DrawInformationIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    std::vector<PointF> icons;
};

TEST(CompoundGroup, MemberLinksDrawInsideTheGroupTurn)
{
    picture_test_support::EnsureApplication();
    boost::shared_ptr<IconRecorder> recorder(new IconRecorder);
    pAnnotationResource_G = recorder;
    Owned<CMemberAnnotation> member(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 100, 20)));
    member->PutProperty(CStringProp(8, L"http://x.org/"));
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_Rotation(90);
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    EXPECT_EQ(S_OK, g->DrawLink(ctx, 1));
    pAnnotationResource_G.reset();
    ASSERT_EQ(1u, recorder->icons.size());
    // The member's icon sits at its bottom-left corner (0, 2); turned about (50, 10).
    EXPECT_NEAR(58, recorder->icons[0].X, 0.01);
    EXPECT_NEAR(-40, recorder->icons[0].Y, 0.01);
    SDMatrixPtr after(new SDMatrix);
    ctx->GetTransform(after);
    float e[6];
    after->GetElements(e);
    EXPECT_EQ(1, e[0]);
    EXPECT_EQ(0, e[4]);
}

// Two strokes in a group turned by 30 degrees.
TEST(CompoundGroup, RotatedGroupDrawsAsItsGolden)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> a = FromText(PEN_A), b = FromText(PEN_B);
    Owned<CoAnnotationCollection> g(GroupOf({a, b}));
    g->put_Rotation(30);
    g->OffsetBoundingRect(15, 15);
    QImage image(130, 110, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        ctx->SetSmoothingMode(eSDSmoothingModeAntiAlias);
        EXPECT_EQ(S_OK, g->DrawAnnotation(ctx, RectF(0, 0, 130, 110), false, 1.0f));
    }
    EXPECT_TRUE(zbtest::MatchesGolden(image, "group-rotated", {16, 0.01}));
}

const char* const RECT_4 = "<rect x=\"20\" y=\"15\" width=\"80\" height=\"60\" stroke=\"#2040c0\" stroke-width=\"4\"/>";
const char* const LINE = "<line x1=\"110\" y1=\"90\" x2=\"10\" y2=\"10\" stroke=\"#208020\" stroke-width=\"3\"/>";

std::string PictureElement()
{
    picture_test_support::EnsureApplication();
    return "<image x=\"30\" y=\"40\" width=\"40\" height=\"30\" xlink:href=\"" +
           picture_test_support::DataReference(picture_test_support::PngBytes(4, 3, 0xFF00FF00)) + "\"/>";
}

// Shapes count half their line width, lines their own ink inflation.
TEST(CompoundGroup, RealShapesAndLinesGiveTheirInflation)
{
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4), line = FromText(LINE), pen = FromText(PEN_B);
    ASSERT_TRUE(shape && line && pen);
    Owned<CoAnnotationCollection> g(GroupOf({shape}));
    EXPECT_EQ(2.0f, g->GetLineThicknessInflation());
    CFloatProp lineInflation(18), penInflation(18);
    ASSERT_EQ(S_OK, line->GetProperty(&lineInflation));
    ASSERT_EQ(S_OK, pen->GetProperty(&penInflation));
    g->InsertAnnotation(line, -1);
    EXPECT_EQ(std::max(2.0f, lineInflation.m_value), g->GetLineThicknessInflation());
    g->InsertAnnotation(pen, -1);
    EXPECT_EQ(std::max({2.0f, lineInflation.m_value, penInflation.m_value}), g->GetLineThicknessInflation());
    CComPtr<IAnnotation4Base> picture = FromText(PictureElement());
    ASSERT_TRUE(picture);
    Owned<CoAnnotationCollection> pictures(GroupOf({picture}));
    EXPECT_EQ(0.0f, pictures->GetLineThicknessInflation());
}

// A resized group carries shapes and lines in proportion; a line keeps the diagonal it runs along.
TEST(CompoundGroup, ResizingCarriesRealShapesAndLines)
{
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4), line = FromText(LINE);
    ASSERT_TRUE(shape && line);
    CLongProp corner(34);
    ASSERT_EQ(S_OK, line->GetProperty(&corner));
    Owned<CoAnnotationCollection> g(GroupOf({shape, line}));
    const RectF box = RawOf(g), s0 = RawOf(shape), l0 = RawOf(line);
    g->put_RawPosition(box.X, box.Y, box.X + 2 * box.Width, box.GetBottom());
    const RectF s1 = RawOf(shape), l1 = RawOf(line);
    EXPECT_NEAR(box.X + 2 * (s0.X - box.X), s1.X, 0.01);
    EXPECT_NEAR(2 * s0.Width, s1.Width, 0.01);
    EXPECT_NEAR(s0.Y, s1.Y, 0.01);
    EXPECT_NEAR(box.X + 2 * (l0.X - box.X), l1.X, 0.01);
    EXPECT_NEAR(2 * l0.Width, l1.Width, 0.01);
    CLongProp after(34);
    ASSERT_EQ(S_OK, line->GetProperty(&after));
    EXPECT_EQ(corner.m_value, after.m_value);
    ExpectRect(RectF(box.X, box.Y, 2 * box.Width, box.Height), RawOf(g));
}

// Groups of shapes, lines, pictures, learning objects and downloads, turned, mirrored and plain, write the same bytes after
// a read; the clone keeps every member's id and gives the group a new one.
TEST(CompoundGroup, GroupsOfShapesLinesAndPicturesRoundTrip)
{
    const std::string picture = PictureElement();
    const std::string lesson = "<learningobject title=\"Lesson\" x=\"5\" y=\"6\" width=\"30\" height=\"40\" "
                               "xlink:href=\"learningobjects/a.doc\"/>";
    const std::string download = "<downloadimage x=\"50\" y=\"60\" width=\"30\" height=\"20\" "
                                 "xlink:href=\"\"/>";
    const std::string kinds[] = {RECT_4, LINE, picture, lesson, download, std::string(RECT_4) + LINE + picture};
    for (const std::string& kind : kinds)
        for (const char* transform : {"", " xqk_transform=\"rotate(25.00,60.00,50.00)\"",
                                      " xqk_transform=\"rotate(40.00,60.00,50.00)scale(1,-1)translate(0,-100)\""}) {
            const std::string text = std::string("<g class=\"group\"") + transform + ">" + kind + PEN_A + "</g>";
            CComPtr<IAnnotation4Base> first = FromText(text);
            ASSERT_TRUE(first) << text;
            const CAtlStringA written = TextOf(first);
            CComPtr<IAnnotation4Base> second = FromText(written.GetString());
            ASSERT_TRUE(second) << written.GetString();
            EXPECT_EQ(std::string(written.GetString()), std::string(TextOf(second).GetString())) << text;

            CComPtr<IAnnotation4Base> clone = CAnnotationManipulator::CloneAnnotation(first, nullptr);
            ASSERT_TRUE(clone);
            EXPECT_NE(IdOf(first), IdOf(clone));
            CComPtr<IAnnotation4List> source = QueryAnnotationList(first), copy = QueryAnnotationList(clone);
            ASSERT_EQ(source->GetCount(), copy->GetCount());
            for (unsigned i = 0; i < source->GetCount(); ++i) {
                CComPtr<IAnnotation4Base> mine = source->GetSubAnnotationByIndex(i), theirs = copy->GetSubAnnotationByIndex(i);
                EXPECT_EQ(IdOf(mine), IdOf(theirs)) << i;
                EXPECT_EQ(mine->GetAnnotationType(), theirs->GetAnnotationType());
                ExpectRect(RawOf(mine), RawOf(theirs), 0.1f);
                EXPECT_NEAR(mine->get_Rotation(), theirs->get_Rotation(), 0.01);
            }
        }
}

// A text box of one line in the given font.
CComPtr<IAnnotation4Base> TextBox(const wchar_t* words, const CFontInfo& font, float x, float y)
{
    text_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
    EXPECT_EQ(S_OK, CTextHelper::SetText(text, words, &font, 0, 400, false));
    RectF box = RawOf(text);
    text->put_RawPosition(x, y, x + box.Width, y + box.Height);
    return text;
}

TEST(CompoundGroup, TextMembersLiftInflationAndShareTheirFont)
{
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4);
    CComPtr<IAnnotation4Base> small = TextBox(L"small", text_test_support::Sans(16, 0x3060C0), 10, 10);
    CComPtr<IAnnotation4Base> same = TextBox(L"same", text_test_support::Sans(16, 0x3060C0), 10, 60);
    Owned<CoAnnotationCollection> g(GroupOf({shape, small}));
    EXPECT_EQ(8.0f, g->GetLineThicknessInflation());
    EXPECT_TRUE(CAnnotationManipulator::CollectionHasTextAnnotations(g));
    CLongProp metafile(57);
    EXPECT_EQ(S_OK, g->GetProperty(&metafile));

    // Only text answers the font: the shape is left out of the combination.
    g->InsertAnnotation(same, -1);
    CFontInfoProp font;
    ASSERT_EQ(S_OK, g->GetProperty(&font));
    EXPECT_EQ(16, font.m_font.size);
    EXPECT_TRUE(font.m_font.mask & CFontInfo::MASK_SIZE);
    // A member of another size makes the size mixed; the face and colour they share stay.
    CComPtr<IAnnotation4Base> big = TextBox(L"big", text_test_support::Sans(24, 0x3060C0), 10, 110);
    g->InsertAnnotation(big, -1);
    CFontInfoProp mixed;
    ASSERT_EQ(S_OK, g->GetProperty(&mixed));
    EXPECT_FALSE(mixed.m_font.mask & CFontInfo::MASK_SIZE);
    EXPECT_TRUE(mixed.m_font.mask & CFontInfo::MASK_FACE);
    EXPECT_TRUE(mixed.m_font.mask & CFontInfo::MASK_COLOR);
    EXPECT_EQ(0x3060C0u, mixed.m_font.color);
    EXPECT_EQ(0, mixed.m_font.faceName.Compare(L"Liberation Sans"));
}

TEST(CompoundGroup, GroupsWithTextRoundTripAndClone)
{
    CComPtr<IAnnotation4Base> text = TextBox(L"Grouped words", text_test_support::Sans(16), 20, 30);
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4);
    CComPtr<IAnnotation4Base> framed = TextBox(L"In a shape", text_test_support::Sans(14), 0, 0);
    CComPtr<IAnnotation4Base> frame = FromText("<rect x=\"10\" y=\"100\" width=\"200\" height=\"80\" stroke-width=\"2\"/>");
    CTextShape inShape;
    inShape.m_shape = frame;
    inShape.m_width = 1;
    inShape.m_height = 1;
    ASSERT_EQ(S_OK, framed->PutProperty(inShape));
    framed->put_RawPosition(10, 100, 210, 180);
    EXPECT_TRUE(CAnnotationManipulator::IsTextInShapeAnnotation(framed));
    EXPECT_FALSE(CAnnotationManipulator::IsTextInShapeAnnotation(text));
    Owned<CoAnnotationCollection> g(GroupOf({text, shape, framed}));
    for (float rotation : {0.0f, 35.0f}) {
        g->put_Rotation(rotation);
        const CAtlStringA written = TextOf(g);
        CComPtr<IAnnotation4Base> read = FromText(written.GetString());
        ASSERT_TRUE(read) << written.GetString();
        EXPECT_EQ(std::string(written.GetString()), std::string(TextOf(read).GetString()));
        CComPtr<IAnnotation4Base> clone = CAnnotationManipulator::CloneAnnotation(g, nullptr);
        ASSERT_TRUE(clone);
        EXPECT_NE(IdOf(g), IdOf(clone));
        CComPtr<IAnnotation4List> copy = QueryAnnotationList(clone);
        ASSERT_EQ(3u, copy->GetCount());
        for (unsigned i = 0; i < 3; ++i) {
            EXPECT_EQ(IdOf(g->GetSubAnnotationByIndex(i)), IdOf(copy->GetSubAnnotationByIndex(i))) << i;
            // Text is placed at whole page units.
            ExpectRect(RawOf(g->GetSubAnnotationByIndex(i)), RawOf(copy->GetSubAnnotationByIndex(i)), 1);
        }
        EXPECT_TRUE(CAnnotationManipulator::IsTextInShapeAnnotation(copy->GetSubAnnotationByIndex(2)));
    }
}

// The redraw rectangle covers the selection margin, the handles and ten times half the largest
// line width of the members, turned with the group.
TEST(CompoundGroup, RedrawRectangleCoversTheRememberedThickness)
{
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4);
    ASSERT_TRUE(shape);
    Owned<CoAnnotationCollection> g(GroupOf({shape}));
    ExpectRect(RectF(19, 14, 82, 62), RawOf(g));
    const struct {
        bool buttons;
        tagRECT expected;
    } cases[] = {{false, {-1, -6, 123, 98}}, {true, {-17, -45, 144, 119}}};
    for (const auto& c : cases) {
        const tagRECT r = g->get_RedrawRect(c.buttons, 1);
        EXPECT_EQ(c.expected.left, r.left) << c.buttons;
        EXPECT_EQ(c.expected.top, r.top) << c.buttons;
        EXPECT_EQ(c.expected.right, r.right) << c.buttons;
        EXPECT_EQ(c.expected.bottom, r.bottom) << c.buttons;
    }
    g->put_Rotation(90);
    const tagRECT turned = g->get_RedrawRect(false, 1);
    EXPECT_NEAR(9, turned.left, 1);
    EXPECT_NEAR(-16, turned.top, 1);
    EXPECT_NEAR(113, turned.right, 1);
    EXPECT_NEAR(108, turned.bottom, 1);
    g->put_Rotation(0);
    // A line width put to the group is remembered at once.
    g->PutProperty(CLongProp(2, 10));
    CLongProp width(2);
    ASSERT_EQ(S_OK, shape->GetProperty(&width));
    EXPECT_EQ(10, width.m_value);
    const tagRECT wide = g->get_RedrawRect(false, 1);
    EXPECT_EQ(-31, wide.left);
    EXPECT_EQ(-36, wide.top);
    EXPECT_EQ(153, wide.right);
    EXPECT_EQ(128, wide.bottom);
}

// Mirroring is taken away before members erase or are asked for buttons, and put back on what
// they report.
TEST(CompoundGroup, MirroredGroupsPassInteriorPoints)
{
    Owned<Noting> member(new Noting);
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_RawPosition(0, 0, 100, 20);
    g->SetMirror(true, false);
    CRect changed;
    EXPECT_EQ(S_OK, g->EraseCircle(tagPOINT{80, 10}, 3, &changed));
    EXPECT_NEAR(20, member->centre.x, 1);
    EXPECT_NEAR(10, member->centre.y, 1);
    EXPECT_NEAR(80, (changed.left + changed.right) / 2.0, 1.5);
    CAtlString text;
    EXPECT_EQ(HT_LINK, g->HitTestShortcutButton(HT_LINK, PointF(80, 5), 1, text));
    EXPECT_NEAR(20, member->button.X, 0.001);
    EXPECT_NEAR(5, member->button.Y, 0.001);
}

// The typed search takes the group's turn away from the page point.
TEST(CompoundGroup, TypedSearchFindsMembersUnderATurnedGroup)
{
    Owned<CMemberAnnotation> member(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 100, 20)));
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_RawPosition(0, 0, 100, 20);
    g->put_Rotation(90);
    HITTEST hit = HT_NOTHING;
    // The member's right end shows at (50, 50) on the page.
    EXPECT_EQ(static_cast<IAnnotation4Base*>(member),
              g->GetSubAnnotationByPoint(PointF(50, 48), 1, HT_BODY, &hit, ANNOTATION_RASTERIMAGE).p);
    EXPECT_EQ(HT_BODY, hit);
    EXPECT_FALSE(g->GetSubAnnotationByPoint(PointF(95, 10), 1, HT_BODY, &hit, ANNOTATION_RASTERIMAGE));
    // The page-point form of the search takes the turn away as well.
    CComPtr<IAnnotation4Base> found;
    g->GetSubAnnotationByPoint(tagPOINT{50, 48}, 1, HT_BODY, &hit, &found);
    EXPECT_EQ(static_cast<IAnnotation4Base*>(member), found.p);
    EXPECT_EQ(HT_BODY, hit);
}

TEST(CompoundGroup, MembersKeepTheirCornerAndHearTheyGoOutOfScope)
{
    Owned<Noting> member(new Noting);
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    g->put_RawPosition(0, 0, 200, 40);
    ExpectRect(RectF(0, 0, 200, 40), RawOf(member));
    EXPECT_EQ(3, member->corner);
    g->GoingOutOfScope();
    EXPECT_EQ(1, member->outOfScope);
}

// A press scales the group to a box whose longer side is 20; a drag spans the box from the press
// and reports the area to redraw; the members follow the box.
TEST(CompoundGroup, InteractiveCreationFollowsTheDrag)
{
    Owned<CMemberAnnotation> member(new CMemberAnnotation(ANNOTATION_RASTERIMAGE, RectF(0, 0, 40, 20)));
    Owned<CoAnnotationCollection> g(GroupOf({member}));
    EXPECT_EQ(S_OK, g->OnCreateButtonDown(SDGraphicsContextPtr(), 100, 100, 0, 1));
    ExpectRect(RectF(100, 100, 20, 10), RawOf(g));
    ExpectRect(RectF(100, 100, 20, 10), RawOf(member));
    tagRECT invalid{0, 0, 0, 0};
    EXPECT_EQ(S_OK, g->OnCreateMouseMove(SDGraphicsContextPtr(), 160, 130, 0, 1, &invalid));
    ExpectRect(RectF(100, 100, 60, 30), RawOf(member));
    EXPECT_EQ(85, invalid.left);
    EXPECT_EQ(85, invalid.top);
    EXPECT_EQ(175, invalid.right);
    EXPECT_EQ(145, invalid.bottom);
    // Dragged up and left of the press: the box runs from the pointer to the press.
    EXPECT_EQ(S_OK, g->OnCreateMouseMove(SDGraphicsContextPtr(), 70, 100, 0, 1, &invalid));
    ExpectRect(RectF(70, 100, 30, 1), RawOf(member));
    EXPECT_EQ(55, invalid.left);
    EXPECT_EQ(175, invalid.right);
    EXPECT_EQ(145, invalid.bottom);
    EXPECT_EQ(S_OK, g->OnCreateMouseMove(SDGraphicsContextPtr(), 160, 130, 0, 1, nullptr));
    EXPECT_EQ(S_OK, g->OnCreateButtonUp(SDGraphicsContextPtr(), 160, 130, 1));
    ExpectRect(RectF(100, 100, 60, 30), RawOf(g));
    ExpectRect(RectF(100, 100, 60, 30), RawOf(member));
}

// Only members whose redraw rectangle meets the clip are drawn.
TEST(CompoundGroup, MembersOutsideTheClipAreNotDrawn)
{
    picture_test_support::EnsureApplication();
    std::vector<Fixed*> drawn;
    Owned<Fixed> inside(new Fixed(HT_NOTHING, &drawn)), outside(new Fixed(HT_NOTHING, &drawn));
    outside->put_RawPosition(500, 500, 510, 510);
    Owned<CoAnnotationCollection> g(GroupOf({inside, outside}));
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    g->DrawAnnotation(SDGraphicsContextPtr(new SDGraphicsContext(&image)), RectF(0, 0, 100, 100), false, 1);
    EXPECT_EQ(std::vector<Fixed*>{inside}, drawn);
}

// Only shapes take part in the selection test of a group.
TEST(CompoundGroup, OnlyShapesAnswerTheSelectionTest)
{
    struct Selecting : CMemberAnnotation {
        explicit Selecting(ANNOTATION_TYPE type) : CMemberAnnotation(type) {}
        HITTEST ATSelectAnnotationIfHit(PointF) override { return HT_BODY; }
    };
    Owned<Selecting> pen(new Selecting(ANNOTATION_PEN)), shape(new Selecting(ANNOTATION_SHAPE));
    Owned<CoAnnotationCollection> g(GroupOf({pen}));
    EXPECT_EQ(HT_NOTHING, g->ATSelectAnnotationIfHit(PointF(5, 5)));
    g->InsertAnnotation(shape, 0);
    EXPECT_EQ(HT_BODY, g->ATSelectAnnotationIfHit(PointF(5, 5)));
}

TEST(CompoundGroup, MembersFromOtherListsAndStrokeData)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), loner(new CMemberAnnotation), metafile(new CMemberAnnotation(ANNOTATION_METAFILE));
    loner->SetGroupable(false);
    Owned<CoAnnotationCollection> source(GroupOf({a}));
    source->InsertAnnotation2(loner, -1);
    Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
    EXPECT_EQ(S_OK, g->InsertAnnotations(source));
    ASSERT_EQ(1u, g->GetCount());
    EXPECT_EQ(2u, source->GetCount());
    long coordinates[] = {0, 5, 10, 6};
    EXPECT_EQ(S_OK, g->LoadFromISF(coordinates, 2, 0xFF, 90, 55));
    ASSERT_EQ(2u, g->GetCount());
    CComPtr<IAnnotation4Base> pen = g->GetSubAnnotationByIndex(1);
    EXPECT_EQ(ANNOTATION_PEN, pen->GetAnnotationType());
    CLongProp alpha(3);
    pen->GetProperty(&alpha);
    EXPECT_EQ(200, alpha.m_value);
    // A metafile member is reported through property 57.
    CLongProp hasMetafile(57);
    EXPECT_EQ(S_OK, g->GetProperty(&hasMetafile));
    g->InsertAnnotation(metafile, -1);
    EXPECT_EQ(S_FALSE, g->GetProperty(&hasMetafile));
}

// A font put to the group reaches its text and the group's box follows at once.
TEST(CompoundGroup, FontPutToTheGroupResizesIt)
{
    CComPtr<IAnnotation4Base> text = TextBox(L"words", text_test_support::Sans(16), 10, 10);
    Owned<CoAnnotationCollection> g(GroupOf({text}));
    const float narrow = RawOf(g).Width;
    CFontInfo bigger;
    bigger.mask = CFontInfo::MASK_SIZE;
    bigger.size = 32;
    EXPECT_EQ(S_OK, g->PutProperty(CFontInfoProp(bigger)));
    EXPECT_GT(RawOf(text).Width, 1.5f * narrow);
    EXPECT_NEAR(RawOf(text).Width + 8, RawOf(g).Width, 0.01);
}

// The sound is written except in the two legacy modes; the link area only with a link.
TEST(CompoundGroup, SoundAndLinkAttributesFollowTheMode)
{
    CComPtr<IAnnotation4Base> pen = FromText(PEN_A);
    Owned<CoAnnotationCollection> g(GroupOf({pen}));
    g->PutProperty(CStringProp(11, L"sounds/a.wav"));
    g->PutProperty(CLongProp(10, 1));
    for (XSAVE mode : {XSAVE_NORMAL, XSAVE_LEGACY1, XSAVE_LEGACY2}) {
        const std::string text = TextOf(g, mode).GetString();
        const std::string tag = text.substr(0, text.find('>'));
        const bool legacy = mode == XSAVE_LEGACY1 || mode == XSAVE_LEGACY2;
        EXPECT_EQ(!legacy, tag.find(" soundtoken=\"sounds/a.wav\" soundlaunch=\"0\"") != std::string::npos) << tag;
        EXPECT_EQ(std::string::npos, tag.find("shortcutArea")) << tag;
    }
    g->PutProperty(CStringProp(8, L"http://x.org/"));
    const std::string linked = TextOf(g).GetString();
    EXPECT_NE(std::string::npos, linked.find(" shortcut=\"http://x.org/\" shortcutArea=\"1\"")) << linked;
}

// Alpha reaches real members; a real shape taken out of a turned, mirrored group and put back
// is where it was.
TEST(CompoundGroup, RealMembersTakeAlphaAndComeBackFromPageSpace)
{
    CComPtr<IAnnotation4Base> shape = FromText(RECT_4), pen = FromText(PEN_B);
    ASSERT_TRUE(shape && pen);
    shape->put_Rotation(10);
    Owned<CoAnnotationCollection> g(GroupOf({shape, pen}));
    g->PutProperty(CLongProp(3, 100));
    for (IAnnotation4Base* member : {static_cast<IAnnotation4Base*>(shape), static_cast<IAnnotation4Base*>(pen)}) {
        CLongProp alpha(3);
        ASSERT_EQ(S_OK, member->GetProperty(&alpha));
        EXPECT_EQ(100, alpha.m_value);
    }
    EXPECT_EQ(255, g->GetAlpha());
    g->put_Rotation(30);
    g->PutProperty(CBoolProp(50, true));
    const RectF before = RawOf(shape);
    CAnnotationManipulator::PositionRelativeToParent(g, shape);
    EXPECT_NEAR(40, shape->get_Rotation(), 0.001);
    CBoolProp mirrored(50);
    shape->GetProperty(&mirrored);
    EXPECT_TRUE(mirrored.m_value);
    CAnnotationManipulator::UnpositionRelativeToParent(g, shape);
    ExpectRect(before, RawOf(shape), 0.01f);
    EXPECT_NEAR(10, shape->get_Rotation(), 0.001);
    shape->GetProperty(&mirrored);
    EXPECT_FALSE(mirrored.m_value);
}

// A member's answer to being written does not stop the others: any 1 makes the result 1, else
// the first failure, else 0.
TEST(CompoundGroup, MemberWriteResultsCombine)
{
    struct Writing : CMemberAnnotation {
        explicit Writing(HRESULT answer) : answer(answer) {}
        HRESULT SaveToXML(XSAVE, IZENTAXMLWriter*, long) override
        {
            ++written;
            return answer;
        }
        HRESULT answer;
        int written = 0;
    };
    const struct {
        std::vector<HRESULT> answers;
        HRESULT result;
    } cases[] = {{{}, S_OK},
                 {{S_OK, S_OK}, S_OK},
                 {{S_OK, E_FAIL, E_INVALIDARG}, E_FAIL},
                 {{E_FAIL, S_FALSE, E_INVALIDARG}, S_FALSE},
                 {{S_FALSE, S_OK}, S_FALSE}};
    for (const auto& c : cases) {
        Owned<CoAnnotationCollection> g(new CoAnnotationCollection(nullptr));
        std::vector<Writing*> members;
        for (HRESULT answer : c.answers) {
            members.push_back(new Writing(answer));
            g->InsertAnnotation(members.back(), -1);
            members.back()->Release();
        }
        CComPtr<IZENTAXMLWriter> writer;
        IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
        EXPECT_EQ(c.result, g->SaveSubAnnotationsToXML(XSAVE_NORMAL, writer)) << c.answers.size();
        for (Writing* m : members)
            EXPECT_EQ(1, m->written);
    }
}

}  // namespace group_test
