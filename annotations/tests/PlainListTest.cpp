#include <gtest/gtest.h>

#include "CFakeAnnotation4List.h"
#include "CompoundTestSupport.h"

namespace plain_list_test {

struct ListRef {
    ListRef() : list(new CFakeAnnotation4List) {}
    ~ListRef() { list->Release(); }
    CFakeAnnotation4List* operator->() const { return list; }
    CFakeAnnotation4List* list;
};

TEST(PlainAnnotationList, OrderOfInsertion)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation), c(new CMemberAnnotation),
        d(new CMemberAnnotation);
    ListRef list;
    EXPECT_EQ(S_OK, list->InsertAnnotation(a, -1));
    EXPECT_EQ(S_OK, list->InsertAnnotation(b, -1));
    EXPECT_EQ(S_OK, list->InsertAnnotation(c, 5));
    EXPECT_EQ(S_OK, list->InsertAnnotation2(d, 0));
    EXPECT_EQ(E_INVALIDARG, list->InsertAnnotation(nullptr, 0));
    IAnnotation4Base* order[] = {d, a, b, c};
    ASSERT_EQ(4u, list->GetCount());
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i], list->GetSubAnnotationByIndex(i).p);
        EXPECT_EQ(i, list->GetIndexForAnnotation(order[i]));
    }
    EXPECT_FALSE(list->GetSubAnnotationByIndex(4));
    EXPECT_EQ(unsigned(-1), list->GetIndexForAnnotation(nullptr));
    EXPECT_EQ(2, a->GetRefCount());
}

TEST(PlainAnnotationList, RemovingAndReleasing)
{
    Owned<CMemberAnnotation> a(new CMemberAnnotation), b(new CMemberAnnotation), stranger(new CMemberAnnotation);
    {
        ListRef list;
        list->InsertAnnotation(a, -1);
        list->InsertAnnotation(b, -1);
        EXPECT_EQ(S_FALSE, list->RemoveAnnotation(stranger));
        EXPECT_EQ(2u, list->GetCount());
        EXPECT_EQ(S_OK, list->RemoveAnnotation(a));
        EXPECT_EQ(1, a->GetRefCount());
        EXPECT_EQ(static_cast<IAnnotation4Base*>(b), list->GetSubAnnotationByIndex(0).p);
        EXPECT_EQ(2, b->GetRefCount());
    }
    EXPECT_EQ(1, b->GetRefCount());
    ListRef list;
    list->InsertAnnotation(a, -1);
    EXPECT_EQ(S_OK, list->RemoveAll());
    EXPECT_EQ(0u, list->GetCount());
    EXPECT_EQ(1, a->GetRefCount());
}

TEST(PlainAnnotationList, CountedFacesAndNoGeometry)
{
    ListRef list;
    void* face = nullptr;
    EXPECT_EQ(S_OK, list->QueryInterface(UUID_IAnnotation4List, &face));
    EXPECT_EQ(static_cast<IAnnotation4List*>(list.list), face);
    EXPECT_EQ(S_OK, list->QueryInterface(IID_IUnknown, &face));
    EXPECT_EQ(4u, list->AddRef());
    EXPECT_EQ(3u, list->Release());
    list->Release();
    EXPECT_EQ(1u, list->Release());
    EXPECT_EQ(E_NOINTERFACE, list->QueryInterface(UUID_IAnnotation4Base, &face));
    EXPECT_EQ(nullptr, face);
    Owned<CMemberAnnotation> a(new CMemberAnnotation);
    list->InsertAnnotation(a, -1);
    HITTEST hit = HT_BODY;
    EXPECT_FALSE(list->GetSubAnnotationByPoint(PointF(5, 5), 1, HT_BODY, &hit, ANNOTATION_SHAPE));
    EXPECT_FALSE(list->HasAnnotation(-1));
    EXPECT_EQ(S_OK, list->RecalculateBoundingRect());
}

TEST(PlainAnnotationList, SnapHintSearchAndCopying)
{
    Owned<CMemberAnnotation> plain(new CMemberAnnotation), hinted(new CMemberAnnotation);
    hinted->PutProperty(CStringProp(23, L"left"));
    ListRef list;
    list->InsertAnnotation(plain, -1);
    CComPtr<IAnnotation4Base> found;
    EXPECT_EQ(S_OK, list->FindSubAnnWithSnapInfo(found));
    EXPECT_FALSE(found);
    list->InsertAnnotation(hinted, -1);
    EXPECT_EQ(S_OK, list->FindSubAnnWithSnapInfo(found));
    EXPECT_EQ(static_cast<IAnnotation4Base*>(hinted), found.p);
    ListRef copy;
    EXPECT_EQ(S_OK, copy->InsertAnnotations(list.list));
    EXPECT_EQ(S_OK, copy->InsertAnnotations(nullptr));
    EXPECT_EQ(2u, copy->GetCount());
    EXPECT_EQ(2u, list->GetCount());
}

}  // namespace plain_list_test
