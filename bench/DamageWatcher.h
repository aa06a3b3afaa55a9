#pragma once
// The X server's damage reports on one window, heard on an X connection and a thread of the
// bench's own. The bench adds targets, areas of the window, as it writes the moves they stand
// for; each target is met by the first report heard after it was added whose rectangle meets its
// area, and stamped with the moment the watcher read that report. Each report that meets a target
// also calls `met` (on the watcher's thread), so that a thread running an event loop can be woken.
// Threads: the public calls from any thread of the bench; the hearing on the watcher's own. The
// window may go meanwhile: the bench's Xlib error handler must not end the process.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros would clash with the names of headers included after it.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

class DamageWatcher {
public:
    typedef std::chrono::steady_clock Clock;

    DamageWatcher(const std::string& display, unsigned long window, std::function<void()> met = {})
        : m_display(XOpenDisplay(display.c_str())), m_met(std::move(met)), m_stop(eventfd(0, EFD_CLOEXEC))
    {
        int errorBase = 0;
        if (!m_display || !XDamageQueryExtension(m_display, &m_eventBase, &errorBase))
            return;
        m_damage = XDamageCreate(m_display, window, XDamageReportRawRectangles);
        XSync(m_display, False);
        m_thread = std::thread([this] { Hear(); });
    }
    ~DamageWatcher()
    {
        if (m_thread.joinable()) {
            const uint64_t one = 1;
            (void)!write(m_stop, &one, sizeof one);
            m_thread.join();
        }
        if (m_damage)
            XDamageDestroy(m_display, m_damage);
        if (m_display)
            XCloseDisplay(m_display);
        close(m_stop);
    }
    DamageWatcher(const DamageWatcher&) = delete;
    DamageWatcher& operator=(const DamageWatcher&) = delete;

    // Whether the server has the extension and the window is watched.
    bool Open() const { return m_thread.joinable(); }

    // Adds the target of the window's pixels (left, top) to (right, bottom), both included; its
    // index (0 for the first after a Clear).
    size_t Expect(int left, int top, int right, int bottom)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Target target;
        target.left = left;
        target.top = top;
        target.right = right;
        target.bottom = bottom;
        m_targets.push_back(target);
        return m_targets.size() - 1;
    }
    // Adds a target that any report meets.
    size_t ExpectAny()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Target target;
        target.anywhere = true;
        m_targets.push_back(target);
        return m_targets.size() - 1;
    }
    // Forgets every target.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_targets.clear();
        m_open = 0;
    }
    // Whether target `index` was met, and when.
    bool Met(size_t index, Clock::time_point* at) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return MetLocked(index, at);
    }
    // The same, waiting up to `timeoutMs` for it.
    bool WaitMet(size_t index, int timeoutMs, Clock::time_point* at)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_heard.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return MetLocked(index, at); });
    }

private:
    struct Target {
        bool anywhere = false;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool met = false;
        Clock::time_point at;
    };

    bool MetLocked(size_t index, Clock::time_point* at) const
    {
        if (index >= m_targets.size() || !m_targets[index].met)
            return false;
        *at = m_targets[index].at;
        return true;
    }

    void Hear()
    {
        pollfd descriptors[] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_stop, POLLIN, 0}};
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_eventBase + XDamageNotify)
                    Heard(reinterpret_cast<const XDamageNotifyEvent&>(event).area, Clock::now());
            }
            if (poll(descriptors, 2, -1) < 0 || descriptors[1].revents)
                return;
        }
    }

    void Heard(const XRectangle& area, Clock::time_point now)
    {
        bool met = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            for (size_t i = m_open; i < m_targets.size(); ++i) {
                Target& target = m_targets[i];
                if (target.met || !Meets(area, target))
                    continue;
                target.met = true;
                target.at = now;
                met = true;
            }
            while (m_open < m_targets.size() && m_targets[m_open].met)
                ++m_open;
        }
        if (!met)
            return;
        m_heard.notify_all();
        if (m_met)
            m_met();
    }

    static bool Meets(const XRectangle& area, const Target& target)
    {
        return target.anywhere || (target.left < area.x + area.width && area.x <= target.right &&
                                   target.top < area.y + area.height && area.y <= target.bottom);
    }

    Display* m_display;
    std::function<void()> m_met;
    int m_stop;
    int m_eventBase = 0;
    Damage m_damage = 0;
    mutable std::mutex m_lock;  // guards m_targets and m_open
    std::condition_variable m_heard;
    std::vector<Target> m_targets;
    size_t m_open = 0;  // the targets before it are met
    std::thread m_thread;
};
