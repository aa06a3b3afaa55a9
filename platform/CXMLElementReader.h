#pragma once
// Reading parsed XML elements with COM-style results. Every operation answers E_INVALIDARG for
// a null element; readers leave their output untouched on failure unless said otherwise.
// Attribute readers: E_INVALIDARG for an absent attribute, E_FAIL for an empty one (the plain
// text reader excepted). Booleans are read as numbers.

#include <tinyxml.h>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "WinDefs.h"

class CXMLElementReader {
public:
    // Empties the array, then appends every child element in document order.
    static HRESULT GetChildNodes(TiXmlElement* element, CAtlArray<TiXmlElement*>& children);
    // The elements reached from `element` by a path of slash-prefixed tag names ("/g/path"),
    // level by level in document order (text before the first slash is ignored). A path
    // without a slash answers E_INVALIDARG with the array untouched.
    static HRESULT GetNamedChildNodes(TiXmlElement* element, CAtlArray<TiXmlElement*>& found,
                                      const char* path);
    // The first child element with that tag name / of any name; null when there is none.
    static TiXmlElement* GetNamedChildNode(TiXmlElement* element, const char* name);
    static TiXmlElement* GetFirstNonEmptyChild(TiXmlElement* element);
    static HRESULT GetNodeName(TiXmlElement* element, CAtlStringA& name);
    // The attribute's text in `text`: S_OK, E_INVALIDARG (null element or absent, text null),
    // E_FAIL (empty).
    static HRESULT GetNonEmptyAttribute(const TiXmlElement* element, const char* name, const char*& text);

    // The text of the element's first child when that is a text node (character data too);
    // E_INVALIDARG otherwise.
    static HRESULT GetElementValue(TiXmlElement* element, CAtlStringA& value);
    static HRESULT GetDataElementValue(TiXmlElement* element, CAtlStringA& value);
    // The same decoded from UTF-8, but S_OK with the output untouched when there is no text.
    static HRESULT GetElementValueW(TiXmlElement* element, CAtlString& value);

    // The attribute's text as it stands (an empty text too).
    static HRESULT GetTextAttributeFromNode(TiXmlElement* element, const char* name,
                                            CAtlStringA& value);
    // Decoded from UTF-8.
    static HRESULT GetTextAttributeFromNodeW(TiXmlElement* element, const char* name,
                                             CAtlString& value);
    // The C library's base-10 reading: leading blanks and sign, up to the first other character;
    // no digits give 0.
    static HRESULT GetLongAttributeFromNode(TiXmlElement* element, const char* name, long* value);
    static HRESULT GetFloatAttributeFromNode(TiXmlElement* element, const char* name,
                                             float* value);
    // Read as a long; non-zero is true ("true" itself reads as 0).
    static HRESULT GetBOOLAttributeFromNode(TiXmlElement* element, const char* name, bool* value);
    // "none" is 0xFFFFFFFF; "#rrggbb" is 0x00BBGGRR (components that cannot be read count 0).
    static HRESULT GetColorAttributeFromNode(TiXmlElement* element, const char* name,
                                             unsigned long* colour);
    // The text with every "data:;base64," removed (not decoded); E_FAIL when it holds none.
    static HRESULT GetBase64AttributeFromNode(TiXmlElement* element, const char* name,
                                              CAtlStringA& data);
    // The text with every Flash data prefix and every space removed; E_FAIL when it does not
    // begin with the prefix (the output then holds the text as read).
    static HRESULT GetBase64FlashDataFromNode(TiXmlElement* element, const char* name,
                                              CAtlStringA& data);
    // Empties the array and appends the pieces between commas, empty ones included.
    static HRESULT GetCommaSeperatedArrayAttribute(TiXmlElement* element, const char* name,
                                                   CAtlArray<CAtlStringA>& entries);
    // The element and its subtree as XML text (as the XML writer copies it); an empty text for a
    // null element. S_OK.
    static HRESULT GetNodeXML(TiXmlElement* element, CAtlStringA& xml);
};
