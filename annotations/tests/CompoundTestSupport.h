#pragma once
// Members for the group tests: an annotation that answers the properties a group reads, and
// holders for annotations read from text.
#include <initializer_list>
#include <string>

#include "AnnotationFactory.h"
#include "AnnotationTestSupport.h"
#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationCollection.h"
#include "IAnnotation4List.h"

// A test annotation at a rectangle that answers line width (2), pen inflation (18) and
// position code (97) when they are given.
class CMemberAnnotation : public CTestAnnotation {
public:
    explicit CMemberAnnotation(ANNOTATION_TYPE type = ANNOTATION_SHAPE, RectF at = RectF(0, 0, 10, 10))
        : CTestAnnotation(type)
    {
        m_rawRect = at;
    }
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->m_id == 2 && lineWidth >= 0)
            return static_cast<CLongProp*>(p)->m_value = lineWidth, S_OK;
        if (p->m_id == 18 && penInflation >= 0)
            return static_cast<CFloatProp*>(p)->m_value = penInflation, S_OK;
        if (p->m_id == 97 && position != 0)
            return static_cast<CPositionProp*>(p)->m_value = position, S_OK;
        return CTestAnnotation::GetProperty(p);
    }
    void SetGroupable(bool groupable) { m_groupable = groupable; }
    void SetTempFileManager(ITempFileManager* manager) { m_tempFileManager = manager; }

    long lineWidth = -1;
    float penInflation = -1;
    uint32_t position = 0;
};

// Holds one reference to a new object.
template <class T>
struct Owned {
    explicit Owned(T* object) : p(object) {}
    ~Owned() { p->Release(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    operator T*() const { return p; }
    T* p;
};

// A new group holding the members, inserted in order.
inline CoAnnotationCollection* GroupOf(std::initializer_list<IAnnotation4Base*> members)
{
    CoAnnotationCollection* g = new CoAnnotationCollection(nullptr);
    for (IAnnotation4Base* m : members)
        g->InsertAnnotation(m, -1);
    return g;
}

inline CComPtr<IAnnotation4Base> FromText(const std::string& text)
{
    IAnnotation4Base* made = nullptr;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &made);
    CComPtr<IAnnotation4Base> held;
    held.Attach(made);
    return held;
}

inline CAtlStringA TextOf(IAnnotation4Base* a, XSAVE mode = XSAVE_NORMAL)
{
    CAtlStringA out;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, out, mode);
    return out;
}

inline RectF RawOf(IAnnotation4Base* a)
{
    RectF r;
    a->get_RawPosition(&r);
    return r;
}

inline CAtlString IdOf(IAnnotation4Base* a)
{
    CStringProp id(71);
    a->GetProperty(&id);
    return id.m_value;
}

const char* const PEN_A = "<polyline points=\"10,10 40,30 60,15 \" stroke=\"#2040c0\" stroke-width=\"6\"/>";
const char* const PEN_B = "<polyline points=\"30,40 70,60 90,45 \" stroke=\"#c02040\" stroke-width=\"4\"/>";
