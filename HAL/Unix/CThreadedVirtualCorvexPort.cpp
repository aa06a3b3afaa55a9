#include "CThreadedVirtualCorvexPort.h"

#include <cmath>
#include <cstring>

#include "CAtlStringA.h"
#include "HalLogProducer.h"
#include "Protocol2Frame.h"

#define CORVEX_PORT_LOG(...) halLogProducer_G.SendLog(L"ThreadedVirtualCorvexPort", __LINE__, 1, __VA_ARGS__)

namespace {

enum CorvexWaitIndex { kCorvexStopIndex = 0, kCorvexWriteIndex = 1 };

constexpr unsigned long kCorvexIdleWaitMs = 1000;
constexpr uint64_t kWaitErrorPauseMs = 200;
constexpr unsigned int kStatusEvery = 10;
constexpr unsigned char kCameraTarget = 0x35;
constexpr unsigned char kBoardTarget = 0x09;
constexpr int kBezelPoints = 3;
constexpr unsigned short kLastUsableStartRow = 447;
constexpr int kAllModes = CCorvexBoard::OPERATING_MODE_DEFAULT | CCorvexBoard::OPERATING_MODE_NORMAL |
                          CCorvexBoard::OPERATING_MODE_CALIBRATION;

// The two default filter-graph entries every start passes.
struct DefaultGraphs {
    DefaultGraphs()
    {
        list.Add();
        list.Add();
    }
    CAtlArray<CFilterGraphData> list;
};

unsigned short TruncateToUShort(double value)
{
    return static_cast<unsigned short>(CSP2Converter::TruncateToInt32(value) & 0xFFFF);
}

}  // namespace

// A written protocol-2 frame: its bytes, counted from the header, and how many there are.
class CThreadedVirtualCorvexPort::CFrame {
public:
    CFrame(unsigned char* bytes, int count) : m_bytes(bytes), m_count(count) {}
    // Whether the byte at `offset` is present.
    bool Has(int offset) const { return offset >= 0 && offset < m_count; }
    unsigned char operator[](int offset) const { return m_bytes[offset]; }
    unsigned char* Bytes() const { return m_bytes; }
    int Count() const { return m_count; }

private:
    unsigned char* m_bytes;
    int m_count;
};

CCorvexManager CThreadedVirtualCorvexPort::m_staticCorvexManager;

CThreadedVirtualCorvexPort::CThreadedVirtualCorvexPort() : CThreadedVirtualCorvexPort(DeviceClockSeam::Current()) {}

CThreadedVirtualCorvexPort::CThreadedVirtualCorvexPort(IDeviceClock& clock) : CThreadedPort(clock), m_clock(clock)
{
    m_pStagedParams[0] = std::make_unique<CCorvexCameraParameters>();
    m_pStagedParams[1] = std::make_unique<CCorvexCameraParameters>();
}

CThreadedVirtualCorvexPort::~CThreadedVirtualCorvexPort()
{
    Close();
}

int CThreadedVirtualCorvexPort::Open(char const* boardId)
{
    return CThreadedPort::Open(boardId);
}

int CThreadedVirtualCorvexPort::OpenDevice(const char* boardId)
{
    if (FAILED(m_staticCorvexManager.CreateBoard(boardId))) {
        CORVEX_PORT_LOG(L"Failed to create board");
        return -1;
    }
    CCorvexBoard* board = m_staticCorvexManager.GetBoard(boardId);
    if (!board)
        return -1;
    m_pBoard = board;
    if (FAILED(StartBoard(board->CheckOperatingMode()))) {
        m_pBoard = nullptr;
        m_staticCorvexManager.DestroyBoard(boardId);
        return -1;
    }
    m_bOpen = true;
    return 0;
}

void CThreadedVirtualCorvexPort::CloseDevice()
{
    m_bOpen = false;
    if (CCorvexBoard* board = m_pBoard.exchange(nullptr)) {
        board->Stop();
        m_staticCorvexManager.DestroyBoard(Path().c_str());
    }
}

std::vector<tagLINUX_EVENT_HANDLE*> CThreadedVirtualCorvexPort::WaitHandles(tagLINUX_EVENT_HANDLE* stopEvent)
{
    return {stopEvent, m_queue.GetWriteEvent()};
}

unsigned long CThreadedVirtualCorvexPort::WaitTimeout()
{
    return m_pBoard.load() && m_queue.HasPacketsToWrite() ? 0 : kCorvexIdleWaitMs;
}

