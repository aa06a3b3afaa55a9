#pragma once
// Parsing and printing single elements in the markup tests.

#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include <string>

#include "ZmlObjectModel.h"

// The model of the text's first element, through the factory's text form.
inline ZmlObjectModelPtr ZmlFromText(const std::string& text)
{
    return ZmlObjectModel::CreateZmlObject(CAtlStringA(text.c_str()));
}

// A parsed copy of the text's first element (held with its document).
class ZmlParsedElement {
public:
    explicit ZmlParsedElement(const std::string& text) { m_document.Parse(text.c_str()); }
    const TiXmlElement* Get() const { return m_document.FirstChildElement(); }

private:
    TiXmlDocument m_document;
};

// The value of the element's attribute, or "<absent>".
inline std::string ZmlAttributeOf(const boost::shared_ptr<TiXmlElement>& element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "<absent>";
}

// The element printed compactly.
inline std::string ZmlPrinted(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}
