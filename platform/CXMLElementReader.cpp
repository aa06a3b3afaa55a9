#include "CXMLElementReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "IZENTAXMLWriter.h"
#include "NumberText.h"
#include "PathHelpers.h"

namespace {

constexpr char kDataPrefix[] = "data:;base64,";
constexpr char kFlashPrefix[] = "data:application/x-shockwave-flash;base64,";

const TiXmlText* LeadingText(const TiXmlElement* element)
{
    const TiXmlNode* first = element->FirstChild();
    return first ? first->ToText() : nullptr;
}

// Converts a non-empty attribute into `out`; the output is written only on success.
template <class T, class Convert>
HRESULT ReadAttribute(TiXmlElement* element, const char* name, T* out, Convert convert)
{
    const char* text;
    const HRESULT result = CXMLElementReader::GetNonEmptyAttribute(element, name, text);
    if (FAILED(result))
        return result;
    if (!out)
        return E_POINTER;
    *out = convert(text);
    return S_OK;
}

long ParseLong(const char* text)
{
    return strtol(text, nullptr, 10);
}

// "none", or "#rrggbb" as 0x00BBGGRR; components that cannot be read count 0.
unsigned long ParseColour(const char* text)
{
    if (strcmp(text, "none") == 0)
        return 0xFFFFFFFF;
    unsigned red = 0, green = 0, blue = 0;
    sscanf(text, "#%02x%02x%02x", &red, &green, &blue);
    return red + green * 256ul + blue * 65536ul;
}

}  // namespace

HRESULT CXMLElementReader::GetNonEmptyAttribute(const TiXmlElement* element, const char* name, const char*& text)
{
    text = element && name ? element->Attribute(name) : nullptr;
    if (!text)
        return E_INVALIDARG;
    return *text ? S_OK : E_FAIL;
}

HRESULT CXMLElementReader::GetChildNodes(TiXmlElement* element,
                                         CAtlArray<TiXmlElement*>& children)
{
    if (!element)
        return E_INVALIDARG;
    children.RemoveAll();
    for (TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement())
        children.Add(child);
    return S_OK;
}

HRESULT CXMLElementReader::GetNamedChildNodes(TiXmlElement* element,
                                              CAtlArray<TiXmlElement*>& found, const char* path)
{
    if (!element || !path)
        return E_INVALIDARG;
    const char* step = strchr(path, '/');
    if (!step)
        return E_INVALIDARG;
    CAtlArray<TiXmlElement*> current;
    current.Add(element);
    while (step) {
        const char* next = strchr(step + 1, '/');
        const CAtlStringA name(step + 1, next ? static_cast<int>(next - step - 1)
                                              : static_cast<int>(strlen(step + 1)));
        CAtlArray<TiXmlElement*> matches;
        for (unsigned i = 0; i < current.GetCount(); ++i)
            for (TiXmlElement* child = current[i]->FirstChildElement(); child;
                 child = child->NextSiblingElement())
                if (strcmp(child->Value(), name) == 0)
                    matches.Add(child);
        current.Copy(matches);
        step = next;
    }
    found.Copy(current);
    return S_OK;
}

TiXmlElement* CXMLElementReader::GetNamedChildNode(TiXmlElement* element, const char* name)
{
    return element && name ? element->FirstChildElement(name) : nullptr;
}

TiXmlElement* CXMLElementReader::GetFirstNonEmptyChild(TiXmlElement* element)
{
    return element ? element->FirstChildElement() : nullptr;
}

HRESULT CXMLElementReader::GetNodeName(TiXmlElement* element, CAtlStringA& name)
{
    if (!element)
        return E_INVALIDARG;
    name = element->Value();
    return S_OK;
}

HRESULT CXMLElementReader::GetElementValue(TiXmlElement* element, CAtlStringA& value)
{
    if (!element)
        return E_INVALIDARG;
    const TiXmlText* text = LeadingText(element);
    if (!text)
        return E_INVALIDARG;
    value = text->Value();
    return S_OK;
}

