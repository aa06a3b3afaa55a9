#pragma once
// The serial protocol 2 analyser; one of the bases of the board object, so there is one per board.
// It holds, so far: the board's model number and hardware version, the port flags, the
// orientation flag, the diagnostic result texts the report reads, the answer event of the blocking
// tests, and the framing of the commands it sends. Everything it reports leaves through its
// virtual operations, whose defaults do nothing; the board overrides them.
//
// Threads: the data thread stores texts and answers; the report thread, the start-up tests and
// SDK handlers run the blocking tests and read the texts. The texts are guarded by one lock
// (m_csReportTexts): a text is never read while it is replaced, and readers get copies.

#include <atomic>
#include <cstdint>

#include "BoardTypes.h"
#include "CAtlString.h"
#include "CSCriticalSection.h"
#include "CWaitEvent.h"

// Indexes of the Halcyra result texts.
enum HALCYRA_TESTS : int32_t {
    HALCYRA_HARDWARE_VERSION = 0,
    HALCYRA_SERIAL_NUMBER = 1,
    HALCYRA_UNUSED_2 = 2,
    HALCYRA_LENS_TOP_LEFT = 3,
    HALCYRA_LENS_TOP_RIGHT = 4,
    HALCYRA_CAMERA_TOP_LEFT = 5,
    HALCYRA_CAMERA_TOP_RIGHT = 6,
    HALCYRA_VSYNC = 7,
    HALCYRA_DMA_TOP_LEFT = 8,
    HALCYRA_DMA_TOP_RIGHT = 9,
    HALCYRA_ASPECT_RATIO = 10,
    HALCYRA_HEIGHT_RATIO = 11,
    HALCYRA_LEFT_DELTA_ANGLE = 12,
    HALCYRA_RIGHT_DELTA_ANGLE = 13,
    HALCYRA_TESTS_COUNT = 14,
};

// Indexes of the per-camera texts.
enum CAMERA_SETTINGS : int32_t {
    CAMERA_SERIAL_NUMBER = 0,
    CAMERA_CHECKSUM = 1,
    CAMERA_INTEGRATION_TIME = 2,
    CAMERA_HORIZONTAL_BLANKING = 3,
    CAMERA_VERTICAL_BLANKING = 4,
    CAMERA_START_ROW = 5,
    CAMERA_START_COLUMN = 6,
    CAMERA_FOCAL_LENGTH = 7,
    CAMERA_X_OPTICAL_CENTER = 8,
    CAMERA_Y_OPTICAL_CENTER = 9,
    CAMERA_UNDISTORTION_3 = 10,
    CAMERA_UNDISTORTION_5 = 11,
    CAMERA_UNDISTORTION_7 = 12,
    CAMERA_DISTORTION_3 = 13,
    CAMERA_DISTORTION_5 = 14,
    CAMERA_DISTORTION_7 = 15,
    CAMERA_SETTINGS_COUNT = 16,
};

// Indexes of the start-up test texts of the resistive boards.
enum ORVANE_TESTS : int32_t {
    ORVANE_X_MINUS = 0,
    ORVANE_Y_MINUS = 1,  // YL- on three-sheet boards
    ORVANE_Y_PLUS = 2,   // YL+
    ORVANE_X_PLUS = 3,
    ORVANE_YR_MINUS = 4,
    ORVANE_YR_PLUS = 5,
    ORVANE_USB_POWER = 6,
    ORVANE_PWR_IN = 7,
    ORVANE_VDD = 8,
    ORVANE_ASPECT_RATIO = 9,
    ORVANE_X_RESISTANCE = 10,
    ORVANE_Y_RESISTANCE = 11,  // YL on three-sheet boards
    ORVANE_YR_RESISTANCE = 12,
    ORVANE_BOARD_SIZE = 13,
    ORVANE_TESTS_COUNT = 14,
};

// Indexes of the firmware texts.
enum FIRMWARE_VERSIONS : int32_t {
    FIRMWARE_APPLICATION_VERSION = 0,
    FIRMWARE_APPLICATION_CHECKSUM = 1,
    FIRMWARE_BOOTLOADER_VERSION = 2,
    FIRMWARE_BOOTLOADER_CHECKSUM = 3,
    FIRMWARE_MANUFACTURING_VERSION = 4,
    FIRMWARE_MANUFACTURING_CHECKSUM = 5,
    FIRMWARE_VERSIONS_COUNT = 6,
};

class CSerialProtocol2StreamAnalyzer {
public:
    static constexpr int kNumberOfCameras = 2;
    static constexpr unsigned char kHalcyraTestCommand = 0xE0;
    static constexpr unsigned char kDeltaAngleQueryCommand = 0xA1;
    // How long the blocking tests wait for their answer.
    static constexpr unsigned long kTestAnswerTimeoutMs = 3000;

    CSerialProtocol2StreamAnalyzer();
    virtual ~CSerialProtocol2StreamAnalyzer();
    CSerialProtocol2StreamAnalyzer(const CSerialProtocol2StreamAnalyzer&) = delete;
    CSerialProtocol2StreamAnalyzer& operator=(const CSerialProtocol2StreamAnalyzer&) = delete;

