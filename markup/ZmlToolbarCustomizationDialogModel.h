#pragma once
// The toolbar customisation dialog: from a tool palette and an optional custom panel it builds
// its own content each time either is set (RepackModel): a description, the palette, and a
// bottom row holding the custom panel and a "Done" button that closes the dialog.
// GUI thread only.

#include "ZmlDialogModel.h"

class ZmlFlowPanelModel;
class ZmlTextModel;
class ZmlToolPalettePanelModel;

class ZmlToolbarCustomizationDialogModel : public ZmlDialogModel {
public:
    static constexpr const char* ELEMENT_NAME = "ToolbarCustomizationDialog";
    static constexpr const wchar_t* ID_DEFAULT_VALUE = L"zml.dialog";
    static constexpr const wchar_t* csContentPanelId = L".contentpanel";
    static constexpr const wchar_t* csCustomRowId = L".custom row";
    static constexpr const wchar_t* csToolPaletteId = L".toolpalette";
    static constexpr const wchar_t* csDescription =
        L"Add or remove items by dragging them to or from the toolbar";
    static constexpr const wchar_t* csDoneText = L"Done";

    ZmlToolbarCustomizationDialogModel();
    ~ZmlToolbarCustomizationDialogModel() override;

    // The palette's element, then the custom panel's, each when present.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // The first child element must be a tool palette (else nothing is set and the load fails);
    // a second one becomes the custom panel when it is a panel kind, else none; then a repack.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;
    // "zml.dialog".
    CAtlString GetDefaultId() const override;

    boost::shared_ptr<ZmlToolPalettePanelModel> GetToolPaletteModel() const;
    // Store the pointer, then RepackModel().
    void SetToolPalette(const boost::shared_ptr<ZmlToolPalettePanelModel>& palette);
    void SetCustomPanel(const boost::shared_ptr<ZmlPanelModel>& panel);
    boost::shared_ptr<ZmlPanelModel> GetCustomPanel() const;
    // Into the palette, made first ("<id>.toolpalette", no repack) when there is none.
    void AddTool(const boost::shared_ptr<ZmlWidgetModel>& tool);
    // The child list emptied without notification and a new content panel made.
    void InitContentModel();
    // The content built anew around the palette and the custom panel, added to the dialog.
    void RepackModel();

private:
    boost::shared_ptr<ZmlFlowPanelModel> m_content;
    boost::shared_ptr<ZmlToolPalettePanelModel> m_toolPalette;
    boost::shared_ptr<ZmlPanelModel> m_customPanel;
    boost::shared_ptr<ZmlTextModel> m_description;
    boost::shared_ptr<ZmlFlowPanelModel> m_customRow;
};
