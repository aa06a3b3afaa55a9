#include "PenAnnotation.h"

#include <atomic>
#include <string>

#include "IZENTAXMLWriter.h"

namespace {

const tag_PROPERTYID kPenProperties[] = {PROPID_COLOR,   PROPID_WIDTH,  PROPID_TRANSPARENCY,
                                         PROPID_STARTCAP, PROPID_ENDCAP, PROPID_DASHSTYLE};
constexpr int kPenPropertyCount = sizeof(kPenProperties) / sizeof(kPenProperties[0]);

class CPenAnnotation : public IAnnotation4Base {
public:
    HRESULT QueryInterface(const _GUID& iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (!InlineIsEqualUnknown(iid)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT GetProperty(CAnnProp* property) override
    {
        long* slot = Slot(property);
        if (!slot)
            return E_INVALIDARG;
        property->SetRaw(*slot);
        return S_OK;
    }
    HRESULT PutProperty(CAnnProp* property) override
    {
        long* slot = Slot(property);
        if (!slot)
            return E_INVALIDARG;
        *slot = property->GetRaw();
        return S_OK;
    }

    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter* writer, long) override
    {
        if (!writer)
            return E_POINTER;
        static const char* const kNames[kPenPropertyCount] = {"color",    "width",  "transparency",
                                                              "startCap", "endCap", "dashStyle"};
        writer->startElement("pen");
        for (int i = 0; i < kPenPropertyCount; ++i)
            writer->WriteTextAttribute(kNames[i], std::to_string(m_values[i]).c_str());
        return writer->endElement("pen");
    }

private:
    long* Slot(const CAnnProp* property)
    {
        if (!property)
            return nullptr;
        for (int i = 0; i < kPenPropertyCount; ++i)
            if (kPenProperties[i] == property->GetID())
                return &m_values[i];
        return nullptr;
    }

    std::atomic<ULONG> m_references{0};
    long m_values[kPenPropertyCount] = {0, 1, 255, 0, 0, 0};
};

}  // namespace

CComPtr<IAnnotation4Base> CreateAnnotationObject(ANNOTATION_TYPE type, ITempFileManager*)
{
    if (type != ANNOTATION_PEN)
        return CComPtr<IAnnotation4Base>();
    return CComPtr<IAnnotation4Base>(new CPenAnnotation);
}
