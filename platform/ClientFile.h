#pragma once
// Files named by a client of a service. A client's path is taken only when it is absolute and
// names a regular file of this process's user, or a new file in a folder of that user; it is
// never followed through a symbolic link in its last part. Files of the kernel's and the devices'
// file systems (proc, sys, devtmpfs and the like, told by the file system's type, not the path's
// text) are refused, and so are folders on them.

#include "CAtlString.h"

// Opens the path for appending (O_WRONLY | O_APPEND, close-on-exec; a new file gets 0666 minus
// the umask). Returns the descriptor, or -1 with the reason in `reason` (when given).
int OpenClientFileForAppend(const CAtlString& path, CAtlString* reason);
// Opens an existing regular file of this user for reading (O_RDONLY, close-on-exec). Returns the
// descriptor, or -1 with the reason in `reason` (when given).
int OpenClientFileForRead(const CAtlString& path, CAtlString* reason);
