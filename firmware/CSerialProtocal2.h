#pragma once
// The updater's own serial protocol 2 channel to one device: builds and sends command frames,
// collects received bytes, cuts them into frames and turns every decoded reply into a signal.
//
// Threads: commands are sent from the GUI thread (and, for the status acknowledge and the reboots
// that decoders send, from the reader thread); DataIn, ProcessDataSP2 and the decoders run on the
// reader thread alone, which owns the input queue and the frame buffer. The object lives in the
// engine's thread and its receivers in the GUI thread, so signals emitted by the reader thread
// arrive as queued calls. The device type, target and reboot flag are atomics: set by the GUI
// thread, read by the reader thread.

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

class IZBConnection;
class CZBIOPacket;

class CSerialProtocal2 : public QObject {
    Q_OBJECT

public:
    // Commands the channel sends (and the replies it decodes, by the same id).
    enum Command : unsigned char {
        CMD_STATUS = 0x00,
        CMD_SYSTEM_QUERY = 0x01,
        CMD_DEVICE_INFORMATION = 0x80,
        CMD_REBOOT = 0x83,
        CMD_CAPABILITY = 0x88,
        CMD_POWER_OVERRIDE = 0x90,
        CMD_DIAGNOSTIC = 0xB3,
        CMD_UPGRADE_REQUEST = 0xF0,
        CMD_FILE_POINTER = 0xF1,
        CMD_DATA_TRANSFER = 0xF2,
        CMD_CHECKSUM = 0xF3,
        CMD_BOOTLOADER_UPGRADE = 0xF4,
        CMD_NEGATIVE_ACK = 0xFF,
    };

    // Device information selectors (first data byte of CMD_DEVICE_INFORMATION).
    enum InfoSelector : unsigned char {
        INFO_SERIAL_NUMBER = 2,
        INFO_APPLICATION_VERSION = 3,
        INFO_BOOTLOADER_VERSION = 5,
        INFO_MANUFACTURING_VERSION = 7,
        INFO_APP_ID = 10,
        INFO_KERNEL_VERSION = 22,
        INFO_FILE_SYSTEM_VERSION = 24,
    };

    // Reboot arguments.
    static constexpr unsigned char REBOOT_TO_BOOTLOADER = 0;
    static constexpr unsigned char REBOOT_TO_APPLICATION = 1;

    // FrameChecksumAndSendData modes.
    static constexpr int MODE_SHORT = 0;
    static constexpr int MODE_LONG = 1;
    static constexpr int MODE_BY_LENGTH = 2;

    // Room for the longest frame a header can announce (0x0F, 255, command, 255 bytes, check).
    static constexpr int kFrameBufferSize = 259;
    // Bytes per output report before a connection says otherwise.
    static constexpr int kDefaultReportPayloadSize = 17;
    // Report id of every output report on report-based connections, and the one taken in.
    static constexpr unsigned char kReportId = 2;
    // Pause after a reboot sent to device type 0x68.
    static constexpr unsigned long kTessalyRebootPauseMs = 3000;

    explicit CSerialProtocal2(QObject* parent = nullptr);
    ~CSerialProtocal2() override;

    // Under the lock, attaches the device (null detaches; not owned) and takes the report layout
    // from it; writes the connection's report size and the final size to standard error.
    void setZBConnection(IZBConnection* connection);
    IZBConnection* getZBConnection();

    void setCurDeviceType(unsigned char deviceType, unsigned char target);
    unsigned char getCurDeviceType() const { return m_ucCurDeviceType.load(); }
    unsigned char getTarget() const { return m_ucTarget.load(); }
    // Camera type of the last device-type reply (0 when none); reader thread's value.
    unsigned char getCameraType() const { return m_ucCameraType.load(); }
    // 0x42 once a device-type reply listed a non-zero entry of that kind, else 0.
    unsigned char getBMarker() const { return m_ucBMarker.load(); }
    void setRebootAfterChecksum(bool reboot) { m_bRebootAfterChecksum.store(reboot); }
    // The pause after a reboot sent to device type 0x68 (kTessalyRebootPauseMs at start).
    void setTessalyRebootPauseMs(unsigned long ms) { m_nTessalyRebootPauseMs.store(ms); }
    bool getRebootAfterChecksum() const { return m_bRebootAfterChecksum.load(); }
    int getReportPayloadSize() const { return m_nReportPayloadSize.load(); }
    bool isReportBased() const { return m_bReportBased.load(); }
    bool isReportIdInData() const { return m_bReportIdInData.load(); }

