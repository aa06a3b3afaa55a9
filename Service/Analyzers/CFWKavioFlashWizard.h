#pragma once
// The camera bar's firmware flash wizard: its plan of ten device sectors and the two flash
// procedures of the bar's controller (device 8) and cameras (0 to 3; 4 addresses all cameras).
// Version 1: the device asks for its image four bytes at a time and checks an XOR sum; the cameras
// are flashed together through device 4. Version 2: the wizard pushes the sector in blocks of 170
// three-byte frames, each acknowledged, and the device checks the sector's MD5 digest. Mode 3 takes
// a bar from version-1 boot loaders to version 2. The wizard talks to the bar only through
// FrameAndSendData and hears it through the legacy analyser's decoders.
//
// Every image is read and checked whole (HexImage, data inside the 64 KiB image and inside the
// entry's sector) before the frame that puts a device into its boot loader; a plan checks all its
// enabled entries before it starts. A failed image sends nothing: OnArbxFlashWizardFileNotFound
// names it and the wizard ends as StopFlashWizard leaves it. Paths of the single-device starts
// come from clients and are taken only as client paths are (HexImage::LoadClientFile); a caller
// may read such an image itself, outside its locks, and hand it in.
//
// The device's pauses (up to 7 s) never block the thread: the steps after a pause wait in a
// pacer, and so do the answers that arrive meanwhile, so the device sees the same order and
// delays. ContinueFlashWizard runs what has come due.
//
// Threads: everything runs under the owner's exclusive section (RunExclusive, the analyser's
// decode lock): the decoders and ContinueFlashWizard on the board's data thread, the start and stop
// operations on the SDK server's threads. The flashing and running flags are also read without it
// (atomics).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KavioFlashPacer.h"

class HexImage;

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
    virtual void OnArbxTraceData(int) {}
    virtual void OnBaudRateChange(unsigned char) {}
    virtual void SendSetArbxDeviceReset(unsigned char) {}
    virtual int GetNumberOfAliveCameras() = 0;
    virtual int GetNumberOfAliveCamerasSysTypeID() = 0;
    virtual int GetSystemTypeID() = 0;
    virtual void OnEndFlashWizard() {}
    virtual void SendQueryArbxSystemTypeID(unsigned char target) = 0;

    // Result codes given to OnArbxFlashWizardResult.
    static const int kResultAppModeDeviceFlashed = 1;
    static const int kResultNoMode = 8;
    static const int kResultControllerRestarting = 9;
    static const int kResultCheckFailed = 10;
    static const int kResultProgramFailedBase = 100;

    // --- operations of the SDK server (any thread) ---
    // Clears the plan and every field to its start value.
    void InitDataFlashWizard();
    // Clears the ten plan entries only.
    void OnArbxClearFlashWizard();
    // Marks the entries of the cameras the bar lacks (system type 2: cameras 0 and 3; 3: camera 3)
    // as examined and not version 1.
    void InitDataCamerasSysTypeId();
    void SetLaunchedFlashWizard();
    void StartFlashAppMode();
    void StopFlashAppMode();
    // Runs a complete plan by its mode; false while a plan runs, when it is not complete, or when
    // an enabled entry's image fails its check.
    bool StartFlashWizardMode();
    void StopFlashWizard();
    // Whether a flash procedure runs. Without the exclusive section: the SDK server asks under the
    // board-object lock, which the data thread may wait for while it holds the decode lock.
    bool IsFlashWizardRunning() const { return m_bWizardActive.load(); }
    // One device named by a client: version 1 (sector 0 boot, 1 user) or version 2 (1, 2, 3).
    // The file is read (HexImage::LoadClientFile) before the exclusive section is taken.
    void StartFlashSingleDevice_ver1(unsigned char sector, unsigned char device, const wchar_t* path);
    void StartFlashSingleDevice_ver2(unsigned char sector, unsigned char device, const wchar_t* path);
    // The same with the image the caller read from `path` outside every lock: null when the file
    // gave no valid image. The file is not opened again; a failed or misplaced image is reported
    // under `path`.
    void StartFlashSingleDevice_ver1(unsigned char sector, unsigned char device, const wchar_t* path,
                                     const HexImage* image);
    void StartFlashSingleDevice_ver2(unsigned char sector, unsigned char device, const wchar_t* path,
                                     const HexImage* image);

    // --- the analyser's decoders of the bar's answers (data thread) ---
    // Version-1 (0xB3, unless the display tool bar took it) and version-2 (0xBF) replies, reset
    // answers (0xB0 with d2 of 0 or 255), the next device after a reset, and the link reset.
    void DecodeArbxFlash_Ver1(unsigned char a, unsigned char b, unsigned char d);
    void DecodeArbxFlash_Ver2(unsigned char a, unsigned char b, unsigned char d);
    void DecodeFlashWizardResetDevice(unsigned char a, unsigned char b, unsigned char d);
    void FlashNextDevice_Ver2(unsigned char d);
    void FlashWizardResetCOMM();
    // Runs the steps whose pause has passed (data thread, inside the exclusive section).
    void ContinueFlashWizard() { m_Pacer.RunDue(); }
    // When the next paused step is due (device clock, ms); 0 when none waits.
    uint64_t NextFlashWizardStepMs() const { return m_Pacer.NextDueMs(); }

