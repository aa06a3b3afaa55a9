// Hardware alignment of protocol-2 controllers: which orientation a board uses, and the transfer
// of the orientation grid (raw and expected points, or a projective map per cell) to the
// controller on its requests. Also the board size and raw device data exchanges.

#include <algorithm>
#include <cstring>

#include "BigEndian.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Floats.h"
#include "Sp2Log.h"

namespace {

constexpr unsigned char kBoardSizeCommand = 0x0C;
constexpr unsigned char kAlignmentCapabilityCommand = 0x0E;
constexpr unsigned char kAlignmentControlCommand = 0x0F;
constexpr unsigned char kRawPointCommand = 0x10;
constexpr unsigned char kExpectedPointCommand = 0x11;
constexpr unsigned char kCoefficientCommand = 0x12;
constexpr unsigned char kAngleReportCommand = 0x1A;
constexpr int kErrorCount = 0xFFFF;
// A coefficient answer frame of this many bytes or more carries data after its count.
constexpr unsigned int kCoefficientDataFrame = 7;

int ReadWord(const protocol2::PayloadView& payload, int offset)
{
    return (payload.At(offset) << 8) | payload.At(offset + 1);
}

void AppendWord(std::vector<unsigned char>& image, int32_t value)
{
    image.push_back(protocol2::HighByte(value));
    image.push_back(protocol2::LowByte(value));
}

}  // namespace

// --- orientation program ---

void CSerialProtocol2StreamAnalyzer::OnOrientAppRegistered()
{
    SP2_LOG(ZBLOG_DEBUG, L"sp2StreamAnalyzer:OnOrientAppRegistered");
    m_bOrientInProgress.store(true);
    m_bAlignmentTransferStarted.store(false);
    m_bSoftwareOrientSucceeded.store(false);
    m_bSavedCorrectionSuppressed.store(m_bDeviceCorrectionSuppressed.load());
    SendDeviceControlXYAlignmentCorrectionSuppression(true);
    SendAlignmentCapabilityQuery();
}

void CSerialProtocol2StreamAnalyzer::OnOrientAppDeregistered()
{
    if (GetProtocol2ModelNumber() == 167) {
        m_bOrientInProgress.store(false);
        SendDeviceControlXYAlignmentCorrectionSuppression(false);
    } else if (m_bAlignmentTransferStarted.load()) {
        DetermineWhichOrientToUse();
    } else if (m_bSoftwareOrientSucceeded.load()) {
        SendDeviceControlXYAlignmentCorrectionSuppression(true);
    } else {
        CancelOrient();
    }
}

void CSerialProtocol2StreamAnalyzer::SetSuccessfulSoftwareOrient(bool succeeded)
{
    m_bSoftwareOrientSucceeded.store(succeeded);
    m_bOrientInProgress.store(false);
}

void CSerialProtocol2StreamAnalyzer::CancelOrient()
{
    m_bOrientInProgress.store(false);
    SendDeviceControlXYAlignmentCorrectionSuppression(m_bSavedCorrectionSuppressed.load());
}

// --- alignment choice ---

int CSerialProtocol2StreamAnalyzer::DetermineIfAlignmentIsSupported(unsigned char capability1,
                                                                    unsigned char capability2, int precision)
{
    const CAtlString name = GetFriendlyPortName();
    const wchar_t* port = name.GetString();
    if ((capability1 & 0x1F) == 0) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - software, no hardware support.", port);
        return ALIGNMENT_SOFTWARE;
    }
    if (ServiceSettings().GetBoardIsTiledModeOn(GetBoardNumber())) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - software, tiled mode.", port);
        return ALIGNMENT_SOFTWARE;
    }
    const bool supported = (precision == 0 && (capability1 & 0x02)) || (precision == 1 && (capability1 & 0x04)) ||
                           (precision == 2 && (capability1 & 0x08)) || (precision == 7 && (capability1 & 0x20));
    if (!supported) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - software, not 4 or 9 pt orient.", port);
        return ALIGNMENT_SOFTWARE;
    }
    if ((capability2 & 0x03) == 0x03) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - no extrapolated points.", port);
        return ALIGNMENT_RAW_WITHOUT_BORDER;
    }
    if (capability2 & 0x01) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - coefficients.", port);
        return ALIGNMENT_COEFFICIENTS;
    }
    SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment capability query - raw.", port);
    return ALIGNMENT_RAW;
}

