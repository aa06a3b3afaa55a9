// The smaller device commands: controller settings of the board tests, reboot and interface
// switching, the serial pass-through, the room control accessory and its text channel, the
// device debug text, replies only forwarded to SDK clients, and raw commands from SDK clients.

#include <algorithm>
#include <cwctype>
#include <vector>

#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kSoundCommand = 0x08;
constexpr unsigned char kPointRateCommand = 0x09;
constexpr unsigned char kDeadZoneCommand = 0x0A;
constexpr unsigned char kDoubleClickCommand = 0x0B;
constexpr unsigned char kUartCommand = 0x13;
constexpr unsigned char kInterfaceSwitchCommand = 0x14;
constexpr unsigned char kPassThroughSwitchCommand = 0x15;
constexpr unsigned char kPassThroughDataCommand = 0x16;
constexpr unsigned char kResetToMouseCommand = 0x19;
constexpr unsigned char kDebugTextCommand = 0x40;
constexpr unsigned char kRebootCommand = 0x83;
constexpr unsigned char kWatchdogCommand = 0x85;
constexpr unsigned char kRoomControlCommand = 0x90;
constexpr unsigned char kFlashChecksumCommand = 0xF3;

constexpr unsigned char kRoomPowerKeep = 1;
constexpr unsigned char kRoomPowerCut = 2;
constexpr unsigned char kRoomUsbVideoMap = 4;
constexpr unsigned char kRoomText = 5;
constexpr unsigned char kRoomPowerQuery = 6;

constexpr int kPassThroughChunk = 13;
constexpr int kMaxSuspendedValue = 240;

const wchar_t* PassThroughPortName(unsigned char port)
{
    switch (port) {
    case 0:
        return L"USB";
    case 1:
        return L"RS-232";
    case 2:
        return L"I2C";
    default:
        return L"unknown";
    }
}

// The bytes of a reply, as many as are present up to `count`.
std::vector<unsigned char> Present(const protocol2::PayloadView& data, int count)
{
    const int present = std::min(count, data.Size());
    return std::vector<unsigned char>(data.Data(), data.Data() + std::max(present, 0));
}

}  // namespace

// --- senders ---