bool CThreadedVirtualCorvexPort::OnWake(int index)
{
    switch (index) {
    case kCorvexWriteIndex:
        IssueWrite();
        break;
    case CThreadBase::WAIT_TIMEOUT_RESULT:
        OnEventsTimedOut();
        break;
    case CThreadBase::WAIT_FAILED_RESULT:
        m_clock.SleepMs(kWaitErrorPauseMs);
        break;
    default:
        break;
    }
    return true;
}

void CThreadedVirtualCorvexPort::OnEventsTimedOut()
{
    if (m_pBoard.load())
        IssueWrite();
}

void CThreadedVirtualCorvexPort::IssueWrite()
{
    std::unique_ptr<CZBIOPacket> packet(m_queue.EmptyWriteQueue());
    if (packet)
        ProcessPacket(*packet);
}

void CThreadedVirtualCorvexPort::Queue(CZBIOPacket* packet)
{
    if (packet)
        m_queue.FillReadQueue(packet);
}

HRESULT CThreadedVirtualCorvexPort::StartBoard(int mode)
{
    DefaultGraphs graphs;
    return m_pBoard.load()->Start(this, static_cast<CCorvexBoard::OPERATING_MODE>(mode), graphs.list,
                                  CCorvexBoard::FILTER_GRAPH_TYPE_IMP);
}

void CThreadedVirtualCorvexPort::RestoreBoard(int mode)
{
    CCorvexBoard* board = m_pBoard.load();
    board->ClearOperatingMode(static_cast<CCorvexBoard::OPERATING_MODE>(kAllModes));
    board->SetOperatingMode(static_cast<CCorvexBoard::OPERATING_MODE>(mode));
    if (FAILED(StartBoard(mode)))
        CORVEX_PORT_LOG(L"Restart Failed");
}

ICorvexCamera* CThreadedVirtualCorvexPort::Camera(unsigned char index)
{
    ICorvexCamera* camera = nullptr;
    if (FAILED(m_pBoard.load()->GetCamera(index, &camera)))
        return nullptr;
    return camera;
}

void CThreadedVirtualCorvexPort::ProcessPacket(const CZBIOPacket& packet)
{
    if (packet.m_bFeatureReport || !m_pBoard.load())
        return;
    const CFrame frame(packet.GetDataWithoutReportID(), packet.GetDataSizeWithoutReportID());
    protocol2::FrameLayout layout;
    if (!protocol2::ReadFrameLayout(frame.Bytes(), frame.Count(), layout))
        return;
    if (layout.isLong) {
        switch (layout.command) {
        case 0x12: DecodeTriangulationData(frame); break;
        case 0xAC: DecodeKavioLensPara(frame); break;
        case 0xAF: DecodeBezelInfo(frame); break;
        default: break;
        }
        return;
    }
    switch (layout.command) {
    case 0x01: Queue(m_converter.SendSystemQueryReply()); break;
    case 0x02: Queue(m_converter.SendDeviceControlReply()); break;
    case 0x0E: DecodeAlignmentCapabilityQuery(); break;
    case 0x0F:
    case 0xDD: DecodeTriangulationCtrl(frame); break;
    case 0x80: DecodeDeviceInfoQuerySet(frame); break;
    case 0xA6: DecodeSensorControl(frame); break;
    case 0xAC: DecodeKavioLensPara(frame); break;
    case 0xB1: DecodeRawColumnSwitch(frame); break;
    case 0xB5: DecodeSpotLightUpdate(frame); break;
    default: break;
    }
}

void CThreadedVirtualCorvexPort::DecodeAlignmentCapabilityQuery()
{
    CCriticalSectionProtectScope guard(&m_lock);
    Queue(m_converter.SendAlignmentCapabilityQuery(m_bAlignmentCapable));
}

void CThreadedVirtualCorvexPort::DecodeTriangulationCtrl(const CFrame& frame)
{
    if (!frame.Has(2))
        return;
    switch (frame[2]) {
    case 1:
    case 2:
        Queue(m_converter.SendTriangulationCtrlReply(2));
        break;
    case 3:
        FlushStagedCalibration();
        break;
    default:
        break;
    }
}

