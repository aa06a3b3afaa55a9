#pragma once
// The boom setting mode: one boom setting dialog per screen, the one on the specified screen in
// front. Its answer to proceedWithOrient tells the run whether the projector's orientation follows.
//
// Threads: GUI thread only.

#include <QRect>

#include "cobase.h"

class CTessalyBoomSetting : public CCOBase {
    Q_OBJECT

public:
    CTessalyBoomSetting(int board, int model);

    // The base's dialogs; the first on the specified screen flashes and is in front.
    void processScreens() override;
    CCODlgBase* createCODialog(QRect rect, int display, QWidget* parent) override;

    void setSpecifiedScreen(QRect rect);
    // The screen of the board's last stored display rectangle, as the standard orientation finds
    // it; the boom setting itself does not ask.
    QRect verifyLastOrientedScreen(int& index);

protected:
    QRect m_specifiedScreen;
};
