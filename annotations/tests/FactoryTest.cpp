#include <gtest/gtest.h>

#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CFakeAnnotation4List.h"
#include "CLeastAnnotation.h"
#include "CoAnnotationFlash.h"
#include "CoAnnotationQuestion.h"
#include "CoAnnotationTable.h"

namespace {

TEST(AnnotationFactory, TypesWithoutAClassGiveNull)
{
    for (int type : {0, 19, -1})
        EXPECT_FALSE(CreateAnnotationObject(ANNOTATION_TYPE(type), nullptr)) << type;
}

TEST(AnnotationFactory, LeastClassesAnswerTheirTypeAndInterfaces)
{
    const struct {
        ANNOTATION_TYPE type;
        const _GUID* iid;
    } cases[] = {{ANNOTATION_QUESTIONCHOICE, &UUID_IAnnotation4Base},
                 {ANNOTATION_QUESTION, &UUID_IAnnotation4Base},
                 {ANNOTATION_TABLE, &UUID_IAnnotation4Table},
                 {ANNOTATION_TABLE, &UUID_IAnnotation4ActiveContent}};
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = CreateAnnotationObject(c.type, nullptr);
        ASSERT_TRUE(a) << c.type;
        EXPECT_EQ(c.type, a->GetAnnotationType());
        void* face = nullptr;
        EXPECT_EQ(S_OK, a->QueryInterface(*c.iid, &face)) << c.type;
        EXPECT_NE(nullptr, face);
        a->Release();
        if (c.type == ANNOTATION_TABLE) {
            EXPECT_EQ(E_INVALIDARG, a->SaveToXML(XSAVE_NORMAL, nullptr, 0));
            EXPECT_EQ(E_INVALIDARG, a->LoadFromXML(nullptr));
        } else {
            EXPECT_EQ(E_NOTIMPL, a->SaveToXML(XSAVE_NORMAL, nullptr, 0));
            EXPECT_EQ(E_NOTIMPL, a->LoadFromXML(nullptr));
        }
        EXPECT_EQ(1u, a->AddRef() - 1);
        a->Release();
    }
}

TEST(AnnotationFactory, TableHandsRedrawRequestsOnWithItsNumber)
{
    struct Sink : IRedrawAdvise {
        void RequestRedraw(unsigned long cookie) override { cookies.push_back(cookie); }
        std::vector<unsigned long> cookies;
    } sink;
    CComPtr<IAnnotation4Base> a = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    a->PutProperty(CLongProp(6, 42));
    IAnnotation4ActiveContent* content = nullptr;
    ASSERT_EQ(S_OK, a->QueryInterface(UUID_IAnnotation4ActiveContent, reinterpret_cast<void**>(&content)));
    a->Release();
    CoAnnotationTable* table = static_cast<CoAnnotationTable*>(static_cast<IAnnotation4Base*>(a));
    table->RequestRedraw(7);
    EXPECT_EQ(S_OK, content->RegisterRedrawAdvise(&sink));
    table->RequestRedraw(7);
    content->RegisterRedrawAdvise(nullptr);
    table->RequestRedraw(8);
    EXPECT_EQ(std::vector<unsigned long>{42}, sink.cookies);
}

TEST(AnnotationFactory, DecoratedChoicesKeepTheirType)
{
    for (int type = 21; type <= 26; ++type) {
        CoAnnotationQuestion* choice = new CoAnnotationQuestion(ANNOTATION_TYPE(type), nullptr);
        EXPECT_EQ(type, choice->GetAnnotationType());
        EXPECT_EQ(0u, choice->Release());
    }
}

TEST(AnnotationFactory, TablesHaveTheirSize)
{
    CComPtr<IAnnotation4Base> a = CreateAnnotationObject(ANNOTATION_TABLE, nullptr);
    CoAnnotationTable* table = static_cast<CoAnnotationTable*>(static_cast<IAnnotation4Base*>(a));
    EXPECT_EQ(2, table->GetRawRows());
    EXPECT_EQ(2, table->GetRawColumns());
    CComPtr<IAnnotation4List> cells;
    cells.Attach(new CFakeAnnotation4List);
    table->QuerySubAnnotations(&cells);
    EXPECT_EQ(0u, cells->GetCount());
    CComPtr<IAnnotation4Base> big = CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), 3, 4);
    CoAnnotationTable* bigTable = static_cast<CoAnnotationTable*>(static_cast<IAnnotation4Base*>(big));
    EXPECT_EQ(3, bigTable->GetRawRows());
    EXPECT_EQ(4, bigTable->GetRawColumns());
}

TEST(AnnotationFactory, ReleasingTheOneReferenceDeletes)
{
    IAnnotation4Base* raw = nullptr;
    {
        CComPtr<IAnnotation4Base> a = CreateAnnotationObject(ANNOTATION_QUESTION, nullptr);
        raw = a;
        EXPECT_EQ(2u, raw->AddRef());
        EXPECT_EQ(1u, raw->Release());
    }
    (void)raw;  // freed here: AddressSanitizer reports a leak otherwise
}

}  // namespace
