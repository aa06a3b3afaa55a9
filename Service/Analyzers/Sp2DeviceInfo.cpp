// Protocol-2 device information: texts that arrive in several replies, firmware versions packed
// per family, checksums, the remembered query of the upgrade check, the system query with its
// confirmed pen-tray changes, the serial-number write, the EEPROM read-back, raw tracker data and
// the big-endian number helpers.

#include <algorithm>
#include <cstring>

#include "BigEndian.h"
#include "CBoardZBSDKServer.h"
#include "CGlobals.h"
#include "GuardedText.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "IDeviceClock.h"
#include "Sp2Log.h"
#include "Sp2ToolMasks.h"

using sp2::Word;

namespace {

constexpr unsigned char kDeviceInfoCommand = 0x80;
constexpr unsigned char kEEpromCommand = 0x84;
constexpr unsigned char kRawDataCommand = 0x03;
constexpr unsigned char kWirelessAdapter = 0x5A;
constexpr unsigned char kKraitanDisplay = 5;
constexpr unsigned char kPenTray = 0x10;
constexpr unsigned char kButtonModule = 0x12;
constexpr unsigned char kUnitController = 8;
// The unit of a board serial number as the SDK clients get it.
constexpr int kUnitBoard = 16;
constexpr int kTestMsgRunningImage = 58;
constexpr uint64_t kRawDataIntervalMs = 30;
constexpr size_t kEEpromImageBytes = 32768;
// Firmware image kinds.
constexpr unsigned char kKindBoot = 0;
constexpr unsigned char kKindApplication = 2;
constexpr unsigned char kKindManufacturing = 3;
// Tracker values are fixed point with 14 fraction bits.
constexpr double kTrackerScale = 16384.0;

bool IsCameraController(unsigned char address)
{
    return address == 0x31 || address == 0x32 || address == 0x35 || address == 0x36;
}

// The camera a Pellion camera answers for, by its sub-address.
bool CameraOfSubAddress(unsigned char subAddress, unsigned char& camera)
{
    switch (subAddress) {
    case 1:
        camera = 0;
        return true;
    case 2:
        camera = 1;
        return true;
    case 4:
        camera = 2;
        return true;
    case 8:
        camera = 3;
        return true;
    default:
        return false;
    }
}

}  // namespace

// --- device information query and reply ---

unsigned long CSerialProtocol2StreamAnalyzer::GetDeviceVersion(unsigned char address, unsigned char subAddress,
                                                               unsigned char item) const
{
    if (address != m_nDeviceAddress.load() || subAddress != m_nDeviceSubAddress.load() ||
        item != m_nAwaitedItem.load())
        return 0;
    return m_nDeviceVersion.load();
}

void CSerialProtocol2StreamAnalyzer::GetSP2AppVersion(int* major, int* minor) const
{
    if (major)
        *major = static_cast<int>(m_nFirmwareVersionWords[0].load());
    if (minor)
        *minor = static_cast<int>(m_nFirmwareVersionWords[1].load());
}