void CSerialProtocol2StreamAnalyzer::DetermineWhichOrientToUse()
{
    const int precision = GetPrecisionOfLastOrient();
    unsigned char capability[2];
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        capability[0] = m_AlignmentCapability[0];
        capability[1] = m_AlignmentCapability[1];
    }
    if (DetermineIfAlignmentIsSupported(capability[0], capability[1], precision) != ALIGNMENT_SOFTWARE) {
        OnBoardOrientPointCorrectionEnabled(false);
        RestoreOrientHardwareSetting();
    } else {
        SendDeviceControlXYAlignmentCorrectionSuppression(true);
    }
}

namespace {

int PrecisionOfGridSize(int points, int four, int nine, int twelve, int twenty)
{
    if (points == four)
        return 0;
    if (points == nine)
        return 1;
    if (points == twelve)
        return 7;
    if (points == twenty)
        return 2;
    return 5;
}

}  // namespace

int CSerialProtocol2StreamAnalyzer::GetPrecisionOfLastOrient()
{
    int width = 0;
    int height = 0;
    ServiceSettings().GetBoardOrientationPoints(GetBoardNumber(), &width, &height, nullptr, 0);
    return PrecisionOfGridSize(width * height, 4, 9, 12, 20);
}

int CSerialProtocol2StreamAnalyzer::GetPrecisionFromHardwareAlignmentData()
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    return PrecisionOfGridSize(static_cast<int>(m_AlignmentPoints.size()), 16, 25, 30, 42);
}

int CSerialProtocol2StreamAnalyzer::GetAlignmentType()
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    return m_nAlignmentType;
}

void CSerialProtocol2StreamAnalyzer::StartAlignmentDataTransferProcedureIfSupported()
{
    tagCORRECTINFO* points = nullptr;
    const int count = GetHardwareAlignmentPoints(&points);
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        m_AlignmentPoints.clear();
        if (count > 0 && points)
            m_AlignmentPoints.assign(points, points + count);
    }
    const int precision = GetPrecisionFromHardwareAlignmentData();
    int width = 101;
    int height = 101;
    switch (precision) {
    case 0: width = height = 4; break;
    case 1: width = height = 5; break;
    case 2: width = 7; height = 6; break;
    case 7: width = 6; height = 5; break;
    default: break;
    }
    unsigned char capability[2];
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        m_nGridWidth = width;
        m_nGridHeight = height;
        capability[0] = m_AlignmentCapability[0];
        capability[1] = m_AlignmentCapability[1];
    }
    const int type = DetermineIfAlignmentIsSupported(capability[0], capability[1], precision);
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        m_nAlignmentType = type;
    }
    if (type == ALIGNMENT_RAW_WITHOUT_BORDER)
        RemoveExtrapolatedAlignmentPoints();
    if (type != ALIGNMENT_SOFTWARE)
        StartAlignmentDataTransferProcedure();
    else
        SetSuccessfulSoftwareOrient(true);
}

void CSerialProtocol2StreamAnalyzer::RemoveExtrapolatedAlignmentPoints()
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    const int width = m_nGridWidth;
    const int height = m_nGridHeight;
    if (width < 3 || height < 3 || static_cast<int>(m_AlignmentPoints.size()) < width * height)
        return;
    std::vector<tagCORRECTINFO> interior;
    for (int x = 1; x <= width - 2; ++x)
        for (int y = 1; y <= height - 2; ++y)
            interior.push_back(m_AlignmentPoints[static_cast<size_t>(x * height + y)]);
    std::copy(interior.begin(), interior.end(), m_AlignmentPoints.begin());
    m_nGridWidth = width - 2;
    m_nGridHeight = height - 2;
}

void CSerialProtocol2StreamAnalyzer::StartAlignmentDataTransferProcedure()
{
    if (m_bAlignmentTransferStarted.exchange(true)) {
        CancelOrient();
        return;
    }
    SendAlignmentControl(1, IsManufacturingMode() ? 0 : 1);
}

// --- alignment control ---

