#pragma once
// The wireless slate's orientation tab.

#include "CLeastTab.h"

class CSettingsSlateOrient : public CLeastTab {
    Q_OBJECT
public:
    CSettingsSlateOrient(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