void CSerialProtocol2StreamAnalyzer::DecodeDeviceInfoQuerySet()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeDeviceInfoQuerySet"))
        return;
    const unsigned char address = data.At(0);
    const unsigned char item = data.At(2);
    if (address == kWirelessAdapter)
        ResendLEDsAfterRefusal();
    const bool pellion = IsPellionFamilyBasedOnModelNumber(GetProtocol2ModelNumber());
    switch (item) {
    case 1:
    case 2:
    case 13:
        DecodeDeviceInfoString(data, item);
        break;
    case 3:
        DecodeFirmwareApplicationVersion(data);
        break;
    case 5:
        DecodeFirmwareImageVersion(data, kKindBoot);
        break;
    case 7:
        DecodeFirmwareImageVersion(data, kKindManufacturing);
        break;
    case 4:
    case 6:
    case 8:
        if (pellion)
            DecodePellionChecksums(data);
        else
            DecodeFirmwareChecksum(data, item);
        break;
    case 9:
        DecodeFirmwareChecksum(data, item);
        break;
    case 10:
        if (RequirePayload(data, 4, L"DecodeDeviceInfoQuerySet")) {
            m_nRunningImage.store(data.At(3));
            OnBoardTestMsg(kTestMsgRunningImage, data.At(3));
        }
        break;
    default:
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeDeviceInfoString(const protocol2::PayloadView& data, unsigned char item)
{
    if (!RequirePayload(data, 4, L"DecodeDeviceInfoQuerySet"))
        return;
    char* text = item == 1 ? m_szHardwareVersion : item == 2 ? m_szSerialNumber : m_szBoardSerialNumber;
    const int limit = item == 1 ? 14 : 30;
    unsigned char& total = m_nStringTotal[item];
    unsigned char& count = m_nStringCount[item];
    if (m_nStringsToForget.fetch_and(~(1u << item)) & (1u << item)) {
        total = 0;
        count = 0;
    }
    if (total == 0)
        total = data.At(3);
    for (int i = 4; i < data.Size() && count <= limit; ++i) {
        const unsigned char c = data.At(i);
        text[count++] = c == 0xFF ? 'F' : static_cast<char>(c);
    }
    text[count] = '\0';
    if (count != total)
        return;
    total = 0;
    count = 0;
    const unsigned char address = data.At(0);
    const unsigned char subAddress = data.At(1);
    const CAtlString port = GetFriendlyPortName();
    const CAtlString wide(text);
    unsigned char camera = 0;
    if (item == 13) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Board serial number: %s", port.GetString(), wide.GetString());
        WriteGuarded(m_csReportTexts, m_strBoardSerialNumber, wide.GetString());
        SendBoardSerialNumber(text);
    } else if (address == kWirelessAdapter) {
        if (item == 1)
            SP2_LOG(ZBLOG_SERVICE, L"%s: Wireless Controller adapter hardware version: %s", port.GetString(),
                    wide.GetString());
        else
            SP2_LOG(ZBLOG_SERVICE, L"%s: Wireless Controller adapter serial number: %s", port.GetString(),
                    wide.GetString());
    } else if (IsCameraController(address)) {
        const unsigned char unit = subAddress == 0 ? 0 : 1;
        if (item == 1)
            OnArbxGetSerialNumberA(unit, text, nullptr);
        else
            OnArbxGetSerialNumberA(unit, nullptr, text);
    } else if (item == 2 && IsPellionFamilyBasedOnCameraType(address)) {
        if (CameraOfSubAddress(subAddress, camera))
            OnArbxGetSerialNumberA(camera, nullptr, text);
    } else if (item == 1) {
        OnArbxGetSerialNumberA(kUnitController, text, nullptr);
    } else {
        OnArbxGetSerialNumberA(kUnitController, nullptr, text);
        if (address == 0xFF) {
            SP2_LOG(ZBLOG_SERVICE, L"%s: Board serial number: %s", port.GetString(), wide.GetString());
            SendBoardSerialNumber(text);
        }
    }
}

void CSerialProtocol2StreamAnalyzer::SendBoardSerialNumber(const char* text)
{
    if (CBoardZBSDKServer* server = theApp_G.m_pZBSDKServer)
        server->SendKavioCamSerialNumA(GetBoardNumber(), kUnitBoard, text, static_cast<int>(std::strlen(text)));
}

void CSerialProtocol2StreamAnalyzer::ForgetDeviceInfoString(unsigned char item)
{
    m_nStringsToForget.fetch_or(1u << item);
}

