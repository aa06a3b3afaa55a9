#pragma once
// The palette of all tools of the customisation dialog: a flow panel whose children are rows
// (flow panels flowing down), filled strictly in order up to the items per row. Starts with
// spacing 10. In a document the rows are not written: their tools stand directly under the
// palette's element and are laid out again on load. GUI thread only.

#include "ZmlFlowPanelModel.h"

class ZmlToolPalettePanelModel : public ZmlFlowPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "ToolPalettePanel";
    static constexpr const char* ITEMS_PER_ROW_ATTR_NAME = "iItemsPerRow";
    static constexpr unsigned int ITEMS_PER_ROW_DEFAULT_VALUE = 6;
    static constexpr float SPACING_ATTR_DEFAULT_VALUE = 10.0f;

    ZmlToolPalettePanelModel();
    ~ZmlToolPalettePanelModel() override;

    // The flow set, then "iItemsPerRow".
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // Each row's triggers and tools, in order, directly under the element.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // The rows emptied, then every widget element's model through AddTool.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;
    // 10.
    float GetDefaultSpacing() const override;

    // Into the last row, or a new one when there is none or it is full (an empty row is never
    // full: with 0 items per row every tool gets a row of its own); nothing when the last child
    // is no flow panel.
    virtual void AddTool(const boost::shared_ptr<ZmlWidgetModel>& tool);
    // Stores n; existing rows stay as they are.
    virtual void SetItemsPerRow(unsigned int n);
    unsigned int GetItemsPerRow() const;

    // Appends a new empty row (down, the palette's spacing, centred) without notification.
    boost::shared_ptr<ZmlFlowPanelModel> AddNewRow();

private:
    unsigned int m_itemsPerRow = ITEMS_PER_ROW_DEFAULT_VALUE;
};
