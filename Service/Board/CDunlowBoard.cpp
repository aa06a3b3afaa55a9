#include "CDunlowBoard.h"

#include <algorithm>

#include "CGlobals.h"
#include "ServiceLog.h"

CDunlowBoard::CDunlowBoard(int id) : m_nID(id) {}

CDunlowBoard::~CDunlowBoard() = default;

void CDunlowBoard::Restart(CSerialProtocol2StreamAnalyzer* board)
{
    board->SendQueryCoefficientAlignmentData();
    board->SetReceivedTouch(false);
    board->SendQueryMultiTouchAngleReport();
}

bool CDunlowBoard::AddBoard(CSerialProtocol2StreamAnalyzer* board)
{
    if (!board)
        return false;
    CCriticalSectionProtectScope guard(&m_csGroup);
    if (m_nBoards >= kSlots)
        return false;
    const int panel = ServiceSettings().GetBoardPanelIndex(board->GetBoardNumber());
    if (panel < 0 || panel >= kSlots)
        return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_pBoards[slot] != board)
            continue;
        if (slot == panel) {
            const std::shared_ptr<CDunlowBoard> linked = board->GetDunlowBoard();
            if (linked.get() != this) {
                if (ServiceLogLevelPasses(ZBLOG_DEBUG))
                    DebugServiceLog(L"Service/DunlowBoard", __LINE__, ZBLOG_DEBUG,
                                    L"CDunlowBoard::AddBoard() 0x%x ?= 0x%x",
                                    static_cast<unsigned int>(reinterpret_cast<uintptr_t>(linked.get())),
                                    static_cast<unsigned int>(reinterpret_cast<uintptr_t>(this)));
                board->SetDunlowBoard(shared_from_this());
            }
            Restart(board);
            return true;
        }
        RemoveBoard(m_pBoards[slot], slot);
    }
    ++m_nBoards;
    m_pBoards[panel] = board;
    board->SetDunlowBoard(shared_from_this());
    UpdateTriangulationResiduals();
    if (tag_CAMERA* cameras = board->GetCameras()) {
        for (int c = 0; c < kCamerasPerBoard; ++c) {
            m_pMemberCameras[kCamerasPerBoard * panel + c] = &cameras[c];
            cameras[c].cameraIndex = kCamerasPerBoard * panel + c;
        }
    }
    Restart(board);
    return true;
}

bool CDunlowBoard::RemoveBoard(CSerialProtocol2StreamAnalyzer* board)
{
    if (!board)
        return false;
    CCriticalSectionProtectScope guard(&m_csGroup);
    if (m_nBoards == 0)
        return false;
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_pBoards[slot] == board)
            return RemoveBoard(m_pBoards[slot], slot);
    return false;
}

bool CDunlowBoard::RemoveBoard(CSerialProtocol2StreamAnalyzer*& slot, int slotIndex)
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    if (!slot)
        return false;
    slot->SetDunlowBoard(nullptr);
    slot = nullptr;
    --m_nBoards;
    UpdateTriangulationResiduals();
    m_pMemberCameras[kCamerasPerBoard * slotIndex] = nullptr;
    m_pMemberCameras[kCamerasPerBoard * slotIndex + 1] = nullptr;
    return true;
}

void CDunlowBoard::ClearBoard(int slotIndex)
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    if (slotIndex < 0 || slotIndex >= kSlots || !m_pBoards[slotIndex])
        return;
    CSerialProtocol2StreamAnalyzer* board = m_pBoards[slotIndex];
    board->ClearCameraObservations();
    board->SetReceivedTouch(false);
    board->SendQueryMultiTouchAngleReport();
}

void CDunlowBoard::ClearAllBoards()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    for (int slot = 0; slot < kSlots; ++slot)
        ClearBoard(slot);
}

bool CDunlowBoard::HaveAllBoardsReported()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    for (CSerialProtocol2StreamAnalyzer* board : m_pBoards)
        if (board && !board->GetReceivedTouch())
            return false;
    return true;
}

void CDunlowBoard::CompleteCycleIfAllReported()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    if (!HaveAllBoardsReported())
        return;
    MultiTouchAlgorithm();
    ClearAllBoards();
}

void CDunlowBoard::UpdateTriangulationResiduals()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    m_dResidualX = 0.0;
    m_dResidualY = 0.0;
    for (CSerialProtocol2StreamAnalyzer* board : m_pBoards) {
        if (!board)
            continue;
        const int number = board->GetBoardNumber();
        m_dResidualX = std::max(m_dResidualX, static_cast<double>(ServiceSettings().GetBoardTriangulationResidualX(number)));
        m_dResidualY = std::max(m_dResidualY, static_cast<double>(ServiceSettings().GetBoardTriangulationResidualY(number)));
    }
}

unsigned char CDunlowBoard::GetNumberOfBoards()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    return m_nBoards;
}

CSerialProtocol2StreamAnalyzer* CDunlowBoard::GetBoard(int slotIndex)
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    return slotIndex >= 0 && slotIndex < kSlots ? m_pBoards[slotIndex] : nullptr;
}

tag_CAMERA* CDunlowBoard::GetMemberCamera(int camera)
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    return camera >= 0 && camera < kSlots * kCamerasPerBoard ? m_pMemberCameras[camera] : nullptr;
}

double CDunlowBoard::GetTriangulationResidualX()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    return m_dResidualX;
}

double CDunlowBoard::GetTriangulationResidualY()
{
    CCriticalSectionProtectScope guard(&m_csGroup);
    return m_dResidualY;
}