void CThreadedVirtualCorvexPort::FlushStagedCalibration()
{
    CCorvexBoard* board = m_pBoard.load();
    const int previousMode = board->GetOperatingMode();
    board->Stop();
    CORVEX_PORT_LOG(L"Camera Flush begin at %d", TickCountMS());
    unsigned char result = 2;
    for (unsigned char k = 0; k < 2; ++k) {
        ICorvexCamera* camera = Camera(k);
        if (!camera) {
            RestoreBoard(previousMode);
            return;
        }
        // Only what was staged replaces the camera's own values.
        const CCorvexCameraParameters& staged = *m_pStagedParams[k];
        CCorvexCameraParameters& own = camera->GetCameraParameters();
        if (staged.GetBezelPointCount() > 0) {
            unsigned short count = 0;
            unsigned short* columns = nullptr;
            unsigned short* rows = nullptr;
            staged.GetBezelPoints(count, &columns, &rows);
            std::unique_ptr<unsigned short[]> ownedColumns(columns), ownedRows(rows);
            own.SetBezelPoints(count, ownedColumns.get(), ownedRows.get());
            own.SetStartRow(staged.GetStartRow());
        }
        float matrix[CCorvexCameraParameters::kCalibrationMatrixSize];
        if (staged.GetCalibrationMatrix(matrix))
            own.SetCalibrationMatrix(matrix);
        if (FAILED(camera->SaveParameters())) {
            CORVEX_PORT_LOG(L"Save Failed");
            result = 0;
        } else {
            CORVEX_PORT_LOG(L"Save Succeeded %d", TickCountMS());
        }
    }
    CORVEX_PORT_LOG(L"Camera Flush end at %d", TickCountMS());
    board->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
    board->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
    if (FAILED(StartBoard(board->GetOperatingMode()))) {
        CORVEX_PORT_LOG(L"Start Failed");
        RestoreBoard(previousMode);
        return;
    }
    CORVEX_PORT_LOG(L"Start Succeeded %d", TickCountMS());
    Queue(m_converter.SendTriangulationCtrlReply(result));
}

void CThreadedVirtualCorvexPort::DecodeTriangulationData(const CFrame& frame)
{
    constexpr int kLastByte = 5 + 48 + 8 * 5 + 7;
    if (!frame.Has(kLastByte) || frame[4] != 0x60)
        return;
    for (int k = 0; k < 2; ++k) {
        float matrix[CCorvexCameraParameters::kCalibrationMatrixSize];
        for (int j = 0; j < CCorvexCameraParameters::kCalibrationMatrixSize; ++j)
            matrix[j] = static_cast<float>(CSP2Converter::GetDouble(5 + 48 * k + 8 * j, frame.Bytes()));
        m_pStagedParams[k]->SetCalibrationMatrix(matrix);
    }
    m_bTriangulationDataReceived = true;
    Queue(m_converter.SendTriangulationDataReply());
    CORVEX_PORT_LOG(L"D&D calibration SUCCEEDED");
}

void CThreadedVirtualCorvexPort::DecodeDeviceInfoQuerySet(const CFrame& frame)
{
    if (!frame.Has(4))
        return;
    const unsigned char target = frame[2];
    const unsigned char info = frame[4];
    if (info != 2 && info != 3)
        return;
    unsigned char cameraIndex = 0;
    if (target == kCameraTarget) {
        cameraIndex = frame[3];
    } else if (target == kBoardTarget) {
        const CAtlString boardId = m_pBoard.load()->GetBoardID();
        for (unsigned char k = 0; k < 2; ++k) {
            ICorvexCamera* camera = Camera(k);
            CAtlStringA parent;
            if (camera && SUCCEEDED(camera->GetParentDevicePath(parent)) && parent.CompareNoCase(boardId.GetString()) == 0) {
                cameraIndex = k;
                break;
            }
        }
    } else {
        return;
    }
    ICorvexCamera* camera = Camera(cameraIndex);
    if (!camera)
        return;
    if (info == 2) {
        const CAtlStringA serial(camera->GetCameraParameters().GetSerialNumber());
        char field[10] = {};
        std::strncpy(field, serial.GetString(), sizeof field);
        Queue(m_converter.SendDeviceInfoQuerySetSerialNumber(target, cameraIndex, 2, field));
    } else {
        unsigned int version = 0;
        camera->GetFirmwareVersion(version);
        Queue(m_converter.SendDeviceInfoQuerySetFirmwareVersion(target, cameraIndex, 3, version));
    }
}

