#pragma once
// The mouse and gesture tab.

#include "CLeastTab.h"

class CSettingsMouse : public CLeastTab {
    Q_OBJECT
public:
    CSettingsMouse(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
