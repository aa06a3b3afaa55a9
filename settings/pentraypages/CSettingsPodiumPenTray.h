#pragma once
// The podium's pen and button tab.

#include "CLeastTab.h"

class CSettingsPodiumPenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsPodiumPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
