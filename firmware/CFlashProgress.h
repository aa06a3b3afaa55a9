#pragma once
// The page on which the firmware is written. It starts the engine's flash m_nStartDelayMs after it
// is built, shows each engine step as a status line and the transfer as a progress bar, and at the
// end shows the outcome: on failure a reason, a message box naming the failed camera positions
// (none with the quiet flag) and Retry on the Back button. Next leads to the final page, or closes
// the window in automatic mode; with the quiet flag Next clicks itself. Once the first file
// pointer query of a flash begins, Cancel stays disabled on this page.
//
// Threads: the GUI thread; the engine's signals arrive there.

#include "CPage.h"

class QLabel;
class QLineEdit;
class QProgressBar;

class CFlashProgress : public CPage {
    Q_OBJECT

public:
    explicit CFlashProgress(CDeviceFlashWizardQt* owner);

    // Builds the final page (after a failure with its failure texts and the result code).
    CPage* onNextButton() override;
    // Retry: the flash again on this page.
    CPage* onPreviousButton() override;

    // "Failure detected." and, for any of bits 0 to 3, the failed camera positions.
    static QString failureText(int cameraMask);

    bool m_bSuccess = true;
    bool m_bBootloaderConfirmationSeen = false;
    bool m_bImageRead = true;
    QProgressBar* m_pProgressBar;
    QLineEdit* m_pStatusLine;
    QLabel* m_pInstructionLabel;
    QLabel* m_pTitleLabel;

    // The periods of the page, shortened by tests.
    static int m_nStartDelayMs;   // first flash after the page is built
    static int m_nRetryDelayMs;   // flash after Retry
    static int m_nQuietClickMs;   // quiet click on Next after the outcome
    static int m_nRebootWaitMs;   // after the reboot into the application, before the connection goes

public Q_SLOTS:
    void findDeviceBegin();
    void queryDeviceTypeBegin();
    void queryDeviceCapabilityBegin();
    void queryAppIDBegin();
    void queryApplicationVersionBegin();
    void queryBootloaderVersionBegin();
    void queryKernelVersionBegin();
    void queryFileSystemVersionBegin();
    void rebootDeviceBegin();
    void rebootDeviceDone();
    void requestFirmwareUpgradeBegin();
    void confirmBootloaderFlashBegin();
    void flashDeviceBegin();
    void flashDeviceQueryFilePointerBegin(unsigned char ucDeviceType);
    void flashDeviceProgress(int nPercent);
    void queryFlashChecksumBegin();
    void parseFirmwareFailed();
    void flashDeviceDone(bool bSuccess, int iDeviceAddr);

private:
    void connectEngine();
    void setStatus(const char* text);
    void showSuccess();
    void showFailure(int value);
    // Next enabled, default and focused; Cancel no longer the default.
    void offerNext();
    void startFlashLater(int delayMs);
};
