#include "CCorvexCameraExtensionUnit.h"

#include <cerrno>
#include <cstring>

#include "CCorvexManager.h"
#include "CUtility.h"

constexpr unsigned char CCorvexCameraExtensionUnit::kEntityGuid[16];

namespace {

const wchar_t kExtensionUnitSource[] = L"libCorvex/release/Linux/CorvexCameraExtensionUnit";

struct ControlSize {
    unsigned char selector;
    uint16_t size;
};

// In the order the controls are mapped.
constexpr ControlSize kControls[] = {
    {CCorvexCameraExtensionUnit::XU_START_ROW, 2},  {CCorvexCameraExtensionUnit::XU_EXPOSURE, 2},
    {CCorvexCameraExtensionUnit::XU_GAIN, 2},       {CCorvexCameraExtensionUnit::XU_FRAME_RATE, 2},
    {CCorvexCameraExtensionUnit::XU_SERIAL_FLASH, CCorvexCameraExtensionUnit::kFlashBlockSize},
    {CCorvexCameraExtensionUnit::XU_FIRMWARE_VERSION, 4},
};

constexpr unsigned short kSectorStarts[CCorvexCameraExtensionUnit::kSectorCount] = {0x0000, 0x0800, 0x1800,
                                                                                       0x2800};
constexpr unsigned short kSectorEnds[CCorvexCameraExtensionUnit::kSectorCount] = {0x07FF, 0x17FF, 0x27FF,
                                                                                     0x37FF};

// Address low, address high, command, then the eight data bytes.
void FillBlock(unsigned char* block, unsigned short address, unsigned char command, unsigned char fill)
{
    block[0] = static_cast<unsigned char>(address & 0xFF);
    block[1] = static_cast<unsigned char>(address >> 8);
    block[2] = command;
    std::memset(block + 3, fill, CCorvexCameraExtensionUnit::kMaxFlashPiece);
}

}  // namespace

CCorvexCameraExtensionUnit::CCorvexCameraExtensionUnit(int device) : m_nDevice(device)
{
    MapExtUnitControls(device);
}

CCorvexCameraExtensionUnit::~CCorvexCameraExtensionUnit() = default;

int CCorvexCameraExtensionUnit::MapExtUnitControls(int device)
{
    for (const ControlSize& control : kControls) {
        ControlMapping mapping{};
        std::memcpy(mapping.entity, kEntityGuid, sizeof(mapping.entity));
        mapping.index = control.selector;
        mapping.selector = control.selector;
        mapping.size = control.size;
        mapping.flags = kControlFlags;
        CUtility::xioctl(device, kRequestAddControl, &mapping);
    }
    return 0;
}

int CCorvexCameraExtensionUnit::Transfer(unsigned long request, unsigned char selector, unsigned char* data,
                                         unsigned short size)
{
    CCriticalSectionProtectScope scope(&m_csControl);
    ControlTransfer transfer{kUnitId, selector, size, data};
    if (CUtility::xioctl(m_nDevice, request, &transfer) == -1)
        return errno;
    return 0;
}

int CCorvexCameraExtensionUnit::WriteControl(unsigned char selector, unsigned char* data, unsigned short size)
{
    return Transfer(kRequestSetControl, selector, data, size);
}

int CCorvexCameraExtensionUnit::ReadControl(unsigned char selector, unsigned char* data, unsigned short size)
{
    return Transfer(kRequestGetControl, selector, data, size);
}

int CCorvexCameraExtensionUnit::WriteShort(unsigned char selector, unsigned short value)
{
    unsigned char bytes[sizeof(value)];
    std::memcpy(bytes, &value, sizeof(value));
    return WriteControl(selector, bytes, sizeof(bytes));
}

int CCorvexCameraExtensionUnit::ReadShort(unsigned char selector, unsigned short& value)
{
    unsigned char bytes[sizeof(value)];
    std::memcpy(bytes, &value, sizeof(value));
    const int result = ReadControl(selector, bytes, sizeof(bytes));
    std::memcpy(&value, bytes, sizeof(value));
    return result;
}

int CCorvexCameraExtensionUnit::SetStartRow(unsigned short row) { return WriteShort(XU_START_ROW, row); }
int CCorvexCameraExtensionUnit::GetStartRow(unsigned short& row) { return ReadShort(XU_START_ROW, row); }
int CCorvexCameraExtensionUnit::SetExposure(unsigned short exposure) { return WriteShort(XU_EXPOSURE, exposure); }
int CCorvexCameraExtensionUnit::GetExposure(unsigned short& exposure) { return ReadShort(XU_EXPOSURE, exposure); }
int CCorvexCameraExtensionUnit::SetGain(unsigned short gain) { return WriteShort(XU_GAIN, gain); }
int CCorvexCameraExtensionUnit::GetGain(unsigned short& gain) { return ReadShort(XU_GAIN, gain); }
int CCorvexCameraExtensionUnit::SetFrameRate(unsigned short rate) { return WriteShort(XU_FRAME_RATE, rate); }
int CCorvexCameraExtensionUnit::GetFrameRate(unsigned short& rate) { return ReadShort(XU_FRAME_RATE, rate); }

