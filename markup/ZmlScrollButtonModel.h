#pragma once
// One of the two buttons of a scrolling toolbar. Written with the button's element name
// ("Button") and never made by the element factory. Starts facing left: 16 by 32, style
// "toolbar.overflow.left". GUI thread only.

#include "ZmlButtonModel.h"
#include "ZmlFlowPanelModel.h"

class ZmlScrollButtonModel : public ZmlButtonModel {
public:
    static constexpr const char* ELEMENT_NAME = "ScrollButton";

    ZmlScrollButtonModel();
    ~ZmlScrollButtonModel() override;

    // Stores the direction; up and down make the button 32 by 16, any other 16 by 32, both
    // without notification; left and right set the overflow styles through SetStyle.
    virtual void SetDirection(DirectionType direction);
    virtual DirectionType GetDirection() const;

private:
    DirectionType m_direction = DIR_LEFT;
};
