#pragma once
// A panel whose children flow one after another in one direction, with a margin around them,
// a spacing between them, an alignment and optional stretching; the flow views lay them out
// from these values. Every setter notifies on change (margin and spacing compared as floats:
// a NaN always counts as a change). GUI thread only.

#include "ZmlPanelModel.h"

enum DirectionType : int {
    DIR_UP = 1,
    DIR_DOWN = 2,
    DIR_LEFT = 3,
    DIR_RIGHT = 4,
};

// Whether a flow runs up or down, and whether it runs left or right; any other value is neither.
inline bool IsVerticalDirection(DirectionType direction)
{
    return direction == DIR_UP || direction == DIR_DOWN;
}

inline bool IsHorizontalDirection(DirectionType direction)
{
    return direction == DIR_LEFT || direction == DIR_RIGHT;
}

enum FlowPanelAlign : int {
    ALIGN_NONE = 0,
    ALIGN_LEFT = 1,
    ALIGN_CENTER = 2,
    ALIGN_RIGHT = 3,
    ALIGN_TOP = 4,
    ALIGN_BOTTOM = 5,
};

class ZmlFlowPanelModel : public ZmlPanelModel {
public:
    static constexpr const char* ELEMENT_NAME = "FlowPanel";
    static constexpr const char* DIRECTION_ATTR_NAME = "direction";
    static constexpr const char* STRETCH_HORIZONTAL_ATTR_NAME = "bStretchHorizontal";
    static constexpr const char* STRETCH_VERTICAL_ATTR_NAME = "bStretchVertical";
    static constexpr const char* MARGIN_ATTR_NAME = "fMargin";
    static constexpr const char* SPACING_ATTR_NAME = "fSpacing";
    static constexpr const char* ALIGN_ATTR_NAME = "align";

    static constexpr DirectionType DIRECTION_DEFAULT_VALUE = DIR_RIGHT;
    static constexpr bool STRETCH_HORIZONTAL_DEFAULT_VALUE = false;
    static constexpr bool STRETCH_VERTICAL_DEFAULT_VALUE = false;
    static constexpr float MARGIN_DEFAULT_VALUE = 0.0f;
    static constexpr float SPACING_DEFAULT_VALUE = 0.0f;
    static constexpr FlowPanelAlign ALIGN_DEFAULT_VALUE = ALIGN_NONE;

    static constexpr const wchar_t* DIR_UP_STRING = L"up";
    static constexpr const wchar_t* DIR_DOWN_STRING = L"down";
    static constexpr const wchar_t* DIR_LEFT_STRING = L"left";
    static constexpr const wchar_t* DIR_RIGHT_STRING = L"right";

    static constexpr const wchar_t* ALIGN_NONE_STRING = L"none";
    static constexpr const wchar_t* ALIGN_LEFT_STRING = L"left";
    static constexpr const wchar_t* ALIGN_CENTER_STRING = L"center";
    static constexpr const wchar_t* ALIGN_RIGHT_STRING = L"right";
    static constexpr const wchar_t* ALIGN_TOP_STRING = L"top";
    static constexpr const wchar_t* ALIGN_BOTTOM_STRING = L"bottom";

    ZmlFlowPanelModel();
    ~ZmlFlowPanelModel() override;

    // The panel's attributes, then the flow set (the spacing's default: GetDefaultSpacing()).
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    // PROP_DIRECTION on change.
    virtual void SetDirection(DirectionType direction);
    virtual DirectionType GetDirection() const;
    // The spacing a load assumes when the document gives none: 0 here.
    virtual float GetDefaultSpacing() const;
    virtual FlowPanelAlign GetAlign() const;
    // PROP_ALIGN on change.
    virtual void SetAlign(FlowPanelAlign align);

    bool GetStretchHorizontal() const;
    void SetStretchHorizontal(bool stretch);  // PROP_STRETCH_HORIZONTAL on change
    bool GetStretchVertical() const;
    void SetStretchVertical(bool stretch);  // PROP_STRETCH_VERTICAL on change
    float GetMargin() const;
    void SetMargin(float margin);  // PROP_MARGIN on change
    float GetSpacing() const;
    void SetSpacing(float spacing);  // PROP_SPACING on change

    // Without case: "down", "left", "up"; anything else (also "right") DIR_RIGHT.
    static DirectionType StringToDirection(const CAtlString& text);
    // 1 "up", 2 "down", 3 "left", anything else "right".
    static CAtlString DirectionToString(DirectionType direction);
    // Without case: "center", "left", "right", "top", "bottom"; anything else ALIGN_NONE.
    static FlowPanelAlign StringToAlign(const CAtlString& text);
    // 1 "left", 2 "center", 3 "right", 4 "top", 5 "bottom", anything else "none".
    static CAtlString AlignToString(FlowPanelAlign align);

protected:
    // The flow set, in order, with `direction` written in place of the stored direction.
    void SaveFlowAttributes(const boost::shared_ptr<TiXmlElement>& element, DirectionType direction);

private:
    DirectionType m_direction = DIRECTION_DEFAULT_VALUE;
    bool m_stretchHorizontal = STRETCH_HORIZONTAL_DEFAULT_VALUE;
    bool m_stretchVertical = STRETCH_VERTICAL_DEFAULT_VALUE;
    float m_margin = MARGIN_DEFAULT_VALUE;
    float m_spacing = SPACING_DEFAULT_VALUE;
    FlowPanelAlign m_align = ALIGN_DEFAULT_VALUE;
};
