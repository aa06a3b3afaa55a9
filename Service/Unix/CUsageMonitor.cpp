#include "CUsageMonitor.h"

CUsageMonitor::CUsageMonitor() = default;
CUsageMonitor::~CUsageMonitor() = default;

void CUsageMonitor::InitializeSession() {}
void CUsageMonitor::FormTimeString(wchar_t*) {}
void CUsageMonitor::MonitorTouchEvent(unsigned int) {}
void CUsageMonitor::MonitorConnectEvent(bool) {}

bool CUsageMonitor::WriteTheMonitorFile(bool) { return true; }
bool CUsageMonitor::ViewFile() { return true; }
bool CUsageMonitor::ClearFile() { return true; }
