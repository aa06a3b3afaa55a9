#pragma once
// Helpers of the multi-point tests: contact points, the fields of SDK contacts, a recording
// gesture stage.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CZBSDKContactList.h"
#include "Eventually.h"
#include "GestureEvents.h"
#include "LastMouseEventInfo.h"
#include "RecordingMouse.h"

namespace multipointtest {

// The process's last-mouse-event record, kept under the suite's own folder of TMPDIR. Call from
// SetUpTestSuite and ReleaseMouseRecord from TearDownTestSuite (a case's process ends without
// static destructors).
inline void InitMouseRecord(const std::string& suite)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp ? tmp : "/tmp") + "/" + suite;
    std::filesystem::create_directories(folder);
    LastMouseEventInfoSharedMem::Init(folder + "/#LastMouseEventInfo");
}

inline void ReleaseMouseRecord()
{
    LastMouseEventInfoSharedMem::Release();
}

// A projected protocol-2 board record at `path` whose every point reaches the mouse where it is:
// no spike filter, no gesture recognition, no target or double-click assist, no double-click
// snapping, the display the whole 4096 range; drag on, no move delay. Its number.
inline int AddPlainMultiPointBoard(const wchar_t* path)
{
    CServiceSettings& settings = boardtest::Settings();
    settings.SetIsDragEnabled(true);
    settings.SetMouseMoveDelay(0);
    const int number = boardtest::AddBoard(path);
    settings.SetBoardIsSerialProtocol2(number, true);
    settings.SetBoardIsProjected(number, true);
    settings.SetBoardGestureRecognition(number, false);
    settings.SetBoardEnableSpikeFilter(number, false);
    settings.SetBoardDisplayRectangle(number, tagRECT{0, 0, 4096, 4096}, 0);
    settings.SetBoardIsMouseAssistOn(number, false);
    settings.SetBoardIsDoubleClickAssistOn(number, false);
    settings.SetBoardDoubleClickZoneSize(number, 0);
    return number;
}

// Waits until `injector` has recorded an event starting with `prefix`, appending every event it
// takes to `events`.
inline bool WaitForMouseEvent(pointertest::RecordingMouse& injector, std::vector<std::string>& events,
                              const std::string& prefix, int timeoutMs)
{
    return zbtest::Eventually(
        [&] {
            for (const std::string& event : injector.Take()) {
                events.push_back(event);
                if (event.rfind(prefix, 0) == 0)
                    return true;
            }
            return false;
        },
        timeoutMs);
}

// The window, state, pointer id and position of one SDK contact.
struct SdkContact {
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state = ZBSDK_CONTACT_NONE;
    int id = 0;
    float x = 0, y = 0;
};

inline SdkContact EssentialsOf(const CZBSDKContact& contact)
{
    SdkContact c;
    contact.GetEssentialContactData(c.window, c.state, c.id, c.x, c.y);
    return c;
}

// The contacts of `list`, in order.
inline std::vector<SdkContact> EssentialsOf(const CZBSDKContactList& list)
{
    std::vector<SdkContact> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CZBSDKContact contact;
        list.GetAt(i, contact);
        out.push_back(EssentialsOf(contact));
    }
    return out;
}

inline CContactPoint At(float x, float y, int id = 1, unsigned long time = 0)
{
    return CContactPoint(time, id, x, y, 0, 0, 0, 0, 0, 0, 0, 0);
}

// A gesture stage at the end of a chain: records each call and returns `result`.
class RecordingStage : public IZentaGesture {
public:
    struct Call {
        std::string what;
        float x, y;
        int id;
    };

    int GestureBegin(_GESTURE_EVENT& e) override { return Record("begin", e); }
    int GestureMove(_GESTURE_EVENT& e) override { return Record("move", e); }
    int GestureEnd(_GESTURE_EVENT& e) override { return Record("end", e); }
    int GestureBeginEx(_GESTURE_EVENT_EX& e) override { return Record("beginEx", e); }
    int GestureMoveEx(_GESTURE_EVENT_EX& e) override { return Record("moveEx", e); }
    int GestureEndEx(_GESTURE_EVENT_EX& e) override { return Record("endEx", e); }
    void SetThresholds(float t) override { thresholds.push_back(t); }

    std::vector<Call> calls;
    std::vector<float> thresholds;
    int result = 7;

private:
    int Record(const char* what, const _GESTURE_EVENT& e)
    {
        calls.push_back({what, e.ptContact.X(), e.ptContact.Y(), e.ptContact.Id()});
        return result;
    }
};

inline _GESTURE_EVENT EventAt(float x, float y, int id = 1, _GESTURE_TYPE type = GEST_POINT)
{
    _GESTURE_EVENT e;
    e.ptContact = At(x, y, id);
    e.eType = type;
    return e;
}

}  // namespace multipointtest
