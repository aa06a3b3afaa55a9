// Error logs of the controllers and their cameras: the query forms, the built-in texts, the
// Pellion chain with its clears, and the reactions to refused commands.

#include "CSerialProtocol2StreamAnalyzer.h"
#include <map>

#include "IDeviceClock.h"
#include "Sp2ErrorsTextFormat.h"
#include "Sp2ErrorsTables.h"
#include "Sp2Log.h"

namespace {

using namespace sp2data;

constexpr unsigned char kErrorQueryCommand = 0x81;
constexpr unsigned char kErrorClearCommand = 0x82;
constexpr unsigned char kRollOverSelector = 0xFD;
constexpr unsigned char kFlashLogSelector = 0xFE;
constexpr unsigned char kErrorTableSelector = 0xFF;

bool IsPellionDeviceOrCamera(unsigned char deviceType)
{
    return CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnDeviceType(deviceType) ||
           CSerialProtocol2StreamAnalyzer::IsPellionFamilyBasedOnCameraType(deviceType);
}

CAtlString Text(const wchar_t* text)
{
    return CAtlString(text);
}

// The built-in texts of the controllers of device types 0x02 and 0x31.
CAtlString BuiltInControllerText(unsigned char deviceType, unsigned char code, unsigned char deviceId)
{
    if (deviceType == 0x02)
        return code == 0 ? Text(L" (I2C Switch Nack)") : CAtlString();
    const wchar_t* camera = deviceId == 0 ? L" - TL camera" : deviceId == 1 ? L" - TR camera" : L"";
    CAtlString text;
    switch (code) {
    case 0:
        text.Format(L" (Invalid Lens Param%s)", camera);
        break;
    case 2:
        text.Format(L" (I2C EEPROM Nack%s)", camera);
        break;
    case 3:
        text.Format(L" (I2C Sensor Nack%s)", camera);
        break;
    }
    return text;
}

// The fixed camera error texts, and whether the camera suffix follows.
const std::map<unsigned short, std::pair<const wchar_t*, bool>> kCameraErrors = {
    {0, {L" (LVDS Lock Error)", true}},
    {1, {L" (I2C Bus Error)", false}},
    {2, {L" (Lens Parameter Error)", true}},
    {3, {L" (USB Bus Error)", false}},
    {4, {L" (Auto-exposure Error)", true}},
    {5, {L" (V-Sync Error)", false}},
    {6, {L" (Find Bezel Error)", true}},
    {7, {L" (Coordinate Mapping Error)", false}},
    {8, {L" (LVDS Lock Error - Camera 1)", false}},
    {9, {L" (Lens Parameter Error - Camera 1)", false}},
    {10, {L" (Auto-exposure Error - Camera 1)", false}},
    {11, {L" (Find Bezel Error - Camera 1)", false}},
    {12, {L" (Calibration Error)", false}},
    {0xAABB, {L" (Power up Marker)", false}},
    {0xCCDD, {L" (Error Log Reset Marker)", false}},
};

}  // namespace

unsigned char CSerialProtocol2StreamAnalyzer::ConvertDeviceIdToCameraNum(unsigned char deviceId)
{
    switch (deviceId) {
    case 0x02:
        return 1;
    case 0x04:
        return 2;
    case 0x08:
        return 3;
    default:
        return 0;
    }
}

CAtlString CSerialProtocol2StreamAnalyzer::OstrelErrors(unsigned short code, unsigned char deviceType,
                                                        unsigned char deviceId)
{
    CAtlString suffix;
    if (IsBellagonFamilyBasedOnDeviceType(deviceType))
        suffix = L" - Camera 0)";
    else if (deviceType == 0x36)
        suffix.Format(L" - Camera %d)", deviceId);
    const auto found = kCameraErrors.find(code);
    if (found == kCameraErrors.end())
        return CAtlString();
    return found->second.second ? Text(found->second.first) + suffix : Text(found->second.first);
}

