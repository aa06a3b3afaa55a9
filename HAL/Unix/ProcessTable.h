#pragma once
// Finding a running program by its executable in the process table (/proc below the current
// device roots), among the processes of this user.

#include <sys/types.h>

#include <string>

// The id of a process of this user whose executable (/proc/<pid>/exe) is `executable`, an
// absolute path without symbolic links; -1 when there is none.
pid_t FindOwnProcessByExecutable(const std::string& executable);
