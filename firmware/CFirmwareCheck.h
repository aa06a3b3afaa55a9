#pragma once
// Stand-in firmware check page: holds the values handed over by the page before it and shows a
// note. Back closes the device connection and starts a new device search; Next stays disabled.

#include <QStringList>

#include "CDeviceInformation.h"
#include "CPage.h"

class CFirmwareObject;
class QLabel;

class CFirmwareCheck : public CPage {
public:
    CFirmwareCheck(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                   CFirmwareObject* mainFirmware, int cameraMask, const QStringList& cameraVersions,
                   CFirmwareObject* attachedFirmware);

    CPage* onPreviousButton() override;

    QLabel* m_pNoteLabel;
    CDeviceInformation m_deviceInformation;
    CFirmwareObject* m_pMainFirmware;
    int m_nCameraMask;
    QStringList m_cameraVersions;
    CFirmwareObject* m_pAttachedFirmware;
};
