// Diagnostics: the blocking tests that query a device and wait for its own answer, and the
// resistive-board test data (electrode voltages, sheet resistances, supply voltages) with their
// report sentences and ranges.

#include <algorithm>
#include <tuple>
#include <utility>

#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "ServiceMessages.h"
#include "Sp2Floats.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kCalibrationDataCommand = 0x30;
constexpr unsigned char kModelTestDataCommand = 0xA0;
constexpr unsigned char kSensorControlCommand = 0xA6;
constexpr unsigned char kFindBezelStartRowCommand = 0xA7;
constexpr unsigned char kElectrodeSelector = 0;
constexpr unsigned char kResistanceSelector = 1;
constexpr unsigned char kSupplySelector = 2;
constexpr unsigned char kBoardShapeSelector = 0xFF;
constexpr unsigned char kThreeSheetDeviceType = 0x61;
constexpr int kOldFormatElectrodes = 8;
constexpr unsigned long kInfoAnswerTimeoutMs = 1000;
constexpr double kVoltsPerCount = 3.3 / 4092;

constexpr unsigned int kVoltageLogMessage = 181;
constexpr unsigned int kVoltageSentence = 182;
constexpr unsigned int kResistanceLogMessage = 183;
constexpr unsigned int kResistanceSentence = 184;

struct Range {
    double min;
    double max;
};
constexpr Range kElectrodeRange{0.0, 3.6623};
constexpr Range kSupplyRanges[] = {{4.0581, 5.6023}, {3.657, 7.7503}, {2.9544, 3.6623}};
const wchar_t* const kSupplyLabels[] = {L"USB Power", L"PWR_IN", L"VDD"};
constexpr Range kThreeSheetX{300, 500};
constexpr Range kThreeSheetY{200, 400};

const wchar_t* ElectrodeLabel(int index, bool threeSheet)
{
    static const wchar_t* const kOld[] = {L"X-", L"Y-", L"Y+", L"X+", L"YR-", L"YR+"};
    static const wchar_t* const kThreeSheet[] = {L"X-", L"YL-", L"YL+", L"X+", L"YR-", L"YR+"};
    if (index < 0 || index > 5)
        return L"";
    return threeSheet ? kThreeSheet[index] : kOld[index];
}

// The old format's X and Y ranges by the board's aspect ratio setting.
std::pair<Range, Range> OldFormatRanges(int aspectRatio)
{
    if (aspectRatio == 1)
        return {{314, 617}, {100, 198}};
    if (aspectRatio == 2)
        return {{288, 480}, {113, 188}};
    return {{240, 533}, {135, 263}};
}

const wchar_t* Status(double value, const Range& range)
{
    return value >= range.min && value <= range.max ? L"good" : L"OUT OF RANGE";
}

}  // namespace

// --- blocking tests ---

bool CSerialProtocol2StreamAnalyzer::WaitForTestAnswer(unsigned int answers, unsigned long timeoutMs,
                                                       const std::function<void()>& send)
{
    if (m_StartUpTestsThread.IsStopping())
        return false;
    m_nAwaitedAnswers.store(answers);
    m_ResponseEvent.Reset();
    send();
    const bool answered = WaitForAnswer(timeoutMs);
    m_nAwaitedAnswers.store(0);
    m_nAwaitedSelector.store(-1);
    return answered;
}

void CSerialProtocol2StreamAnalyzer::NoteTestAnswer(unsigned int answer)
{
    unsigned int awaited = m_nAwaitedAnswers.load();
    while (awaited & answer) {
        if (m_nAwaitedAnswers.compare_exchange_weak(awaited, awaited & ~answer)) {
            if ((awaited & ~answer) == 0)
                m_ResponseEvent.Set();
            return;
        }
    }
}

bool CSerialProtocol2StreamAnalyzer::KavioInfoTest(unsigned char deviceType, unsigned char deviceId,
                                                   unsigned char selector)
{
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    return WaitForTestAnswer(kAnyAnswer, kInfoAnswerTimeoutMs,
                             [&] { SendDeviceInfoQuerySet(deviceType, deviceId, selector, false); });
}

unsigned char CSerialProtocol2StreamAnalyzer::CameraQueryDeviceType() const
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 142)
        return 0x31;
    if (model == 145)
        return 0x32;
    return IsBellagonFamilyBasedOnModelNumber(model) ? 0x36 : 0;
}

