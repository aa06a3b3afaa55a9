#pragma once
// Application and window kinds for registry tests: they record what the registry asks of them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZBHeedraApp.h"
#include "ZBHeedraWindow.h"
#include "ZBrdSDK.h"

namespace sdktest {

// Makes an application hear of projected and non-projected boards, as every client's does.
inline void HearEveryBoard(ZBHeedraApp& app)
{
    app.SetProjHeedra(true);
    app.SetNonprojHeedra(true);
}

class TestApp : public ZBHeedraApp {
public:
    TestApp(int id, CZBSDKWnd client = CZBSDKWnd(), bool* destroyed = nullptr)
        : ZBHeedraApp(client), m_destroyed(destroyed)
    {
        SetID(id);
    }
    ~TestApp() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    // A window of this application registered with `window`.
    class Window : public ZBHeedraWindow {
    public:
        Window(ZBHeedraApp* app, CZBSDKWnd window, bool wantsMouse)
            : ZBHeedraWindow(app, window, false), m_wantsMouse(wantsMouse)
        {
        }
        bool WantsMouseEvents(tagPOINT, unsigned int, int) override { return m_wantsMouse; }

    private:
        bool m_wantsMouse;
    };

    ZBHeedraWindow* AddWindow(unsigned long window, bool wantsMouse = false)
    {
        auto* made = new Window(this, CZBSDKWnd(window), wantsMouse);
        AddHeedraWindow(made);
        return made;
    }

    void SendNonProjXY(unsigned short pointer, ZBSDK_CONTACT_STATE state, tagPOINT point) override
    {
        calls.push_back("nonproj " + std::to_string(pointer) + " " + std::to_string(state) + " " +
                        std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void MonitorXY(int contact, ZBSDK_CONTACT_STATE state, tagPOINT point, tagPOINT raw, bool projected) override
    {
        calls.push_back("monitor " + std::to_string(contact));
        // A monitor hears the raw point, and the display point only for a projected contact.
        std::string heard = "monitor " + std::to_string(contact) + " " + std::to_string(state) + " raw " +
                            std::to_string(raw.x) + "," + std::to_string(raw.y);
        if (projected)
            heard += " at " + std::to_string(point.x) + "," + std::to_string(point.y);
        monitored.push_back(heard);
    }
    void SendErrorLogChange() override { calls.push_back("errorlog"); }
    void AddRequestedRawData(int board, int message) override { rawRequests.emplace_back(board, message); }
    int RemoveRequestedRawData(int board, int message) override
    {
        std::vector<std::pair<int, int>> kept;
        for (const auto& request : rawRequests)
            if ((board != -1 && request.first != board) || (message != -1 && request.second != message))
                kept.push_back(request);
        rawRequests.swap(kept);
        return static_cast<int>(rawRequests.size());
    }
    void SendRequestedRawData(int board, int message, unsigned char*, int length) override
    {
        calls.push_back("raw " + std::to_string(board) + " " + std::to_string(message) + " " + std::to_string(length));
    }
    void SetCaptureContacts(int board, ZBSDK_CAPTURE_FLAG flags, unsigned int) override { captureFlags[board] = flags; }
    ZBSDK_CAPTURE_FLAG GetCaptureContactsFlags(int board) override
    {
        auto found = captureFlags.find(board);
        return found == captureFlags.end() ? ZB_CF_NONE : found->second;
    }

    std::vector<std::string> calls;
    // Each monitored contact as a monitor hears it: "monitor <contact> <state> raw <raw>[ at <point>]".
    std::vector<std::string> monitored;
    std::vector<std::pair<int, int>> rawRequests;
    std::map<int, ZBSDK_CAPTURE_FLAG> captureFlags;

private:
    bool* m_destroyed;
};

// Adds a test application to the registry's list under its lock.
inline TestApp* AddApp(ZBrdSDK& registry, int id, CZBSDKWnd client = CZBSDKWnd(), bool* destroyed = nullptr)
{
    ZBrdSDKLockAppData lock(registry);
    auto* app = new TestApp(id, client, destroyed);
    registry.HeedraAppList().AddHeedraApp(app);
    return app;
}

}  // namespace sdktest
