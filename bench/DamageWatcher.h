#pragma once
// The X server's damage reports on one window, heard on an X connection and a thread of the
// bench's own: the bench arms a point, and the first report from then on whose rectangle, widened
// by a slack, holds the point is stamped with the moment the watcher read it. Each such report
// also calls `covered` (on the watcher's thread), so that a thread running an event loop can be
// woken. Threads: Arm, ArmAny, Covered and WaitCovered from one thread of the bench; the rest is
// the watcher's. The window may go meanwhile: the bench's Xlib error handler must not exit.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Last: Xlib's macros would clash with the names of headers included after it.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

class DamageWatcher {
public:
    typedef std::chrono::steady_clock Clock;

    DamageWatcher(const std::string& display, unsigned long window, std::function<void()> covered = {})
        : m_display(XOpenDisplay(display.c_str())), m_covered(std::move(covered)), m_stop(eventfd(0, EFD_CLOEXEC))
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

    // Looks for the first report from now on that covers (x, y) of the window.
    void Arm(int x, int y)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_armed = Armed{true, false, x, y};
        m_seen = false;
    }
    // Looks for the first report from now on, wherever it is.
    void ArmAny()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_armed = Armed{true, true, 0, 0};
        m_seen = false;
    }
    // Whether the armed point was covered, and when.
    bool Covered(Clock::time_point* at) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_seen)
            *at = m_seenAt;
        return m_seen;
    }
    // The same, waiting up to `timeoutMs` for it.
    bool WaitCovered(int timeoutMs, Clock::time_point* at)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_heard.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_seen; }))
            return false;
        *at = m_seenAt;
        return true;
    }

private:
    static constexpr int kSlack = 3;  // pixels around a report's rectangle

    struct Armed {
        bool on = false;
        bool anywhere = false;
        int x = 0;
        int y = 0;
    };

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
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (!m_armed.on || !Holds(area, m_armed))
                return;
            m_armed.on = false;
            m_seen = true;
            m_seenAt = now;
        }
        m_heard.notify_all();
        if (m_covered)
            m_covered();
    }

    static bool Holds(const XRectangle& area, const Armed& armed)
    {
        return armed.anywhere || (armed.x >= area.x - kSlack && armed.x < area.x + area.width + kSlack &&
                                  armed.y >= area.y - kSlack && armed.y < area.y + area.height + kSlack);
    }

    Display* m_display;
    std::function<void()> m_covered;
    int m_stop;
    int m_eventBase = 0;
    Damage m_damage = 0;
    mutable std::mutex m_lock;  // guards m_armed, m_seen, m_seenAt
    std::condition_variable m_heard;
    Armed m_armed;
    bool m_seen = false;
    Clock::time_point m_seenAt;
    std::thread m_thread;
};
