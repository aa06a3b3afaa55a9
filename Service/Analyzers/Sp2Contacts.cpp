// Protocol-2 device-data reports (commands 4 and 212): the single-pointer layouts of the older
// controllers, and the tagged multi-contact layout of the multi-touch and camera boards.

#include <algorithm>

#include "BigEndian.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "IDeviceClock.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kDeviceDataCommand = 0x04;
constexpr unsigned char kRequestedDeviceDataCommand = 0xD4;
// Bits 4 and 3 of the status byte choose the layout.
constexpr unsigned char kLayoutMask = 0x18;
constexpr unsigned char kLayout16Bit = 0x10;
constexpr unsigned char kLayoutTagged = 0x18;
// Status byte bits of the single-pointer layouts.
constexpr unsigned char kPointerDown = 0x80;
constexpr unsigned char kPointerRaw = 0x20;
constexpr unsigned char kPointerIndex = 0x03;
// PreprocessXY's kind for a protocol-2 position.
constexpr unsigned char kPreprocessProtocol2 = 17;
// Pointer state bits of the tagged layout.
constexpr unsigned char kStateRaw = 0x80;
constexpr unsigned char kStateLeft = 0x40;
constexpr unsigned char kStateRight = 0x20;
constexpr unsigned char kStateLost = 0x01;
constexpr int kTrackedContacts = 8;
constexpr int kTrackedCameraTargets = 4;
// Camera lists a packet hands on at least.
constexpr size_t kObservedCameras = 2;
constexpr size_t kTargetCameras = 4;
// Room made for the contacts of a packet before the first is read.
constexpr size_t kTypicalContacts = 4;

bool IsModelOneOf(unsigned char model, std::initializer_list<unsigned char> models)
{
    return std::find(models.begin(), models.end(), model) != models.end();
}

// The models that report whether their coordinates are raw in the single-pointer status byte.
bool ReportsRawInStatus(unsigned char model)
{
    return IsModelOneOf(model, {142, 143, 146, 150, 151});
}

// The models that keep contacts down between packets of the tagged layout.
bool TracksContacts(unsigned char model)
{
    return IsModelOneOf(model, {152, 154});
}

// 12-bit point: x low byte, high nibbles of x and y, y low byte.
void Read12BitPoint(const unsigned char* bytes, long& x, long& y)
{
    x = bytes[0] | ((bytes[1] & 0xF0) << 4);
    y = bytes[2] | ((bytes[1] & 0x0F) << 8);
}

// Data bytes after a marker of the tagged layout; -1 for a byte that is not a marker.
int MarkerDataSize(unsigned char marker)
{
    switch (marker) {
    case 0xFF: case 0xFC: case 0xFA: case 0xF9: return 0;
    case 0xFE: case 0xFD: case 0xFB: return 1;
    case 0xF8: return 4;
    default: return -1;
    }
}

// Data bytes of an item of the tagged layout whose data begin at payload index `at`: -1 for a
// type that is not an item, -2 when the data run past the payload.
int Format3ItemSize(unsigned char type, unsigned char model, const protocol2::PayloadView& payload, int at)
{
    int size = 0;
    int recordSize = 0;  // counted items: a count byte and that many records
    switch (type) {
    case 0x00: case 0x03: case 0x08: case 0x30: case 0x38: size = 1; break;
    case 0x04: case 0x05: case 0x09: size = 2; break;
    case 0x01: size = 3; break;
    case 0x02: case 0x0A: size = 4; break;
    case 0x0C: size = 6; break;
    case 0x06: recordSize = 3; break;
    case 0x07: case 0x10: recordSize = 4; break;
    case 0x11: case 0x12: recordSize = 5; break;
    default: return -1;
    }
    if (recordSize != 0) {
        if (!payload.Has(at + 1))
            return -2;
        // Model 169 sends one sensor fraction record; its count byte is the target's number.
        const int records = type == 0x11 && model == 169 ? 1 : payload.At(at);
        size = 1 + recordSize * records;
    }
    return payload.Has(at + size) ? size : -2;
}

unsigned int ContactTime()
{
    return TickCountMS();
}

}  // namespace

struct CSerialProtocol2StreamAnalyzer::Format3Block {
    unsigned char contactId = 0;
    unsigned char cameraIndex = 0;
    long pressure = 0;
    unsigned short width = 0;
    unsigned short height = 0;
    bool raw = false;
    bool left = false;
    bool right = false;
    bool lost = false;

