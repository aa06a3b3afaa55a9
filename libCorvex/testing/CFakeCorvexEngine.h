#pragma once
// A camera engine over fake cameras: enumeration lists the cameras added, in order, and a board
// takes the first two of them, whichever pair it is handed.

#include <memory>
#include <vector>

#include "CFakeCorvexBoard.h"
#include "CFakeCorvexCamera.h"
#include "ICorvexEngine.h"

class CFakeCorvexEngine : public ICorvexEngine {
public:
    // Adds a camera with this parent device path and returns it.
    std::shared_ptr<CFakeCorvexCamera> AddCamera(const char* parentPath);

    HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override;
    std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString& id,
                                            const std::vector<std::shared_ptr<ICorvexCamera>>& cameras) override;

    // Failures to report; set before the engine is used.
    HRESULT enumerateResult = S_OK;
    bool failMakeBoard = false;

private:
    std::vector<std::shared_ptr<ICorvexCamera>> m_cameras;
};
