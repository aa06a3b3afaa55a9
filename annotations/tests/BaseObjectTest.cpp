#include <gtest/gtest.h>

#include "AnnotationFactory.h"
#include "AnnotationTestSupport.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CRect.h"

#include <set>
#include <string>

namespace {

TEST(AnnotationIdentity, NewObjectHasDefaultsAndOneReference)
{
    TestAnnotationRef a, b;
    EXPECT_EQ(0, a->GetIdString().Find(L"annotation."));
    EXPECT_GT(a->GetIdString().GetLength(), 11);
    EXPECT_NE(0, a->GetIdString().Compare(b->GetIdString()));
    RectF r;
    a->get_RawPosition(&r);
    EXPECT_EQ(0, r.X);
    EXPECT_EQ(640, r.Width);
    EXPECT_EQ(480, r.Height);
    EXPECT_EQ(0, a->get_Rotation());
    EXPECT_EQ(255, a->GetAlpha());
    CColorProp colour(0);
    EXPECT_EQ(S_OK, a->GetProperty(&colour));
    EXPECT_EQ(0xFFFFFFFEu, colour.m_value);
    CLongProp id(6);
    EXPECT_EQ(S_OK, a->GetProperty(&id));
    EXPECT_EQ(-1, id.m_value);
    EXPECT_EQ(1, a->GetRefCount());
    a->GenerateGUID();
    EXPECT_EQ(0, a->GetIdString().Find(L"annotation."));
}

// An id is made once when first asked for; one that is set (even empty) is kept as given.
TEST(AnnotationIdentity, IdIsStableAndASetOneIsKept)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 100; ++i) {
        TestAnnotationRef a;
        const CAtlString first = a->GetIdString();
        EXPECT_EQ(0, first.Compare(a->GetIdString()));
        seen.insert(first.GetString());
    }
    EXPECT_EQ(100u, seen.size());

    TestAnnotationRef a;
    for (const wchar_t* given : {L"annotation.given", L""}) {
        CStringProp set(71);
        set.m_value = given;
        ASSERT_EQ(S_OK, a->PutProperty(set));
        EXPECT_EQ(0, a->GetIdString().Compare(given));
        CStringProp read(71);
        ASSERT_EQ(S_OK, a->GetProperty(&read));
        EXPECT_EQ(0, read.m_value.Compare(given));
    }
    a->GenerateGUID();
    EXPECT_EQ(0, a->GetIdString().Find(L"annotation."));
    EXPECT_EQ(36, a->GetIdString().GetLength());
}

TEST(AnnotationIdentity, CountingAndInterfaces)
{
    CTestAnnotation* a = new CTestAnnotation;
    EXPECT_EQ(2u, a->AddRef());
    EXPECT_EQ(1u, a->Release());
    void* face = nullptr;
    EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(UUID_IAnnotation4List, &face));
    EXPECT_EQ(nullptr, face);
    EXPECT_EQ(S_OK, a->QueryInterface(UUID_IAnnotation4Base, &face));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(a), face);
    EXPECT_EQ(S_OK, a->QueryInterface(IID_IUnknown, &face));
    EXPECT_EQ(3, a->GetRefCount());
    a->Release();
    a->Release();
    EXPECT_EQ(0u, a->Release());
}

TEST(AnnotationIdentity, UnimplementedOperationsAnswerNotImplemented)
{
    TestAnnotationRef a;
    CRect changed(1, 2, 3, 4);
    EXPECT_EQ(E_NOTIMPL, a->EraseCircle(tagPOINT{0, 0}, 3, &changed));
    EXPECT_TRUE(changed.IsRectEmpty());
    bool flag = true;
    CAnnotationArray fragments;
    EXPECT_EQ(E_NOTIMPL, a->RestoreFromErasing(&flag, fragments));
    EXPECT_FALSE(flag);
    EXPECT_EQ(E_NOTIMPL, a->LoadFromISF(nullptr, 0, 0, 0, 0));
}