void CSerialProtocol2StreamAnalyzer::SendOptionalByte(unsigned char command, unsigned char value)
{
    FrameChecksumAndSendData(command, &value, value == 0 ? 0 : 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSound(unsigned char sound)
{
    FrameChecksumAndSendData(kSoundCommand, &sound, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendPointRate(unsigned char rate)
{
    SendOptionalByte(kPointRateCommand, rate);
}

void CSerialProtocol2StreamAnalyzer::SendDeadZoneFilterSize(unsigned char size)
{
    SendOptionalByte(kDeadZoneCommand, size);
}

void CSerialProtocol2StreamAnalyzer::SendDoubleClickFilter(unsigned char value)
{
    SendOptionalByte(kDoubleClickCommand, value);
}

void CSerialProtocol2StreamAnalyzer::SendWatchdogTest(unsigned char deviceType, unsigned char deviceId)
{
    const unsigned char payload[] = {deviceType, deviceId};
    FrameChecksumAndSendData(kWatchdogCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendConfigureUART(unsigned char port, int setting, int multiplier)
{
    const unsigned char payload[] = {port, static_cast<unsigned char>(((multiplier * 4) | setting) & 0xFF)};
    FrameChecksumAndSendData(kUartCommand, payload, port == 0 ? 0 : 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendMasterInterfaceSwitch(unsigned char value)
{
    FrameChecksumAndSendData(kInterfaceSwitchCommand, &value, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendPassThroughSwitch(unsigned char port, bool on)
{
    const unsigned char payload[] = {port, static_cast<unsigned char>(on ? 1 : 0)};
    FrameChecksumAndSendData(kPassThroughSwitchCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendPassThroughData(unsigned char port, int length, const unsigned char* data)
{
    if (!data)
        return;
    for (int at = 0; at < length; at += kPassThroughChunk) {
        const int count = std::min(kPassThroughChunk, length - at);
        unsigned char payload[1 + kPassThroughChunk] = {port};
        std::copy(data + at, data + at + count, payload + 1);
        FrameChecksumAndSendData(kPassThroughDataCommand, payload, 1 + count, protocol2::FRAME_BY_LENGTH);
    }
}

void CSerialProtocol2StreamAnalyzer::SendResetToHIDMouseMode()
{
    FrameChecksumAndSendData(kResetToMouseCommand, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendReboot(unsigned char deviceType, unsigned char deviceId, unsigned char kind)
{
    const unsigned char running = GetRunningImage();
    if ((kind == 0 && running == 1) || (kind == 1 && running == 0)) {
        // The running image reboots into the other one through the flash commands.
        const unsigned char upgrade[] = {deviceType, deviceId, 2, static_cast<unsigned char>(IsTesting() ? 0 : 1)};
        const unsigned char checksum[] = {deviceType, deviceId, 2};
        if (kind == 0)
            FrameChecksumAndSendData(kUpgradeRequestCommand, upgrade, 4, protocol2::FRAME_BY_LENGTH);
        else
            FrameChecksumAndSendData(kFlashChecksumCommand, checksum, 3, protocol2::FRAME_BY_LENGTH);
        return;
    }
    const unsigned char payload[] = {deviceType, deviceId, kind};
    FrameChecksumAndSendData(kRebootCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendRoomControl(unsigned char deviceType, unsigned char subCommand,
                                                     const std::vector<unsigned char>& arguments)
{
    std::vector<unsigned char> payload{deviceType, 0, subCommand};
    payload.insert(payload.end(), arguments.begin(), arguments.end());
    FrameChecksumAndSendData(kRoomControlCommand, payload.data(), static_cast<int>(payload.size()),
                             protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendRoomText(unsigned char deviceType, const char* text)
{
    const std::string line(text);
    SendRoomControl(deviceType, kRoomText, std::vector<unsigned char>(line.begin(), line.end()));
}

void CSerialProtocol2StreamAnalyzer::SendQueryUsbAndVideoMap(unsigned char deviceType)
{
    SendRoomControl(deviceType, kRoomUsbVideoMap, {});
}

void CSerialProtocol2StreamAnalyzer::SendUsbAndVideoMap(unsigned char deviceType, unsigned char usb1,
                                                        unsigned char usb2, unsigned char usb3)
{
    SendRoomControl(deviceType, kRoomUsbVideoMap, {usb1, usb2, usb3});
}

void CSerialProtocol2StreamAnalyzer::SendQueryControlDeviceSuspended(unsigned char deviceType)
{
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Send QVT USB room control command: get proximityreenable",
            GetFriendlyPortName().GetString());
    SendRoomText(deviceType, "get proximityreenable\r");
}

void CSerialProtocol2StreamAnalyzer::SendControlDeviceSuspended(unsigned char deviceType, unsigned char value)
{
    const int sent = std::min<int>(value, kMaxSuspendedValue);
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Send QVT USB room control command: set proximityreenable=%d",
            GetFriendlyPortName().GetString(), sent);
    SendRoomText(deviceType, ("set proximityreenable=" + std::to_string(sent) + "\r").c_str());
}

void CSerialProtocol2StreamAnalyzer::SendQueryProximityControl(unsigned char deviceType)
{
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Send QVT USB room control command: get proximity",
            GetFriendlyPortName().GetString());
    SendRoomText(deviceType, "get proximity\r");
}

void CSerialProtocol2StreamAnalyzer::SendProximityControl(unsigned char deviceType, bool on)
{
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Send QVT USB room control command: set proximity=%d",
            GetFriendlyPortName().GetString(), on ? 1 : 0);
    SendRoomText(deviceType, on ? "set proximity=on\r" : "set proximity=off\r");
}

bool CSerialProtocol2StreamAnalyzer::SendRawDataToController(const unsigned char* bytes, int count)
{
    if (!bytes || count <= 0 || count - 1 > protocol2::kMaxLongPayload) {
        SP2_LOG(ZBLOG_SERVICE, L"%s: raw command of %d bytes not sent", GetFriendlyPortName().GetString(), count);
        return false;
    }
    if (count >= 2 && bytes[0] == protocol2::kLongFrameMarker && bytes[1] == 3)
        m_bBellagonCalibrationDonePending.store(true);
    if (bytes[0] == 0x12)  // coefficient data: a client's projection matrices
        GetBellagonProjectionMatrix(bytes + 1, count - 1);
    FrameChecksumAndSendData(bytes[0], count > 1 ? bytes + 1 : bytes, count - 1, protocol2::FRAME_BY_LENGTH);
    return true;
}

// --- decoders: board test settings ---

void CSerialProtocol2StreamAnalyzer::DecodePointRate()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodePointRate"))
        return;
    OnBoardTestMsg(75, data.At(0));
    SP2_LOG(ZBLOG_DEBUG, L"Point Rate Achieved: %d\n", data.At(0));
}

void CSerialProtocol2StreamAnalyzer::DecodeDeadZoneFilterSize()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodeDeadZoneFilterSize"))
        return;
    OnBoardTestMsg(76, data.At(0));
    SP2_LOG(ZBLOG_DEBUG, data.At(0) == 1 ? L"Dead Zone Filter Size Succeeded\n" : L"Dead Zone Filter Size Failed\n");
}

void CSerialProtocol2StreamAnalyzer::DecodeDoubleClickFilter()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodeDoubleClickFilter"))
        return;
    OnBoardTestMsg(77, data.At(0));
    SP2_LOG(ZBLOG_DEBUG, data.At(0) == 1 ? L"Double Click Filter Succeeded" : L"Double Click Filter Failed");
}

void CSerialProtocol2StreamAnalyzer::DecodeWatchdogTest()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeWatchdogTest"))
        return;
    if (data.At(2) == 1)
        SP2_LOG(ZBLOG_DEBUG, L"Watch Dog Test Succeeded for Device Type: 0x%x, Device ID: 0x%x\n", data.At(0),
                data.At(1));
    else
        SP2_LOG(ZBLOG_DEBUG, L"Watch Dog Test Failed for Device Type: 0x%x, Device ID: 0x%x\n", data.At(0), data.At(1));
}

// --- decoders: reboot, interface, pass-through ---

void CSerialProtocol2StreamAnalyzer::DecodeReboot()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeReboot"))
        return;
    SetModelNumber(data.At(0));
    m_nRunningImage.store(data.At(0));
    switch (data.At(2)) {
    case 0:
        SP2_LOG(ZBLOG_DEBUG, L"Reboot to Bootloader\n");
        break;
    case 1:
        SP2_LOG(ZBLOG_DEBUG, L"Reboot to application\n");
        break;
    case 255:
        SP2_LOG(ZBLOG_DEBUG, L"Hold in reset\n");
        break;
    default:
        SP2_LOG(ZBLOG_DEBUG, L"Reboot Ack received\n");
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeMasterInterfaceSwitch()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodeMasterInterfaceSwitch"))
        return;
    const int board = GetBoardNumber();
    const bool usbSetting = ServiceSettings().GetBoardIsUSB(board);
    bool detect = false;
    if (data.At(0) == 1) {
        SP2_LOG(ZBLOG_DEBUG, L"Master Interface Switch to RS232");
        SendPenToolStatus();
        SendDeviceControlQuery(16);
        const unsigned short product = ServiceSettings().GetBoardUSBProductID(board);
        const unsigned char model = GetProtocol2ModelNumber();
        detect = !usbSetting || ((product == 4 || product == 23) && (model == 143 || model == 154));
    } else {
        SP2_LOG(ZBLOG_DEBUG, L"Master Interface Switch to USB");
        SendPenToolStatus();
        detect = usbSetting;
    }
    if (detect)
        SendDeviceControlEnableAutomaticInputDetection(true);
}

void CSerialProtocol2StreamAnalyzer::DecodePassThroughSwitch()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 2, L"DecodePassThroughSwitch"))
        return;
    SP2_LOG(ZBLOG_DEBUG, L"%s: Pass Through Switch (%s) %s", GetFriendlyPortName().GetString(),
            PassThroughPortName(data.At(0)), data.At(1) == 1 ? L"Enabled" : L"Disabled");
    std::vector<unsigned char> answer = Present(data, 2);
    OnRequestedRawData(kPassThroughSwitchCommand, answer.data(), 2);
}

void CSerialProtocol2StreamAnalyzer::DecodePassThroughData()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodePassThroughData"))
        return;
    CAtlString bytes;
    for (int i = 1; i < data.Size(); ++i)
        bytes.AppendFormat(L"0x%02x, ", data.At(i));
    SP2_LOG(ZBLOG_DEBUG, L"%s: Pass Through Data (%s): len %d - %s", GetFriendlyPortName().GetString(),
            PassThroughPortName(data.At(0)), data.Size(), bytes.GetString());
    std::vector<unsigned char> answer = Present(data, data.Size());
    OnRequestedRawData(kPassThroughDataCommand, answer.data(), data.Size());
}

// --- decoders: debug text and room control ---

void CSerialProtocol2StreamAnalyzer::DecodeDebugText()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 2, L"DecodeDebugText"))
        return;
    std::vector<unsigned char> answer = Present(data, data.Size());
    OnRawData(kDebugTextCommand, answer.data(), data.Size());
    const wchar_t* title = L"";
    switch (data.At(0)) {
    case 1:
        title = IsBellagonFamilyBasedOnModelNumber(GetProtocol2ModelNumber()) ? L"UART" : L"IR Pen";
        break;
    case 2:
        title = L"Decoded Pen State Message";
        break;
    case 3:
        title = L"Decoded Pen ASCII Message";
        break;
    case 4:
        title = L"Non-categorized";
        break;
    case 5:
        title = L"Camera Interface State";
        break;
    default:
        break;
    }
    // The text: as many of its announced bytes as are present.
    const int end = std::min(2 + static_cast<int>(data.At(1)), data.Size());
    CAtlString text;
    for (int i = 2; i < end; ++i)
        text += data.At(i) == 13 ? L'\n' : static_cast<wchar_t>(data.At(i));
    CAtlString rest;
    for (int i = end; i < data.Size(); ++i)
        rest.AppendFormat(L"0x%2X ", data.At(i));
    SP2_LOG(ZBLOG_DEBUG, L"%s\n%s\n%s", title, text.GetString(), rest.GetString());
}

void CSerialProtocol2StreamAnalyzer::DecodeCommandQvtControl()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeCommandQvtControl"))
        return;
    const CAtlString name = GetFriendlyPortName();
    switch (data.At(2)) {
    case kRoomPowerKeep:
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  qVT Control - Sub Command don't cut power", name.GetString());
        break;
    case kRoomPowerCut:
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  qVT Control - Sub Command ok to cut power", name.GetString());
        break;
    case kRoomUsbVideoMap:
        if (!RequirePayload(data, 6, L"DecodeCommandQvtControl"))
            return;
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  qVT Control - USB and video map: USB 1 - %d, USB 2 - %d, USB 3 - %d",
                name.GetString(), data.At(3), data.At(4), data.At(5));
        OnUsbAndVideoMap(data.At(3), data.At(4), data.At(5));
        break;
    case kRoomText:
        DecodeRoomTextPiece(data);
        break;
    case kRoomPowerQuery:
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  qVT Control - Sub Command power override query return %d",
                name.GetString(), data.At(3));
        break;
    default:
        break;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeRoomTextPiece(const protocol2::PayloadView& data)
{
    const int n = data.Size();
    if (n == 4 && data.At(3) == 0) {
        SP2_LOG(ZBLOG_SERVICE, L"%s:  Error: VUR failed to response to the last USB ROOM Control command.",
                GetFriendlyPortName().GetString());
        return;
    }
    if (n == 3) {
        m_QvtResponseText.Empty();
        return;
    }
    for (int i = 3; i < n; ++i)
        m_QvtResponseText += static_cast<wchar_t>(data.At(i));
    if (n == 5 && data.At(3) == '\n' && data.At(4) == '>') {
        CAtlString response = m_QvtResponseText;
        response.Trim();
        m_QvtResponseText.Empty();
        DecodeQVTUsbCommandRspString(response);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeQVTUsbCommandRspString(CAtlString text)
{
    const std::wstring response(text.GetString());
    const std::wstring key = L"proximityreenable=";
    if (response.find(key) != std::wstring::npos) {
        const size_t digits = response.find_first_not_of(key);
        int value = 0;
        for (size_t i = digits; i < response.size() && std::iswdigit(static_cast<wint_t>(response[i])); ++i)
            value = std::min(value * 10 + (response[i] - L'0'), 0xFFFF);
        OnControlDeviceSuspended(static_cast<unsigned char>(value & 0xFF));
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Received Proximity renable time is %d.", GetFriendlyPortName().GetString(),
                value);
    } else if (response.find(L"proximity=") != std::wstring::npos) {
        if (response.find(L"=on") != std::wstring::npos) {
            OnProximityControl(1);
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Received Proximity is enabled.", GetFriendlyPortName().GetString());
        } else if (response.find(L"=off") != std::wstring::npos) {
            OnProximityControl(0);
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Received Proximity is disabled.", GetFriendlyPortName().GetString());
        }
    }
}

// --- decoders: replies forwarded to SDK clients ---

void CSerialProtocol2StreamAnalyzer::ForwardReply(unsigned char command, int count, const wchar_t* decoder)
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, count, decoder))
        return;
    std::vector<unsigned char> answer = Present(data, count);
    OnRawData(command, answer.data(), count);
}