void CSerialProtocol2StreamAnalyzer::SendAlignmentControl(int state, int flag)
{
    int count = 0;
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        if (m_nAlignmentType == ALIGNMENT_RAW_WITHOUT_BORDER)
            count = m_nGridWidth * m_nGridHeight;
        else
            count = (m_nGridWidth - 2) * (m_nGridHeight - 2);
    }
    if (IsManufacturingMode()) {
        SP2_LOG(ZBLOG_DEBUG, L"Service is currently in Manufacturing mode.  This changes the way orient behaves.");
        count = 2;
    }
    m_nAlignmentControlState.store(state);
    const unsigned char payload[] = {protocol2::LowByte(state), protocol2::LowByte(flag), protocol2::LowByte(std::max(count, 0))};
    FrameChecksumAndSendData(kAlignmentControlCommand, payload, 3, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeAlignmentControl()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeAlignmentControl"))
        return;
    unsigned char data[1] = {payload.At(0)};
    if (!IsOrientInProgress()) {
        OnRequestedRawData(kAlignmentControlCommand, data, 1);
        return;
    }
    if (data[0] == 0 || data[0] == 1) {
        if (GetProtocol2ModelNumber() == 150)
            OnRawData(kAlignmentControlCommand, data, 1);
        else
            CancelOrient();
        return;
    }
    if (data[0] != 2)
        return;
    const int state = m_nAlignmentControlState.load();
    SP2_LOG(ZBLOG_DEBUG, L"%s:  Decode alignment control - alignment control state = %d.",
            GetFriendlyPortName().GetString(), state);
    switch (state) {
    case 1:
        StartAlignmentDataTransfer();
        break;
    case 2:
        SendAlignmentControl(3, 1);
        break;
    case 3:
        m_bOrientInProgress.store(false);
        m_bHWAlignmentUsable.store(true);
        DetermineWhichOrientToUse();
        if (IsTesting())
            OnBoardTestMsg(38, 2);
        if (m_bPenToolStatusPending.exchange(false))
            SendPenToolStatus();
        break;
    default:
        if (m_bBellagonCalibrationDonePending.exchange(false))
            OnBellagonCalibrationDone();
        m_bHWAlignmentUsable.store(true);
        OnRawData(kAlignmentControlCommand, data, 1);
        break;
    }
}

// --- transfer ---

void CSerialProtocol2StreamAnalyzer::InitAlignmentProcedure()
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    if (IsManufacturingMode()) {
        m_nCellCount = 1;
        m_nAlignmentPointCount = 4;
        m_nCoefficientCount = 9;
    } else {
        m_nCellCount = std::max(m_nGridWidth - 1, 0) * std::max(m_nGridHeight - 1, 0);
        m_nAlignmentPointCount = m_nGridWidth * m_nGridHeight;
        m_nCoefficientCount = 9 * m_nCellCount;
    }
    m_Coefficients.assign(static_cast<size_t>(m_nCoefficientCount), 0.0);
    m_nExpectedPacketCount = (m_nAlignmentPointCount + 2) / 3;
}

void CSerialProtocol2StreamAnalyzer::StartAlignmentDataTransfer()
{
    InitAlignmentProcedure();
    const CAtlString name = GetFriendlyPortName();
    const unsigned char model = GetProtocol2ModelNumber();
    const int type = GetAlignmentType();
    if (type == ALIGNMENT_RAW || type == ALIGNMENT_RAW_WITHOUT_BORDER) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Start alignment data transfer - Expected.", name.GetString());
        if (model == 154 || IsFPPodiumFamilyBasedOnModelNumber(model) || IsPellionFamilyBasedOnModelNumber(model))
            SendExpectedScreenCoordinateDataWithBytesRemaining(
                static_cast<int>(AlignmentImage(kExpectedPointCommand).size()), kAlignmentChunkLimit);
        else
            SendExpectedScreenCoordinateData(0);
    } else if (type == ALIGNMENT_COEFFICIENTS) {
        if (CalculateAllAlignmentCoefficients()) {
            SP2_LOG(ZBLOG_DEBUG, L"%s:  Start alignment data transfer - coefficients.", name.GetString());
            SendCoefficientAlignmentData(static_cast<int>(AlignmentImage(kCoefficientCommand).size()),
                                         kAlignmentChunkLimit);
        } else {
            SP2_LOG(ZBLOG_SERVICE, L"%s:  Allignment coefficient calculation error.", name.GetString());
        }
    } else {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Start alignment data transfer - cancel, alignment type = %d.", name.GetString(),
                type);
        CancelOrient();
    }
}