bool CSerialProtocol2StreamAnalyzer::CameraInfo(unsigned char camera)
{
    const unsigned char deviceType = CameraQueryDeviceType();
    if (deviceType == 0)
        return false;
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    return WaitForTestAnswer(kAnyAnswer, kInfoAnswerTimeoutMs,
                             [&] { SendQueryArbxCameraSettings2(deviceType, camera); });
}

bool CSerialProtocol2StreamAnalyzer::SensorInfo(unsigned char camera, unsigned char item)
{
    const unsigned char deviceType = CameraQueryDeviceType();
    if (deviceType == 0)
        return false;
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    return WaitForTestAnswer(kSensorAnswer, kInfoAnswerTimeoutMs,
                             [&] { SendQueryKavioSensorControl(deviceType, camera, item); });
}

bool CSerialProtocol2StreamAnalyzer::OrvaneTest(unsigned char selector)
{
    CCriticalSectionProtectScope test(&m_csBlockingTest);
    if (selector == kBoardShapeSelector)
        return WaitForTestAnswer(kAspectRatioAnswer | kBoardSizeAnswer, kTestAnswerTimeoutMs, [this] {
            SendQueryAspectRatio();
            SendSetBoardSize(0);
        });
    m_nAwaitedSelector.store(selector);
    if (selector == kElectrodeSelector)
        m_bElectrodeRestart.store(true);
    return WaitForTestAnswer(kCalibrationDataAnswer, kTestAnswerTimeoutMs,
                             [&] { SendQueryCalibrationData(selector); });
}

// --- senders ---

void CSerialProtocol2StreamAnalyzer::SendQueryCalibrationData(unsigned char selector)
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 152 || model == 154) {
        const unsigned char payload[] = {GetDeviceType(), 0, selector};
        FrameChecksumAndSendData(kModelTestDataCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
    } else {
        const unsigned char payload[] = {selector};
        FrameChecksumAndSendData(kCalibrationDataCommand, payload, 1, protocol2::FRAME_BY_LENGTH);
    }
}

void CSerialProtocol2StreamAnalyzer::SendQueryKavioSensorControl(unsigned char deviceType, unsigned char camera,
                                                                 unsigned char item)
{
    const unsigned char payload[] = {deviceType, camera, 0, item};
    FrameChecksumAndSendData(kSensorControlCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

// --- decoders ---

void CSerialProtocol2StreamAnalyzer::DecodeKavioSensorControl()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 6, L"DecodeKavioSensorControl"))
        return;
    unsigned char answer[6];
    std::copy(data.Data(), data.Data() + 6, answer);
    OnRawData(kSensorControlCommand, answer, 6);
    if (answer[0] == 0x31 || answer[0] == 0x36)
        NoteTestAnswer(kSensorAnswer);
}

void CSerialProtocol2StreamAnalyzer::DecodeCalibrationData()
{
    const protocol2::PayloadView data = Payload();
    protocol2::FrameLayout layout;
    if (!protocol2::ReadFrameLayout(m_Packet, static_cast<int>(m_nPacketLength), layout))
        return;
    int at = 0;
    unsigned char selector = 0;
    bool threeSheet = false;
    int electrodes = kOldFormatElectrodes;
    if (layout.command == kCalibrationDataCommand) {
        if (!RequirePayload(data, 1, L"DecodeCalibrationData"))
            return;
        selector = data.At(0);
        at = 1;
    } else if (layout.command == kModelTestDataCommand) {
        if (!RequirePayload(data, 3, L"DecodeCalibrationData"))
            return;
        selector = data.At(2);
        at = 3;
        const int n = data.Size() - at;
        threeSheet = !((selector == kElectrodeSelector && n <= 9) || (selector == kResistanceSelector && n <= 5));
        if (selector == kElectrodeSelector) {
            electrodes = data.At(at);
            ++at;
        }
    } else {
        return;
    }
    bool complete = true;
    switch (selector) {
    case kElectrodeSelector:
        complete = DecodeElectrodeVoltages(data, at, electrodes, threeSheet);
        break;
    case kResistanceSelector:
        complete = DecodeSheetResistances(data, data.At(0) == kThreeSheetDeviceType ? at + 1 : at,
                                          data.At(0) == kThreeSheetDeviceType, threeSheet);
        break;
    case kSupplySelector:
        complete = DecodeSupplyVoltages(data, at);
        break;
    default:
        break;
    }
    if (complete && m_nAwaitedSelector.load() == selector)
        NoteTestAnswer(kCalibrationDataAnswer);
}

bool CSerialProtocol2StreamAnalyzer::IsReportingTests()
{
    return IsTesting() || m_StartUpTestsThread.IsTestsRunning();
}

