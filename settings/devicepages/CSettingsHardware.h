#pragma once
// The hardware tab: the board's facts and its connection.

#include "CLeastTab.h"

class CSettingsHardware : public CLeastTab {
    Q_OBJECT
public:
    CSettingsHardware(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
