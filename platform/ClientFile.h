#pragma once
// Files named by a client of a service. A client's path is taken only when it is absolute and
// names a regular file of this process's user, or a new file in a folder of that user; it is
// never followed through a symbolic link in its last part. Files of the kernel's and the devices'
// file systems (proc, sys, devtmpfs and the like, told by the file system's type, not the path's
// text) are refused, and so are folders on them.

#include <cstddef>
#include <string>

#include "CAtlString.h"

// Opens the path for appending (O_WRONLY | O_APPEND, close-on-exec; a new file gets 0666 minus
// the umask). Returns the descriptor, or -1 with the reason in `reason` (when given).
int OpenClientFileForAppend(const CAtlString& path, CAtlString* reason);
// Whose existing files a reader takes: this process's user's only, or root's too (files that were
// installed, such as firmware images).
enum class ClientFileOwners { kUser, kUserOrRoot };

// Opens an existing regular file of this user (or, as `owners` says, of root) for reading
// (O_RDONLY, close-on-exec). Returns the descriptor, or -1 with the reason in `reason` (when
// given).
int OpenClientFileForRead(const CAtlString& path, CAtlString* reason,
                          ClientFileOwners owners = ClientFileOwners::kUser);

// Reads the whole of such a file into `text`: a FIFO or device never blocks the open, a symbolic
// link is not followed, and a file of more than `cap` bytes is refused unread. False with the
// reason in `reason` (when given).
bool ReadClientFile(const CAtlString& path, size_t cap, std::string* text, CAtlString* reason,
                    ClientFileOwners owners = ClientFileOwners::kUser);

// Opens a program the service may start: an existing regular file (as OpenClientFileForRead takes
// it, of this user or root) that this user may execute and that neither its group nor other users
// may change; the checks are made on the open file. Returns the descriptor (close-on-exec; run it
// with CAppLauncher::StartProgramFile), or -1 with the reason in `reason` (when given).
int OpenTrustedProgramFile(const CAtlString& path, CAtlString* reason);
// Whether OpenTrustedProgramFile takes the path now.
bool IsTrustedProgramFile(const CAtlString& path, CAtlString* reason);
