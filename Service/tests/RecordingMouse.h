#pragma once
// A mouse injector and a keyboard that record every request as text, for the pointer-road tests.

#include <mutex>
#include <string>
#include <vector>

#include "IKeyboard.h"
#include "IMouse.h"

namespace pointertest {

// Records every request as text: "down L 10,20", "up R", "move 5,6", "click M", "wheel 3"; the
// tools it is set to apart.
class RecordingMouse : public IMouse {
public:
    int SystemRelativeMouseDown(IMOUSE_CLICK_TYPE click, bool) override { return Add("rdown " + Button(click)); }
    int SystemRelativeMouseMove(int dx, int dy) override { return Add("rmove " + Xy(dx, dy)); }
    int SystemRelativeMouseUp(IMOUSE_CLICK_TYPE click, bool) override { return Add("rup " + Button(click)); }
    void SystemRelativeMouseClick(IMOUSE_CLICK_TYPE click, bool) override { Add("click " + Button(click)); }
    void SystemMouseScrollWheel(int n) override { Add("wheel " + std::to_string(n)); }
    int SystemAbsoluteMouseDown(int, IMOUSE_CLICK_TYPE click, int x, int y, bool, IMOUSE_POINTER_TYPE type,
                                unsigned short) override
    {
        return Add("down " + Button(click) + " " + Xy(x, y) + Type(type));
    }
    int SystemAbsoluteMouseDownAfter(unsigned long delay, IMOUSE_CLICK_TYPE click, int x, int y,
                                     IMOUSE_POINTER_TYPE type, unsigned short) override
    {
        return Add("down " + Button(click) + " " + Xy(x, y) + Type(type) + " after " + std::to_string(delay));
    }
    int SystemAbsoluteMouseMove(int, int x, int y, IMOUSE_POINTER_TYPE type, unsigned short) override
    {
        return Add("move " + Xy(x, y) + Type(type));
    }
    int SystemAbsoluteMouseUp(int, IMOUSE_CLICK_TYPE click, int, int, bool, IMOUSE_POINTER_TYPE type,
                              unsigned short) override
    {
        return Add("up " + Button(click) + Type(type));
    }
    void UpdateVirtualMouseDisplayInfo() override {}
    void ToolChange(IMOUSE_TOOL_TYPE tool) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_tools.push_back(static_cast<int>(tool));
    }
    void BypassDrivers(bool) override {}
    void BypassVTPCDriver(bool) override {}

    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<std::string> out;
        out.swap(m_events);
        return out;
    }

    // The tools set since the last call, apart from the events.
    std::vector<int> TakeTools()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<int> out;
        out.swap(m_tools);
        return out;
    }

private:
    static std::string Button(IMOUSE_CLICK_TYPE click) { return click == 1 ? "R" : click == 2 ? "M" : "L"; }
    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string Type(IMOUSE_POINTER_TYPE type)
    {
        static const char* const names[] = {"", " pen", " eraser", " finger"};
        return type >= 0 && type <= 3 ? names[type] : " ?";
    }
    int Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back(event);
        return 0;
    }
    std::mutex m_lock;
    std::vector<std::string> m_events;
    std::vector<int> m_tools;
};

class RecordingKeyboard : public IKeyboard {
public:
    void SystemKeyboardEvent(unsigned short key, unsigned short, unsigned long flags) override
    {
        events.push_back((flags ? "key up " : "key down ") + std::to_string(key));
    }
    std::vector<std::string> events;
};

typedef std::vector<std::string> Events;

// How many events begin with `prefix`.
inline size_t CountOf(const Events& events, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& event : events)
        count += event.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// Whether every down is followed by its up before the next down, and nothing stays down.
inline bool DownsAndUpsPaired(const Events& events)
{
    int depth = 0;
    for (const std::string& event : events) {
        depth += event.rfind("down", 0) == 0 ? 1 : event.rfind("up", 0) == 0 ? -1 : 0;
        if (depth < 0 || depth > 1)
            return false;
    }
    return depth == 0;
}

}  // namespace pointertest
