#pragma once
// The advanced tab.

#include "CLeastTab.h"

class CSettingsAdvanced : public CLeastTab {
    Q_OBJECT
public:
    CSettingsAdvanced(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