    bool Touching() const { return left || right; }
    // Cleared after every marker; the contact id and camera index belong to the marker.
    void ClearItems()
    {
        pressure = 0;
        width = height = 0;
        raw = left = right = lost = false;
    }
};

struct CSerialProtocol2StreamAnalyzer::Format3Packet {
    std::vector<CContactPoint> contacts;
    // Made when first needed: at least 2 camera lists of observations and 4 of targets.
    CameraObservations observations;
    CameraTargets targets;
    _TARGETINFO lastTargets[kTrackedCameraTargets];
    bool contactsPresent = false;
    bool cameraDataPresent = false;
    // The shape applies to every point built after it in the packet.
    float shapeA = 0.0f;
    float shapeWidth = 0.0f;
    float shapeHeight = 0.0f;
    int idBase = 1;
    unsigned int time = 0;
};

// --- single-pointer layouts ---

void CSerialProtocol2StreamAnalyzer::DecodeDeviceData()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeDeviceData"))
        return;
    const unsigned char status = payload.At(0);
    const unsigned char layout = status & kLayoutMask;
    if (layout == kLayoutTagged) {
        DecodeDeviceDataPacketFormat3();
        return;
    }
    long x = 0;
    long y = 0;
    if (layout == kLayout16Bit) {
        if (!RequirePayload(payload, 5, L"DecodeDeviceData"))
            return;
        x = protocol2::ReadUInt16(payload.Data() + 1);
        y = protocol2::ReadUInt16(payload.Data() + 3);
    } else {
        // Formats 0 and 1 share the position; format 1's further bytes are not used.
        if (!RequirePayload(payload, 4, L"DecodeDeviceData"))
            return;
        Read12BitPoint(payload.Data() + 1, x, y);
    }
    DecodeSinglePointer(status, x, y);
}

void CSerialProtocol2StreamAnalyzer::DecodeSinglePointer(unsigned char status, long x, long y)
{
    const unsigned char model = GetProtocol2ModelNumber();
    const int pointer = status & kPointerIndex;
    const bool down = (status & kPointerDown) != 0;
    if (down && !m_bContactActive[pointer]) {
        m_bContactActive[pointer] = true;
        if (IsBellagonFamilyBasedOnModelNumber(model))
            HandleCurrentToolOperatingModeChange(m_nLastToolByte, m_nLastModeByte, 0);
        if (model != 154)
            OnContactDown();
    } else if (!down && m_bContactActive[pointer]) {
        m_bContactActive[pointer] = false;
        if (model != 154)
            OnContactUp();
        if (m_bButton2LED) {
            m_bButton2LED = false;
            UpdateLEDState();
        }
    }
    if (ReportsRawInStatus(model))
        UpdateHardwareCorrection((status & kPointerRaw) != 0);

    if (PreprocessXY(kPreprocessProtocol2, x, y))
        return;
    if (model == 154) {
        m_LastContactPoint[pointer] = CContactPoint(ContactTime(), pointer + 1, static_cast<float>(x),
                                                    static_cast<float>(y), 0, 0, 0, 0, 0, 0, 0, 0);
        // Only pointers 0 and 1 are multi-contact pointers.
        std::vector<CContactPoint> contacts;
        for (int p = 0; p < 2; ++p)
            if (m_bContactActive[p])
                contacts.push_back(m_LastContactPoint[p]);
        OnXYMessageList(contacts, nullptr);
        return;
    }
    if (down)
        OnXYMessage(static_cast<unsigned int>(pointer), x, y, 0);
    else if (m_bHover.load())
        OnXYHover(x, y, static_cast<short>(pointer), false);
}

void CSerialProtocol2StreamAnalyzer::UpdateHardwareCorrection(bool raw)
{
    if (raw && m_bHWAlignmentUsable.load()) {
        m_bHWAlignmentUsable.store(false);
        OnBoardOrientPointCorrectionEnabled(true);
    } else if (!raw && !m_bHWAlignmentUsable.load()) {
        m_bHWAlignmentUsable.store(true);
        OnBoardOrientPointCorrectionEnabled(false);
    }
}

// --- tagged layout ---

