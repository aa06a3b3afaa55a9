#pragma once
// The wireless slate's underlay and icon strip tab.

#include "CLeastTab.h"

class CSettingsSlateIconStrips : public CLeastTab {
    Q_OBJECT
public:
    CSettingsSlateIconStrips(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