bool CSerialProtocol2StreamAnalyzer::DecodeElectrodeVoltages(const protocol2::PayloadView& data, int at,
                                                            int electrodes, bool threeSheet)
{
    const bool reporting = IsReportingTests();
    if (m_bElectrodeRestart.exchange(false))
        m_nElectrodeIndex = 0;
    // Whole 16-bit values only; a trailing odd byte is not a value.
    for (; data.Has(at + 2); at += 2) {
        const double volts = static_cast<double>(data.BigEndianAt(at, 2)) * kVoltsPerCount;
        const int index = m_nElectrodeIndex++;
        switch (index) {
        case 0:
            OnXMinusVoltage(static_cast<float>(volts));
            break;
        case 1:
            OnYMinusVoltage(static_cast<float>(volts), true);
            break;
        case 2:
            OnYPlusVoltage(static_cast<float>(volts), true);
            break;
        case 3:
            OnXPlusVoltage(static_cast<float>(volts));
            break;
        case 4:
            OnYMinusVoltage(static_cast<float>(volts), false);
            break;
        case 5:
            OnYPlusVoltage(static_cast<float>(volts), false);
            break;
        default:
            break;
        }
        if (reporting)
            StoreVoltageSentence(index, ElectrodeLabel(index, threeSheet), volts, kElectrodeRange.min,
                                 kElectrodeRange.max);
    }
    if (m_nElectrodeIndex < electrodes)
        return false;  // the rest comes in the next answer
    m_nElectrodeIndex = 0;
    return true;
}

bool CSerialProtocol2StreamAnalyzer::DecodeSheetResistances(const protocol2::PayloadView& data, int at, bool rawOhms,
                                                           bool threeSheet)
{
    const int values = threeSheet ? 3 : 2;
    if (!RequirePayload(data, at + 2 * values, L"DecodeCalibrationData"))
        return false;
    int ohms[3] = {};
    for (int i = 0; i < values; ++i) {
        const int raw = static_cast<int>(data.BigEndianAt(at + 2 * i, 2));
        ohms[i] = rawOhms ? raw : raw / 16;
    }
    OnResistanceX(ohms[0]);
    OnResistanceY(ohms[1], true);
    if (threeSheet)
        OnResistanceY(ohms[2], false);
    if (!IsReportingTests())
        return true;
    OnBoardTestMsg(12, ohms[0] * 65536 + ohms[1]);
    Range x = kThreeSheetX;
    Range y = kThreeSheetY;
    if (!threeSheet)
        std::tie(x, y) = OldFormatRanges(ServiceSettings().GetBoardAspectRatio(GetBoardNumber()));
    StoreResistanceSentence(ORVANE_X_RESISTANCE, L"X", ohms[0], static_cast<int>(x.min), static_cast<int>(x.max));
    StoreResistanceSentence(ORVANE_Y_RESISTANCE, threeSheet ? L"YL" : L"Y", ohms[1], static_cast<int>(y.min),
                            static_cast<int>(y.max));
    if (threeSheet)
        StoreResistanceSentence(ORVANE_YR_RESISTANCE, L"YR", ohms[2], static_cast<int>(y.min),
                                static_cast<int>(y.max));
    return true;
}

bool CSerialProtocol2StreamAnalyzer::DecodeSupplyVoltages(const protocol2::PayloadView& data, int at)
{
    if (!RequirePayload(data, at + 6, L"DecodeCalibrationData"))
        return false;
    double volts[3];
    for (int i = 0; i < 3; ++i)
        volts[i] = static_cast<double>(data.BigEndianAt(at + 2 * i, 2)) * kVoltsPerCount;
    OnUSBPower(static_cast<float>(volts[0]));
    OnPwrIn(static_cast<float>(volts[1]));
    OnVDD(static_cast<float>(volts[2]));
    if (IsReportingTests())
        for (int i = 0; i < 3; ++i)
            StoreVoltageSentence(ORVANE_USB_POWER + i, kSupplyLabels[i], volts[i], kSupplyRanges[i].min,
                                 kSupplyRanges[i].max);
    return true;
}

