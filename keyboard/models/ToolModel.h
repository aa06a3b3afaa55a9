#pragma once
// A tool of a layout level: a key, a gap or another tool of the tool window. The type code tells
// the views which button to build.

#include "XMLItemBase.h"

class CToolModel : public CXMLItemBase {
public:
    enum {
        TYPE_DRAW = 0,
        TYPE_COMMAND = 1,
        TYPE_POINTER = 2,
        TYPE_STATE = 3,
        TYPE_KEY = 4,
        TYPE_RADIO_KEY = 5,
        TYPE_APPLICATION = 6,
        TYPE_SPACE = 7,
        TYPE_MENU = 9,
    };

    CToolModel(int type, int size, long tint);

    // `Size` first, then `Tint` when not 0.
    void AddPropertiesToXML(CAtlString* text) override;
    void Print() override = 0;
    virtual void OnStateChange();
    virtual void OnResize(float scale);

    // The reading every tool shares: size and tint from `Size` and `Tint` (0 when absent); the
    // content is the XML text of the first child element with its subtree, else the element's
    // text when its first child node is text, else empty; decoded from UTF-8. Null outputs are
    // skipped.
    static void GetPropertiesFromNode(TiXmlElement* element, int* size, long* tint,
                                      CAtlString* content);
    // The common reading and `ID` (0 when absent), for the tools made of size, content and id;
    // false for a null element.
    static bool GetIdentifiedPropertiesFromNode(TiXmlElement* element, int& size,
                                                CAtlString& content, unsigned& id);

    int m_size;
    int m_type;
    long m_tint;
};