TEST(AnnotationIdentity, NullClipDrawsTheWholePage)
{
    TestAnnotationRef a;
    SDGraphicsContextPtr none;
    EXPECT_EQ(S_OK, a->DrawAnnotation(none, static_cast<tagRECT*>(nullptr), false, 1));
    EXPECT_EQ(10000, a->lastClip.Width);
    tagRECT clip{10, 20, 30, 60};
    a->DrawAnnotation(none, &clip, false, 1);
    EXPECT_EQ(20, a->lastClip.Width);
    EXPECT_EQ(40, a->lastClip.Height);
}

TEST(AnnotationIdentity, LegacySaveOnlyForMirroredInLegacyModes)
{
    TestAnnotationRef a;
    EXPECT_FALSE(a->NeedsLegacySave(XSAVE_LEGACY2));
    a->SetMirror(true, false);
    EXPECT_FALSE(a->NeedsLegacySave(XSAVE_NORMAL));
    EXPECT_TRUE(a->NeedsLegacySave(XSAVE_LEGACY2));
    EXPECT_TRUE(a->NeedsLegacySave(XSAVE_LEGACY1));
    EXPECT_FALSE(a->NeedsLegacySave(XSAVE_EXPORT));
}

struct LinkCase {
    const wchar_t* text;
    HRESULT result;
    tagLINK_TYPE kind;
};

TEST(LinkKinds, Classification)
{
    const LinkCase cases[] = {
        {L"http://a.example", S_OK, LINK_WEB},   {L"HTTPS://A.EXAMPLE", S_OK, LINK_WEB},
        {L"mailto:x@y", S_OK, LINK_WEB},         {L"wais://w", S_OK, LINK_WEB},
        {L"FILE://x", S_OK, LINK_FILE},          {L"page://3", S_OK, LINK_PAGE},
        {L"Page://3", S_FALSE, LINK_LASTPAGE},   {L"firstPage();more", S_OK, LINK_FIRSTPAGE},
        {L"lastPage();", S_OK, LINK_LASTPAGE},   {L"nextPage();", S_OK, LINK_NEXTPAGE},
        {L"previousPage();", S_OK, LINK_PREVIOUSPAGE},
        {L"", S_FALSE, LINK_LASTPAGE},           {L" http://a", S_FALSE, LINK_LASTPAGE},
        {L"word", S_FALSE, LINK_LASTPAGE},
    };
    for (const LinkCase& c : cases) {
        tagLINK_TYPE kind = LINK_LASTPAGE;
        EXPECT_EQ(c.result, FindQLLinkType(c.text, kind)) << CAtlStringA(c.text).GetString();
        EXPECT_EQ(c.kind, kind) << CAtlStringA(c.text).GetString();
    }
}

TEST(LinkKinds, OnlyRecognisedLinksAreKept)
{
    TestAnnotationRef a;
    a->SetShortcutValue(L"http://a.example");
    EXPECT_EQ(LINK_WEB, a->GetLinkType());
    a->SetShortcutValue(L"firstPage();");
    EXPECT_EQ(LINK_FIRSTPAGE, a->GetLinkType());
    EXPECT_EQ(0, a->GetShortcut().Compare(L"firstPage();"));
    a->SetShortcutValue(L"word");
    EXPECT_TRUE(a->GetShortcut().IsEmpty());
}

TEST(LinkKinds, LaunchTypesRespectTheMediaTypes)
{
    const struct {
        ANNOTATION_TYPE type;
        long link, sound;
    } cases[] = {{ANNOTATION_SHAPE, 1, 1}, {ANNOTATION_VIDEO, 0, 0}, {ANNOTATION_FLASH, 1, 0}};
    for (const auto& c : cases) {
        TestAnnotationRef a(c.type);
        a->PutProperty(CLongProp(10, 1));
        a->PutProperty(CLongProp(12, 1));
        CLongProp link(10), sound(12);
        a->GetProperty(&link);
        a->GetProperty(&sound);
        EXPECT_EQ(c.link, link.m_value) << c.type;
        EXPECT_EQ(c.sound, sound.m_value) << c.type;
    }
}