int CCorvexCameraExtensionUnit::SetFirmwareVersion(unsigned int version)
{
    unsigned char bytes[sizeof(version)];
    std::memcpy(bytes, &version, sizeof(version));
    return WriteControl(XU_FIRMWARE_VERSION, bytes, sizeof(bytes));
}

int CCorvexCameraExtensionUnit::GetFirmwareVersion(unsigned int& version)
{
    unsigned char bytes[sizeof(version)];
    std::memcpy(bytes, &version, sizeof(version));
    const int result = ReadControl(XU_FIRMWARE_VERSION, bytes, sizeof(bytes));
    std::memcpy(&version, bytes, sizeof(version));
    return result;
}

int CCorvexCameraExtensionUnit::GetControlRange(unsigned char /*selector*/, unsigned short& /*minimum*/,
                                                unsigned short& /*maximum*/, unsigned short& /*step*/,
                                                unsigned short& /*defaultValue*/)
{
    return 0;
}

unsigned short CCorvexCameraExtensionUnit::SectorStart(unsigned char sector)
{
    return sector < kSectorCount ? kSectorStarts[sector] : 0;
}

unsigned short CCorvexCameraExtensionUnit::SectorEnd(unsigned char sector)
{
    return sector < kSectorCount ? kSectorEnds[sector] : 0;
}

int CCorvexCameraExtensionUnit::SFEraseEx2(unsigned short address)
{
    unsigned char block[kFlashBlockSize];
    FillBlock(block, address, kFlashErase, 0);
    const int result = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (result != 0)
        CCorvexManager::SendErrorLog(kExtensionUnitSource, 385, 1, E_FAIL, L"CCorvexCameraExtensionUnit: SFEraseEx2 Failed.");
    return result;
}

int CCorvexCameraExtensionUnit::SFSectorErase(unsigned char sector)
{
    if (sector >= kSectorCount)
        return -1;
    return SFEraseEx2(kSectorStarts[sector]);
}

int CCorvexCameraExtensionUnit::SFWriteEx(unsigned short address, unsigned char count, const unsigned char* bytes)
{
    if (count < 1 || count > kMaxFlashPiece || !bytes)
        return -1;
    unsigned char block[kFlashBlockSize];
    FillBlock(block, address, static_cast<unsigned char>(count << 4 | kFlashWrite), 0xFF);
    std::memcpy(block + 3, bytes, count);
    const int written = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (written != 0)
        return written;
    if (ReadControl(XU_SERIAL_FLASH, block, kFlashBlockSize) != 0 || (block[2] & kFlashStatusFailed) != 0)
        return -1;
    return 0;
}

int CCorvexCameraExtensionUnit::SFReadEx(unsigned short address, unsigned char count, unsigned char* destination)
{
    if (count < 1 || count > kMaxFlashPiece || !destination)
        return -1;
    unsigned char block[kFlashBlockSize];
    FillBlock(block, address, static_cast<unsigned char>(count << 4), 0xFF);
    const int written = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (written != 0)
        return written;
    if (ReadControl(XU_SERIAL_FLASH, block, kFlashBlockSize) != 0 || (block[2] & kFlashStatusFailed) != 0)
        return -1;
    std::memcpy(destination, block + 3, count);
    return 0;
}

int CCorvexCameraExtensionUnit::SetCameraData(const unsigned char* bytes, unsigned short address, unsigned int count)
{
    if (count == 0 || !bytes)
        return -1;
    while (count > 0) {
        const unsigned char piece = count >= kMaxFlashPiece ? kMaxFlashPiece : static_cast<unsigned char>(count);
        if (SFWriteEx(address, piece, bytes) != 0)
            return -1;
        address = static_cast<unsigned short>(address + piece);
        bytes += piece;
        count -= piece;
    }
    return 0;
}

int CCorvexCameraExtensionUnit::GetCameraData(unsigned char* destination, unsigned short address, unsigned int count)
{
    if (count == 0 || !destination)
        return -1;
    while (count > 0) {
        const unsigned char piece = count >= kMaxFlashPiece ? kMaxFlashPiece : static_cast<unsigned char>(count);
        if (SFReadEx(address, piece, destination) != 0)
            return -1;
        address = static_cast<unsigned short>(address + piece);
        destination += piece;
        count -= piece;
    }
    return 0;
}
