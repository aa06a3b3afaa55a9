#pragma once
// A command tool of the tool window: a command id, or (id 199) an application to start with the
// picture file of its button.

#include "ToolModel.h"

class CCommandToolModel : public CToolModel {
public:
    static const int APPLICATION_TOOL_ID = 199;

    // A command: type 1.
    CCommandToolModel(int size, int toolID, CAtlString text);
    // An application: type 6.
    CCommandToolModel(int size, int toolID, CAtlString text, CAtlString applicationPath,
                      CAtlString iconPath);
    // An application: type 6, with the path only (text and icon path empty).
    CCommandToolModel(int size, int toolID, CAtlString text, CAtlString applicationPath);

    // Null only for a null element; `Tint` is read and dropped. `Path` and `IconPath` are read
    // only for tool id 199, which makes type 6.
    static CCommandToolModel* BuildModelFromNode(TiXmlElement* element);

    void SetApplicationPath(CAtlString path);
    void SetIconPath(CAtlString path);

    void GetBlockDesc(CAtlString* name) override;
    // Size, then `ToolID` when not 0, `Path` when not empty, `IconPath` when not empty and the
    // tool id is 199; the content is not written.
    void AddPropertiesToXML(CAtlString* text) override;
    void Print() override;

    int m_toolID;
    CAtlString m_text;
    CAtlString m_applicationPath;
    CAtlString m_iconPath;
};
