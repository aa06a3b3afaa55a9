#pragma once
// The light-curtain alignment mode: one alignment wizard dialog per screen of the display layout,
// the one on the specified screen in front when a screen was specified.
//
// Threads: the GUI thread only.

#include <QRect>

#include "cobase.h"

class CTessalyAlignment : public CCOBase {
    Q_OBJECT

public:
    CTessalyAlignment(int board, int model);

    void setSpecifiedScreen(QRect rect);
    // The base's dialogs, the first on the specified screen in front.
    void processScreens() override;
    // The screen holding the board's last stored display rectangle (screen 0 when none does);
    // `index` becomes the matching screen's number in the cloned layouts, 0 otherwise.
    QRect verifyLastOrientedScreen(int& index);
    CCODlgBase* createCODialog(QRect screen, int display, QWidget* parent) override;

private:
    QRect m_specifiedScreen;
};
