#pragma once
// What a device request of the SDK asks of its board before it acts: the board object, and per
// family the board number within the board count, an idle camera flash wizard and a USB adapter
// cable fast enough for the camera commands (forms T, V and F), and for a legacy camera-bar request
// a board that does not speak protocol 2. A request that fails a check does nothing; the adapter
// check leaves log message 118 with the board's port name, the family check a line naming the
// request.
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
    // A legacy camera-bar request of this name, refused on a protocol-2 board.
    const wchar_t* legacyRequest = nullptr;
};

// The adapter versions that are too slow for the camera commands.
constexpr unsigned short kSlowAdapterVersion = 3;

// The checks of a legacy camera-bar request that makes no other.
inline Checks Legacy(const wchar_t* request)
{
    return Checks{false, false, AdapterCheck::kNone, request};
}

// Refused for a number beyond the board count.
const Checks kWithinCount{true, false};
// Refused while the board's camera flash wizard runs; with a name, also as a legacy request.
const Checks kIdleWizard{false, true};
inline Checks IdleWizard(const wchar_t* request)
{
    return Checks{false, true, AdapterCheck::kNone, request};
}
inline Checks CountAndIdleWizard(const wchar_t* request)
{
    return Checks{true, true, AdapterCheck::kNone, request};
}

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

// Whether `request` (a legacy camera-bar request) is refused on the board, as it speaks protocol
// 2; logs the refusal.
bool RefusedAsLegacyRequest(int board, CZENTABoard& object, const wchar_t* request);

// Model classes of the camera requests.
bool IsMultiTouchCameraModel(unsigned char model);
bool IsLargeCameraModel(unsigned char model);
// The protocol-2 device type of a model of either camera family (0 when it has none).
unsigned char CameraFamilyDeviceType(unsigned char model);

}  // namespace sdkdevices
