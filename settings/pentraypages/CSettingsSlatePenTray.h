#pragma once
// The wireless slate's pen and button tab.

#include "CLeastTab.h"

class CSettingsSlatePenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsSlatePenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
