#pragma once
// What a device request of the SDK asks of its board before it acts: the board object, and per
// family the board number within the board count, an idle camera flash wizard and a USB adapter
// cable fast enough for the camera commands (forms T, V and F). A request that fails a check does
// nothing; the adapter check alone leaves log message 118 with the board's port name.
//
// Threads: the SDK server's delivery thread; the board-object lock is held while the board is
// used, so the board cannot go off line meanwhile.

#include "CSCriticalSection.h"
#include "CGlobals.h"
#include "CZENTABoard.h"

namespace sdkdevices {

// Which boards the USB adapter check looks at: every USB HID board but the RK640 pen display, and
//   kTracker: not model 142 and in neither camera family; kView: not model 142; kFlash: any model.
enum class AdapterCheck { kNone, kTracker, kView, kFlash };

struct Checks {
    bool withinBoardCount = false;  // the number must not exceed the board count
    bool idleFlashWizard = false;   // refused while the board's camera flash wizard runs
    AdapterCheck adapter = AdapterCheck::kNone;
};

// The adapter versions that are too slow for the camera commands.
constexpr unsigned short kSlowAdapterVersion = 3;

// Whether the board object passes `checks` (the board count is checked by the caller).
bool Passes(int board, CZENTABoard& object, const Checks& checks);

// Runs use(object) under the board-object lock when the board has an object that passes the
// checks; whether it ran.
template <class Use>
bool WithBoard(int board, const Checks& checks, Use&& use)
{
    CServiceSettings& settings = theApp_G.m_serviceSettings;
    if (checks.withinBoardCount && board > settings.GetBoardCount())
        return false;
    CCriticalSectionProtectScope boards(&theApp_G.m_boardRouter.GetBoardObjectCS());
    CZENTABoard* object = settings.GetBoardCZENTABoardPtr(board);
    if (!object || !Passes(board, *object, checks))
        return false;
    use(*object);
    return true;
}

// Model classes of the camera requests.
bool IsMultiTouchCameraModel(unsigned char model);
bool IsLargeCameraModel(unsigned char model);
// The protocol-2 device type of a model of either camera family (0 when it has none).
unsigned char CameraFamilyDeviceType(unsigned char model);

}  // namespace sdkdevices
