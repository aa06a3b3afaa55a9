#pragma once
// The orientation tab.

#include "CLeastTab.h"

class CSettingsOrient : public CLeastTab {
    Q_OBJECT
public:
    CSettingsOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
