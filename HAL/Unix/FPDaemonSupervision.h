#pragma once
// The touch-frame driver daemon ("/usr/sbin/fpdervel_daemon"): it serves the frame behind the
// driver's device node in /dev and talks to the service through two FIFOs in /tmp. The device
// layer makes sure it runs and supervises every daemon it starts: when the daemon ends, the
// frame's connection is closed, the daemon started again and the connection reopened. One
// supervision runs at a time, for the connection given last; it restarts daemons one after
// the other and gives up when a restart fails. Paths are looked up below the device roots.

#include <atomic>
#include <string>

#include "CAtlStringA.h"

class IZBConnection;

// Process id of the supervised daemon; -1 while none is supervised.
extern std::atomic<int> daemonPID_G;

// The device path of a daemon-served frame: the daemon's input and output FIFO paths of
// instance 0 joined by "^".
CAtlStringA GetFPDevicePipeNames();

// The name of the first /dev entry whose name contains "fpdervel" (the driver's device node),
// tracing the entries looked at on the standard error. False when there is none.
bool FindFPDriverNode(std::string& name);

// True when the daemon runs, or when one of up to 4 starts made here got it running. A daemon
// started here is supervised with `connection` (not owned).
bool checkFPdaemonRunning(IZBConnection* connection);

// The supervision stops using `connection`; called before the connection is destroyed. Waits
// for a Close or Open the supervision is making on it.
void ForgetFPdaemonConnection(IZBConnection* connection);

// Ends the supervision and waits for its thread; the daemon keeps running, unsupervised.
void StopFPdaemonSupervision();