bool CSerialProtocol2StreamAnalyzer::DecodeDeviceDataPacketFormat3()
{
    const protocol2::PayloadView payload = Payload();
    const bool requested = m_Packet[IsLongPacket() ? 2 : 1] == kRequestedDeviceDataCommand;
    OnRequestedRawData(requested ? kRequestedDeviceDataCommand : kDeviceDataCommand,
                       const_cast<unsigned char*>(payload.Data()), payload.Size());

    Format3Packet packet;
    packet.contacts.reserve(kTypicalContacts);
    // One time for every point of the packet: they were measured together.
    packet.time = ContactTime();
    packet.idBase = IsFPPodiumPhase1FamilyBasedOnModelNumber(GetProtocol2ModelNumber()) ? 0 : 1;
    Format3Block block;
    // A token never starts on the last payload byte.
    const int tokenEnd = payload.Size() - 1;
    int i = requested ? 2 : 0;
    int truncatedAt = -1;  // where the token that runs past the payload begins
    while (truncatedAt < 0 && i < tokenEnd) {
        block.contactId = 0;
        block.cameraIndex = 0;
        const int markerAt = i;
        const unsigned char marker = payload.At(i++);
        const int dataSize = MarkerDataSize(marker);
        if (dataSize < 0)
            break;  // not a marker: the stream ends
        if (!payload.Has(i + dataSize)) {
            truncatedAt = markerAt;
            break;
        }
        if (marker == 0xFE || marker == 0xFD) {
            packet.contactsPresent = true;
            block.contactId = payload.At(i);
        } else if (marker == 0xFB) {
            packet.cameraDataPresent = true;
            block.cameraIndex = payload.At(i);
        } else if (marker == 0xF8) {
            if (!CheckFrameMarker(protocol2::ReadUInt16(payload.Data() + i), payload.At(i + 2), payload.At(i + 3)))
                return false;
        }
        i += dataSize;
        block.ClearItems();
        while (i < tokenEnd) {
            const int next = DecodeFormat3Item(payload.At(i), payload, i + 1, block, packet);
            if (next == -1)
                break;  // read again as a marker
            if (next == -2) {
                truncatedAt = i;
                break;
            }
            i = next;
        }
    }
    if (truncatedAt >= 0)
        SP2_LOG(ZBLOG_PROCESSED_DATA,
                L"%s:  Device data packet 3 - token 0x%02X at %d runs past the end of the packet, ignoring the rest",
                GetFriendlyPortName().GetString(), int(payload.At(truncatedAt)), truncatedAt);
    ReportFormat3Packet(packet);
    return true;
}

bool CSerialProtocol2StreamAnalyzer::CheckFrameMarker(unsigned int frame, unsigned char count, unsigned char index)
{
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - Frame - frame %d (packet %d of %d)",
            GetFriendlyPortName().GetString(), int(frame), int(index), int(count));
    if (index >= count) {
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - invalid packet, ignoring frame %d (packet %d of %d)",
                GetFriendlyPortName().GetString(), int(frame), int(index), int(count));
        return false;
    }
    if (frame != m_nFrameNumber || count != m_nFramePacketCount) {
        m_nFrameNumber = frame;
        m_nFramePacketCount = count;
        m_nLastFramePacket = -1;
        m_BankedContacts.clear();
    }
    if (index != m_nLastFramePacket + 1) {
        SP2_LOG(ZBLOG_PROCESSED_DATA,
                L"%s:  Device data packet 3 - invalid packet sequence, ignoring all %d packet(s) of frame %d",
                GetFriendlyPortName().GetString(), int(m_nFramePacketCount), int(m_nFrameNumber));
        m_nFrameNumber = 0xFFFFFFFF;
        m_nFramePacketCount = 1;
        m_nLastFramePacket = 0;
        m_BankedContacts.clear();
        return false;
    }
    m_nLastFramePacket = index;
    return true;
}

