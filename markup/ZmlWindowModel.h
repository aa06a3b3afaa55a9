#pragma once
// A top-level window of a document: a panel with the desktop window's decorations and
// behaviour flags. The setters store, equal or not, and notify nobody. GUI thread only.

#include "ZmlPanelModel.h"

class ZmlWindowModel : public ZmlPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "Window";
    static constexpr const char* NO_WINDOW_ATTR_NAME = "bNoWindow";
    static constexpr const char* TOPMOST_ATTR_NAME = "bTopMost";
    static constexpr const char* CLOSE_BUTTON_ATTR_NAME = "bCloseButton";
    static constexpr const char* MAXIMIZE_BUTTON_ATTR_NAME = "bMaximizeButton";
    static constexpr const char* MINIMIZE_BUTTON_ATTR_NAME = "bMinimizeButton";

    static constexpr bool NO_WINDOW_DEFAULT_VALUE = false;
    static constexpr bool MAXIMIZE_BUTTON_DEFAULT_VALUE = true;
    static constexpr bool MINIMIZE_BUTTON_DEFAULT_VALUE = true;
    static constexpr bool CLOSE_BUTTON_DEFAULT_VALUE = true;
    static constexpr bool TOPMOST_DEFAULT_VALUE = false;

    ZmlWindowModel();
    ~ZmlWindowModel() override;

    // The panel's attributes, then the window set.
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    bool IsFrameLess() const;
    bool CanMaximize() const;
    bool CanMinimize() const;
    bool CanClose() const;
    bool IsTopmost() const;
    void SetNoWindow(bool noWindow);
    void SetMaximizeAbility(bool can);
    void SetMinimizeAbility(bool can);
    void SetCloseAbility(bool can);
    void SetTopmost(bool topmost);

private:
    bool m_noWindow = NO_WINDOW_DEFAULT_VALUE;
    bool m_canMaximize = MAXIMIZE_BUTTON_DEFAULT_VALUE;
    bool m_canMinimize = MINIMIZE_BUTTON_DEFAULT_VALUE;
    bool m_canClose = CLOSE_BUTTON_DEFAULT_VALUE;
    bool m_topmost = TOPMOST_DEFAULT_VALUE;
};
