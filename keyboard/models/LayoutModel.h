#pragma once
// A layout document read into its model: the root owns the captions and the panels, a panel its
// levels, a level its tools. Whoever holds the layout deletes it, and with it the whole tree.

#include "CAtlArray.h"
#include "CZentaFilePath.h"
#include "XMLItemBase.h"

class CCaptionModel;
class CPanelLevelModel;
class CPanelModel;
class CToolModel;

class CLayoutModel : public CXMLItemBase {
public:
    // A level holds at most this many tools added by AddTool.
    static const unsigned MAX_LEVEL_TOOLS = 12;
    // The namespace the writer declares on the root (the 2003 XAML namespace).
    static constexpr const char* XAML_NAMESPACE = "http://schemas.microsoft.com/2003/xaml";

    CLayoutModel();
    ~CLayoutModel() override;

    // Reads the file's first element (whatever its name) as the layout; null when the file
    // gives no element. What parsed before an XML error is kept. The document is not kept.
    static CLayoutModel* BuildModelFromFile(CZentaFilePath path, bool transposed);
    // The root's attributes, then its children; never null for an element (null for none).
    static CLayoutModel* BuildModelFromNode(TiXmlElement* element, bool transposed);
    // Captions and panels in document order; `transposed` swaps rows and columns. Stops at the
    // first other child, keeping what came before, and then answers false.
    bool BuildItemModelsFromNode(TiXmlElement* element, bool transposed) override;

    // Null when there are none.
    CAtlArray<CPanelModel*>* GetPanels();
    CAtlArray<CCaptionModel*>* GetCaptions();
    // Append an owned item; one the array cannot take is deleted.
    void AddPanel(CPanelModel* panel);
    void AddCaption(CCaptionModel* caption);

    // Null without panels, for a null panel or one without a level array; an index that is
    // negative or not below the count throws std::exception.
    CPanelLevelModel* GetPanelLevelModel(int panel, int level);
    // Inserts the tool into that level at the position (-1, or past the end, appends) and takes
    // it. False for a null tool; false, the tool deleted, when there is no such level (indexes out
    // of range included) or the level holds MAX_LEVEL_TOOLS tools already.
    bool AddTool(CToolModel* tool, int panel, int level, int position);

    void GetBlockDesc(CAtlString* name) override;
    // Each attribute on a line of its own: name, EditBar, opacity, the fixed xmlns, version.
    void AddPropertiesToXML(CAtlString* text) override;
    // A line feed when there are panels, then the captions, then the panels.
    void AddItemsToXML(CAtlString* text) override;
    void Print() override;

    CAtlArray<CPanelModel*> m_panels;
    CAtlArray<CCaptionModel*> m_captions;
    CAtlString m_name;
    bool m_editBar;
    long m_opacity;
    CAtlString m_version;
};