void CSerialProtocol2StreamAnalyzer::DecodeFirmwareApplicationVersion(const protocol2::PayloadView& data)
{
    const unsigned char address = data.At(0);
    const unsigned char subAddress = data.At(1);
    const int d3 = data.At(3), d4 = data.At(4), d5 = data.At(5), d6 = data.At(6);
    const unsigned char model = GetProtocol2ModelNumber();
    const CAtlString port = GetFriendlyPortName();
    // The application version packs minor and build as 16-bit halves.
    const int packed = (d4 << 16) | d5;
    unsigned char camera = 0;
    if (address == GetDeviceType()) {
        int logged[4] = {d3, d4, d5, 0};
        if (IsPellionFamilyBasedOnModelNumber(model) && data.Has(7)) {
            m_nFirmwareVersionWords[0] = d3;
            m_nFirmwareVersionWords[1] = d4;
            OnArbxFirmwareVersion(kUnitController, kKindApplication, d3, d4);
            OnArbxBuildVersion(kUnitController, kKindApplication, d5, d6);
            logged[3] = d6;
        } else if (!IsZBRFamilyBasedOnModelNumber(model)) {
            m_nFirmwareVersionWords[0] = d3;
            m_nFirmwareVersionWords[1] = packed;
            OnArbxFirmwareVersion(kUnitController, kKindApplication, d3, packed);
        } else {
            m_nFirmwareVersionWords[0] = d3;
            m_nFirmwareVersionWords[1] = d4;
            OnArbxFirmwareVersion(kUnitController, kKindApplication, d3, d4);
            OnArbxBuildVersion(kUnitController, kKindApplication, d5, 0);
        }
        SP2_LOG(ZBLOG_SERVICE, L"%s: Firmware application version %d.%d.%d.%d", port.GetString(), logged[0],
                logged[1], logged[2], logged[3]);
    } else if (address == 0x35) {
        OnArbxFirmwareVersion(0x35, subAddress, d3, packed);
        SP2_LOG(ZBLOG_SERVICE, L"%s: Firmware application version %d.%d.%d.%d", port.GetString(), d3, d4, d5, 0);
    } else if (IsPellionFamilyBasedOnCameraType(address)) {
        if (CameraOfSubAddress(subAddress, camera)) {
            OnArbxFirmwareVersion(camera, kKindApplication, d3, d4);
            OnArbxBuildVersion(camera, kKindApplication, d5, d6);
        }
    } else if (address == kWirelessAdapter) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: Wireless Controller adapter firmware version: %d.%d.%d.%d", port.GetString(),
                d3, d4, d5, d6);
    } else {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Device Type 0x%x - Firmware App Version %x.%x.%d.0", port.GetString(), address,
                d3, d4, d5);
        if (address == kKraitanDisplay)
            m_bKraitanButtonsSuppressed.store(true);
    }
    if (address == m_nDeviceAddress.load() && subAddress == m_nDeviceSubAddress.load() &&
        m_nAwaitedItem.load() == 3) {
        m_nDeviceVersion.store((static_cast<unsigned long>(d3) << 24) | (static_cast<unsigned long>(d4) << 16) |
                               static_cast<unsigned long>(d5));
        CheckDeviceUpgrade(address, subAddress, 3);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeFirmwareImageVersion(const protocol2::PayloadView& data, unsigned char kind)
{
    const unsigned char address = data.At(0);
    const int d3 = data.At(3), d4 = data.At(4), d5 = data.At(5), d6 = data.At(6);
    const bool boot = kind == kKindBoot;
    const CAtlString port = GetFriendlyPortName();
    const bool cameraType = IsPellionFamilyBasedOnCameraType(address);
    if (!cameraType)
        SetModelNumber(address);
    unsigned char camera = 0;
    if (address != GetDeviceType()) {
        if (cameraType) {
            if (CameraOfSubAddress(data.At(1), camera)) {
                OnArbxFirmwareVersion(camera, kind, d3, d4);
                OnArbxBuildVersion(camera, kind, d5, d6);
            }
        } else if (boot) {
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware boot version %d.%d.%d.0", port.GetString(), d3, d4, d5);
        } else {
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware manufacturing version %d.%d.%d.0", port.GetString(), d3, d4, d5);
        }
        return;
    }
    const unsigned char model = GetProtocol2ModelNumber();
    int logged[4] = {d3, d4, d5, 0};
    if (IsPellionFamilyBasedOnModelNumber(model) && data.Has(7)) {
        OnArbxFirmwareVersion(kUnitController, kind, d3, d4);
        OnArbxBuildVersion(kUnitController, kind, d5, d6);
        logged[3] = d6;
    } else if (!IsZBRFamilyBasedOnModelNumber(model)) {
        // Boot and manufacturing versions pack minor and build as bytes.
        OnArbxFirmwareVersion(kUnitController, kind, d3, (d4 << 8) | d5);
    } else {
        OnArbxFirmwareVersion(kUnitController, kind, d3, d4);
        OnArbxBuildVersion(kUnitController, kind, d5, 0);
    }
    if (boot)
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware boot version %d.%d.%d.%d", port.GetString(), logged[0], logged[1],
                logged[2], logged[3]);
    else
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware manufacturing version %d.%d.%d.%d", port.GetString(), logged[0],
                logged[1], logged[2], logged[3]);
}