void CThreadedVirtualCorvexPort::DecodeSensorControl(const CFrame& frame)
{
    if (!frame.Has(5) || frame[2] != kCameraTarget)
        return;
    const unsigned char cameraIndex = frame[3];
    ICorvexCamera* camera = Camera(cameraIndex);
    if (!camera)
        return;
    const unsigned short selector = CSP2Converter::GetShort(4, frame.Bytes());
    unsigned short value = 0;
    HRESULT read = E_FAIL;
    switch (frame[5]) {
    case 1: read = camera->GetFrameRate(value); break;
    case 2: {
        const int subtype = camera->GetCameraParameters().GetVideoSubtype();
        if (subtype == 0 || subtype == 1) {
            value = static_cast<unsigned short>(subtype);
            read = S_OK;
        }
        break;
    }
    case 3: read = camera->GetStartRow(value); break;
    case 4: read = camera->GetGain(value); break;
    case 5: read = camera->GetExposure(value); break;
    default: break;
    }
    if (SUCCEEDED(read))
        Queue(m_converter.SendSensorControlReply(cameraIndex, selector, value));
}

void CThreadedVirtualCorvexPort::DecodeKavioLensPara(const CFrame& frame)
{
    if (!frame.Has(3) || frame[3] > 1)
        return;
    const unsigned char cameraIndex = frame[3];
    ICorvexCamera* camera = Camera(cameraIndex);
    if (!camera)
        return;
    float l[CCorvexCameraParameters::kLensParameterCount] = {};
    camera->GetCameraParameters().GetLensParameters(l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
    Queue(m_converter.SendCameraLensPara(cameraIndex, l[4], l[5], l[6], 0, 0, 0, l[2], l[3], l[0]));
}

void CThreadedVirtualCorvexPort::DecodeRawColumnSwitch(const CFrame& frame)
{
    if (!frame.Has(6))
        return;
    CCorvexBoard* board = m_pBoard.load();
    switch (frame[6]) {
    case 3:
        board->Stop();
        m_bTriangulationDataReceived = false;
        board->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL);
        board->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT);
        board->SetOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION);
        if (FAILED(StartBoard(board->GetOperatingMode())))
            return;
        m_bRawColumnMode = true;
        Queue(m_converter.SendRawColumnSwitchReply(true));
        break;
    case 0:
        if (m_bTriangulationDataReceived) {
            CCriticalSectionProtectScope guard(&m_lock);
            if (m_bAlignmentCapable) {
                m_bAlignmentCapable = false;
                Queue(m_converter.SendAlignmentCapabilityQuery(false));
            }
            m_nStatusCounter = 0;
        } else {
            board->Stop();
            if (FAILED(StartBoard(board->CheckOperatingMode())))
                return;
        }
        Queue(m_converter.SendRawColumnSwitchReply(false));
        break;
    default:
        break;
    }
}

void CThreadedVirtualCorvexPort::ClearCropWindows()
{
    for (int k = 0; k < 2; ++k)
        m_cropLeft[k] = m_cropTop[k] = m_cropWidth[k] = m_cropHeight[k] = 0;
}

void CThreadedVirtualCorvexPort::DecodeSpotLightUpdate(const CFrame& frame)
{
    if (!m_bRawColumnMode || !frame.Has(11) || frame[2] != kCameraTarget)
        return;
    const int camera = frame[3];
    if (camera > 1)
        return;
    if (camera == 0)
        ClearCropWindows();
    m_cropLeft[camera] = CSP2Converter::GetShort(4, frame.Bytes());
    m_cropTop[camera] = CSP2Converter::GetShort(6, frame.Bytes());
    m_cropWidth[camera] = CSP2Converter::GetShort(8, frame.Bytes());
    m_cropHeight[camera] = CSP2Converter::GetShort(10, frame.Bytes());
    if (camera == 0)
        return;
    CORVEX_PORT_LOG(L"cropping windows is: Left Camera (%d, %d, %d, %d) and Right Camera (%d, %d, %d, %d)",
                    m_cropLeft[0], m_cropTop[0], m_cropWidth[0], m_cropHeight[0], m_cropLeft[1], m_cropTop[1],
                    m_cropWidth[1], m_cropHeight[1]);
    m_pBoard.load()->SetCroppingWindow(m_cropLeft, m_cropTop, m_cropWidth, m_cropHeight);
    ClearCropWindows();
}

