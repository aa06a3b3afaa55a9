#pragma once
// The board service stopped while the two-camera dialogs open the cameras themselves.
// Construction stops the service (up to five attempts; after the first that succeeds the
// cameras get time to be released); destruction, on every way out, first releases the cameras
// and the manager that made them, closing their devices, then starts the service again.
//
// Threads: GUI thread only; blocks it while stopping.

#include <memory>
#include <vector>

#include "CBoardServiceStop.h"

class QWidget;
class CCorvexBoard;
class CCorvexManager;
class CZBSDK2Test;
class ICorvexCamera;

class CW510CameraAccess {
public:
    typedef std::vector<std::shared_ptr<ICorvexCamera>> Cameras;

    explicit CW510CameraAccess(std::unique_ptr<CCorvexManager> manager);
    ~CW510CameraAccess();
    CW510CameraAccess(const CW510CameraAccess&) = delete;
    CW510CameraAccess& operator=(const CW510CameraAccess&) = delete;

    // Whether one of the stop attempts succeeded.
    bool serviceStopped() const { return m_service.stopped(); }
    CCorvexManager& manager() { return *m_manager; }
    // Cameras enumerated for the access; released with the manager.
    Cameras& cameras() { return m_cameras; }

    // The first camera board after enumerating the boards (owned by the manager), or null after
    // a "WARNING" box on `boxParent` saying what failed.
    CCorvexBoard* firstBoard(QWidget* boxParent);
    // Saves the parameters into camera 0, then camera 1, stopping at the first camera the board
    // cannot give.
    static void saveBothCameras(CCorvexBoard& board);

private:
    CBoardServiceStop m_service;  // destroyed last: the service starts after the cameras are released
    Cameras m_cameras;
    std::unique_ptr<CCorvexManager> m_manager;
};

// The sensor query of the two-camera board through the service, and its reply.
namespace W510Sensor {
constexpr int kReply = 166;  // the raw data kind of a reply

// Asks the camera (0 left, 1 right) of the board for the item; nothing without the facade.
void query(CZBSDK2Test* test, int board, unsigned char camera, unsigned char item);
// Whether the raw data of a reply names a camera, an item and a value (six bytes and more).
bool read(const unsigned char* bytes, int count, unsigned char& camera, unsigned short& item, unsigned short& value);
}  // namespace W510Sensor

// The slider scales of the two-camera dialogs: position to value written, value read to position.
namespace W510Scales {
constexpr int kDefaultExposurePosition = 3;
constexpr int kDefaultExposure = 15;
constexpr int kDefaultThresholdPosition = 4;
constexpr int kDefaultThreshold = 40;
constexpr int kDefaultFrameRatePosition = 4;
constexpr int kDefaultFrameRate = 60;

int exposureOf(int position);
int exposurePosition(int exposure);
int thresholdOf(int position);
// Values off the steps read as the default position.
int thresholdPosition(int threshold);
bool isThresholdStep(int threshold);
int frameRateOf(int position);
int frameRatePosition(int rate);
}  // namespace W510Scales