TEST(AnnotationProperties, AlphaIsKeptInRange)
{
    const long cases[][2] = {{300, 255}, {-1, 255}, {128, 128}, {0, 0}};
    for (const auto& c : cases) {
        TestAnnotationRef a;
        EXPECT_EQ(S_OK, a->PutProperty(CLongProp(3, c[0])));
        EXPECT_EQ(c[1], a->GetAlpha());
    }
}

TEST(AnnotationProperties, AnimationNoneClearsTheSettings)
{
    TestAnnotationRef a;
    a->PutProperty(CStringProp(65, L"fly"));
    a->PutProperty(CLongProp(67, 5));
    CLongProp speed(67);
    EXPECT_EQ(S_OK, a->GetProperty(&speed));
    EXPECT_EQ(5, speed.m_value);
    a->PutProperty(CStringProp(65, L"NONE"));
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&speed));
    EXPECT_EQ(-1, speed.m_value);
    CLongProp repeats(70, 3);
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&repeats));
    EXPECT_EQ(-99, repeats.m_value);
}

TEST(AnnotationProperties, UnsetTextsAndLinks)
{
    TestAnnotationRef a;
    CStringProp comment(7, L"keep");
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&comment));
    EXPECT_EQ(0, comment.m_value.Compare(L"keep"));
    CStringProp link(8, L"x");
    EXPECT_EQ(S_OK, a->GetProperty(&link));
    EXPECT_TRUE(link.m_value.IsEmpty());
    CStringProp path(9);
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&path));
    a->PutProperty(CStringProp(8, L"FILE://ATTACHMENTS/a.doc"));
    EXPECT_EQ(E_INVALIDARG, a->GetProperty(&path));
    a->PutProperty(CStringProp(8, L"http://a.example"));
    EXPECT_EQ(S_OK, a->GetProperty(&path));
    EXPECT_EQ(0, path.m_value.Compare(L"http://a.example"));
    EXPECT_EQ(E_NOTIMPL, a->PutProperty(CLongProp(2, 1)));
    CLongProp unknown(99);
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&unknown));
    a->PutProperty(CStringProp(23, L"grid"));
    CStringProp hint(23);
    EXPECT_EQ(S_OK, a->GetProperty(&hint));
    EXPECT_EQ(0, hint.m_value.Compare(L"grid"));
}

TEST(PropertyObjects, InvalidValuesAndComparison)
{
    CLongProp lock(4, 7), width(2, 7);
    lock.SetInvalidValue();
    width.SetInvalidValue();
    EXPECT_EQ(-1, lock.m_value);
    EXPECT_EQ(0, width.m_value);
    CStringProp text(7, L"a");
    text.SetInvalidValue();
    EXPECT_EQ(0, text.m_value.Compare(L"?"));
    CColorProp colour(0, 5);
    colour.SetInvalidValue();
    EXPECT_EQ(0xFFFFFFFEu, colour.m_value);
    CFloatProp nan(18, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan.IsEqual(nan));
    CTextShape shape;
    EXPECT_FALSE(shape.IsEqual(shape));
    CPositionProp position;
    std::unique_ptr<CAnnProp> clone(position.Clone());
    EXPECT_EQ(97u, clone->m_id);
    CAtlArray<CAtlString> files;
    CStringArrayProp array(84, &files);
    std::unique_ptr<CAnnProp> arrayClone(array.Clone());
    EXPECT_EQ(&files, static_cast<CStringArrayProp&>(*arrayClone).m_value);
    CLongProp copy(3, 1);
    copy.CopyFrom(CLongProp(2, 9));
    EXPECT_EQ(9, copy.m_value);
    EXPECT_EQ(3u, copy.m_id);
}

TEST(PropertyObjects, TextShapeHoldsItsShape)
{
    CTestAnnotation* shape = new CTestAnnotation;
    {
        CTextShape prop;
        prop.m_shape = static_cast<IAnnotation4Base*>(shape);
        std::unique_ptr<CAnnProp> clone(prop.Clone());
        EXPECT_EQ(3, shape->GetRefCount());
        clone->SetInvalidValue();
        EXPECT_EQ(2, shape->GetRefCount());
    }
    EXPECT_EQ(0u, shape->Release());
}

}  // namespace