HRESULT CXMLElementReader::GetDataElementValue(TiXmlElement* element, CAtlStringA& value)
{
    return GetElementValue(element, value);
}

HRESULT CXMLElementReader::GetElementValueW(TiXmlElement* element, CAtlString& value)
{
    if (!element)
        return E_INVALIDARG;
    if (const TiXmlText* text = LeadingText(element))
        value = MakeWideStringFromUTF8String(text->Value());
    return S_OK;
}

HRESULT CXMLElementReader::GetTextAttributeFromNode(TiXmlElement* element, const char* name,
                                                    CAtlStringA& value)
{
    const char* text = element && name ? element->Attribute(name) : nullptr;
    if (!text)
        return E_INVALIDARG;
    value = text;
    return S_OK;
}

HRESULT CXMLElementReader::GetTextAttributeFromNodeW(TiXmlElement* element, const char* name,
                                                     CAtlString& value)
{
    return ReadAttribute(element, name, &value,
                         [](const char* text) { return MakeWideStringFromUTF8String(text); });
}

HRESULT CXMLElementReader::GetLongAttributeFromNode(TiXmlElement* element, const char* name,
                                                    long* value)
{
    return ReadAttribute(element, name, value, ParseLong);
}

HRESULT CXMLElementReader::GetFloatAttributeFromNode(TiXmlElement* element, const char* name,
                                                     float* value)
{
    return ReadAttribute(element, name, value,
                         [](const char* text) { return static_cast<float>(ParseNumber(text)); });
}

HRESULT CXMLElementReader::GetBOOLAttributeFromNode(TiXmlElement* element, const char* name,
                                                    bool* value)
{
    return ReadAttribute(element, name, value,
                         [](const char* text) { return ParseLong(text) != 0; });
}

HRESULT CXMLElementReader::GetColorAttributeFromNode(TiXmlElement* element, const char* name,
                                                     unsigned long* colour)
{
    return ReadAttribute(element, name, colour, ParseColour);
}

HRESULT CXMLElementReader::GetBase64AttributeFromNode(TiXmlElement* element, const char* name,
                                                      CAtlStringA& data)
{
    const char* text;
    const HRESULT result = CXMLElementReader::GetNonEmptyAttribute(element, name, text);
    if (result == E_INVALIDARG)
        return result;
    if (!strstr(text, kDataPrefix))
        return E_FAIL;
    data = text;
    data.Replace(kDataPrefix, "");
    return S_OK;
}

HRESULT CXMLElementReader::GetBase64FlashDataFromNode(TiXmlElement* element, const char* name,
                                                      CAtlStringA& data)
{
    const char* text;
    const HRESULT result = CXMLElementReader::GetNonEmptyAttribute(element, name, text);
    if (result == E_INVALIDARG)
        return result;
    data = text;
    if (strncmp(text, kFlashPrefix, sizeof kFlashPrefix - 1) != 0)
        return E_FAIL;
    data.Replace(kFlashPrefix, "");
    data.Remove(' ');
    return S_OK;
}

HRESULT CXMLElementReader::GetCommaSeperatedArrayAttribute(TiXmlElement* element,
                                                           const char* name,
                                                           CAtlArray<CAtlStringA>& entries)
{
    const char* text = element && name ? element->Attribute(name) : nullptr;
    if (!text)
        return E_INVALIDARG;
    entries.RemoveAll();
    for (;;) {
        const char* comma = strchr(text, ',');
        if (!comma) {
            entries.Add(CAtlStringA(text));
            return S_OK;
        }
        entries.Add(CAtlStringA(text, static_cast<int>(comma - text)));
        text = comma + 1;
    }
}

HRESULT CXMLElementReader::GetNodeXML(TiXmlElement* element, CAtlStringA& xml)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    writer->CopyElementToXMLWriter(element);
    xml = writer->get_output();
    writer->Release();
    return S_OK;
}
