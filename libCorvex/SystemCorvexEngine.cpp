#include "ICorvexEngine.h"

namespace {

class CSystemCorvexEngine : public ICorvexEngine {
public:
    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override
    {
        cameras.clear();
        return S_OK;
    }
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString&, const std::vector<std::shared_ptr<ICorvexCamera>>&) override
    {
        return nullptr;
    }
};

}  // namespace

ICorvexEngine& SystemCorvexEngine()
{
    static CSystemCorvexEngine engine;
    return engine;
}