protected:
    // Runs `operation` inside the section that serialises the wizard with the decoders; the
    // analyser takes its decode lock.
    virtual void RunExclusive(const std::function<void()>& operation) { operation(); }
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
    std::atomic<bool> m_bWizardActive{false};
    bool m_bPlanComplete = false;
    bool m_bAppMode = false;
    bool m_bLaunched = false;
    bool m_bSizeSent = true;
    bool m_bAddressPending = false;
    bool m_bSectorVerified = false;
    unsigned char m_nVer1Sector = 255;
    bool m_bDigestPhase = false;
    // The board's upgrade planner: the description file or cameras found missing (either ends
    // the planning), version reports counted, the master's and the cameras' image files found
    // missing (each reported once), and the transition images prepared (master, each camera).
    bool m_bPlannerDescriptionMissing = false;
    bool m_bPlannerCamerasMissing = false;
    int m_nPlannerReports = 0;
    bool m_bPlannerMasterImageMissing = false;
    bool m_bPlannerCameraImageMissing = false;
    bool m_bPlannerMasterTransition = false;
    std::array<bool, 4> m_bPlannerCameraTransition{};
    // Resends of the current version-2 block after a wrong acknowledgement count.
    int m_nBlockResends = 0;
    // The running single-device start's image path came from a client.
    bool m_bClientImage = false;

private:
    // --- plan and images ---
    void ClearPlanEntries();
    void ClearFields();
    bool IsVersion1Entry(const PlanEntry& entry) const;
    bool CheckPlanImages();
    // Reads the file (a client's file while m_bClientImage); false when it gives no valid image.
    bool LoadImage(const std::wstring& path, HexImage& image) const;
    // Whether every data record lies inside the entry's sector.
    static bool FitsSector(const HexImage& image, unsigned char sector, bool version1);
    bool LoadCheckedImage(const std::wstring& path, unsigned char sector, bool version1, HexImage& image) const;
    // Checks the image and fills the image buffer (and, for version 2, the sector buffer and the
    // block counts); false, with nothing changed, when it fails.
    bool UseImage(const HexImage& image, unsigned char sector, bool version1);
    void FreeBuffers();
    // Reports `path` and ends as StopFlashWizard does, without a frame.
    void FailImage(const std::wstring& path);
    void EndWizard();

    // --- version 2 ---
    void RunFlashWizard_Ver2();
    void StartFlashDeviceWizard_ver2(unsigned char sector, unsigned char device, const std::wstring& path);
    // With the image read already (null: none); `path` names it in the report of a failure.
    void StartFlashDeviceWizard_ver2(unsigned char sector, unsigned char device, const std::wstring& path,
                                     const HexImage* image);
    void Ver2Reply(unsigned char a, unsigned char b, unsigned char d);
    unsigned char Ver2Device() const;
    void SendBlock(unsigned char device);
    void SendBlockFrame();
    void SendBlockEnd(unsigned char device);
    void SendBlockStart(unsigned char device);
    void BlockAcknowledged(unsigned char device, int count, int frames);
    void DigestByte(unsigned char device, unsigned char b, unsigned char d);
    void SendDigestBack(unsigned char device);
    void VerificationResult(unsigned char device, unsigned char d);
    void ProgrammingResult(unsigned char device, unsigned char d);
    void DeviceDone(unsigned char device, bool programmed);
    void Retry(int& retries, int failure);
    void RestartFlashNP();
    void AbandonDevice(int result);
    void DecodeArbxFlashSendAddr_Ver2(unsigned char device, uint16_t start);
    void DecodeArbxFlashSendResetDevice_Ver2(unsigned char device);
    void NextDevice_Ver2(unsigned char d);
    void LinkReset();

    // --- version 1 ---
    void RunFlashWizard_Ver1();
    void EndVersion1Plan();
    void StartFlashDeviceWizard_ver1(unsigned char sector, unsigned char device, const std::wstring& path);
    void StartFlashDeviceWizard_ver1(unsigned char sector, unsigned char device, const std::wstring& path,
                                     const HexImage* image);
    void Ver1Reply(unsigned char a, unsigned char b, unsigned char d);
    void SendVer1Data();
    void Ver1Checksum(unsigned char d);
    void CameraStep(unsigned char camera, unsigned char step);
    void SendSetArbxFirmwareSize();
    void ResetAnswer(unsigned char a, unsigned char b, unsigned char d);
    void DecodeArbxResetDevice(unsigned char a, unsigned char b, unsigned char d);
    void ReportVersion1Total();

    KavioFlashPacer m_Pacer;
    std::atomic<bool> m_bFlashing{false};
};