CAtlString CSerialProtocol2StreamAnalyzer::GetErrorString(unsigned char tableId, unsigned short code) const
{
    const auto table = m_ErrorTexts.find(tableId);
    if (table == m_ErrorTexts.end())
        return CAtlString();
    const auto text = table->second.find(code);
    return text == table->second.end() ? CAtlString() : text->second;
}

CAtlString CSerialProtocol2StreamAnalyzer::GetPellionErrorString(unsigned short code, unsigned char deviceType,
                                                                 unsigned char deviceId)
{
    if (IsPellionFamilyBasedOnDeviceType(deviceType))
        return GetErrorString(kPellionControllerTable, code);
    if (!IsPellionFamilyBasedOnCameraType(deviceType))
        return CAtlString();
    const unsigned char table =
        m_bCapabilityAsicCameraImplementation.load() ? kPellionAsicCameraTable : kPellionCameraTable;
    CAtlString text;
    // Camera texts were checked at load against their one integer.
    sp2text::Render(GetErrorString(table, code), {sp2text::Arg::Integer(ConvertDeviceIdToCameraNum(deviceId))},
                    text);
    return text;
}

// --- chain ---

void CSerialProtocol2StreamAnalyzer::StartErrorChainFromStatus(unsigned char deviceType)
{
    const uint64_t now = DeviceClockSeam::Current().NowMs();
    if (m_bErrorQueryInProgress.load() && now - m_nErrorChainTick.load() >= kErrorChainStallMs) {
        SP2_LOG(ZBLOG_DEBUG, L"%s: Error query chain stalled; ended.", GetFriendlyPortName().GetString());
        m_bErrorQueryInProgress.store(false);
    }
    if (m_bErrorQueryInProgress.exchange(true))
        return;
    m_nErrorChainTick.store(now);
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s: Error flag is set.", GetFriendlyPortName().GetString());
    SendErrorQuery(deviceType, 0, kErrorTableSelector, 0);
}

void CSerialProtocol2StreamAnalyzer::SendNextPellionErrorQuery(unsigned char deviceType, unsigned char deviceId)
{
    m_nErrorChainTick.store(DeviceClockSeam::Current().NowMs());
    unsigned char next = 0;
    unsigned char cameraType = deviceType;
    if (IsPellionFamilyBasedOnDeviceType(deviceType)) {
        next = GetPellionFamilyCameraTypeBasedOnDeviceType(deviceType, cameraType) ? 0x01 : 0;
    } else if (IsPellionFamilyBasedOnCameraType(deviceType) && (deviceId == 0x01 || deviceId == 0x02 ||
                                                                deviceId == 0x04)) {
        next = static_cast<unsigned char>(deviceId << 1);
    }
    SendErrorStatusClear(deviceType, deviceId);
    if (next)
        SendErrorQuery(cameraType, next, kErrorTableSelector, 0);
    else
        m_bErrorQueryInProgress.store(false);
}

void CSerialProtocol2StreamAnalyzer::SendErrorStatusClear(unsigned char deviceType, unsigned char deviceId)
{
    const unsigned char payload[] = {deviceType, deviceId};
    FrameChecksumAndSendData(kErrorClearCommand, payload, 2, protocol2::FRAME_BY_LENGTH);
}

// --- decoders ---

void CSerialProtocol2StreamAnalyzer::DecodeErrorQuery()
{
    const protocol2::PayloadView data = Payload();
    // Device type and id alone: a unit without recorded errors.
    if (!RequirePayload(data, 2, L"DecodeErrorQuery"))
        return;
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"Error Query Ack for Device Type: 0x%x, Device ID: 0x%x", data.At(0), data.At(1));
    const unsigned char selector = data.Has(3) ? data.At(2) : kErrorTableSelector;
    if (selector == kRollOverSelector) {
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"Flash Error ID0: 0x%x - log rolled over %d times.", selector,
                static_cast<int>(data.BigEndianAt(3, 2)));
    } else if (selector == kFlashLogSelector) {
        DecodeFlashErrorLog(data);
    } else {
        DecodeErrorTableReply(data);
    }
    SP2_LOG(ZBLOG_PROCESSED_DATA, L" ");
}

