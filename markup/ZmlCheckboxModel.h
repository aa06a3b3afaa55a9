#pragma once
// A toggle button that builds its own content: a row "content" holding a small check box and a
// text label, kept through loads. The label is copied into the text every time it is set, and
// once more after a load; checking and pressing act on the box first, then on the checkbox.
// GUI thread only.

#include "ZmlToggleButtonModel.h"

class ZmlFlowPanelModel;
class ZmlTextModel;

class ZmlCheckboxModel : public ZmlToggleButtonModel {
public:
    static constexpr const char* ELEMENT_NAME = "Checkbox";
    static constexpr const wchar_t* CONTENT_ID = L"content";

    ZmlCheckboxModel();
    ~ZmlCheckboxModel() override;

    bool Initialize(const TiXmlElement* element) override;
    // The toggle button's load, then the loaded label applied again.
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The panel's load; the built row stays the content: it takes the place of a loaded flow
    // panel "content" (what a save writes), or goes first when the element holds none.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    // The widget label (PROP_LABEL on change), then the text's content, changed or not.
    void SetLabel(const CAtlString& label) override;
    // Nothing for the current state; else the box's, then the checkbox's own (PROP_CHECKED).
    void SetChecked(bool checked) override;
    // The box's SetDown, then the checkbox's own (PROP_DOWN for each that changes).
    virtual void SetDown(bool down);

    // The parts built by the constructor.
    boost::shared_ptr<ZmlFlowPanelModel> GetContent() const;
    boost::shared_ptr<ZmlToggleButtonModel> GetBox() const;
    boost::shared_ptr<ZmlTextModel> GetText() const;

private:
    boost::shared_ptr<ZmlFlowPanelModel> m_content;
    boost::shared_ptr<ZmlToggleButtonModel> m_box;
    boost::shared_ptr<ZmlTextModel> m_text;
};