void CSerialProtocol2StreamAnalyzer::DecodeFirmwareChecksum(const protocol2::PayloadView& data, unsigned char item)
{
    if (!RequirePayload(data, 5, L"DecodeDeviceInfoQuerySet"))
        return;
    const unsigned char address = data.At(0);
    const unsigned long checksum = Word(data, 3);
    const CAtlString port = GetFriendlyPortName();
    switch (item) {
    case 4:
        if (address == GetDeviceType()) {
            OnArbxChecksum(kUnitController, kKindApplication, checksum);
            m_nFirmwareChecksum = checksum;
            SP2_LOG(ZBLOG_SERVICE, L"%s: Firmware application checksum 0x%x", port.GetString(),
                    static_cast<unsigned int>(checksum));
        } else {
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Device Type 0x%x - Firmware App Checksum 0x%x", port.GetString(), address,
                    static_cast<unsigned int>(checksum));
        }
        break;
    case 6:
        OnArbxChecksum(kUnitController, kKindBoot, checksum);
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware boot checksum 0x%x", port.GetString(),
                static_cast<unsigned int>(checksum));
        break;
    case 8:
        OnArbxChecksum(kUnitController, kKindManufacturing, checksum);
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Firmware manufacturing checksum 0x%x", port.GetString(),
                static_cast<unsigned int>(checksum));
        break;
    default:
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Entire hex image checksum 0x%x", port.GetString(),
                static_cast<unsigned int>(checksum));
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodePellionChecksums(const protocol2::PayloadView& data)
{
    if (data.Size() != 19)
        return;
    const unsigned char address = data.At(0);
    const unsigned char item = data.At(2);
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        m_szChecksumText[2 * i] = kDigits[data.At(3 + i) >> 4];
        m_szChecksumText[2 * i + 1] = kDigits[data.At(3 + i) & 0x0F];
    }
    m_szChecksumText[32] = '\0';
    CAtlString upper(m_szChecksumText);
    upper.MakeUpper();
    const CAtlString port = GetFriendlyPortName();
    unsigned char kind = kKindApplication;
    if (item == 4) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Device Type 0x%x - Firmware checksum 0x%s", port.GetString(), address,
                upper.GetString());
    } else if (item == 6) {
        kind = kKindBoot;
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Device Type 0x%x -Firmware boot checksum 0x%s", port.GetString(), address,
                upper.GetString());
        ResendLEDsAfterRefusal();
    } else if (item == 8) {
        kind = kKindManufacturing;
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Device Type 0x%x -Firmware manufacturing checksum 0x%s", port.GetString(),
                address, upper.GetString());
    }
    unsigned char camera = 0;
    if (!IsPellionFamilyBasedOnCameraType(address))
        OnFirmwareChecksum(kUnitController, kind, m_szChecksumText);
    else if (CameraOfSubAddress(data.At(1), camera))
        OnFirmwareChecksum(camera, kind, m_szChecksumText);
}

// --- system query ---

void CSerialProtocol2StreamAnalyzer::DecodeSystemQuery()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 2, L"DecodeSystemQuery"))
        return;
    ReportPrimaryController(data);
    if (IsLongPacket())
        return;
    const unsigned char deviceType = data.At(0);
    if (deviceType == 1 || deviceType == 11 || deviceType == 0x61)
        ConfirmPentray(data);
}

void CSerialProtocol2StreamAnalyzer::ReportPrimaryController(const protocol2::PayloadView& data)
{
    const unsigned char deviceType = data.At(0);
    const unsigned char primary = data.At(1);
    if (primary == 1) {
        SetModelNumber(deviceType);
    } else if (primary != 0) {
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s: Additional primary controller attached.  Model number 0x%x",
                GetFriendlyPortName().GetString(), deviceType);
        SendDeviceInfoQuerySet(deviceType, 0, 3, false);
        SendDeviceInfoQuerySet(deviceType, 0, 4, false);
    }
}

