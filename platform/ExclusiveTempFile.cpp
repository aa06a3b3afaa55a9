#include "ExclusiveTempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "CZentaDirectoryPath.h"
#include "PathHelpers.h"

namespace {

// A taken name is retried with a fresh one; anything else ends the attempt.
constexpr int kAttempts = 100;

}  // namespace

FILE* CreateExclusiveTempFile(const CAtlString& extension, const CAtlString& prefix,
                              CZentaFilePath& path)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The name giver skips only names that exist; one taken by a dangling link would come
        // back every time, so a retry asks for a numbered name.
        CAtlString name = prefix.IsEmpty() ? CAtlString(L"QLKTemp") : prefix;
        if (attempt > 0)
            name.AppendFormat(L"(%d)", attempt);
        const CZentaFilePath candidate = CZentaFilePath::CreateTempFileName(extension, name);
        if (candidate.IsEmptyPath())
            return nullptr;
        const CAtlStringA file = MakeUTF8StringFromUnicodeString(candidate.GetFilePathString());
        const int fd = open(file, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        FILE* stream = fdopen(fd, "w+b");
        if (!stream) {
            close(fd);
            unlink(file);
            return nullptr;
        }
        path = candidate;
        return stream;
    }
    return nullptr;
}
