#include "TiXmlHelper.h"

#include <string.h>
#include <strings.h>

#include <cstring>
#include <type_traits>

#include "CFileManipulator.h"
#include "NumberText.h"
#include "PathHelpers.h"
#include "XmlTextParse.h"

namespace {

// TinyXML's reading of an int attribute, the C locale's of a double (0 for text that is no number); the default when the
// element or the attribute is absent.
template <class Number>
Number LoadNumber(const TiXmlElement* element, const char* name, Number defaultValue)
{
    if (!element || !element->Attribute(name))
        return defaultValue;
    Number value = 0;
    if constexpr (std::is_same_v<Number, int>)
        element->QueryIntAttribute(name, &value);
    else
        ReadNumber(element->Attribute(name), &value);
    return value;
}

}  // namespace

namespace TiXmlHelper {

HRESULT InitializeTiXmlDocumentFromText(const boost::shared_ptr<TiXmlDocument>& document,
                                        const char* text)
{
    if (!document || !text)
        return E_INVALIDARG;
    TiXmlBase::SetCondenseWhiteSpace(false);
    return ParseXmlText(*document, text, strlen(text), TIXML_ENCODING_UTF8) ? S_OK : E_INVALIDARG;
}

HRESULT InitializeTiXmlDocumentFromFile(const boost::shared_ptr<TiXmlDocument>& document,
                                        const CZentaFilePath& path)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    CAtlStringA text;
    if (FAILED(CFileManipulator::ReadAsciiFileIntoAsciiString(path, text, nullptr)))
        return E_INVALIDARG;
    return InitializeTiXmlDocumentFromText(document, text);
}

CAtlString LoadStringAttributeFromXmlElement(const TiXmlElement* element, const CAtlStringA& name,
                                             bool& present)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    if (!value) {
        present = false;
        return CAtlString();
    }
    return MakeWideStringFromUTF8String(value);
}

CAtlString LoadStringAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                        const CAtlStringA& name,
                                                        const CAtlString& defaultValue)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? MakeWideStringFromUTF8String(value) : defaultValue;
}

int LoadIntAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                              const CAtlStringA& name, int defaultValue)
{
    return LoadNumber(element, name, defaultValue);
}

float LoadFloatAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                  const CAtlStringA& name, float defaultValue)
{
    return static_cast<float>(LoadNumber(element, name, static_cast<double>(defaultValue)));
}

bool LoadBoolAttributeFromXmlElementWithDefault(const TiXmlElement* element,
                                                const CAtlStringA& name, bool defaultValue)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    if (value && strcasecmp(value, TRUE_STRING) == 0)
        return true;
    if (value && strcasecmp(value, FALSE_STRING) == 0)
        return false;
    return defaultValue;
}

void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           double value, double defaultValue)
{
    if (element && !(value == defaultValue)) {
        element->SetAttribute(name, FixedNumber(value, 6));
    }
}

void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           long value, long defaultValue)
{
    if (element && value != defaultValue)
        element->SetAttribute(name, static_cast<int>(value));
}

void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           unsigned int value, unsigned int defaultValue)
{
    if (element && value != defaultValue)
        element->SetAttribute(name, static_cast<int>(value));
}

void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           bool value, bool defaultValue)
{
    if (element && value != defaultValue)
        element->SetAttribute(name, value ? TRUE_STRING : FALSE_STRING);
}

void SaveAttributeToXmlElementIfNotDefault(TiXmlElement* element, const CAtlStringA& name,
                                           const CAtlString& value,
                                           const CAtlString& defaultValue)
{
    if (element && value.CompareNoCase(defaultValue) != 0)
        element->SetAttribute(name, MakeUTF8StringFromUnicodeString(value));
}

}  // namespace TiXmlHelper

void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, double value,
                                           double defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element.get(), name, value, defaultValue);
}

void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, unsigned int value,
                                           unsigned int defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element.get(), name, value, defaultValue);
}

void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, bool value,
                                           bool defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element.get(), name, value, defaultValue);
}

void SaveAttributeToXmlElementIfNotDefault(const boost::shared_ptr<TiXmlElement>& element,
                                           const CAtlStringA& name, const CAtlString& value,
                                           const CAtlString& defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element.get(), name, value, defaultValue);
}

HRESULT GetNodeAttributes(TiXmlElement* element, CAtlArray<TiXmlAttribute*>& attributes)
{
    if (element)
        for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            attributes.Add(a);
    return S_OK;
}
