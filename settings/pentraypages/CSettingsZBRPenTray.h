#pragma once
// The pen and button tab of the boards with the newer pen tray.

#include "CLeastTab.h"

class CSettingsZBRPenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsZBRPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