void CSerialProtocol2StreamAnalyzer::StartRawPointTransfer()
{
    SP2_LOG(ZBLOG_DEBUG, L"%s:  Start alignment data transfer - Raw.", GetFriendlyPortName().GetString());
    SendRawDataPoint(static_cast<int>(AlignmentImage(kRawPointCommand).size()), kAlignmentChunkLimit);
}

std::vector<tagCORRECTINFO> CSerialProtocol2StreamAnalyzer::TransferPoints()
{
    if (IsManufacturingMode()) {
        const tagFULLSCALECALDATA d = GetFullScaleCalData();
        return {{0, 0, d.XOffset, d.YOffset},
                {0, 4095, d.XOffset, d.YOffset + d.YSize},
                {4095, 0, d.XOffset + d.XSize, d.YOffset},
                {4095, 4095, d.XOffset + d.XSize, d.YOffset + d.YSize}};
    }
    CCriticalSectionProtectScope guard(&m_csAlignment);
    const size_t count = std::min(m_AlignmentPoints.size(), static_cast<size_t>(std::max(m_nAlignmentPointCount, 0)));
    return std::vector<tagCORRECTINFO>(m_AlignmentPoints.begin(), m_AlignmentPoints.begin() + count);
}

std::vector<unsigned char> CSerialProtocol2StreamAnalyzer::AlignmentImage(unsigned char command)
{
    std::vector<unsigned char> image;
    if (command == kCoefficientCommand) {
        for (double value : GetAlignmentCoefficients())
            sp2floats::Append(image, value);
        return image;
    }
    const bool raw = command == kRawPointCommand;
    for (const tagCORRECTINFO& point : TransferPoints()) {
        AppendWord(image, raw ? point.rx : point.x);
        AppendWord(image, raw ? point.ry : point.y);
    }
    return image;
}

void CSerialProtocol2StreamAnalyzer::SendAlignmentChunk(unsigned char command, int remaining, int limit)
{
    const std::vector<unsigned char> image = AlignmentImage(command);
    const int total = static_cast<int>(image.size());
    if (remaining > total) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Alignment request for %d bytes of %d, answered from the start.",
                GetFriendlyPortName().GetString(), remaining, total);
        remaining = total;
    }
    if (remaining < 0)
        remaining = 0;
    const int start = total - remaining;
    const int count = std::max(0, std::min(remaining, limit - 2));
    std::vector<unsigned char> payload{protocol2::HighByte(remaining), protocol2::LowByte(remaining)};
    payload.insert(payload.end(), image.begin() + start, image.begin() + start + count);
    if (command == kCoefficientCommand && ServiceLogLevelPasses(ZBLOG_DEBUG)) {
        const std::vector<double> coefficients = GetAlignmentCoefficients();
        for (int index = start / 4; index * 4 < start + count && index < static_cast<int>(coefficients.size()); ++index)
            SP2_LOG(ZBLOG_DEBUG, L"Coefficients[%d] = %f", index, coefficients[static_cast<size_t>(index)]);
    }
    FrameChecksumAndSendData(command, payload.data(), static_cast<int>(payload.size()), protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::SendCoefficientAlignmentData(int remaining, int limit)
{
    SendAlignmentChunk(kCoefficientCommand, remaining, limit);
}

void CSerialProtocol2StreamAnalyzer::SendExpectedScreenCoordinateDataWithBytesRemaining(int remaining, int limit)
{
    SendAlignmentChunk(kExpectedPointCommand, remaining, limit);
}

void CSerialProtocol2StreamAnalyzer::SendRawDataPoint(int remaining, int limit)
{
    const std::vector<tagCORRECTINFO> points = TransferPoints();
    if (remaining == static_cast<int>(points.size()) * 4 && !IsManufacturingMode() &&
        ServiceLogLevelPasses(ZBLOG_DEBUG)) {
        SP2_LOG(ZBLOG_DEBUG, L"Expected--\n");
        for (const tagCORRECTINFO& point : points)
            SP2_LOG(ZBLOG_DEBUG, L"%i,%i", point.x, point.y);
        SP2_LOG(ZBLOG_DEBUG, L"Raw--\n");
        for (const tagCORRECTINFO& point : points)
            SP2_LOG(ZBLOG_DEBUG, L"%i,%i", point.rx, point.ry);
    }
    SendAlignmentChunk(kRawPointCommand, remaining, limit);
}

void CSerialProtocol2StreamAnalyzer::SendExpectedScreenCoordinateData(int index)
{
    int packets = 0;
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        packets = m_nExpectedPacketCount;
    }
    const std::vector<tagCORRECTINFO> points = TransferPoints();
    const int count = static_cast<int>(points.size());
    if (packets <= 0 || index < 0 || index >= count)
        return;
    std::vector<unsigned char> payload{protocol2::LowByte(index)};
    for (int i = index; i < count; ++i) {
        if (i > index && (i >= count - 1 || i - index >= 3))
            break;
        const tagCORRECTINFO& point = points[static_cast<size_t>(i)];
        AppendWord(payload, point.x);
        AppendWord(payload, point.y);
        SP2_LOG(ZBLOG_DEBUG, i == index ? L"Approx point %i(x,y) = (%i,%i)\n" : L"approx point %i(x,y) = (%i,%i)\n", i,
                point.x, point.y);
    }
    FrameChecksumAndSendData(kExpectedPointCommand, payload.data(), static_cast<int>(payload.size()),
                             protocol2::FRAME_BY_LENGTH);
}