void CSerialProtocol2StreamAnalyzer::DecodeFlashErrorLog(const protocol2::PayloadView& data)
{
    const unsigned char deviceType = data.At(0);
    const unsigned char deviceId = data.At(1);
    int entries = 0;
    // Whole 16-bit codes only.
    for (int at = 4; at + 1 < data.Size(); at += 2, ++entries) {
        const unsigned short code = static_cast<unsigned short>(data.BigEndianAt(at, 2));
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"Flash Error ID%d: 0x%x%s", m_nFlashErrorIndex + entries, code,
                OstrelErrors(code, deviceType, deviceId).GetString());
    }
    if (data.At(3) != 0) {
        m_nFlashErrorIndex += entries;
        SendErrorQuery(deviceType, deviceId, kFlashLogSelector, 0);
    } else {
        m_nFlashErrorIndex = 0;
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeErrorTableReply(const protocol2::PayloadView& data)
{
    const unsigned char deviceType = data.At(0);
    const unsigned char deviceId = data.At(1);
    const bool pellion = IsPellionDeviceOrCamera(deviceType);
    // Whole pairs only.
    for (int j = 0; 3 + 2 * j < data.Size(); ++j) {
        const unsigned char code = data.At(2 + 2 * j);
        const unsigned char count = data.At(3 + 2 * j);
        CAtlString text;
        if (deviceType == 0x02 || deviceType == 0x31)
            text = BuiltInControllerText(deviceType, code, deviceId);
        else if (pellion)
            text = GetPellionErrorString(code, deviceType, deviceId);
        else if (deviceType == kDeviceType68Table)
            text = GetErrorString(kDeviceType68Table, code);
        else
            text = OstrelErrors(code, deviceType, deviceId);
        SP2_LOG(pellion ? ZBLOG_SERVICE : ZBLOG_PROCESSED_DATA, L"Error %d: 0x%x %s, Error Count: 0x%x", j, code,
                text.GetString(), count);
    }
    OnRequestedRawData(kErrorQueryCommand, const_cast<unsigned char*>(data.Data()), data.Size());
    if (pellion)
        SendNextPellionErrorQuery(deviceType, deviceId);
}

void CSerialProtocol2StreamAnalyzer::DecodeErrorStatusClear()
{
    const protocol2::PayloadView data = Payload();
    SP2_LOG(ZBLOG_DEBUG, L"Error Status Cleared for Device Type: 0x%x, Device ID: 0x%x\n", data.At(0), data.At(1));
}

void CSerialProtocol2StreamAnalyzer::DecodeNegativeAckError()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 1, L"DecodeNegativeAckError"))
        return;
    const unsigned char refused = data.At(0);
    switch (refused) {
    case 0x01:
        if (IsTesting()) {
            const unsigned char payload[] = {0x02, 0x00, 0x00, 0x01};
            FrameChecksumAndSendData(0xC4, payload, 4, protocol2::FRAME_BY_LENGTH);
            OnBoardTestMsg(59, 2);
        }
        break;
    case 0x12:
        m_bOrientInProgress.store(false);
        break;
    case 0x88:
        if (GetProtocol2ModelNumber() == 154)
            m_bCapabilityDualTouch.store(true);
        break;
    case 0xD7:
        if (m_nTargetedLEDState == TargetedLed::Outstanding)
            m_nTargetedLEDState = TargetedLed::Refused;
        break;
    }
    SP2_LOG(ZBLOG_DEBUG, L"Negative Acknowledgement Error.  Last Received command: 0x%x\n", refused);
}
