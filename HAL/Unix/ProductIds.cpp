#include "ProductIds.h"

#include <algorithm>
#include <iterator>

#include "ProductNameFormats.h"

namespace {

const uint16_t kProtocol2Pids[] = {
    0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x000A, 0x000B, 0x000C,
    0x0017, 0x0042, 0x0050, 0x0052, 0x0053, 0x0057, 0x0059, 0x005A, 0x005C, 0x005D, 0x0060,
    0x0061, 0x0062, 0x0063, 0x0064, 0x0068, 0x006B, 0x006E, 0x0070, 0x0072, 0x0074, 0x007A,
    0x007B, 0x007D, 0x00FE, 0x00FF, 0x0142, 0x015A, 0x0160, 0x0168, 0x1001, 0x2001, 0x2002,
};

struct PortName {
    uint16_t pid;
    const wchar_t* format;
};

const wchar_t kAdapterUsb[] = L"USB Adapter (0x%x) - on USB";
const wchar_t kOverlayUsb[] = L"ZBID Overlay 230 series (0x%x) - on USB";
const wchar_t kInteractiveProjectorUsb[] = L"ZENTA Interactive Projector (0x%x) - on USB";
const wchar_t kDiagnosticsUsb[] = L"Diagnostics Interface (0x%x) - on USB";

const PortName kPortNames[] = {
    {0x0001, kBoardOnUsbFormat},
    {0x0003, kBoardOnUsbFormat},
    {0x0005, kBoardOnUsbFormat},
    {0x000B, kBoardOnUsbFormat},
    {0x0042, kBoardOnUsbFormat},
    {0x0060, kBoardOnUsbFormat},
    {0x0061, kBoardOnUsbFormat},
    {0x0062, kBoardOnUsbFormat},
    {0x0063, kBoardOnUsbFormat},
    {0x0064, kBoardOnUsbFormat},
    {0x0069, kBoardOnUsbFormat},
    {0x006B, kBoardOnUsbFormat},
    {0x007D, kBoardOnUsbFormat},
    {0x0142, kBoardOnUsbFormat},
    {0x0160, kBoardOnUsbFormat},
    {0x0BB8, kBoardOnUsbFormat},
    {0x2303, kBoardOnUsbFormat},
    {0xB000, kBoardOnUsbFormat},
    {0x0004, kBoardOnBluetoothFormat},
    {0x0017, kBoardOnBluetoothFormat},
    {0x005A, kBoardOnBluetoothFormat},
    {0x015A, kBoardOnBluetoothFormat},
    {0x0002, kPodiumOnUsbFormat},
    {0x0038, kPodiumOnUsbFormat},
    {0x006E, kPodiumOnUsbFormat},
    {0x0070, kPodiumOnUsbFormat},
    {0x0072, kPodiumOnUsbFormat},
    {0x0074, kPodiumOnUsbFormat},
    {0x00CA, kPodiumOnUsbFormat},
    {0x0006, kWallOnUsbFormat},
    {0x0007, kWallOnUsbFormat},
    {0x0008, kWallOnUsbFormat},
    {0x000A, L"ZENTA Hub (0x%x) - on USB"},
    {0x000C, kAdapterUsb},
    {0x0053, kAdapterUsb},
    {0x0050, L"System On (0x%x) - on USB"},
    {0x0052, L"Stilmar (0x%x) - on USB"},
    {0x0057, L"ZBX520 Extended Tunewell (0x%x) - on USB"},
    {0x0059, kVurOnUsbFormat},
    {0x005C, kVurOnUsbFormat},
    {0x005D, L"Beamora 70xe Extended Tunewell (0x%x) - on USB"},
    {0x0066, kOverlayUsb},
    {0x0067, kOverlayUsb},
    {0x0068, kInteractiveProjectorUsb},
    {0x0168, kInteractiveProjectorUsb},
    {0xB001, kInteractiveProjectorUsb},
    {0x007A, L"ZENTA Table (0x%x) - on USB"},
    {0x007B, L"ZENTA Table System (0x%x) - on USB"},
    {0x0081, L"Skyquill (0x%x) - on Bluetooth"},
    {0x0082, L"ZENTA Slate (0x%x) - on Bluetooth"},
    {0x00FE, L"Manufacturing (0x%x) - on USB"},
    {0x00FF, L"Bootloader (0x%x) - on USB"},
    {0x1001, L"Pedagon (0x%x) - on USB"},
    {0x2001, kDiagnosticsUsb},
    {0x2002, kDiagnosticsUsb},
};

const wchar_t kUnknownDevice[] = L"ZENTA Device (0x%x)";

}  // namespace

bool IsProtocol2PID(uint16_t pid)
{
    return std::find(std::begin(kProtocol2Pids), std::end(kProtocol2Pids), pid) != std::end(kProtocol2Pids);
}

void SetFriendlyPortName(CAtlString& name, uint16_t pid)
{
    const auto known = std::find_if(std::begin(kPortNames), std::end(kPortNames),
                                    [pid](const PortName& entry) { return entry.pid == pid; });
    const wchar_t* format = known != std::end(kPortNames) ? known->format : kUnknownDevice;
    name.Format(format, static_cast<unsigned int>(pid));
}
