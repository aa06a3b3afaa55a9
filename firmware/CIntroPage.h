#pragma once
// The welcome page of an interactive run. Next leads to the QC9 warning when a ZB350 board
// (model 143) is among the connected models, else to the device search.

#include <QList>

#include "CPage.h"

class CIntroPage : public CPage {
public:
    CIntroPage(CDeviceFlashWizardQt* owner, const QList<unsigned char>& connectedModels);

    CPage* onNextButton() override;
    bool isQC9Connected() const;

    static constexpr unsigned char kQC9BoardModel = 143;

private:
    QList<unsigned char> m_connectedModels;
};
