#pragma once
// An entry of a menu tool: a text of the string manager by id, or a label of its own with the
// command line it runs.

#include "CAtlStringA.h"
#include "XMLItemBase.h"

class CMenuItemModel : public CXMLItemBase {
public:
    explicit CMenuItemModel(int stringID);
    // String id -1; both texts kept as UTF-8.
    CMenuItemModel(CAtlString label, CAtlString commandLine);

    // Any element name. `StringID` when present; otherwise `Label` and `CommandLine`, both
    // required: null without them (and for a null element).
    static CMenuItemModel* BuildModelFromNode(TiXmlElement* element);

    void GetBlockDesc(CAtlString* name) override;
    // `Label` and `CommandLine` for string id -1, else `StringID`.
    void AddPropertiesToXML(CAtlString* text) override;

    int m_stringID;
    CAtlStringA m_label;
    CAtlStringA m_commandLine;
};
