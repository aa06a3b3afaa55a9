// Camera records of the large camera boards: the projection matrices the controller reports and
// the target columns of each angle report, and the link to the board group that polls them.

#include <cstring>

#include "CDunlowBoard.h"
#include "CGlobals.h"
#include "CSerialProtocol2StreamAnalyzer.h"
#include "Sp2Log.h"

namespace {

constexpr int kMaxObservations = 255;

double ReadDouble(const protocol2::PayloadView& payload, int offset)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | payload.At(offset + i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

}  // namespace

void CSerialProtocol2StreamAnalyzer::CreateCameras()
{
    if (m_pCameras)
        return;
    const int count = GetNumberOfCameras();
    m_pCameras.reset(new tag_CAMERA[static_cast<size_t>(count)]());
    for (int c = 0; c < count; ++c)
        m_pCameras[static_cast<size_t>(c)].cameraIndex = c;
}

tag_CAMERA* CSerialProtocol2StreamAnalyzer::GetCameras()
{
    return m_pCameras.get();
}

void CSerialProtocol2StreamAnalyzer::ClearCameraObservations()
{
    if (!m_pCameras)
        return;
    for (int c = 0; c < GetNumberOfCameras(); ++c)
        m_pCameras[static_cast<size_t>(c)].numberOfObservations = 0;
}

void CSerialProtocol2StreamAnalyzer::SetDunlowBoard(std::shared_ptr<CDunlowBoard> group)
{
    CCriticalSectionProtectScope guard(&m_csDunlowBoard);
    m_pDunlowBoard = std::move(group);
}

std::shared_ptr<CDunlowBoard> CSerialProtocol2StreamAnalyzer::GetDunlowBoard()
{
    CCriticalSectionProtectScope guard(&m_csDunlowBoard);
    return m_pDunlowBoard;
}

CAtlString CSerialProtocol2StreamAnalyzer::CameraName(int camera)
{
    CAtlString name;
    const int board = GetBoardNumber();
    if (GetDunlowBoard())
        name.Format(L"%d", GetNumberOfCameras() * ServiceSettings().GetBoardPanelIndex(board) + camera + 1);
    else
        name.Format(L"%s:%c", ServiceSettings().GetBoardUSBSerialNumber(board).GetString(), camera == 0 ? L'L' : L'R');
    return name;
}

void CSerialProtocol2StreamAnalyzer::DecodeMultiTouchAngleReport()
{
    const protocol2::PayloadView payload = Payload();
    if (!payload.Has(1))
        return;
    const unsigned char head = payload.At(0);
    int cameras = head & 0x0F;
    if (cameras == 0)
        cameras = 16;
    if ((head & 0x30) || !m_pCameras || cameras != GetNumberOfCameras())
        return;
    // Every count and every observation must lie inside the frame; a report that claims more is
    // dropped whole.
    int needed = 1 + cameras;
    for (int c = 0; c < cameras && payload.Has(needed); ++c)
        needed += 2 * payload.At(1 + c);
    if (!payload.Has(needed)) {
        SP2_LOG(ZBLOG_DEBUG, L"%s:  Angle report needs %d bytes, has %d.", GetFriendlyPortName().GetString(), needed,
                payload.Size());
        return;
    }
    const std::shared_ptr<CDunlowBoard> group = GetDunlowBoard();
    CCriticalSectionProtectScope guard(group ? &group->GroupLock() : nullptr);
    int offset = 1 + cameras;
    for (int c = 0; c < cameras; ++c) {
        tag_CAMERA& camera = m_pCameras[static_cast<size_t>(c)];
        camera.numberOfObservations = std::min<int>(payload.At(1 + c), kMaxObservations);
        if (camera.numberOfObservations > 0)
            SP2_LOG(ZBLOG_DEBUG, L"cameras{%s}.number_of_observations = %d;", CameraName(c).GetString(),
                    camera.numberOfObservations);
    }
    for (int c = 0; c < cameras; ++c) {
        tag_CAMERA& camera = m_pCameras[static_cast<size_t>(c)];
        for (int k = 0; k < camera.numberOfObservations; ++k, offset += 2) {
            const int value = (payload.At(offset) << 8) | payload.At(offset + 1);
            camera.observedColumns[k] = value / 16.0 - 1024.0;
            if (camera.observedColumns[k] != 0.0)
                SP2_LOG(ZBLOG_DEBUG, L"cameras{%s}.observed_column{%d} = %g;", CameraName(c).GetString(), k + 1,
                        camera.observedColumns[k]);
        }
    }
    SetReceivedTouch(true);
    if (group)
        group->CompleteCycleIfAllReported();
}

void CSerialProtocol2StreamAnalyzer::GetProjectionMatrix(int length, int offset)
{
    if (!m_pCameras)
        return;
    const protocol2::PayloadView payload = Payload();
    const int cameras = GetNumberOfCameras();
    const int perCamera = length / cameras / 8;
    const int columns = perCamera / 2;
    if (columns > 3 || !payload.Has(offset + cameras * 2 * columns * 8))
        return;
    const std::shared_ptr<CDunlowBoard> group = GetDunlowBoard();
    CCriticalSectionProtectScope guard(group ? &group->GroupLock() : nullptr);
    for (int c = 0; c < cameras; ++c) {
        tag_CAMERA& camera = m_pCameras[static_cast<size_t>(c)];
        CAtlString line;
        if (group)
            line.Format(L"cameras{%d}.projection_matrix = [", camera.cameraIndex + 1);
        else
            line.Format(L"cameras{%s}.projection_matrix = [", CameraName(c).GetString());
        for (int r = 0; r < 2; ++r) {
            for (int k = 0; k < columns; ++k, offset += 8) {
                camera.projectionMatrix[3 * r + k] = ReadDouble(payload, offset);
                CAtlString value;
                value.Format(L"%g, ", camera.projectionMatrix[3 * r + k]);
                line += value;
            }
            if (line.GetLength() >= 2 && line.Right(2) == L", ")
                line = line.Left(line.GetLength() - 2) + L"; ";
        }
        if (line.GetLength() >= 2 && line.Right(2) == L"; ")
            line = line.Left(line.GetLength() - 2) + L"]; ";
        SP2_LOG(ZBLOG_DEBUG, L"%s", line.GetString());
    }
}