void CSerialProtocol2StreamAnalyzer::StoreVoltageSentence(int slot, const wchar_t* label, double volts, double min,
                                                         double max)
{
    const wchar_t* status = Status(volts, Range{min, max});
    SP2_LOG_MESSAGE(ZBLOG_SERVICE, kVoltageLogMessage, GetFriendlyPortName().GetString(), label, status, volts, min,
                    max);
    CAtlString sentence;
    sentence.Format(MyLoadString(kVoltageSentence).GetString(), status, volts, min, max);
    if (slot >= 0 && slot < ORVANE_TESTS_COUNT) {
        CCriticalSectionProtectScope guard(&m_csReportTexts);
        m_strOrvaneTests[slot] = sentence;
    }
}

void CSerialProtocol2StreamAnalyzer::StoreResistanceSentence(int slot, const wchar_t* label, int ohms, int min,
                                                            int max)
{
    const wchar_t* status = Status(ohms, Range{static_cast<double>(min), static_cast<double>(max)});
    SP2_LOG_MESSAGE(ZBLOG_SERVICE, kResistanceLogMessage, GetFriendlyPortName().GetString(), label, status, ohms, min,
                    max);
    CAtlString sentence;
    sentence.Format(MyLoadString(kResistanceSentence).GetString(), status, ohms, min, max);
    CCriticalSectionProtectScope guard(&m_csReportTexts);
    m_strOrvaneTests[slot] = sentence;
}

// --- camera image view: one image of 18000 bytes per camera, moved in pieces of 246 bytes ---

namespace {

constexpr unsigned char kViewControlCommand = 0xA0;
constexpr unsigned char kPixelCommand = 0xA8;
constexpr unsigned char kViewModeMask = 0x10;
constexpr int kViewImageBytes = 18000;
constexpr int kViewPieceBytes = 246;
constexpr unsigned char kBothCameras = 4;

}  // namespace

