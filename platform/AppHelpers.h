#pragma once
// The user's desktop environment and counts of the user's running processes.

#include <sys/types.h>

#include <string>
#include <vector>

#include "CAtlString.h"

// Codes of GetDesktopEnvironment.
enum DesktopEnvironment {
    DESKTOP_NONE = 0,   // DESKTOP_SESSION is not set
    DESKTOP_KDE = 1,
    DESKTOP_GNOME = 2,
    DESKTOP_OTHER = 3,
};

// The desktop from DESKTOP_SESSION (and, for "default", GNOME_DESKTOP_SESSION_ID or
// KDE_FULL_SESSION).
int GetDesktopEnvironment();

// How many processes of this user have a command name (/proc/<pid>/comm) that contains the first
// 14 bytes of name; the caller counts too. 0 when the process table cannot be read.
int GetProcessInstanceCount(const char* name);
// The same for a wide name, as UTF-8.
int GetProcessInstanceCount(const CAtlString& name);

// Whether a process of this user runs the program file at `path` (symbolic links resolved): its
// /proc/<pid>/exe is that file, or it runs that file as a script (its command name is the file's
// name, up to the 15 bytes the kernel keeps, and one of its first three arguments names the
// file). A process that only has the file open or on its command line (an editor, tail) does not
// count. False when the file does not exist or the process table cannot be read.
bool IsExecutableRunning(const char* path);
// The same for a wide path, as UTF-8.
bool IsExecutableRunning(const CAtlString& path);

// The id of a process of this user, in the process table folder `processTable` (normally
// "/proc"), whose executable link names `executable` exactly; -1 when there is none.
pid_t FindOwnProcessByExecutable(const std::string& processTable, const std::string& executable);
// The ids of every process of this user, in the process table folder `processTable`, whose
// executable link names `executable` exactly; also those still running a file that has been
// deleted or replaced since they started (the link then ends in " (deleted)").
std::vector<pid_t> ListOwnProcessesByExecutable(const std::string& processTable, const std::string& executable);
