#pragma once
// The cameras' vendor extension unit (unit 5) over the uvcvideo driver's extension-unit requests:
// sensor start row, exposure, gain, frame rate, firmware version, and the camera's serial flash
// through an 11-byte command block. Requests go through CUtility::xioctl (the device I/O seam).
// Each control transfer holds the unit's lock; a flash command is a write and a read-back, two
// transfers, so callers that share a unit between threads serialise flash work themselves.
// Results: 0, the errno of a failed request, or -1 as stated.

#include <cstdint>

#include "CSCriticalSection.h"

class CCorvexCameraExtensionUnit {
public:
    enum : unsigned char {
        XU_START_ROW = 1,
        XU_EXPOSURE = 2,
        XU_GAIN = 3,
        XU_SERIAL_FLASH = 4,
        XU_FRAME_RATE = 5,
        XU_FIRMWARE_VERSION = 6,
    };
    static constexpr unsigned char kUnitId = 5;
    static constexpr unsigned char kEntityGuid[16] = {0x3F, 0xAE, 0x12, 0x28, 0xD7, 0xBC, 0x11, 0x4E,
                                                      0xA3, 0x57, 0x6F, 0x1E, 0xDE, 0xF7, 0xD6, 0x1D};
    // Get-current and set-current.
    static constexpr uint32_t kControlFlags = 3;
    static constexpr uint16_t kFlashBlockSize = 11;
    static constexpr unsigned char kFlashErase = 0x88;
    static constexpr unsigned char kFlashWrite = 0x04;  // or'ed with the count << 4
    static constexpr unsigned char kFlashStatusFailed = 0x03;
    static constexpr unsigned char kMaxFlashPiece = 8;
    static constexpr unsigned char kSectorCount = 4;

    // The driver's requests and their records.
    static constexpr unsigned long kRequestAddControl = 0x40185501ul;
    static constexpr unsigned long kRequestGetControl = 0xC0085503ul;
    static constexpr unsigned long kRequestSetControl = 0x40085504ul;
    struct ControlMapping {
        uint8_t entity[16];
        uint8_t index;
        uint8_t selector;
        uint16_t size;
        uint32_t flags;
    };
    struct ControlTransfer {
        uint8_t unit;
        uint8_t selector;
        uint16_t size;
        uint8_t* data;
    };

    // Keeps the descriptor (not closed here) and maps the six controls.
    explicit CCorvexCameraExtensionUnit(int device);
    virtual ~CCorvexCameraExtensionUnit();
    CCorvexCameraExtensionUnit(const CCorvexCameraExtensionUnit&) = delete;
    CCorvexCameraExtensionUnit& operator=(const CCorvexCameraExtensionUnit&) = delete;

    // One mapping request per control, in the order 1, 2, 3, 5, 4, 6; results ignored, answers 0.
    int MapExtUnitControls(int device);
    // Set-current and get-current of one control.
    int WriteControl(unsigned char selector, unsigned char* data, unsigned short size);
    int ReadControl(unsigned char selector, unsigned char* data, unsigned short size);

    // Two-byte controls, little-endian.
    int SetStartRow(unsigned short row);
    int GetStartRow(unsigned short& row);
    int SetExposure(unsigned short exposure);
    int GetExposure(unsigned short& exposure);
    int SetGain(unsigned short gain);
    int GetGain(unsigned short& gain);
    int SetFrameRate(unsigned short rate);
    int GetFrameRate(unsigned short& rate);
    int SetFirmwareVersion(unsigned int version);
    int GetFirmwareVersion(unsigned int& version);
    // Answers 0 and leaves the values unchanged: the unit reports no ranges.
    int GetControlRange(unsigned char selector, unsigned short& minimum, unsigned short& maximum,
                        unsigned short& step, unsigned short& defaultValue);

    // Flash sectors: 0 at 0x0000 (2048 bytes), 1 at 0x0800, 2 at 0x1800, 3 at 0x2800 (4096 each).
    static unsigned short SectorStart(unsigned char sector);
    static unsigned short SectorEnd(unsigned char sector);

    // Erases the sector holding the address; nothing is read back.
    int SFEraseEx2(unsigned short address);
    // -1 for a sector above 3.
    int SFSectorErase(unsigned char sector);
    // 1 to 8 bytes (else -1, nothing sent). The write's errno, or -1 when the read-back fails or
    // reports a failure.
    int SFWriteEx(unsigned short address, unsigned char count, const unsigned char* bytes);
    int SFReadEx(unsigned short address, unsigned char count, unsigned char* destination);
    // Any count from the address in pieces of 8; 0 or -1 (also for count 0). Pieces written
    // before a failure stay written.
    int SetCameraData(const unsigned char* bytes, unsigned short address, unsigned int count);
    int GetCameraData(unsigned char* destination, unsigned short address, unsigned int count);

private:
    int Transfer(unsigned long request, unsigned char selector, unsigned char* data, unsigned short size);
    int WriteShort(unsigned char selector, unsigned short value);
    int ReadShort(unsigned char selector, unsigned short& value);

    int m_nDevice;
    CSCriticalSection m_csControl;  // held around every control transfer
};
