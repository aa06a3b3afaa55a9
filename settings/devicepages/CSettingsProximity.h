#pragma once
// The proximity tab.

#include "CLeastTab.h"

struct tag_PROXIMITY_SETTINGS;

class CSettingsProximity : public CLeastTab {
    Q_OBJECT
public:
    CSettingsProximity(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);

    using CLeastTab::SetDefaultSettings;
    // Keeps the board's factory proximity values.
    void SetDefaultSettings(tag_PROXIMITY_SETTINGS defaults);
};
