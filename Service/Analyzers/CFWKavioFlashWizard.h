#pragma once
// The camera bar's firmware flash wizard: its plan and transfer state, and the slots through which
// it reports and reaches the legacy analyser. The procedures themselves are not here yet; this class
// holds the fields and the virtual interface the analyser and the board build on.
//
// Threads: the fields belong to whichever thread runs a flash procedure; the analyser reads the
// flashing flag on the board's data thread (an atomic).

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CFWKavioFlashWizard {
public:
    // One device sector of the flash plan.
    struct PlanEntry {
        unsigned char examined = 0;
        unsigned char version1Device = 1;
        unsigned char enabled = 0;
        unsigned char sector = 255;
        unsigned char device = 7;
        std::wstring imagePath;
    };
    static const int kPlanEntries = 10;

    CFWKavioFlashWizard();
    virtual ~CFWKavioFlashWizard();
    CFWKavioFlashWizard(const CFWKavioFlashWizard&) = delete;
    CFWKavioFlashWizard& operator=(const CFWKavioFlashWizard&) = delete;

    // True while a version-1 transfer runs; the analyser then holds back LED commands and the
    // QC6 acknowledgement.
    bool IsArbxFlashing() const { return m_bFlashing.load(); }

    // Reports of the wizard; the defaults do nothing.
    virtual void OnArbxFlashAllCamsAlive(bool) {}
    virtual void OnArbxFlashWizardResult(int) {}
    virtual void OnArbxFlashWizardFileNotFound(const wchar_t*) {}
    virtual void OnArbxFlashPercentage(int) {}
    virtual void OnArbxFlashTotalPercentage(int) {}
    virtual void OnArbxFWUpgrading(unsigned char, unsigned char, bool) {}
    virtual void OnArbxFlashInfoDeviceTargetSectorInProgress(unsigned char, unsigned char, int) {}
    // What the wizard asks of the analyser; the analyser replaces these empty defaults.
    virtual void PauseStatusChecker() {}
    virtual void SendSetBaudRateCmd(unsigned char) {}
    virtual void FrameAndSendData(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void ResumeStatusChecker() {}
    virtual void OnSleep(int) {}
    virtual void OnArbxTraceData(int) {}
    virtual void OnBaudRateChange(unsigned char) {}
    virtual void SendSetArbxDeviceReset(unsigned char) {}
    virtual int GetNumberOfAliveCameras() = 0;
    virtual int GetNumberOfAliveCamerasSysTypeID() = 0;
    virtual int GetSystemTypeID() = 0;
    virtual void OnEndFlashWizard() {}
    virtual void SendQueryArbxSystemTypeID(unsigned char target) = 0;

    // Where the analyser hands the camera bar's flash answers: version-1 (0xB3) and version-2
    // (0xBF) replies, reset answers, the next device after a reset, and the link reset. The
    // procedures are not built yet, so no plan or app mode ever runs and these take nothing.
    void DecodeArbxFlash_Ver1(unsigned char a, unsigned char b, unsigned char d);
    void DecodeArbxFlash_Ver2(unsigned char a, unsigned char b, unsigned char d);
    void DecodeFlashWizardResetDevice(unsigned char a, unsigned char b, unsigned char d);
    void FlashNextDevice_Ver2(unsigned char d);
    void FlashWizardResetCOMM();

protected:
    void SetArbxFlashing(bool on) { m_bFlashing.store(on); }

    std::array<PlanEntry, kPlanEntries> m_Plan;
    int m_nMode = 0;
    unsigned char m_nCurrentDevice = 7;
    unsigned char m_nVer2Sector = 255;
    int m_nVer2Index = 0;
    int m_nVer1Index = 0;
    int m_nDigestRetries = 3;
    int m_nVerifyRetries = 3;
    int m_nProgramRetries = 3;
    int m_nImageLength = 0;
    int m_nBlockCount = 0;
    int m_nBlockNumber = 0;
    uint16_t m_nBlockStart = 0;
    int m_nVer1BytesDone = 0;
    int m_nVer1BytesTotal = 0;
    std::array<int, 4> m_nCameraProgress{};
    int m_nResetAnswers = 0;
    int m_nFailedResetAnswers = 0;
    int m_nImageSize = 16380;
    int m_nPosition = 0;
    int m_nBytesSent = 0;
    int m_nBytesToSend = 0;
    std::vector<unsigned char> m_ImageBuffer;  // 65536 bytes once an image is read
    std::vector<unsigned char> m_SectorBuffer; // 32640 bytes once a sector is prepared
    std::array<unsigned char, 16> m_Digest{};
    bool m_bVerified = false;
    bool m_bDeviceDone = false;
    bool m_bFinished = false;
    bool m_bImageReady = false;
    bool m_bTransitionPending = false;
    bool m_bTransitionControllerDone = false;
    bool m_bControllerRestarting = false;
    bool m_bCamerasDone = false;
    bool m_bWizardActive = false;
    bool m_bPlanComplete = false;
    bool m_bAppMode = false;
    bool m_bLaunched = false;
    bool m_bSizeSent = true;
    bool m_bAddressPending = false;
    bool m_bSectorVerified = false;
    unsigned char m_nVer1Sector = 255;
    bool m_bDigestPhase = false;
    // The board's upgrade planner's own flags: image files missing, and a planner pass done.
    bool m_bPlannerFilesMissing = false;
    bool m_bPlannerPassed = false;

private:
    std::atomic<bool> m_bFlashing{false};
};
