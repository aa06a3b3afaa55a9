#pragma once
// A camera's vendor extension unit (unit 5) on a descriptor of its video node: the sensor
// controls, the firmware version and the camera's serial flash. Each control transfer holds the
// unit's lock; a flash command is a write and a read-back, so callers serialise flash work.

#include <cstdint>

#include "CSCriticalSection.h"

class CCorvexCameraExtensionUnit {
public:
    // The driver's extension-unit requests and their records.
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
    static constexpr unsigned long kRequestAdd = 0x40185501;
    static constexpr unsigned long kRequestGet = 0xC0085503;
    static constexpr unsigned long kRequestSet = 0x40085504;
    static constexpr uint8_t kUnitId = 5;
    static const uint8_t kEntity[16];

    enum : uint8_t {
        XU_START_ROW = 1,
        XU_EXPOSURE = 2,
        XU_GAIN = 3,
        XU_SERIAL_FLASH = 4,
        XU_FRAME_RATE = 5,
        XU_FIRMWARE_VERSION = 6,
    };
    static constexpr uint16_t kFlashBlockSize = 11;
    static constexpr uint8_t kEraseCommand = 0x88;

    // Keeps the descriptor (not closed here) and maps the six controls.
    explicit CCorvexCameraExtensionUnit(int descriptor);
    virtual ~CCorvexCameraExtensionUnit() = default;
    CCorvexCameraExtensionUnit(const CCorvexCameraExtensionUnit&) = delete;
    CCorvexCameraExtensionUnit& operator=(const CCorvexCameraExtensionUnit&) = delete;

    // Adds the control mappings in the order 1, 2, 3, 5, 4, 6; results ignored, 0.
    int MapExtUnitControls(int descriptor);
    // Set-current and get-current of a control; 0 or the failed request's errno.
    int WriteControl(uint8_t selector, void* data, uint16_t size);
    int ReadControl(uint8_t selector, void* data, uint16_t size);

    int SetStartRow(uint16_t row) { return WriteValue(XU_START_ROW, row); }
    int GetStartRow(uint16_t& row) { return ReadControl(XU_START_ROW, &row, sizeof row); }
    int SetExposure(uint16_t exposure) { return WriteValue(XU_EXPOSURE, exposure); }
    int GetExposure(uint16_t& exposure) { return ReadControl(XU_EXPOSURE, &exposure, sizeof exposure); }
    int SetGain(uint16_t gain) { return WriteValue(XU_GAIN, gain); }
    int GetGain(uint16_t& gain) { return ReadControl(XU_GAIN, &gain, sizeof gain); }
    int SetFrameRate(uint16_t rate) { return WriteValue(XU_FRAME_RATE, rate); }
    int GetFrameRate(uint16_t& rate) { return ReadControl(XU_FRAME_RATE, &rate, sizeof rate); }
    int SetFirmwareVersion(uint32_t version) { return WriteControl(XU_FIRMWARE_VERSION, &version, sizeof version); }
    int GetFirmwareVersion(uint32_t& version) { return ReadControl(XU_FIRMWARE_VERSION, &version, sizeof version); }
    // Leaves the values unchanged; 0.
    int GetControlRange(uint8_t selector, uint16_t& minimum, uint16_t& maximum, uint16_t& step, uint16_t& value);

    // Erases the sector holding the address; 0 or the write's errno.
    int SFEraseEx2(uint16_t address);
    // Erases sector 0 to 3; -1 for a sector above 3.
    int SFSectorErase(uint8_t sector);
    // Writes or reads 1 to 8 bytes; 0, the command write's errno, or -1 (bad count, failed
    // read-back, failure status).
    int SFWriteEx(uint16_t address, uint8_t count, const uint8_t* bytes);
    int SFReadEx(uint16_t address, uint8_t count, uint8_t* destination);
    // Any number of bytes from the address in pieces of 8; 0, or -1 for a count of 0 or a failed
    // piece (pieces before it stay written).
    int SetCameraData(const uint8_t* bytes, uint16_t address, uint32_t count);
    int GetCameraData(uint8_t* destination, uint16_t address, uint32_t count);

private:
    int WriteValue(uint8_t selector, uint16_t value) { return WriteControl(selector, &value, sizeof value); }
    int Transfer(unsigned long request, uint8_t selector, void* data, uint16_t size);

    int m_nDevice;
    CSCriticalSection m_csControl;  // held around every control transfer
};
