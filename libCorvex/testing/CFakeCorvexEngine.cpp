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
                                                           const std::vector<std::shared_ptr<ICorvexCamera>>& cameras)
{
    if (failMakeBoard)
        return nullptr;
    std::vector<std::shared_ptr<ICorvexCamera>> boardCameras(cameras.begin(),
                                                             cameras.begin() + std::min<size_t>(2, cameras.size()));
    return std::make_unique<CFakeCorvexBoard>(id, std::move(boardCameras));
}