// --- controller requests ---

int CSerialProtocol2StreamAnalyzer::ReadRemainingCount(const protocol2::PayloadView& payload, int offset,
                                                       const wchar_t* errorText)
{
    const int count = ReadWord(payload, offset);
    if (count != kErrorCount)
        return count;
    SP2_LOG(ZBLOG_SERVICE, L"%s", errorText);
    return -1;
}

void CSerialProtocol2StreamAnalyzer::DecodeExpectedScreenCoordinateData()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeExpectedScreenCoordinateData"))
        return;
    const int index = payload.At(0);
    if (index + 1 >= static_cast<int>(TransferPoints().size()))
        StartRawPointTransfer();
    else
        SendExpectedScreenCoordinateData(index + 1);
}

void CSerialProtocol2StreamAnalyzer::DecodeExpectedScreenCoordinateDataWithBytesRemaining()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeExpectedScreenCoordinateDataWithBytesRemaining"))
        return;
    const int remaining = ReadRemainingCount(payload, 0, L"DecodeExpectedDataPoint:FF error!!");
    if (remaining < 0)
        CancelOrient();
    else if (remaining < 1)
        StartRawPointTransfer();
    else
        SendExpectedScreenCoordinateDataWithBytesRemaining(remaining, kAlignmentChunkLimit);
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDataPoint()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeRawDataPoint"))
        return;
    const int remaining = ReadRemainingCount(payload, 0, L"DecodeRawDataPoint:FF error!!");
    if (remaining < 0)
        CancelOrient();
    else if (remaining < 1)
        SendAlignmentControl(2, 1);
    else
        SendRawDataPoint(remaining, kAlignmentChunkLimit);
}

void CSerialProtocol2StreamAnalyzer::ForwardRawData(int command, const protocol2::PayloadView& payload, int offset,
                                                    int length)
{
    const int available = std::max(0, payload.Size() - offset);
    length = std::max(0, std::min(length, available));
    std::vector<unsigned char> data(payload.Data() + offset, payload.Data() + offset + length);
    OnRawData(command, data.data(), length);
}

void CSerialProtocol2StreamAnalyzer::DecodeCoefficientAlignmentData()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeCoefficientAlignmentData"))
        return;
    const unsigned char model = GetProtocol2ModelNumber();
    const int count = ReadWord(payload, 0);
    if (count == kErrorCount) {
        SP2_LOG(ZBLOG_SERVICE, L"DecodeCoefficientAlignmentData:FF error!!");
        if (IsOrientInProgress() && model != 167)
            CancelOrient();
        ForwardRawData(kCoefficientCommand, payload, 0, 2);
        return;
    }
    if (m_nPacketLength >= kCoefficientDataFrame && model == 149 && count == 48 * GetNumberOfCameras()) {
        GetProjectionMatrix(count, 2);
        return;
    }
    if (m_nPacketLength >= kCoefficientDataFrame || model == 167) {
        if (m_nPacketLength >= kCoefficientDataFrame && IsBellagonFamilyBasedOnModelNumber(model))
            GetBellagonProjectionMatrix(payload.Data(), payload.Size());
        ForwardRawData(kCoefficientCommand, payload, 0, count + 2);
        return;
    }
    if (IsOrientInProgress()) {
        if (count >= 1) {
            SendCoefficientAlignmentData(count, kAlignmentChunkLimit);
            return;
        }
        if (m_nAlignmentControlState.load() != 0) {
            StartRawPointTransfer();
            return;
        }
    }
    ForwardRawData(kCoefficientCommand, payload, 0, count + 2);
}

