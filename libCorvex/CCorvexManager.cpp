#include "CCorvexManager.h"

#include <algorithm>

#include "CAtlStringA.h"

ILogProducer corvexLogProducer_G;

CCorvexManager::~CCorvexManager() = default;

ILogProducer* CCorvexManager::GetLogProducer()
{
    return &corvexLogProducer_G;
}

void CCorvexManager::SetEngine(ICorvexEngine* engine)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_pEngine = engine;
}

std::vector<std::unique_ptr<CCorvexBoard>>::iterator CCorvexManager::FindBoard(const char* id)
{
    const CAtlString wanted(id ? id : "");
    return std::find_if(m_boards.begin(), m_boards.end(), [&](const std::unique_ptr<CCorvexBoard>& board) {
        return board->GetBoardID().CompareNoCase(wanted) == 0;
    });
}

HRESULT CCorvexManager::CreateBoard(const char* id)
{
    if (!id)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(m_lock);
    auto existing = FindBoard(id);
    if (existing != m_boards.end())
        m_boards.erase(existing);

    ICorvexEngine& engine = m_pEngine ? *m_pEngine : SystemCorvexEngine();
    std::vector<std::shared_ptr<ICorvexCamera>> cameras;
    const HRESULT found = engine.EnumerateCameras(cameras);
    if (FAILED(found))
        return found;
    if (cameras.size() < 2)
        return E_FAIL;
    const bool parentFound = std::any_of(cameras.begin(), cameras.end(), [&](const std::shared_ptr<ICorvexCamera>& camera) {
        CAtlStringA parent;
        return camera && SUCCEEDED(camera->GetParentDevicePath(parent)) && parent.CompareNoCase(id) == 0;
    });
    if (!parentFound)
        return E_FAIL;
    std::unique_ptr<CCorvexBoard> board = engine.MakeBoard(CAtlString(id), cameras);
    if (!board)
        return E_FAIL;
    m_boards.push_back(std::move(board));
    return S_OK;
}

CCorvexBoard* CCorvexManager::GetBoard(const char* id)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = FindBoard(id);
    return found == m_boards.end() ? nullptr : found->get();
}

void CCorvexManager::DestroyBoard(const char* id)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = FindBoard(id);
    if (found != m_boards.end())
        m_boards.erase(found);
}
