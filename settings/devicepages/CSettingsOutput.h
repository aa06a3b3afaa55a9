#pragma once
// The video output tab.

#include "CLeastTab.h"

class CSettingsOutput : public CLeastTab {
    Q_OBJECT
public:
    CSettingsOutput(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
