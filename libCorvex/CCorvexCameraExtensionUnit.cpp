#include "CCorvexCameraExtensionUnit.h"

#include <cerrno>
#include <cstring>

#include "CCorvexManager.h"
#include "CUtility.h"

const uint8_t CCorvexCameraExtensionUnit::kEntity[16] = {0x3F, 0xAE, 0x12, 0x28, 0xD7, 0xBC, 0x11, 0x4E,
                                                         0xA3, 0x57, 0x6F, 0x1E, 0xDE, 0xF7, 0xD6, 0x1D};

namespace {

const uint16_t kSectorStarts[4] = {0x0000, 0x0800, 0x1800, 0x2800};
constexpr uint8_t kMaxPiece = 8;

// Bits 0-1 of the command byte read back tell a failed flash operation.
bool StatusFailed(const uint8_t* block)
{
    return (block[2] & 0x03) != 0;
}

void Address(uint8_t* block, uint16_t address)
{
    block[0] = static_cast<uint8_t>(address & 0xFF);
    block[1] = static_cast<uint8_t>(address >> 8);
}

}  // namespace

CCorvexCameraExtensionUnit::CCorvexCameraExtensionUnit(int descriptor) : m_nDevice(descriptor)
{
    MapExtUnitControls(descriptor);
}

int CCorvexCameraExtensionUnit::MapExtUnitControls(int descriptor)
{
    const struct {
        uint8_t selector;
        uint16_t size;
    } controls[] = {{XU_START_ROW, 2}, {XU_EXPOSURE, 2},     {XU_GAIN, 2},
                    {XU_FRAME_RATE, 2}, {XU_SERIAL_FLASH, kFlashBlockSize}, {XU_FIRMWARE_VERSION, 4}};
    for (const auto& control : controls) {
        ControlMapping mapping{};
        std::memcpy(mapping.entity, kEntity, sizeof kEntity);
        mapping.index = control.selector;
        mapping.selector = control.selector;
        mapping.size = control.size;
        mapping.flags = 3;
        CUtility::xioctl(descriptor, kRequestAdd, &mapping);
    }
    return 0;
}

int CCorvexCameraExtensionUnit::Transfer(unsigned long request, uint8_t selector, void* data, uint16_t size)
{
    CCriticalSectionProtectScope scope(&m_csControl);
    ControlTransfer transfer{kUnitId, selector, size, static_cast<uint8_t*>(data)};
    return CUtility::xioctl(m_nDevice, request, &transfer) == -1 ? errno : 0;
}

int CCorvexCameraExtensionUnit::WriteControl(uint8_t selector, void* data, uint16_t size)
{
    return Transfer(kRequestSet, selector, data, size);
}

int CCorvexCameraExtensionUnit::ReadControl(uint8_t selector, void* data, uint16_t size)
{
    return Transfer(kRequestGet, selector, data, size);
}

int CCorvexCameraExtensionUnit::GetControlRange(uint8_t, uint16_t&, uint16_t&, uint16_t&, uint16_t&)
{
    return 0;
}

int CCorvexCameraExtensionUnit::SFEraseEx2(uint16_t address)
{
    uint8_t block[kFlashBlockSize] = {};
    Address(block, address);
    block[2] = kEraseCommand;
    const int result = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (result != 0)
        CCorvexManager::SendErrorLog(L"libCorvex/release/Linux/CorvexCameraExtensionUnit", 385, 1, E_FAIL,
                                     L"CCorvexCameraExtensionUnit: SFEraseEx2 Failed.");
    return result;
}

int CCorvexCameraExtensionUnit::SFSectorErase(uint8_t sector)
{
    if (sector > 3)
        return -1;
    return SFEraseEx2(kSectorStarts[sector]);
}

int CCorvexCameraExtensionUnit::SFWriteEx(uint16_t address, uint8_t count, const uint8_t* bytes)
{
    if (count < 1 || count > kMaxPiece || !bytes)
        return -1;
    uint8_t block[kFlashBlockSize];
    std::memset(block, 0xFF, sizeof block);
    Address(block, address);
    block[2] = static_cast<uint8_t>((count << 4) | 4);
    std::memcpy(block + 3, bytes, count);
    const int written = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (written != 0)
        return written;
    if (ReadControl(XU_SERIAL_FLASH, block, kFlashBlockSize) != 0 || StatusFailed(block))
        return -1;
    return 0;
}

int CCorvexCameraExtensionUnit::SFReadEx(uint16_t address, uint8_t count, uint8_t* destination)
{
    if (count < 1 || count > kMaxPiece || !destination)
        return -1;
    uint8_t block[kFlashBlockSize];
    std::memset(block, 0xFF, sizeof block);
    Address(block, address);
    block[2] = static_cast<uint8_t>(count << 4);
    const int written = WriteControl(XU_SERIAL_FLASH, block, kFlashBlockSize);
    if (written != 0)
        return written;
    if (ReadControl(XU_SERIAL_FLASH, block, kFlashBlockSize) != 0 || StatusFailed(block))
        return -1;
    std::memcpy(destination, block + 3, count);
    return 0;
}

int CCorvexCameraExtensionUnit::SetCameraData(const uint8_t* bytes, uint16_t address, uint32_t count)
{
    if (count == 0 || !bytes)
        return -1;
    while (count > 0) {
        const uint8_t piece = static_cast<uint8_t>(count < kMaxPiece ? count : kMaxPiece);
        if (SFWriteEx(address, piece, bytes) != 0)
            return -1;
        address = static_cast<uint16_t>(address + piece);
        bytes += piece;
        count -= piece;
    }
    return 0;
}

int CCorvexCameraExtensionUnit::GetCameraData(uint8_t* destination, uint16_t address, uint32_t count)
{
    if (count == 0 || !destination)
        return -1;
    while (count > 0) {
        const uint8_t piece = static_cast<uint8_t>(count < kMaxPiece ? count : kMaxPiece);
        if (SFReadEx(address, piece, destination) != 0)
            return -1;
        address = static_cast<uint16_t>(address + piece);
        destination += piece;
        count -= piece;
    }
    return 0;
}