    // Builds the command's payload from the current type, target and `data` and sends it; false,
    // sending nothing, for an unknown command or a length the command refuses (and when no
    // connection takes it).
    bool SendSP2Command(unsigned char command, const unsigned char* data = nullptr, int length = 0);
    // Frames `n` payload bytes under `command` (mode 0 short, 1 long, 2 by length) and sends them,
    // split into reports where the connection wants it. False, sending nothing, for another mode
    // or a length the form cannot carry.
    bool FrameChecksumAndSendData(unsigned char command, const unsigned char* payload, int n, int mode);
    // Writes the XOR of the frame's bytes after them (header length from the low nibble in modes 0
    // and 2, from the second byte in mode 1); returns the frame length including the check byte,
    // 0 for another mode.
    static int CalculateFrameChecksum(unsigned char* frame, int mode);
    // Under the lock: one packet of the bytes (with a zero report id, replaced by `reportId` when
    // asked) to the connection, which takes it over. False when no connection is set.
    bool WriteDataOut(const unsigned char* bytes, int length, bool setReportId, unsigned char reportId);

    // Appends the packet's bytes to the input queue (reader thread). The packet stays the caller's.
    void DataIn(CZBIOPacket* packet);
    // Takes every complete frame from the input queue and decodes it (reader thread).
    void ProcessDataSP2();

Q_SIGNALS:
    void querySerialNumberDone(QString sSerialNumber);
    void queryDeviceTypeDone(unsigned char ucDeviceType, unsigned char ucSecondaryDeviceType, int nNumOfCameras);
    void queryDeviceCapabilityDone(unsigned char ucDeviceType, unsigned char ucSecondaryDeviceType, bool bPellionASIC);
    void queryCameraChannelModeDone(unsigned char ucCameraChannelMode);
    void queryCameraAddressDone(unsigned char ucCameraBitmask);
    void queryAppIDDone(int nAppID, unsigned char ucDeviceType, unsigned char ucDeviceNumber);
    void queryApplicationVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryBootloaderVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryManufacturingVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryKernelVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void queryFileSystemVersionDone(int iMajor, int iMinor, int iBuild, int iPatch);
    void requestRebootDone();
    void requestFirmwareUpgradeDone();
    void requestBootloaderUpgradeDone();
    void flashFilePointerDone(int nAddress);
    void flashDataTransferDone(int nAddress);
    void flashChecksumRequestDone(bool bSuccess, int iDeviceAddr);
    void commandUnsupported(unsigned char ucCommand);
    void requestFirmwareUpgradeTimeout(unsigned char ucCameraMask);
    void flashDeviceQueryFilePointerTimeout(unsigned char ucCameraMask);
    void flashDeviceTimeout(unsigned char ucCameraMask);
    void queryFlashChecksumTimeout(unsigned char ucCameraMask);
    void sendPowerOverrideDone();

private:
    // Where the fields of the frame in the buffer lie.
    struct FrameView;

    void DecodeFrame();
    void DecodeSystemQuery(const FrameView& frame);
    void DecodeDeviceInformation(const FrameView& frame);
    void DecodeReboot();
    void DecodeCapability(const FrameView& frame);
    void DecodeDiagnostic(const FrameView& frame);
    void DecodeUpgradeRequest(const FrameView& frame);
    void DecodeFilePointer(const FrameView& frame);
    void DecodeDataTransfer(const FrameView& frame);
    void DecodeChecksum(const FrameView& frame);
    void DecodeBootloaderUpgrade(const FrameView& frame);
    // True when the reply may be decoded further; else the step's time-out signal went out.
    bool PassesCameraCheck(const FrameView& frame);
    void SendReboot(unsigned char argument);

    std::atomic<bool> m_bRebootAfterChecksum{true};
    std::atomic<unsigned long> m_nTessalyRebootPauseMs{kTessalyRebootPauseMs};
    IZBConnection* m_pConnection = nullptr;  // guarded by m_lock
    std::deque<unsigned char> m_inputQueue;  // reader thread
    unsigned char m_frame[kFrameBufferSize] = {};  // reader thread
    unsigned int m_nFrameLength = 0;               // reader thread
    std::atomic<int> m_nReportPayloadSize{kDefaultReportPayloadSize};
    std::atomic<bool> m_bReportBased{false};
    std::atomic<bool> m_bReportIdInData{false};
    std::atomic<unsigned char> m_ucBMarker{0};
    std::atomic<unsigned char> m_ucCurDeviceType{0};
    std::atomic<unsigned char> m_ucCameraType{0};
    std::atomic<unsigned char> m_ucTarget{0};
    std::mutex m_lock;  // guards m_pConnection while a packet is written or it is replaced
    QString m_sSerialNumber;  // reader thread
};
