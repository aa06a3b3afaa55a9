#pragma once
// The root of the layout-document model: every item reads itself from an XML element and writes
// itself back as XML text. Models are built, used and deleted on the GUI thread only.

#include <cstdio>

#include "CAtlString.h"

class TiXmlElement;

class CXMLItemBase {
public:
    CXMLItemBase() = default;
    CXMLItemBase(const CXMLItemBase&) = delete;
    CXMLItemBase& operator=(const CXMLItemBase&) = delete;
    virtual ~CXMLItemBase();

    // Writes the item's XML text to an open file as UTF-8, without a declaration.
    virtual void Serialize(FILE* file);
    // Replaces the text by "<" name, the attributes, ">", the content, "</" name ">" and a line
    // feed. Like every operation taking a string pointer, nothing for a null pointer.
    virtual void ConvertToXML(CAtlString* text);
    // Appends the item's attributes; nothing here.
    virtual void AddPropertiesToXML(CAtlString* text);
    // Sets the string to the item's element name; unchanged here.
    virtual void GetBlockDesc(CAtlString* name);
    // Appends the item's content (child elements or text); nothing here.
    virtual void AddItemsToXML(CAtlString* text);
    // Diagnostic walk: containers walk their children, leaves print nothing.
    virtual void Print();
    // Reads the item's children from its element; false here.
    virtual bool BuildItemModelsFromNode(TiXmlElement* element, bool transposed);

protected:
    // Appends lead, name, "=" and the value in double quotation marks; the value with &, <, > and
    // " written as entities.
    static void AppendAttribute(CAtlString* text, const char* name, const CAtlString& value,
                                const char* lead = " ");
    // The same for a number, in decimal.
    static void AppendAttribute(CAtlString* text, const char* name, long value,
                                const char* lead = " ");
    // Appends text content with &, <, > and " written as entities.
    static void AppendEscaped(CAtlString* text, const CAtlString& content);
};
