#pragma once
// The pen and button tab of the pen displays with pen buttons.

#include "CLeastTab.h"

class CSettingsQT410PenTray : public CLeastTab {
    Q_OBJECT
public:
    CSettingsQT410PenTray(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