void CSerialProtocol2StreamAnalyzer::DecodeImageSizeControl()
{
    ForwardReply(0xAD, 3, L"DecodeImageSizeControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeSystemControl()
{
    ForwardReply(0xAE, 3, L"DecodeSystemControl");
}

void CSerialProtocol2StreamAnalyzer::DecodeBezelInfo()
{
    ForwardReply(0xAF, Payload().Size(), L"DecodeBezelInfo");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawColumnSwitch()
{
    ForwardReply(0xB1, 4, L"DecodeRawColumnSwitch");
}

void CSerialProtocol2StreamAnalyzer::DecodeRawColumn()
{
    const unsigned char deviceType = GetDeviceType();
    const bool wide = deviceType == kCameraBoardDeviceType ||
                      (Payload().At(IsLongPacket() ? 2 : 3) == 1 && !IsBellagonFamilyBasedOnDeviceType(deviceType));
    // The wide form is the 20 bytes from frame byte 3.
    if (wide && IsLongPacket())
        ForwardReply(0xB2, 20, L"DecodeRawColumn");
    else if (!wide)
        ForwardReply(0xB2, 12, L"DecodeRawColumn");
}

void CSerialProtocol2StreamAnalyzer::DecodeDTBCColumn()
{
    if (GetDeviceType() == kCameraBoardDeviceType && IsLongPacket())
        ForwardReply(0xB6, protocol2::kMaxLongPayload, L"DecodeDTBCColumn");
}

void CSerialProtocol2StreamAnalyzer::DecodeTriangulationCtrl()
{
    ForwardReply(0xDD, 3, L"DecodeTriangulationCtrl");
}

void CSerialProtocol2StreamAnalyzer::DecodeTriangulationData()
{
    ForwardReply(0xDE, 4, L"DecodeTriangulationData");
}
