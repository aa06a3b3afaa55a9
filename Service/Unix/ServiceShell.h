#pragma once
// The board service's application shell: the start-up and shut-down sequences around the Qt event
// loop, the stop signals (SIGTERM, SIGINT, SIGHUP), the loss of the X server, and the "-stop" path
// that ends the other running instances of this program. Everything here runs on the main thread,
// except SignalHandler, Stop and StopRequested, which are async-signal-safe.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "CAtlString.h"

class IZBConnection;

// Installs the stop signals' handler, runs InitInstance and, when it started the service, the event
// loop (unless a stop came during the start) and ExitInstance. When the X server is lost, Qt ends
// the process from inside the loop: ExitInstance and then `ending` (when given) run before it ends.
void Run(void (*ending)() = nullptr);
// The start-up sequence; 1 when the service started, 0 when another instance runs. A stop request
// ends it when the step under way ends (a configured wait, or a pause between SDK server attempts,
// ends at once); it still answers 1, and ExitInstance undoes only what was done.
int InitInstance();
// The shut-down sequence; also run by the legacy window when it is destroyed. The settings are
// saved with one write of the file.
void ExitInstance();
// SIGTERM, SIGINT, SIGHUP: calls Stop().
void SignalHandler(int signalNumber);
// Makes the Qt event loop return with exit code 0, or the start-up end early (safe from a signal
// handler).
void Stop();
// Whether Stop was called.
bool StopRequested();

// The "-stop" path: logs the command line, stops the other instances; always 0.
int StartAsApplication(wchar_t* commandLine);
// Calls StopProcess for this program at most twice, until one call told a process to end.
void ApplicationStop();

// The running instances of a program among this user's processes.
struct InstanceTable {
    // The process table folder.
    std::string processTable = "/proc";
    // The program file whose processes are the instances; empty: this process's own executable.
    std::string executable;
    // Sends a signal to a process (kill(2) when empty); 0 on success.
    std::function<int(pid_t, int)> sendSignal;
};
// The ids of the instances (this process included when it is one).
std::vector<pid_t> ListRunningInstances(const InstanceTable& table);
// Sends SIGTERM to every instance of the program but this process; true when at least one was
// told to end. `name` names the program; its instances are found by executable.
bool StopProcess(CAtlString name, const InstanceTable& table);
bool StopProcess(CAtlString name);

// Enumeration callback: logs and registers the connection (a null one is skipped); always true.
bool ZBAddedEnumProcedure(IZBConnection* connection);

// Power notifications do not exist on this platform: both do nothing.
void RegisterForPowerNotifications();
void UnRegisterForPowerNotifications();