void CSerialProtocol2StreamAnalyzer::SendQueryArbxView2(unsigned char deviceType, unsigned char camera)
{
    m_nViewWantedCamera.store(camera);
    const unsigned char payload[] = {deviceType, 0xFF, kViewModeMask, kViewModeMask};
    FrameChecksumAndSendData(kViewControlCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendSetArbxViewDone2(unsigned char deviceType)
{
    const unsigned char payload[] = {deviceType, 0xFF, kViewModeMask, 0x00};
    FrameChecksumAndSendData(kViewControlCommand, payload, 4, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendKavioPixelRequest(unsigned char deviceType)
{
    const unsigned char payload[] = {deviceType,
                                     m_nViewCamera,
                                     0,
                                     static_cast<unsigned char>(m_nViewOffset >> 8),
                                     static_cast<unsigned char>(m_nViewOffset),
                                     static_cast<unsigned char>(m_nViewLength >> 8),
                                     static_cast<unsigned char>(m_nViewLength)};
    FrameChecksumAndSendData(kPixelCommand, payload, 7, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::RequestNextViewPiece()
{
    const unsigned char model = GetProtocol2ModelNumber();
    if (model == 142)
        SendKavioPixelRequest(0x31);
    else if (model == 145)
        SendKavioPixelRequest(0x32);
}

void CSerialProtocol2StreamAnalyzer::StartViewCamera(unsigned char camera)
{
    m_nViewCamera = camera;
    m_nViewOffset = 0;
    m_nViewLength = kViewPieceBytes;
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioDeviceControl()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 3, L"DecodeKavioDeviceControl"))
        return;
    if (data.At(1) != 0 || !(data.At(2) & kViewModeMask))
        return;
    const unsigned char wanted = m_nViewWantedCamera.load();
    StartViewCamera(wanted == kBothCameras ? 0 : wanted);
    RequestNextViewPiece();
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioPixelRequest()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 5, L"DecodeKavioPixelRequest"))
        return;
    const int count = data.Size() - 5;
    const unsigned char camera = data.At(1);
    const int offset = static_cast<int>(data.BigEndianAt(3, 2));
    bool finished = offset + count >= kViewImageBytes;
    if (!finished) {
        m_nViewOffset = static_cast<unsigned short>(m_nViewOffset + m_nViewLength);
        if (m_nViewOffset + m_nViewLength > kViewImageBytes - 1)
            m_nViewLength = static_cast<unsigned short>(kViewImageBytes - m_nViewOffset);
    } else if (m_nViewWantedCamera.load() == kBothCameras && camera == 0) {
        StartViewCamera(1);
        finished = false;
    }
    std::vector<unsigned char> pixels(data.Data() + 5, data.Data() + data.Size());
    OnArbxPxlRequest(pixels.data(), count, camera, finished);
    if (!finished)
        RequestNextViewPiece();
}

// --- wireless-pen and security tests, bezel start row ---

void CSerialProtocol2StreamAnalyzer::SendQuerySecurity(unsigned char value)
{
    FrameChecksumAndSendData(0x31, &value, 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendQueryFindBezelStartRow(unsigned char first, unsigned char second,
                                                                 unsigned char third)
{
    const unsigned char payload[] = {first, second, third};
    FrameChecksumAndSendData(kFindBezelStartRowCommand, payload, first == 4 ? 3 : 2, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeHalcyraTest()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 4, L"DecodeHalcyraTest"))
        return;
    constexpr unsigned int kWholeFrameBytes = 12;
    if (data.At(2) == 4 && data.At(3) == 3) {
        // The whole frame goes on, as far as the frame holds it.
        if (m_nPacketLength >= kWholeFrameBytes)
            OnRawData(66, m_Packet, kWholeFrameBytes);
    } else {
        const uint32_t value = static_cast<uint32_t>(data.At(0)) | static_cast<uint32_t>(data.At(1)) << 8 |
                               static_cast<uint32_t>(data.At(2)) << 16 | static_cast<uint32_t>(data.At(3)) << 24;
        OnBoardTestMsg(66, static_cast<int>(value));
    }
    OnHalcyraTestResult(data.At(0), data.At(1), data.At(2), data.At(3));
}

void CSerialProtocol2StreamAnalyzer::DecodeQuerySecurity()
{
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, 4, L"DecodeQuerySecurity"))
        return;
    const uint32_t value = static_cast<uint32_t>(data.At(0)) | static_cast<uint32_t>(data.At(1)) << 8 |
                           static_cast<uint32_t>(data.At(2)) << 16 | static_cast<uint32_t>(data.At(3)) << 24;
    OnBoardTestMsg(69, static_cast<int>(value));
}

void CSerialProtocol2StreamAnalyzer::DecodeFindBezelStartRow()
{
    const unsigned char deviceType = GetDeviceType();
    const int count = deviceType == 4 || IsBellagonFamilyBasedOnDeviceType(deviceType) ? 3 : 4;
    const protocol2::PayloadView data = Payload();
    if (!RequirePayload(data, count, L"DecodeFindBezelStartRow"))
        return;
    unsigned char answer[4];
    std::copy(data.Data(), data.Data() + count, answer);
    OnRawData(kFindBezelStartRowCommand, answer, count);
}

// --- camera information from the board's raw answers ---

namespace {

constexpr int kLensCommand = 0xAC;
constexpr int kSensorCommand = 0xA6;
constexpr int kSerialNumberCommand = 255;

// The slots of the nine lens floats, in the order each device type sends them.
const CAMERA_SETTINGS kLensSlots31[] = {
    CAMERA_FOCAL_LENGTH,   CAMERA_X_OPTICAL_CENTER, CAMERA_Y_OPTICAL_CENTER, CAMERA_UNDISTORTION_3, CAMERA_UNDISTORTION_5,
    CAMERA_UNDISTORTION_7, CAMERA_DISTORTION_3,     CAMERA_DISTORTION_5,     CAMERA_DISTORTION_7};
const CAMERA_SETTINGS kLensSlots36[] = {
    CAMERA_UNDISTORTION_3, CAMERA_UNDISTORTION_5,   CAMERA_UNDISTORTION_7,   CAMERA_DISTORTION_3, CAMERA_DISTORTION_5,
    CAMERA_DISTORTION_7,   CAMERA_X_OPTICAL_CENTER, CAMERA_Y_OPTICAL_CENTER, CAMERA_FOCAL_LENGTH};

// The slot of a sensor register by device type; -1 for none.
int SensorSlot(unsigned char deviceType, unsigned int item)
{
    static const std::pair<unsigned int, CAMERA_SETTINGS> k31[] = {{1, CAMERA_START_ROW},
                                                                   {2, CAMERA_START_COLUMN},
                                                                   {5, CAMERA_HORIZONTAL_BLANKING},
                                                                   {6, CAMERA_VERTICAL_BLANKING},
                                                                   {9, CAMERA_INTEGRATION_TIME}};
    static const std::pair<unsigned int, CAMERA_SETTINGS> k36[] = {{1, CAMERA_START_COLUMN},
                                                                   {2, CAMERA_START_ROW},
                                                                   {5, CAMERA_HORIZONTAL_BLANKING},
                                                                   {6, CAMERA_VERTICAL_BLANKING},
                                                                   {11, CAMERA_INTEGRATION_TIME}};
    if (deviceType != 0x31 && deviceType != 0x36)
        return -1;
    for (const auto& [reg, slot] : deviceType == 0x31 ? k31 : k36)
        if (reg == item)
            return slot;
    return -1;
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::SetCameraInfo(int command, unsigned char* data, int number)
{
    if (!data)
        return;
    if (command == kSerialNumberCommand) {
        if (number >= 0 && number < kNumberOfCameras)
            SetCameraInfo(number, CAMERA_SERIAL_NUMBER, CAtlString(reinterpret_cast<const char*>(data)));
        return;
    }
    // `number` bytes of a reply: only those are read.
    const protocol2::PayloadView reply(data, number);
    const unsigned char deviceType = reply.At(0);
    const int camera = reply.At(1);
    if (command == kLensCommand) {
        const bool type31 = deviceType == 0x31;
        if ((!type31 && deviceType != 0x36) || !reply.Has(type31 ? 2 + 36 + 4 : 6 + 36))
            return;
        const int first = type31 ? 2 : 6;
        CCriticalSectionProtectScope guard(&m_csReportTexts);
        for (int i = 0; i < 9; ++i) {
            CAtlString text;
            text.Format(L"%f", sp2floats::Read(reply, first + 4 * i));
            if (InRangeOfCameras(camera))
                m_strCameraSettings[camera][type31 ? kLensSlots31[i] : kLensSlots36[i]] = text;
        }
        if (type31 && InRangeOfCameras(camera))
            m_strCameraSettings[camera][CAMERA_CHECKSUM].Format(L"%#X",
                                                                static_cast<unsigned int>(reply.BigEndianAt(38, 4)));
    } else if (command == kSensorCommand) {
        if ((deviceType != 0x31 && deviceType != 0x36) || !reply.Has(6))
            return;
        const int slot = SensorSlot(deviceType, static_cast<unsigned int>(reply.BigEndianAt(2, 2)));
        if (slot >= 0 && InRangeOfCameras(camera)) {
            CCriticalSectionProtectScope guard(&m_csReportTexts);
            m_strCameraSettings[camera][slot].Format(L"%d", static_cast<int>(reply.BigEndianAt(4, 2)));
        }
    } else {
        return;
    }
    m_ResponseEvent.Set();
}

void CSerialProtocol2StreamAnalyzer::DecodeKavioLensPara()
{
    const protocol2::PayloadView data = Payload();
    const bool type36 = data.At(0) == 0x36;
    const int first = type36 ? 6 : 2;
    if (!RequirePayload(data, first + 36, L"DecodeKavioLensPara"))
        return;
    const unsigned char deviceType = data.At(0);
    const unsigned char camera = data.At(1);
    float lens[CAMERA_SETTINGS_COUNT] = {};
    for (int i = 0; i < 9; ++i)
        lens[type36 ? kLensSlots36[i] : kLensSlots31[i]] = sp2floats::Read(data, first + 4 * i);
    const float fl = lens[CAMERA_FOCAL_LENGTH], x = lens[CAMERA_X_OPTICAL_CENTER], y = lens[CAMERA_Y_OPTICAL_CENTER];
    const float u3 = lens[CAMERA_UNDISTORTION_3], u5 = lens[CAMERA_UNDISTORTION_5], u7 = lens[CAMERA_UNDISTORTION_7];
    const float d3 = lens[CAMERA_DISTORTION_3], d5 = lens[CAMERA_DISTORTION_5], d7 = lens[CAMERA_DISTORTION_7];
    if (type36) {
        SetMultiTouchCameraFocalLength(camera, fl);
        SetMultiTouchCameraDistortionCoefficients(camera, d3, d5, d7);
        SetMultiTouchCameraUndistortionCoefficients(camera, u3, u5, u7);
        SetMultiTouchCameraPrinciplePoint(camera, x, y);
    }
    SP2_LOG(ZBLOG_SERVICE,
            L"%s:  Lens parameters - dt 0x%x, dn 0x%x, fl %f, xoc %f, yoc %f, udcoef3 %f, udcoef5 %f, udcoef7 %f, "
            L"dcoef3 %f, dcoef5 %f, dcoef7 %f",
            GetFriendlyPortName().GetString(), deviceType, camera, fl, x, y, u3, u5, u7, d3, d5, d7);
    OnCameraFocalLength(camera, fl);
    OnCameraDistortionCoefficients(camera, d3, d5, d7);
    OnCameraUndistortionCoefficients(camera, u3, u5, u7);
    OnCameraPrinciplePoint(camera, x, y);
    ForwardRawData(0xAC, data, 0, data.Size());
}
