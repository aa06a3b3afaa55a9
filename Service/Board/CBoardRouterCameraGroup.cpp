// The router's group of large camera boards: made when the first wall board joins, dropped when
// its last member leaves.

#include "CBoardRouter.h"
#include "CDunlowBoard.h"
#include "CZENTABoard.h"

std::shared_ptr<CDunlowBoard> CBoardRouter::GetDunlowBoard()
{
    CCriticalSectionProtectScope lock(&m_csCameraGroup);
    return m_pDunlowBoard;
}

void CBoardRouter::SetDunlowBoard(std::shared_ptr<CDunlowBoard> group)
{
    CCriticalSectionProtectScope lock(&m_csCameraGroup);
    m_pDunlowBoard = std::move(group);
}

bool CBoardRouter::JoinCameraGroup(CZENTABoard* board)
{
    CCriticalSectionProtectScope lock(&m_csCameraGroup);
    if (!m_pDunlowBoard)
        m_pDunlowBoard = std::make_shared<CDunlowBoard>(0);
    const bool added = m_pDunlowBoard->AddBoard(board);
    if (!added && m_pDunlowBoard->GetNumberOfBoards() == 0)
        m_pDunlowBoard.reset();
    return added;
}

void CBoardRouter::LeaveCameraGroup(CZENTABoard* board)
{
    CCriticalSectionProtectScope lock(&m_csCameraGroup);
    if (!m_pDunlowBoard)
        return;
    m_pDunlowBoard->RemoveBoard(board);
    if (m_pDunlowBoard->GetNumberOfBoards() == 0)
        m_pDunlowBoard.reset();
}
