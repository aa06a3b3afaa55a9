#pragma once
// The last page before a flash: one row per firmware target (its name, current version and the
// version to be written). Next hands the device and the images to the flash engine and asks it for
// the power override; any of the engine's three answers to that replaces this page by the progress
// page. The page holds the device connection until it hands it on, closes it (Back, Cancel) or
// gives it up. In automatic mode Next reads "Finish" and clicks itself after m_nAutoClickMs.
//
// Threads: the GUI thread.

#include <QList>
#include <QPair>
#include <QStringList>

#include "CDeviceInformation.h"
#include "CPage.h"

class CFirmwareObject;
class QTableWidget;

class CFirmwareCheck : public CPage {
    Q_OBJECT

public:
    // The row id that stands for the device itself; attached parts are numbered 0, 1, 2...
    static constexpr int kDeviceRow = 10;

    // `cameraVersions`: the current version of each attached part whose bit is set, in bit order.
    // The firmware objects stay owned by the window.
    CFirmwareCheck(CDeviceFlashWizardQt* owner, const CDeviceInformation& device,
                   CFirmwareObject* mainFirmware, int cameraMask, const QStringList& cameraVersions,
                   CFirmwareObject* attachedFirmware);

    CPage* onNextButton() override;
    CPage* onPreviousButton() override;
    void clickCancelBtn() override;

    CDeviceInformation m_deviceInformation;
    CFirmwareObject* m_pMainFirmware;
    unsigned char m_ucDeviceType;
    CFirmwareObject* m_pAttachedFirmware;
    int m_nCameraMask;
    QTableWidget* m_pTable;
    // The current versions as handed over (the table is built from them).
    QStringList m_cameraVersions;

    // Derived by the constructor.
    int m_nPageKind;
    QList<QPair<int, QString>> m_rows;  // (row id, label)
    // Set once Next gave the connection to the engine.
    bool m_bHandedOver = false;

    // Delay of the automatic click on Next.
    static int m_nAutoClickMs;

public Q_SLOTS:
    void onSendPowerOverrideDone();

private:
    void buildRows();
    void buildTable();
    void layOut();
    void setButtons();
    // The device's current version of the page kind; empty for none.
    QString currentVersion() const;
    // Closes and deletes the connection, through the engine once it holds it.
    void closeConnection();
};
