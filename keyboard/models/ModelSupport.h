#pragma once
// Reading, owning and writing helpers shared by the layout and tool models. Integer attributes are read
// by strtol; an absent or empty value leaves the default; booleans are non-zero integers; a text
// attribute is taken as it stands (an empty one is an empty text).

#include <tinyxml.h>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CXMLElementReader.h"

namespace keyglass {

inline long ReadLong(TiXmlElement* element, const char* name, long fallback)
{
    long value = fallback;
    CXMLElementReader::GetLongAttributeFromNode(element, name, &value);
    return value;
}

inline int ReadInt(TiXmlElement* element, const char* name, int fallback)
{
    return static_cast<int>(ReadLong(element, name, fallback));
}

inline bool ReadBool(TiXmlElement* element, const char* name, bool fallback)
{
    bool value = fallback;
    CXMLElementReader::GetBOOLAttributeFromNode(element, name, &value);
    return value;
}

// True, with the text decoded from UTF-8, when the attribute is present.
inline bool ReadText(TiXmlElement* element, const char* name, CAtlString& text)
{
    CAtlStringA value;
    if (FAILED(CXMLElementReader::GetTextAttributeFromNode(element, name, value)))
        return false;
    text = CAtlString(value);
    return true;
}

// The element's tag equals the name without regard to case.
inline bool IsNamed(TiXmlElement* element, const char* name)
{
    CAtlStringA tag;
    return SUCCEEDED(CXMLElementReader::GetNodeName(element, tag)) && tag.CompareNoCase(name) == 0;
}

// Appends an owned item; an item the array cannot take is deleted.
template <class T>
void AppendOwned(CAtlArray<T*>& items, T* item)
{
    const unsigned before = items.GetCount();
    items.Add(item);
    if (items.GetCount() == before)
        delete item;
}

template <class T>
void DeleteOwned(CAtlArray<T*>& items)
{
    for (unsigned i = 0; i < items.GetCount(); ++i)
        delete items[i];
    items.RemoveAll();
}

// Appends the XML of every item that is not null.
template <class T>
void AppendItemsXML(CAtlString* text, const CAtlArray<T*>& items)
{
    for (unsigned i = 0; i < items.GetCount(); ++i) {
        if (T* item = items[i]) {
            CAtlString xml;
            item->ConvertToXML(&xml);
            *text += xml;
        }
    }
}

template <class T>
void PrintAll(const CAtlArray<T*>& items)
{
    for (unsigned i = 0; i < items.GetCount(); ++i) {
        if (T* item = items[i])
            item->Print();
    }
}

}  // namespace keyglass
