#pragma once
// The wireless pen's pen and button tab.

#include "CLeastTab.h"

class CSettingsRK315PenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsRK315PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