void CSerialProtocol2StreamAnalyzer::DecodeAlignmentCapabilityQuery()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 2, L"DecodeAlignmentCapabilityQuery"))
        return;
    unsigned char data[2] = {payload.At(0), payload.At(1)};
    OnRequestedRawData(kAlignmentCapabilityCommand, data, 2);
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        m_AlignmentCapability[0] = data[0];
        m_AlignmentCapability[1] = data[1];
    }
    if (GetProtocol2ModelNumber() != 150)
        return;
    if (data[1] & 0x80)
        ChangeBoardStatus(BOARD_STATUS_CALIBRATION_NEEDED);
    else if (GetBoardStatus() == BOARD_STATUS_CALIBRATION_NEEDED)
        ChangeBoardStatus(BOARD_STATUS_OPEN);
}

// --- board size, full-scale data, raw device data ---

void CSerialProtocol2StreamAnalyzer::SendSetBoardSize(int inches)
{
    const unsigned char payload[] = {protocol2::LowByte(inches)};
    FrameChecksumAndSendData(kBoardSizeCommand, payload, inches == 0 ? 0 : 1, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeSetBoardSize()
{
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 1, L"DecodeSetBoardSize"))
        return;
    unsigned char data[1] = {payload.At(0)};
    const int inches = data[0];
    OnRequestedRawData(kBoardSizeCommand, data, 1);
    SP2_LOG(ZBLOG_SERVICE, L"%s: Board size is %d inches", GetFriendlyPortName().GetString(), inches);
    CAtlString text;
    text.Format(L"%d inches", inches);
    {
        CCriticalSectionProtectScope guard(&m_csReportTexts);
        m_strOrvaneTests[ORVANE_BOARD_SIZE] = text;
    }
    OnBoardTestMsg(11, inches);
    OnBoardSizeInches(inches);
    NoteTestAnswer(kBoardSizeAnswer);
}

void CSerialProtocol2StreamAnalyzer::SetFullScaleCalData(const tagFULLSCALECALDATA& data)
{
    CCriticalSectionProtectScope guard(&m_csAlignment);
    m_FullScaleCalData = data;
    m_bFullScaleCalDataSet = true;
}

tagFULLSCALECALDATA CSerialProtocol2StreamAnalyzer::GetFullScaleCalData()
{
    {
        CCriticalSectionProtectScope guard(&m_csAlignment);
        if (m_bFullScaleCalDataSet)
            return m_FullScaleCalData;
    }
    return ServiceSettings().GetBoardFullScaleCalData(GetBoardNumber());
}

void CSerialProtocol2StreamAnalyzer::SendQueryMultiTouchAngleReport()
{
    FrameChecksumAndSendData(kAngleReportCommand, nullptr, 0, protocol2::FRAME_BY_LENGTH);
}

void CSerialProtocol2StreamAnalyzer::DecodeRawDeviceDataReport()
{
    const unsigned char deviceType = GetDeviceType();
    if (deviceType != 1 && deviceType != 11 && deviceType != 97)
        return;
    const protocol2::PayloadView payload = Payload();
    if (!RequirePayload(payload, 3, L"DecodeRawDeviceDataReport"))
        return;
    const long x = payload.At(0) | ((payload.At(1) & 0xF0) << 4);
    const long y = payload.At(2) | ((payload.At(1) & 0x0F) << 8);
    SP2_LOG(ZBLOG_DEBUG, L"---DecodeRawDeviceDataReport---");
    SP2_LOG(ZBLOG_DEBUG, L"dwX:%i dwY:%i", static_cast<int>(x), static_cast<int>(y));
    if (!PreprocessXY(17, x, y))
        OnXYMessage(0, x, y, 0);
}
