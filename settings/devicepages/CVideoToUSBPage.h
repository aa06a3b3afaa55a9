#pragma once
// The video-to-USB tab.

#include "CLeastTab.h"

class CVideoToUSBPage : public CLeastTab {
    Q_OBJECT
public:
    CVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
};
