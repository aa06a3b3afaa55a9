#pragma once
// The standard pen tray's pen and button tab.

#include "CLeastTab.h"

class CSettingsPenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsPenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    // Sets the tab up for a board that delivers no data.
    void AdjustControlsForNoBoard();
};