    // --- model and port ---
    unsigned char GetProtocol2ModelNumber() const { return m_nModelNumber.load(); }
    void SetProtocol2ModelNumber(unsigned char model) { m_nModelNumber.store(model); }
    // The controller's hardware version text (empty until it answered); a copy.
    CAtlString GetProtocol2HardwareVersion();
    void SetProtocol2HardwareVersion(const CAtlString& text);
    // Report-based port: frames go out padded to the output report size, with report id 2.
    void SetIsUsb(bool usb) { m_bIsUsb.store(usb); }
    bool GetIsUsb() const { return m_bIsUsb.load(); }
    void SetProjected(bool projected) { m_bProjected.store(projected); }
    bool GetProjected() const { return m_bProjected.load(); }
    // Payload bytes of one input and one output report (17 until set).
    void SetInPacketSize(int size) { m_nInPacketSize.store(size); }
    void SetOutPacketSize(int size) { m_nOutPacketSize.store(size); }
    int GetInPacketSize() const { return m_nInPacketSize.load(); }
    int GetOutPacketSize() const { return m_nOutPacketSize.load(); }

    // --- orientation flag: whether an orientation program runs for this board ---
    bool IsOrientInProgress() const { return m_bOrientInProgress.load(); }
    void OnOrientAppRegistered();
    void OnOrientAppDeregistered();
    void SetSuccessfulSoftwareOrient();
    void CancelOrient();

    // --- result texts: setters store a copy and signal the answer event; readers return copies.
    // An index outside its table stores nothing and reads as empty. ---
    void SetFirmwareInfo(FIRMWARE_VERSIONS kind, const CAtlString& text);
    void SetKavioInfo(HALCYRA_TESTS kind, const CAtlString& text);
    void SetCameraInfo(int camera, CAMERA_SETTINGS kind, const CAtlString& text);
    void SetOrvaneTestString(ORVANE_TESTS kind, const CAtlString& text);
    CAtlString GetFirmwareString(FIRMWARE_VERSIONS kind);
    CAtlString GetHalcyraTestString(HALCYRA_TESTS kind);
    CAtlString GetCameraString(CAMERA_SETTINGS kind, int camera);
    CAtlString GetOrvaneTestString(ORVANE_TESTS kind);

    // --- blocking tests (never on the data thread: its answers arrive there). One runs at a time;
    // a second caller waits for the first. ---
    // Sends the wireless-pen test command with the three bytes of the 24-bit code, highest first,
    // and waits up to 3000 ms for the answer. Answered: stores "Pass" (non-zero result byte) or
    // "Fail" as the text of `slot`, resets the event, true. Timed out: stores nothing, leaves the
    // event as it is, false.
    bool HalcyraPassFailTest(int code, HALCYRA_TESTS slot);
    // Sends the delta-angle query for the camera and waits up to 3000 ms; answered: resets the
    // event, true; timed out: false.
    bool CalibrationInfo(unsigned char camera);
    // The last wireless-pen test result byte.
    unsigned char GetResult() const { return m_nResult.load(); }
    // The board's answer to a wireless-pen test: keeps bits 24 to 31 of the value as the result
    // byte and signals the answer event.
    void ProcessHalcyraResponse(int id, int value);

    // --- senders ---
    void SendHalcyraTestCommand(unsigned char first, unsigned char second, unsigned char third);
    void PrepareAndSendHalcyraTestCommand(int code);
    void SendQueryDeltaAngle(unsigned char camera);
    // Frames the command and hands it to OnDataOut (in output-report pieces on a report-based
    // port), all under the output lock. Form 2 picks short or long by length; other forms send
    // nothing.
    void FrameChecksumAndSendData(unsigned char command, const unsigned char* payload, int length, int form);

    // --- callbacks the board overrides; the defaults do nothing or answer the neutral value ---
    virtual CAtlString GetFriendlyPortName();
    virtual void OnDataOut(unsigned char* bytes, int count, bool useReportId, unsigned char reportId);
    virtual void OnButtonUp(int button);
    virtual CAtlString GetModelString(unsigned char model);
    virtual int GetBoardNumber();
    virtual BOARD_STATUS GetBoardStatus();
    virtual void ChangeBoardStatus(BOARD_STATUS status);
    virtual void OnHalcyraRoomControlBtn();
    virtual void OnOrvaneHelpBtn();
    virtual void RegistryCustomHelpButton(CAtlString text);
    virtual void OnVolumeChange(short step);
    virtual void OnMenuButton();

protected:
    // Signalled by every answer a blocking test waits for; manual reset.
    CWaitEvent m_ResponseEvent{false};

private:
    // Waits for the answer event; on success resets it.
    bool WaitForAnswer();

    std::atomic<unsigned char> m_nModelNumber{0};
    std::atomic<bool> m_bIsUsb{false};
    std::atomic<bool> m_bProjected{true};
    std::atomic<int> m_nInPacketSize{17};
    std::atomic<int> m_nOutPacketSize{17};
    std::atomic<bool> m_bOrientInProgress{false};
    std::atomic<bool> m_bSoftwareOrientSucceeded{false};
    std::atomic<unsigned char> m_nResult{0};

    // Held for the whole of one blocking test, so that two callers never share one answer.
    CSCriticalSection m_csBlockingTest;
    // Held while one frame is built and all its pieces are handed to OnDataOut.
    CSCriticalSection m_OutputLock;

    // Guards every text below and m_strHardwareVersion.
    CSCriticalSection m_csReportTexts;
    CAtlString m_strHardwareVersion;
    CAtlString m_strHalcyraTests[HALCYRA_TESTS_COUNT];
    CAtlString m_strCameraSettings[kNumberOfCameras][CAMERA_SETTINGS_COUNT];
    CAtlString m_strOrvaneTests[ORVANE_TESTS_COUNT];
    CAtlString m_strFirmwareVersions[FIRMWARE_VERSIONS_COUNT];
};