void CSerialProtocol2StreamAnalyzer::ConfirmPentray(const protocol2::PayloadView& data)
{
    const CAtlString port = GetFriendlyPortName();
    const bool old = m_bPentrayExists.load();
    bool exists = false;
    if (data.Size() < 3) {
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  No pen tray attached (Lone Controller).", port.GetString());
    } else {
        for (int at = 2; at + 1 < data.Size() && !exists; at += 2)
            exists = data.At(at) == kPenTray && data.At(at + 1) == 1;
        if (exists)
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Pentray Found.", port.GetString());
        else
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  No pentray attached.", port.GetString());
    }
    if (exists) {
        m_bPowerButtonModuleExists.store(false);
        for (int at = 2; at + 1 < data.Size(); at += 2) {
            if (data.At(at) != kButtonModule)
                continue;
            m_bPowerButtonModuleExists.store(true);
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s: Button module attached.", port.GetString());
            if (IsConnectedToPoweredHub()) {
                SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s: Keep pen tray alive on system standby.", port.GetString());
                SendDeviceControlControllerMustStayAlive(true);
                QueryRemoteWakeUpControl(18, 0, 2);
            }
            break;
        }
    }
    // A change counts once four replies in a row agree on it.
    if (exists == old) {
        m_nPentrayChangeCounter = 0;
    } else if (m_nPentrayChangeCounter < 3) {
        ++m_nPentrayChangeCounter;
    } else {
        m_bPentrayExists.store(exists);
        OnPenTrayExists(exists);
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Sending confirmed pentray change message.", port.GetString());
        m_nPentrayChangeCounter = 0;
    }
}

// --- serial number and EEPROM ---

void CSerialProtocol2StreamAnalyzer::SendSetSerialNumber(unsigned char address, unsigned char subAddress,
                                                         const char* text)
{
    const size_t length = text ? std::min<size_t>(std::strlen(text), 16) : 0;
    size_t next = 0;
    // Two packets: 9 characters after (address, sub-address, 2, 16), then 7 after (.., 2, 7).
    const struct {
        unsigned char tag;
        int size;
    } kPackets[2] = {{16, 13}, {7, 11}};
    for (const auto& packet : kPackets) {
        unsigned char payload[13];
        payload[0] = address;
        payload[1] = subAddress;
        payload[2] = 2;
        payload[3] = packet.tag;
        for (int at = 4; at < packet.size; ++at)
            payload[at] = next < length ? static_cast<unsigned char>(text[next++]) : ' ';
        FrameChecksumAndSendData(kDeviceInfoCommand, payload, packet.size, protocol2::FRAME_BY_LENGTH);
    }
}

void CSerialProtocol2StreamAnalyzer::SendEEpromRead(unsigned char address, unsigned char subAddress,
                                                    unsigned long eepromAddress, unsigned short count)
{
    const unsigned char payload[] = {address,
                                     subAddress,
                                     static_cast<unsigned char>(eepromAddress >> 24),
                                     static_cast<unsigned char>(eepromAddress >> 16),
                                     static_cast<unsigned char>(eepromAddress >> 8),
                                     static_cast<unsigned char>(eepromAddress),
                                     static_cast<unsigned char>(count >> 8),
                                     static_cast<unsigned char>(count)};
    FrameChecksumAndSendData(kEEpromCommand, payload, 8, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SetEEpromImage(const std::vector<unsigned char>& image)
{
    m_EEpromImage.assign(image.begin(), image.begin() + std::min(image.size(), kEEpromImageBytes));
}

void CSerialProtocol2StreamAnalyzer::DecodeEEPromRead()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 6, L"DecodeEEPromRead"))
        return;
    if (data.At(0) != m_nDeviceAddress.load() || data.At(1) != m_nDeviceSubAddress.load())
        return;
    const uint64_t start = protocol2::ReadUInt32(data.Data() + 2);
    for (int i = 6; i < data.Size(); ++i) {
        const uint64_t at = start + static_cast<uint64_t>(i - 6);
        if (at >= m_EEpromImage.size())
            break;
        if (m_EEpromImage[at] != data.At(i))
            SP2_LOG(ZBLOG_DEBUG, L"error occurs %04x %02x=>%2x\n", static_cast<unsigned int>(at), m_EEpromImage[at],
                    data.At(i));
    }
}

// --- raw tracker data ---

void CSerialProtocol2StreamAnalyzer::SendTrackerValue(unsigned char code, float value)
{
    int16_t fixed = 0;
    if (!protocol2::ScaleToInt16(value, kTrackerScale, fixed))
        return;
    const uint16_t bits = static_cast<uint16_t>(fixed);
    OnArbxTracker(code, static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits & 0xFF));
}

