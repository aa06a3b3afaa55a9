#include "ExclusiveTempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "PathHelpers.h"

namespace {

// A taken name is retried with a fresh one; anything else ends the attempt.
constexpr int kAttempts = 100;

}  // namespace

FILE* CreateExclusiveTempFile(const CAtlString& extension, const CAtlString& prefix,
                              CZentaFilePath& path)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const CZentaFilePath candidate = CZentaFilePath::CreateTempFileName(extension, prefix);
        const CAtlStringA name = MakeUTF8StringFromUnicodeString(candidate.GetFilePathString());
        const int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        FILE* file = fdopen(fd, "w+b");
        if (!file) {
            close(fd);
            unlink(name);
            return nullptr;
        }
        path = candidate;
        return file;
    }
    return nullptr;
}
