#include "ServiceLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAllAt(int fd, char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t got = pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<size_t>(got);
        offset += got;
    }
    return true;
}
}  // namespace

ServiceLogFile::~ServiceLogFile()
{
    Close(false);
}

bool ServiceLogFile::Open(const std::string& path)
{
    Close(false);
    const int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_holder = flock(fd, LOCK_EX | LOCK_NB) == 0;
    return true;
}

long long ServiceLogFile::Size() const
{
    struct stat info;
    if (m_fd < 0 || fstat(m_fd, &info) != 0)
        return -1;
    return static_cast<long long>(info.st_size);
}

bool ServiceLogFile::Append(const std::string& bytes)
{
    return m_fd >= 0 && WriteAll(m_fd, bytes.data(), bytes.size());
}

bool ServiceLogFile::Reset(const std::string& start)
{
    if (m_fd < 0 || !m_holder || ftruncate(m_fd, 0) != 0)
        return false;
    return WriteAll(m_fd, start.data(), start.size());
}

bool ServiceLogFile::CutBack(long long keepBytes, const std::string& start)
{
    const long long size = Size();
    if (!m_holder || size < 0)
        return false;
    const long long from = size > keepBytes ? size - keepBytes : 0;
    std::vector<char> tail(static_cast<size_t>(size - from));
    if (!ReadAllAt(m_fd, tail.data(), tail.size(), static_cast<off_t>(from)))
        return Reset(start);
    size_t lineStart = tail.size();
    for (size_t i = 0; i < tail.size(); ++i) {
        if (tail[i] == '\n') {
            lineStart = i + 1;
            break;
        }
    }
    return Reset(start + std::string(tail.begin() + static_cast<std::ptrdiff_t>(lineStart), tail.end()));
}

void ServiceLogFile::Close(bool deleteFile)
{
    if (m_fd < 0)
        return;
    if (deleteFile && m_holder && !m_path.empty()) {
        struct stat open;
        struct stat named;
        if (fstat(m_fd, &open) == 0 && lstat(m_path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
            open.st_ino == named.st_ino)
            unlink(m_path.c_str());
    }
    close(m_fd);
    m_fd = -1;
    m_holder = false;
    m_path.clear();
}
