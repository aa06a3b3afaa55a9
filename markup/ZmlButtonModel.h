#pragma once
// A pressable panel: its children are the images and texts it shows. Holds the pressed state,
// the visual state bits (1 normal, 2 hot, 4 down, 8 disabled, 16 clicked), the presentation
// kind and the image names of the five visual states. The image setters store without
// notifying; the state, pressed and view-type setters notify on change. GUI thread only.

#include "ZmlPanelModel.h"

enum tag_enumButtonViewType : int {
    BUTTON_VIEW_ICON = 0,           // the image alone
    BUTTON_VIEW_CHECKBOX = 1,       // set by every checkbox
    BUTTON_VIEW_ICON_AND_TEXT = 2,  // the label under the image
};

class ZmlButtonModel : public ZmlPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "Button";
    static constexpr const char* NORMAL_ATTR_NAME = "normal";
    static constexpr const char* HOT_ATTR_NAME = "hot";
    static constexpr const char* DOWN_ATTR_NAME = "down";
    static constexpr const char* DISABLED_ATTR_NAME = "disabled";
    static constexpr const char* CLICKED_ATTR_NAME = "clicked";

    static constexpr const wchar_t* NORMAL_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* HOT_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* DOWN_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* DISABLED_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* CLICKED_DEFAULT_VALUE = L"";

    ZmlButtonModel();
    ~ZmlButtonModel() override;

    // The panel's attributes, then the five image names.
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    virtual CAtlString GetImageNormal() const;
    virtual CAtlString GetImageHot() const;
    virtual CAtlString GetImageDown() const;
    virtual CAtlString GetImageDisabled() const;
    virtual CAtlString GetImageClicked() const;
    virtual unsigned int GetButtonState() const;
    // Store the name, equal or not; no notification.
    virtual void SetImageNormal(const CAtlString& name);
    virtual void SetImageHot(const CAtlString& name);
    virtual void SetImageDown(const CAtlString& name);
    virtual void SetImageDisabled(const CAtlString& name);
    virtual void SetImageClicked(const CAtlString& name);
    // PROP_BUTTON_STATE on change.
    virtual void SetButtonState(const unsigned int& state);
    virtual tag_enumButtonViewType GetViewType() const;
    // PROP_VIEW_TYPE on change.
    virtual void SetViewType(tag_enumButtonViewType viewType);

    bool IsDown() const;
    // PROP_DOWN on change.
    void SetDown(bool down);

private:
    bool m_down = false;
    tag_enumButtonViewType m_viewType = BUTTON_VIEW_ICON;
    unsigned int m_buttonState = 1;
    CAtlString m_imageNormal = NORMAL_DEFAULT_VALUE;
    CAtlString m_imageHot = HOT_DEFAULT_VALUE;
    CAtlString m_imageDown = DOWN_DEFAULT_VALUE;
    CAtlString m_imageDisabled = DISABLED_DEFAULT_VALUE;
    CAtlString m_imageClicked = CLICKED_DEFAULT_VALUE;
};
