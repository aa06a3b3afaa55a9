#pragma once
// The camera caution before a controller-only upgrade of a Pellion family device. Next stays
// disabled until the user ticks the box. The five values are handed on unchanged to the firmware
// check; the device connection passes by pointer and is closed here when the user goes back.

#include <QStringList>

#include "CDeviceInformation.h"
#include "CPage.h"

class CFirmwareObject;
class QCheckBox;
class QLabel;

class CPellionWarningPage : public CPage {
    Q_OBJECT

public:
    CPellionWarningPage(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                        CFirmwareObject* mainFirmware, int cameraMask,
                        const QStringList& cameraVersions, CFirmwareObject* attachedFirmware);

    CPage* onNextButton() override;
    // Closes and deletes the device connection, then starts a new device search.
    CPage* onPreviousButton() override;

    QLabel* m_pTextLabel;
    QCheckBox* m_pMessageReadBox;
    QLabel* m_pMessageReadLabel;  // the box's text, wrapped
    CDeviceInformation m_deviceInformation;
    CFirmwareObject* m_pMainFirmware;      // owned by the window
    int m_nCameraMask;
    QStringList m_cameraVersions;
    CFirmwareObject* m_pAttachedFirmware;  // owned by the window

public Q_SLOTS:
    void onMessageReadToggled(bool bChecked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
