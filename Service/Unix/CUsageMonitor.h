#pragma once
// The usage monitor the SDK server and the boards report to. It records nothing on this
// platform: every event is ignored, file operations succeed without touching a file, and every
// counter reads 0.

#include <cstdint>

#include "CAtlString.h"

class CUsageMonitor {
public:
    CUsageMonitor();
    virtual ~CUsageMonitor();

    void InitializeSession();
    void FormTimeString(wchar_t* text);
    void MonitorTouchEvent(unsigned int contacts);
    void MonitorConnectEvent(bool connected);

    bool WriteTheMonitorFile(bool force);
    bool ViewFile();
    bool ClearFile();

    uint32_t GetTouchHalfHours() const { return m_touchHalfHours; }
    uint32_t GetInkHalfHours() const { return m_inkHalfHours; }
    uint32_t GetSessionStart() const { return m_sessionStart; }
    uint32_t GetUptime() const { return m_uptime; }

private:
    CAtlString m_filePath;
    CAtlString m_sessionText;
    uint32_t m_touchHalfHours = 0;
    uint32_t m_inkHalfHours = 0;
    uint32_t m_sessionStart = 0;
    uint32_t m_uptime = 0;
};
