#pragma once
// The interactive display frame's pen and button tab.

#include "CLeastTab.h"

class CSettingsFulcraPenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsFulcraPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
