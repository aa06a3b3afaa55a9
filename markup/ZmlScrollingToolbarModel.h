#pragma once
// A composite flow panel: an inner toolbar between two scroll buttons, which its view uses to
// scroll the toolbar's content. Widgets added to it go into the inner toolbar; a load puts the
// element's children there and gives each button its scroll trigger aimed at the loaded id,
// unless the button holds that trigger already. GUI thread only.

#include "ZmlFlowPanelModel.h"

class ZmlScrollButtonModel;
class ZmlToolbarModel;

class ZmlScrollingToolbarModel : public ZmlFlowPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "ScrollingToolbar";
    static constexpr const char* CLOSE_BUTTON_ATTR_NAME = "bCloseButton";
    static constexpr bool CLOSE_BUTTON_DEFAULT_VALUE = false;
    static constexpr const wchar_t* SCROLL_BACK_COMMAND = L"scroll back";
    static constexpr const wchar_t* SCROLL_FORWARD_COMMAND = L"scroll forward";

    ZmlScrollingToolbarModel();
    // As above, with the id, and the two buttons' scroll triggers aimed at it.
    explicit ZmlScrollingToolbarModel(const CAtlString& id);
    ~ZmlScrollingToolbarModel() override;

    // The flow set (its direction the inner toolbar's), then "bCloseButton".
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The inner toolbar's triggers and children.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    // Into the inner toolbar (which notifies).
    void AddWidget(const boost::shared_ptr<ZmlWidgetModel>& widget) override;
    // The toolbar and button 2 take the direction, button 1 the opposite one; the scrolling
    // toolbar's own direction stays.
    void SetDirection(DirectionType direction) override;

    virtual boost::shared_ptr<ZmlScrollButtonModel> GetButton1() const;
    virtual boost::shared_ptr<ZmlScrollButtonModel> GetButton2() const;
    virtual boost::shared_ptr<ZmlToolbarModel> GetToolbar() const;
    // Store / read; no notification.
    virtual void SetClosable(bool closable);
    virtual bool IsClosable() const;

private:
    void Build();
    void AddScrollTriggers();

    boost::shared_ptr<ZmlScrollButtonModel> m_button1;
    boost::shared_ptr<ZmlScrollButtonModel> m_button2;
    boost::shared_ptr<ZmlToolbarModel> m_toolbar;
    bool m_closable = CLOSE_BUTTON_DEFAULT_VALUE;
};
