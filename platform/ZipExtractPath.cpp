#include "ZipExtractPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ZipExtractPath {

namespace {

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Opens (creating when missing) the folder name inside parent; a link there is refused.
int OpenFolderIn(int parent, const std::string& name)
{
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST)
        return -1;
    return openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Opens the regular file name inside parent for writing; a link or special file is refused.
int OpenFileIn(int parent, const std::string& name)
{
    Descriptor file(openat(parent, name.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                           0666));
    struct stat status;
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    const int flags = fcntl(file.Get(), F_GETFL);
    if (flags < 0 || fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return file.Release();
}

// The folder that is to hold the last component, its way created; -1 on failure.
int OpenParentBeneath(const std::string& root, const std::vector<std::string>& components)
{
    if (components.empty())
        return -1;
    Descriptor folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (size_t i = 0; folder.Get() >= 0 && i + 1 < components.size(); ++i)
        folder.Reset(OpenFolderIn(folder.Get(), components[i]));
    return folder.Release();
}

}  // namespace

bool Split(const CAtlString& name, std::vector<std::string>& components)
{
    components.clear();
    const int length = name.GetLength();
    if (length == 0 || name[0] == L'/' || name[0] == L'\\')
        return false;
    for (int start = 0; start <= length;) {
        int end = start;
        while (end < length && name[end] != L'/' && name[end] != L'\\') {
            if (name[end] == 0)
                return false;
            ++end;
        }
        const CAtlString part = name.Mid(start, end - start);
        if (part == L"..")
            return false;
        if (!part.IsEmpty() && part != L".") {
            const CAtlStringA utf8(part.GetString(), part.GetLength());
            components.emplace_back(utf8.GetString(), static_cast<size_t>(utf8.GetLength()));
        }
        start = end + 1;
    }
    return !components.empty();
}

bool CreateFolderBeneath(const std::string& root, const std::vector<std::string>& components)
{
    const Descriptor parent(OpenParentBeneath(root, components));
    if (parent.Get() < 0)
        return false;
    const Descriptor folder(OpenFolderIn(parent.Get(), components.back()));
    return folder.Get() >= 0;
}

int CreateFileBeneath(const std::string& root, const std::vector<std::string>& components)
{
    const Descriptor parent(OpenParentBeneath(root, components));
    return parent.Get() < 0 ? -1 : OpenFileIn(parent.Get(), components.back());
}

}  // namespace ZipExtractPath
