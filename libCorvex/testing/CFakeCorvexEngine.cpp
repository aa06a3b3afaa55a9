#include "CFakeCorvexEngine.h"

std::shared_ptr<CFakeCorvexCamera> CFakeCorvexEngine::AddCamera(const char* parentPath)
{
    auto camera = std::make_shared<CFakeCorvexCamera>(parentPath);
    m_cameras.push_back(camera);
    return camera;
}

HRESULT CFakeCorvexEngine::EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras)
{
    if (FAILED(enumerateResult))
        return enumerateResult;
    cameras = m_cameras;
    return S_OK;
}

std::unique_ptr<CCorvexBoard> CFakeCorvexEngine::MakeBoard(const CAtlString& id,
                                                           const std::vector<std::shared_ptr<ICorvexCamera>>&)
{
    if (failMakeBoard)
        return nullptr;
    // The first two cameras added, whichever pair the manager chose.
    std::vector<std::shared_ptr<ICorvexCamera>> boardCameras(m_cameras.begin(),
                                                             m_cameras.begin() + std::min<size_t>(2, m_cameras.size()));
    return std::make_unique<CFakeCorvexBoard>(id, std::move(boardCameras));
}