int CSerialProtocol2StreamAnalyzer::DecodeFormat3Item(unsigned char type, const protocol2::PayloadView& payload,
                                                      int at, Format3Block& block, Format3Packet& packet)
{
    const unsigned char model = GetProtocol2ModelNumber();
    const int size = Format3ItemSize(type, model, payload, at);
    if (size < 0)
        return size;
    const unsigned char* data = payload.Data() + at;
    switch (type) {
    case 0x00:
        DecodeFormat3PointerState(data[0], block);
        break;
    case 0x01: {
        long x = 0;
        long y = 0;
        Read12BitPoint(data, x, y);
        DecodeFormat3Position(type, x, y, block, packet);
        break;
    }
    case 0x02:
    case 0x0A:
        DecodeFormat3Position(type, protocol2::ReadUInt16(data), protocol2::ReadUInt16(data + 2), block, packet);
        break;
    case 0x03:
    case 0x04:
        if (!block.lost) {
            block.pressure = type == 0x03 ? data[0] : protocol2::ReadUInt16(data);
            SP2_LOG(ZBLOG_PROCESSED_DATA,
                    type == 0x03 ? L"%s:  Device data packet 3 - 8 bit pressure - %d"
                                 : L"%s:  Device data packet 3 - 16 bit pressure - %d",
                    GetFriendlyPortName().GetString(), int(block.pressure));
        }
        break;
    case 0x05:
        if (!block.lost) {
            const unsigned int value = protocol2::ReadUInt16(data);
            if (model == 154)
                SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s : Current tool size - %u", GetFriendlyPortName().GetString(), value);
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - 16 bit contact resistance - %d",
                    GetFriendlyPortName().GetString(), int(value));
        }
        break;
    case 0x06:
        SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - 12 bit vertices - %d", GetFriendlyPortName().GetString(),
                int(data[0]));
        break;
    case 0x07:
        DecodeFormat3Vertices(data, block, packet);
        break;
    case 0x08:
        DecodeFormat3ToolType(data[0], block);
        break;
    case 0x09:
        if (!block.lost)
            SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - 16 bit voltage - %d", GetFriendlyPortName().GetString(),
                    int(protocol2::ReadUInt16(data)));
        break;
    case 0x0C:
        DecodeFormat3Shape(data, packet);
        break;
    case 0x11:
        DecodeFormat3SensorFractions(data, block, packet);
        break;
    case 0x12:
        DecodeFormat3Targets(data, block, packet);
        break;
    case 0x38:
        DecodeFormat3Proximity(data[0]);
        break;
    default:  // 0x10 and 0x30 are skipped
        break;
    }
    return at + size;
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3PointerState(unsigned char state, Format3Block& block)
{
    if (TracksContacts(GetProtocol2ModelNumber()))
        UpdateHardwareCorrection((state & kStateRaw) != 0);
    block.raw = (state & kStateRaw) != 0;
    block.left = (state & kStateLeft) != 0;
    block.right = (state & kStateRight) != 0;
    block.lost = (state & kStateLost) != 0;
    m_bLeftButton = block.left;
    SP2_LOG(ZBLOG_PROCESSED_DATA,
            L"%s:  Device data packet 3 - pointer state - raw %d, left btn %d, right btn %d, lost %d",
            GetFriendlyPortName().GetString(), int(block.raw), int(block.left), int(block.right), int(block.lost));
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3Vertices(const unsigned char* data, Format3Block& block,
                                                           Format3Packet& packet)
{
    const int count = data[0];
    if (count == 0)
        return;
    unsigned int xMin = 0xFFFF, xMax = 0, yMin = 0xFFFF, yMax = 0;
    for (int v = 0; v < count; ++v) {
        const unsigned int x = protocol2::ReadUInt16(data + 1 + 4 * v);
        const unsigned int y = protocol2::ReadUInt16(data + 3 + 4 * v);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    SP2_LOG(ZBLOG_PROCESSED_DATA,
            L"%s:  Device data packet 3 - 16 bit vertices - %d, x min %d, x max %d, y min %d, y max %d",
            GetFriendlyPortName().GetString(), count, int(xMin), int(xMax), int(yMin), int(yMax));
    block.width = static_cast<unsigned short>(xMax - xMin);
    block.height = static_cast<unsigned short>(yMax - yMin);
    // The point already built for this contact gets them too.
    const int id = block.contactId + packet.idBase;
    for (CContactPoint& point : packet.contacts)
        if (point.Id() == id) {
            point.SetWidthHeight(block.width, block.height);
            break;
        }
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3Shape(const unsigned char* data, Format3Packet& packet)
{
    const tagRECT display = ServiceSettings().GetBoardDisplayRectangle(GetBoardNumber(), 0);
    // In 64 bits: a 16-bit value times a tall rectangle overflows 32.
    const int64_t top = display.top;
    const int64_t height = static_cast<int64_t>(display.bottom) - top;
    const unsigned int a = protocol2::ReadUInt16(data + 4);
    const int64_t pw = ((protocol2::ReadUInt16(data) * height) >> 12) + top;
    const int64_t ph = ((protocol2::ReadUInt16(data + 2) * height) >> 12) + top;
    packet.shapeA = static_cast<float>(a);
    packet.shapeWidth = static_cast<float>(pw);
    packet.shapeHeight = static_cast<float>(ph);
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - Shape - a %d, pw %d, ph %d",
            GetFriendlyPortName().GetString(), int(static_cast<int16_t>(a)), int(static_cast<int16_t>(pw)),
            int(static_cast<int16_t>(ph)));
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3SensorFractions(const unsigned char* data,
                                                                  const Format3Block& block, Format3Packet& packet)
{
    const size_t camera = block.cameraIndex;
    // Model 169 sends one record; its count byte is the target's number.
    const bool numbered = GetProtocol2ModelNumber() == 169;
    const int records = numbered ? 1 : data[0];
    CameraObservations& observations = packet.observations;
    if (observations.size() < std::max(camera + 1, kObservedCameras))
        observations.resize(std::max(camera + 1, kObservedCameras));
    if (observations[camera].size() < static_cast<size_t>(records))
        observations[camera].resize(records, std::make_pair(0.0, 0.0));
    for (int j = 0; j < records; ++j) {
        const unsigned char* record = data + 1 + 5 * j;
        const double left = protocol2::ReadUInt16(record + 1) / 64.0;
        const double right = protocol2::ReadUInt16(record + 3) / 64.0;
        SP2_LOG(ZBLOG_PROCESSED_DATA,
                L"%s:  Device data packet 3 - camera sensor fraction, camera %d, target %d, state %d, left %f, "
                L"right %f",
                GetFriendlyPortName().GetString(), int(camera), numbered ? int(data[0]) : j, int(record[0]), left, right);
        observations[camera][j] = std::make_pair(left, right);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3Targets(const unsigned char* data, const Format3Block& block,
                                                          Format3Packet& packet)
{
    const size_t camera = block.cameraIndex;
    const int count = data[0];
    CameraTargets& targets = packet.targets;
    if (targets.size() < std::max(camera + 1, kTargetCameras))
        targets.resize(std::max(camera + 1, kTargetCameras));
    if (targets[camera].size() < static_cast<size_t>(count))
        targets[camera].resize(count);
    _TARGETINFO last;
    for (int j = 0; j < count; ++j) {
        const unsigned char* record = data + 1 + 5 * j;
        last.valid = record[0];
        last.tan1 = protocol2::ReadInt16(record + 1) / 16384.0;
        last.tan2 = protocol2::ReadInt16(record + 3) / 16384.0;
        targets[camera][j] = last;
    }
    if (camera < static_cast<size_t>(kTrackedCameraTargets))
        packet.lastTargets[camera] = last;
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3Position(unsigned char type, long x, long y, Format3Block& block,
                                                           Format3Packet& packet)
{
    if (block.lost)
        return;
    const unsigned char model = GetProtocol2ModelNumber();
    const bool tracked = TracksContacts(model) && type != 0x0A && block.contactId < kTrackedContacts;
    if (!block.Touching()) {
        if (tracked)
            m_bContactActive[block.contactId] = false;
        return;
    }
    if (tracked)
        m_bContactActive[block.contactId] = true;
    if (type == 0x02 && IsFPPodiumPhase1FamilyBasedOnModelNumber(model)) {
        x = x * 4095 / 32767;
        y = y * 4095 / 32767;
    }
    const CContactPoint point(packet.time, block.contactId + packet.idBase, static_cast<float>(x),
                              static_cast<float>(y), 0.0f, 0.0f, block.width, block.height, packet.shapeA,
                              static_cast<float>(block.pressure), packet.shapeWidth, packet.shapeHeight);
    packet.contacts.push_back(point);
    if (block.contactId < kTrackedContacts)
        m_LastContactPoint[block.contactId] = point;
    const wchar_t* format = type == 0x01   ? L"%s:  Device data packet 3 - 12 bit xy - %d,%d"
                            : type == 0x02 ? L"%s:  Device data packet 3 - 16 bit xy - %d,%d"
                                           : L"%s:  Device data packet 3 - 16 bit xy  Q14 - %d,%d";
    SP2_LOG(ZBLOG_PROCESSED_DATA, format, GetFriendlyPortName().GetString(), int(x), int(y));
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3ToolType(unsigned char toolType, const Format3Block& block)
{
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - tool type %d, contact lost %d.",
            GetFriendlyPortName().GetString(), int(toolType), int(block.lost));
    const unsigned char model = GetProtocol2ModelNumber();
    const int board = GetBoardNumber();
    if (model == 154) {
        if (ServiceSettings().GetBoardToolOperatingModeEnable(board))
            DoToolOperatingModeChangeForBellagonPenButtonStatus(block.contactId, toolType, false);
    } else if (IsBellagonFamilyBasedOnModelNumber(model)) {
        if (ServiceSettings().GetBoardPenFingerMode(board) == 2)
            return;
        if (!block.lost) {
            AddPenTipSwitchDownToQueue(toolType);
            MatchPenTipSwitchToContact();
            MatchPenTipSwitchToCameraSensorData(true);
            ++m_nPenTipSwitchDownCount;
        } else {
            ProcessPenTipSwitchUp(toolType);
        }
        HandleBellagonPenButtonStatus(toolType, block.lost);
    } else if (IsFPPodiumPhase1FamilyBasedOnModelNumber(model)) {
        m_bPrevLeftButton = m_bLeftButton;
    } else if (IsZBRFamilyBasedOnModelNumber(model) || block.lost) {
        return;
    } else if (ServiceSettings().GetBoardToolOperatingModeEnable(board) && !m_bLockedInkMode) {
        DoToolModeChangePellion(block.contactId, toolType, false);
    } else {
        unsigned char leftPen = 0, eraser = 0, rightPen = 0;
        GetPellionPenTrayState(leftPen, eraser, rightPen);
        const unsigned long tool = m_nCurrentTool;
        const bool pen = tool == 2 || tool == 4 || tool == 8 || tool == 16;
        int mode = 0;
        if (pen && (leftPen || rightPen))
            mode = 2;
        else if (tool == 1 && eraser)
            mode = 1;
        DoToolModeChangePellion(block.contactId, mode, false);
    }
}

void CSerialProtocol2StreamAnalyzer::DecodeFormat3Proximity(unsigned char value)
{
    m_nProximityFlags |= value;
    const unsigned char state = value & 0x0E;
    if (state != m_nProximityState) {
        OnProximityStateChange(static_cast<ZBSDK_PROXIMITY_STATE>(state >> 1));
        m_nProximityState = state;
    }
}

void CSerialProtocol2StreamAnalyzer::ReportFormat3Packet(Format3Packet& packet)
{
    if (m_nLastFramePacket + 1 != m_nFramePacketCount) {
        SP2_LOG(ZBLOG_PROCESSED_DATA,
                L"%s:  Device data packet 3 - waiting for additional packets, banking frame %d (packet %d of %d)",
                GetFriendlyPortName().GetString(), int(m_nFrameNumber), int(m_nLastFramePacket), int(m_nFramePacketCount));
        m_BankedContacts.insert(m_BankedContacts.end(), packet.contacts.begin(), packet.contacts.end());
        return;
    }
    SP2_LOG(ZBLOG_PROCESSED_DATA, L"%s:  Device data packet 3 - processing all %d packet(s) of frame %d",
            GetFriendlyPortName().GetString(), int(m_nFramePacketCount), int(m_nFrameNumber));
    std::vector<CContactPoint>& contacts = packet.contacts;
    if (!m_BankedContacts.empty()) {
        m_BankedContacts.insert(m_BankedContacts.end(), contacts.begin(), contacts.end());
        contacts.swap(m_BankedContacts);
        m_BankedContacts.clear();
    }
    const unsigned char model = GetProtocol2ModelNumber();
    if (packet.contactsPresent) {
        if (TracksContacts(model)) {
            // A contact the controller holds down but left out of this packet stays where it was.
            for (int c = 0; c < 2; ++c) {
                const bool listed = std::any_of(contacts.begin(), contacts.end(),
                                                [c](const CContactPoint& point) { return point.Id() == c + 1; });
                if (m_bContactActive[c] && !listed)
                    contacts.push_back(m_LastContactPoint[c]);
            }
        }
        if (PreprocessMultiTouchXY(contacts))
            contacts.clear();
        if (contacts.empty() || theApp_G.m_oldWndSDK.ProcessContactEvents())
            OnXYMessageList(contacts, nullptr);
    }
    if (packet.cameraDataPresent && IsBellagonFamilyBasedOnModelNumber(model)) {
        if (packet.observations.size() < kObservedCameras)
            packet.observations.resize(kObservedCameras);
        ProcessCameraData(packet.observations);
    }
    const int calibrateState = m_nCalibrationState.load();
    const bool pellion = IsPellionFamilyBasedOnModelNumber(model);
    if ((calibrateState == 1 || calibrateState == 2) && pellion && packet.cameraDataPresent)
        DecodeCalibratePointPellion(packet.lastTargets);
    if (m_bTrackerMode.load() && pellion) {
        if (packet.targets.size() < kTargetCameras)
            packet.targets.resize(kTargetCameras);
        SendPellionTrianglesToViewer(packet.targets);
    }
}
