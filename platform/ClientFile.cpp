#include "ClientFile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "PathHelpers.h"

namespace {

int Refuse(CAtlString* reason, const char* why, int descriptor = -1)
{
    if (descriptor >= 0)
        close(descriptor);
    if (reason)
        *reason = CAtlString(why);
    return -1;
}

// File systems whose files are the kernel's or the devices' and never a report.
bool IsKernelFileSystemType(long type)
{
    switch (type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// The type name the mount table gives the file system of `device` ("devtmpfs" shares its magic
// number with tmpfs, so only its name tells it apart).
std::string MountedFileSystemType(dev_t device)
{
    std::ifstream table("/proc/self/mountinfo");
    const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, numbers;
        fields >> id >> parent >> numbers;
        if (numbers != wanted)
            continue;
        const size_t separator = line.find(" - ");
        if (separator == std::string::npos)
            return std::string();
        std::istringstream rest(line.substr(separator + 3));
        std::string type;
        rest >> type;
        return type;
    }
    return std::string();
}

// Whether the open file or folder lives on a kernel or device file system.
bool OnKernelFileSystem(int descriptor)
{
    struct statfs fileSystem {};
    struct stat status {};
    if (fstatfs(descriptor, &fileSystem) != 0 || fstat(descriptor, &status) != 0)
        return true;
    if (IsKernelFileSystemType(static_cast<long>(fileSystem.f_type)))
        return true;
    return static_cast<long>(fileSystem.f_type) == TMPFS_MAGIC && MountedFileSystemType(status.st_dev) == "devtmpfs";
}

// Opens the folder part of an absolute path.
int OpenFolder(const std::string& folder)
{
    return open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The folder of an absolute client path, opened, and the file's name in it; -1 with the reason
// given when the path or its folder is refused.
int OpenClientFolder(const CAtlString& path, std::string& name, CAtlString* reason)
{
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(path);
    const std::string text(utf8.GetString(), static_cast<size_t>(utf8.GetLength()));
    if (text.empty() || text[0] != '/')
        return Refuse(reason, "not an absolute path");
    if (text.find('\0') != std::string::npos)
        return Refuse(reason, "the path holds a zero byte");
    const size_t slash = text.rfind('/');
    name = text.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return Refuse(reason, "the path names no file");
    const int folder = OpenFolder(text.substr(0, slash));
    if (folder < 0)
        return Refuse(reason, "the folder cannot be opened");
    if (OnKernelFileSystem(folder))
        return Refuse(reason, "the path is on a kernel or device file system", folder);
    return folder;
}

// Keeps the open entry `fd` only when it is a regular file of this user (or of root, as `owners`
// says) outside the kernel's file systems; clears O_NONBLOCK.
int AcceptExisting(int fd, CAtlString* reason, ClientFileOwners owners = ClientFileOwners::kUser)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return Refuse(reason, "not a regular file", fd);
    // A kernel file mounted over a file of an ordinary folder.
    if (OnKernelFileSystem(fd))
        return Refuse(reason, "the path is on a kernel or device file system", fd);
    const bool root = owners == ClientFileOwners::kUserOrRoot && status.st_uid == 0;
    if (status.st_uid != geteuid() && !root)
        return Refuse(reason, "the file belongs to another user", fd);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int OpenClientFileForRead(const CAtlString& path, CAtlString* reason, ClientFileOwners owners)
{
    std::string name;
    const int folder = OpenClientFolder(path, name, reason);
    if (folder < 0)
        return -1;
    // O_NONBLOCK keeps a FIFO from blocking.
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool link = fd < 0 && errno == ELOOP;
    close(folder);
    if (fd < 0)
        return Refuse(reason, link ? "the path is a symbolic link" : "the file cannot be opened");
    return AcceptExisting(fd, reason, owners);
}

int OpenClientFileForAppend(const CAtlString& path, CAtlString* reason)
{
    std::string name;
    const int folder = OpenClientFolder(path, name, reason);
    if (folder < 0)
        return -1;

    // An existing entry: only a regular file of this user. O_NONBLOCK keeps a FIFO from blocking.
    int fd = openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0) {
        close(folder);
        return AcceptExisting(fd, reason);
    }
    if (errno != ENOENT) {
        const bool link = errno == ELOOP;
        close(folder);
        return Refuse(reason, link ? "the path is a symbolic link" : "the file cannot be opened");
    }

    // A new file: only in a folder of this user.
    if (fstat(folder, &status) != 0 || status.st_uid != geteuid())
        return Refuse(reason, "the folder belongs to another user", folder);
    fd = openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    close(folder);
    if (fd < 0)
        return Refuse(reason, "the file cannot be created");
    return fd;
}

bool ReadClientFile(const CAtlString& path, size_t cap, std::string* text, CAtlString* reason,
                    ClientFileOwners owners)
{
    text->clear();
    const int fd = OpenClientFileForRead(path, reason, owners);
    if (fd < 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) == 0 && static_cast<unsigned long long>(status.st_size) > cap) {
        Refuse(reason, "file too large", fd);
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text->size() + static_cast<size_t>(got) > cap) {
            text->clear();
            Refuse(reason, got < 0 ? "read failed" : "file too large", fd);
            return false;
        }
        if (got == 0)
            break;
        text->append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

int OpenTrustedProgramFile(const CAtlString& path, CAtlString* reason)
{
    const int fd = OpenClientFileForRead(path, reason, ClientFileOwners::kUserOrRoot);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Refuse(reason, "other users may change the file", fd);
    // The execute bit that applies to this user (root may run a file any bit allows).
    const uid_t user = geteuid();
    const mode_t executable = user == 0                     ? (S_IXUSR | S_IXGRP | S_IXOTH)
                              : status.st_uid == user       ? S_IXUSR
                              : status.st_gid == getegid() ? S_IXGRP
                                                            : S_IXOTH;
    if ((status.st_mode & executable) == 0)
        return Refuse(reason, "the file may not be executed", fd);
    return fd;
}

bool IsTrustedProgramFile(const CAtlString& path, CAtlString* reason)
{
    const int fd = OpenTrustedProgramFile(path, reason);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}