void CSerialProtocol2StreamAnalyzer::DecodeRawData()
{
    const uint64_t now = DeviceNowMs();
    if (now < m_nRawDataTime)
        return;
    m_nRawDataTime = now + kRawDataIntervalMs;
    const protocol2::PayloadView data = Payload();
    if (IsTesting()) {
        std::vector<unsigned char> bytes{kRawDataCommand};
        bytes.insert(bytes.end(), data.Data(), data.Data() + data.Size());
        OnRawData(kRawDataCommand, bytes.data(), static_cast<int>(bytes.size()));
    }
    SP2_LOG(ZBLOG_DEBUG, L"CSerialProtocol2StreamAnalyzer::DecodeRawData - %2x%2x%2x%2x\n", data.At(1), data.At(2),
            data.At(3), data.At(4));
    if (!RequirePayload(data, 33, L"DecodeRawData"))
        return;
    const unsigned char flags = data.At(32);
    const unsigned char codes[8] = {
        static_cast<unsigned char>((flags & 0xC0) | 0x0C),        static_cast<unsigned char>((flags & 0xC0) | 0x1C),
        static_cast<unsigned char>(((flags & 0x30) << 2) | 0x2C), static_cast<unsigned char>(((flags & 0x30) << 2) | 0x3C),
        static_cast<unsigned char>(((flags & 0x0C) << 4) | 0x0D), static_cast<unsigned char>(((flags & 0x0C) << 4) | 0x1D),
        static_cast<unsigned char>(((flags & 0x03) << 6) | 0x2D), static_cast<unsigned char>(((flags & 0x03) << 6) | 0x31),
    };
    for (int value = 0; value < 8; ++value)
        SendTrackerValue(codes[value], protocol2::ReadFloat(data.Data() + 4 * value));
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDataFulcra()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodeRawDataFulcra"))
        return;
    const unsigned char header = data.At(0);
    if ((header & 0x30) != 0)
        return;
    const int cameras = (header & 0x0F) == 0 ? 16 : (header & 0x0F);
    if (!RequirePayload(data, 1 + cameras, L"DecodeRawDataFulcra"))
        return;
    constexpr int kPointBytes = 9;
    int at = 1 + cameras;
    for (int camera = 0; camera < cameras; ++camera) {
        const int points = data.At(1 + camera);
        for (int point = 0; point < points; ++point, at += kPointBytes) {
            if (!data.Has(at + kPointBytes)) {
                SP2_LOG(ZBLOG_DEBUG, L"%s: DecodeRawDataFulcra: points run past the payload",
                        GetFriendlyPortName().GetString());
                return;
            }
            if (camera >= 2 || point >= 2)
                continue;
            const unsigned char flag = static_cast<unsigned char>((data.At(at + 8) & 0x01) << 6);
            const unsigned char own = camera == 0 ? 1 : 0;
            const bool last = camera == cameras - 1 && point == points - 1;
            const unsigned char xCode = own | 0x0C | (point == 1 ? 0x20 : 0) | flag;
            const unsigned char yCode = own | (last ? 0 : 0x0C) | (point == 0 ? 0x10 : 0x30) | flag;
            SendTrackerValue(xCode, protocol2::ReadFloat(data.Data() + at));
            SendTrackerValue(yCode, protocol2::ReadFloat(data.Data() + at + 4));
        }
    }
}

// --- big-endian numbers ---

double CSerialProtocol2StreamAnalyzer::GetDouble(int index, const unsigned char* buffer)
{
    return protocol2::ReadDouble(buffer + index);
}

float CSerialProtocol2StreamAnalyzer::GetFloat(int index) const
{
    if (index < 0 || index + 4 > static_cast<int>(sizeof m_Packet))
        return 0.0f;
    return protocol2::ReadFloat(m_Packet + index);
}

float CSerialProtocol2StreamAnalyzer::GetFloat(int index, const unsigned char* buffer)
{
    return protocol2::ReadFloat(buffer + index);
}

void CSerialProtocol2StreamAnalyzer::SetFloat(unsigned char* buffer, float value)
{
    protocol2::WriteFloat(buffer, value);
}

unsigned short CSerialProtocol2StreamAnalyzer::GetShort(int index, const unsigned char* buffer)
{
    return protocol2::ReadUInt16(buffer + index);
}

unsigned short CSerialProtocol2StreamAnalyzer::GetShortInt(int& index, const unsigned char* buffer)
{
    if (!buffer)
        return 0xFFFF;
    const unsigned short value = protocol2::ReadUInt16(buffer + index);
    index += 2;
    return value;
}
