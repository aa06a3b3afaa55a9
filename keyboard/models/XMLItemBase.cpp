#include "XMLItemBase.h"

#include "CAnnotationManipulator.h"
#include "CAtlStringA.h"

#include <string>

CXMLItemBase::~CXMLItemBase() = default;

void CXMLItemBase::Serialize(FILE* file)
{
    if (file == nullptr)
        return;
    CAtlString text;
    ConvertToXML(&text);
    const CAtlStringA utf8(text);
    if (utf8.GetLength() > 0)
        fwrite(utf8.GetString(), 1, static_cast<size_t>(utf8.GetLength()), file);
}

void CXMLItemBase::ConvertToXML(CAtlString* text)
{
    if (text == nullptr)
        return;
    CAtlString name;
    GetBlockDesc(&name);
    *text = CAtlString(L"<") + name;
    AddPropertiesToXML(text);
    *text += '>';
    AddItemsToXML(text);
    *text = *text + L"</" + name + L">\n";
}

void CXMLItemBase::AddPropertiesToXML(CAtlString*) {}

void CXMLItemBase::GetBlockDesc(CAtlString*) {}

void CXMLItemBase::AddItemsToXML(CAtlString*) {}

void CXMLItemBase::Print() {}

bool CXMLItemBase::BuildItemModelsFromNode(TiXmlElement*, bool)
{
    return false;
}

void CXMLItemBase::AppendAttribute(CAtlString* text, const char* name, const CAtlString& value,
                                   const char* lead)
{
    if (text == nullptr)
        return;
    const CAtlStringA utf8(value);
    const std::string attribute =
        std::string(lead) + name + "=\"" + EscapedAttributeText(utf8.GetString()) + "\"";
    *text += attribute.c_str();
}

void CXMLItemBase::AppendAttribute(CAtlString* text, const char* name, long value, const char* lead)
{
    if (text == nullptr)
        return;
    const std::string attribute = std::string(lead) + name + "=\"" + std::to_string(value) + "\"";
    *text += attribute.c_str();
}

void CXMLItemBase::AppendEscaped(CAtlString* text, const CAtlString& content)
{
    if (text == nullptr)
        return;
    const CAtlStringA utf8(content);
    *text += EscapedAttributeText(utf8.GetString()).c_str();
}
