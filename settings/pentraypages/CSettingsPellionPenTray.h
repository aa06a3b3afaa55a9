#pragma once
// The flat panel's pen and button tab.

#include "CLeastTab.h"

class CSettingsPellionPenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsPellionPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
