#pragma once
// What the board manager needs of the camera engine: the video cameras present, and a board
// object over the cameras of one parent device.

#include <memory>
#include <vector>

#include "CCorvexBoard.h"
#include "ICorvexCamera.h"

class ICorvexEngine {
public:
    virtual ~ICorvexEngine() = default;

    // Every video camera found; negative when enumeration fails.
    virtual HRESULT EnumerateCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras) = 0;
    // A board with id `id` over the cameras whose parent device path is the id; null when it
    // cannot be built.
    virtual std::unique_ptr<CCorvexBoard> MakeBoard(const CAtlString& id,
                                                    const std::vector<std::shared_ptr<ICorvexCamera>>& cameras) = 0;
};

// The system's engine: the cameras of the camera boards among the video4linux class devices of
// sysfs, and boards initialised over them.
ICorvexEngine& SystemCorvexEngine();
