#pragma once
// A system tray for tests: an X client that owns the tray selection "_NET_SYSTEM_TRAY_S0" of the
// display, announces itself as the tray manager and docks every icon window that asks (XEmbed),
// so that a tray icon shows under Xvfb. It runs its own connection on a thread of its own and
// ends with the object. While the first one lives, X errors on its connection (an icon window that
// went) are ignored; one tray per process at a time.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace zbtest {

class TrayHost {
public:
    // Connects to `display` (empty: DISPLAY) and takes the selection; Running() tells whether it did.
    explicit TrayHost(const std::string& display = std::string());
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    bool Running() const { return m_running; }
    // The icon windows docked so far, in the order they asked.
    std::vector<unsigned long> DockedIcons();
    // The window that holds the docked icons (mapped at the top-left of the screen).
    unsigned long HostWindow() const { return m_host; }

private:
    void Run();
    void Dock(unsigned long icon);

    _XDisplay* m_display = nullptr;
    unsigned long m_manager = 0;
    unsigned long m_host = 0;
    unsigned long m_opcode = 0;
    bool m_running = false;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_mutex;  // guards m_icons
    std::vector<unsigned long> m_icons;
};

}  // namespace zbtest