void CThreadedVirtualCorvexPort::DecodeBezelInfo(const CFrame& frame)
{
    constexpr int kLastByte = 118 + 32 * 2 + 8 + 7;
    if (!frame.Has(5))
        return;
    if (frame[5] != kBezelPoints) {
        CORVEX_PORT_LOG(L"The number of Bezel Points are wrong...");
        return;
    }
    const int echoLength = frame[1] + 4;
    if (!frame.Has(kLastByte) || frame.Count() < echoLength)
        return;
    CCorvexBoard* board = m_pBoard.load();
    const wchar_t* format = board->GetBoardParameters().GetVideoSubtype() == 1 ? L"MJPG" : L"YUY2";
    // Slot of point 0, 1 and 2 in the arrays handed on, per camera.
    static const int kSlots[2][kBezelPoints] = {{2, 0, 1}, {2, 1, 0}};
    for (unsigned char k = 0; k < 2; ++k) {
        const int base = k == 0 ? 6 : 118;
        unsigned short columns[kBezelPoints];
        unsigned short rows[kBezelPoints];
        for (int m = 0; m < kBezelPoints; ++m) {
            columns[kSlots[k][m]] = TruncateToUShort(CSP2Converter::GetDouble(base + 32 * m, frame.Bytes()));
            rows[kSlots[k][m]] = TruncateToUShort(CSP2Converter::GetDouble(base + 32 * m + 8, frame.Bytes()));
        }
        unsigned short startRow = 0;
        if (FAILED(board->CalculateStartRow(k, format, kBezelPoints, rows, startRow))) {
            CORVEX_PORT_LOG(L"Start Row Is Wrong!");
            return;
        }
        if (startRow >= 1 && startRow <= kLastUsableStartRow) {
            for (unsigned short& row : rows)
                row = row < startRow ? 0 : static_cast<unsigned short>(row - startRow);
        }
        m_pStagedParams[k]->SetBezelPoints(kBezelPoints, columns, rows);
        m_pStagedParams[k]->SetStartRow(startRow);
    }
    auto* echo = new CZBIOPacket();
    echo->FillData(frame.Bytes(), echoLength, false, false);
    Queue(echo);
    CORVEX_PORT_LOG(L"Bezel Finding SUCCEEDED");
}

void CThreadedVirtualCorvexPort::CountStatus(bool withCapability)
{
    if (m_nStatusCounter % kStatusEvery == 0) {
        m_nStatusCounter = 0;
        Queue(m_converter.SendStatusCommand());
        if (withCapability)
            Queue(m_converter.SendAlignmentCapabilityQuery(m_bAlignmentCapable));
    }
    ++m_nStatusCounter;
}

void CThreadedVirtualCorvexPort::OnData(CCallBackData* result)
{
    CCriticalSectionProtectScope guard(&m_lock);
    CCorvexBoard* board = m_pBoard.load();
    if (!board || !result)
        return;
    if (board->IsOperatingMode(CCorvexBoard::OPERATING_MODE_DEFAULT)) {
        m_bAlignmentCapable = true;
        CountStatus(true);
    } else if (board->IsOperatingMode(CCorvexBoard::OPERATING_MODE_CALIBRATION)) {
        const bool bothSeen = std::fabs(result->m_fCam0Column) >= 1e-7f && std::fabs(result->m_fCam1Column) >= 1e-7f;
        Queue(m_converter.SendRawColumn(bothSeen ? 3 : 0, result->m_fCam0Column, result->m_fCam0Row, result->m_fCam1Column,
                                        result->m_fCam1Row));
    } else if (board->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL)) {
        if (std::fabs(result->m_fBoardX) < 1e-6f && std::fabs(result->m_fBoardY) < 1e-6f) {
            CountStatus(false);
        } else {
            m_nStatusCounter = 0;
            Queue(m_converter.SendDeviceData(result->m_fBoardX, result->m_fBoardY));
        }
    }
}

void CThreadedVirtualCorvexPort::OnData(CImP_CFG** results)
{
    if (!results)
        return;
    Queue(m_converter.SendOrientData(OnContactJudgement(results), results));
}

unsigned char CThreadedVirtualCorvexPort::OnContactJudgement(CImP_CFG** results)
{
    const CImP_CFG* cameras[2] = {results ? results[0] : nullptr, results ? results[1] : nullptr};
    unsigned counts[2];
    for (int k = 0; k < 2; ++k)
        counts[k] = cameras[k] ? cameras[k]->m_TrackedTargets.GetCount() : 0;
    if (counts[0] > 0 && counts[1] > 0)
        return 3;
    for (int k = 0; k < 2; ++k) {
        for (unsigned i = 0; i < counts[k]; ++i) {
            const CIPTarget* target = cameras[k]->m_TrackedTargets[i];
            if (target && target->m_bActive == 0)
                return 3;
        }
    }
    return 0;
}
