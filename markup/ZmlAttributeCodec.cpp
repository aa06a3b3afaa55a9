#include "ZmlAttributeCodec.h"

#include <strings.h>

#include "PathHelpers.h"
#include "TiXmlHelper.h"

namespace ZmlAttributeCodec {

float LoadFloat(const TiXmlElement* element, const CAtlStringA& name, float defaultValue)
{
    return TiXmlHelper::LoadFloatAttributeFromXmlElementWithDefault(element, name, defaultValue);
}

long LoadInteger(const TiXmlElement* element, const CAtlStringA& name, long defaultValue)
{
    return TiXmlHelper::LoadIntAttributeFromXmlElementWithDefault(element, name,
                                                                  static_cast<int>(defaultValue));
}

bool LoadBool(const TiXmlElement* element, const CAtlStringA& name, bool defaultValue)
{
    return TiXmlHelper::LoadBoolAttributeFromXmlElementWithDefault(element, name, defaultValue);
}

CAtlString LoadString(const TiXmlElement* element, const CAtlStringA& name, const CAtlString& defaultValue)
{
    return TiXmlHelper::LoadStringAttributeFromXmlElementWithDefault(element, name, defaultValue);
}

CAtlString LoadRequired(const TiXmlElement* element, const CAtlStringA& name, bool& ok)
{
    return TiXmlHelper::LoadStringAttributeFromXmlElement(element, name, ok);
}

int LoadEnumeration(const TiXmlElement* element, const CAtlStringA& name, const ZmlEnumName* names,
                    std::size_t count, int defaultValue)
{
    return EnumerationValue(names, count, element ? element->Attribute(name) : nullptr, defaultValue);
}

void SaveFloat(TiXmlElement* element, const CAtlStringA& name, float value, float defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element, name, static_cast<double>(value),
                                                       static_cast<double>(defaultValue));
}

void SaveInteger(TiXmlElement* element, const CAtlStringA& name, long value, long defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element, name, value, defaultValue);
}

void SaveBool(TiXmlElement* element, const CAtlStringA& name, bool value, bool defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element, name, value, defaultValue);
}

void SaveString(TiXmlElement* element, const CAtlStringA& name, const CAtlString& value,
                const CAtlString& defaultValue)
{
    TiXmlHelper::SaveAttributeToXmlElementIfNotDefault(element, name, value, defaultValue);
}

void SaveRequired(TiXmlElement* element, const CAtlStringA& name, const CAtlString& value)
{
    if (element)
        element->SetAttribute(name, MakeUTF8StringFromUnicodeString(value).GetString());
}

void SaveEnumeration(TiXmlElement* element, const CAtlStringA& name, const ZmlEnumName* names,
                     std::size_t count, int value, int defaultValue)
{
    const char* text = EnumerationName(names, count, value);
    if (element && text && value != defaultValue)
        element->SetAttribute(name, text);
}

int EnumerationValue(const ZmlEnumName* names, std::size_t count, const char* text, int defaultValue)
{
    if (!text)
        return defaultValue;
    for (std::size_t i = 0; i < count; ++i) {
        if (strcasecmp(text, names[i].name) == 0)
            return names[i].value;
    }
    return defaultValue;
}

const char* EnumerationName(const ZmlEnumName* names, std::size_t count, int value)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i].value == value)
            return names[i].name;
    }
    return nullptr;
}

}  // namespace ZmlAttributeCodec
