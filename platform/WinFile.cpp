#include "WinFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "CAtlString.h"
#include "EmulatedHandle.h"

namespace {

// Bytes moved by a read or write loop, and whether it stopped on an error.
struct Transfer
{
    size_t count = 0;
    bool failed = false;
};

// Reads until n bytes arrived, the file ends or an error other than an interruption occurs.
Transfer ReadFully(int fd, char* buf, size_t n)
{
    Transfer t;
    while (t.count < n) {
        ssize_t r = read(fd, buf + t.count, n - t.count);
        if (r > 0)
            t.count += static_cast<size_t>(r);
        else if (r == 0)
            break;
        else if (errno != EINTR) {
            t.failed = true;
            break;
        }
    }
    return t;
}

// Writes until all n bytes are out or a write fails; a write of nothing counts as a failure.
Transfer WriteFully(int fd, const char* data, size_t n)
{
    Transfer t;
    while (t.count < n) {
        ssize_t r = write(fd, data + t.count, n - t.count);
        if (r > 0)
            t.count += static_cast<size_t>(r);
        else if (r < 0 && errno == EINTR)
            continue;
        else {
            t.failed = true;
            break;
        }
    }
    return t;
}

EmulatedHandle* FileRecord(HANDLE file)
{
    EmulatedHandle* record = EmulatedHandle::FromHandle(file);
    return record && record->kind == EmulatedHandle::kFile ? record : nullptr;
}

int AccessFlags(DWORD access, DWORD flagsAndAttributes)
{
    if (flagsAndAttributes & FILE_ATTRIBUTE_NORMAL)
        return O_RDWR;
    if (access == 8 || access == 19)
        return O_RDONLY;
    if (access == 20)
        return O_WRONLY;
    return O_RDWR;
}

int DispositionFlags(DWORD disposition)
{
    switch (disposition) {
    case 0: return O_CREAT;
    case CREATE_NEW: return O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return 0;
    case OPEN_ALWAYS: return O_CREAT;
    case TRUNCATE_EXISTING: return O_TRUNC;
    default: return 0;
    }
}

// Copies size bytes from the start of in to out inside the kernel, falling back to a read and
// write loop where the kernel refuses. Returns the bytes copied.
off_t CopyContents(int in, int out, off_t size)
{
    off_t offset = 0;
    while (offset < size) {
        ssize_t sent = sendfile(out, in, &offset, static_cast<size_t>(size - offset));
        if (sent > 0)
            continue;
        if (sent == 0)
            return offset;
        if (errno == EINTR)
            continue;
        if ((errno == EINVAL || errno == ENOSYS) && offset == 0)
            break;
        return offset;
    }
    if (offset == size)
        return offset;
    char block[1024];
    while (offset < size) {
        Transfer got = ReadFully(in, block, sizeof block);
        if (got.count == 0 || WriteFully(out, block, got.count).failed)
            break;
        offset += static_cast<off_t>(got.count);
        if (got.failed)
            break;
    }
    return offset;
}

bool IsPrivateFolder(const std::string& folder)
{
    struct stat st;
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

// The user's name, kept once the user database has given it for this user id.
std::string LoginName()
{
    static std::mutex guard;
    static uid_t known = 0;
    static std::string name;
    const uid_t uid = getuid();
    std::lock_guard<std::mutex> lock(guard);
    if (name.empty() || known != uid) {
        std::vector<char> scratch(16384);
        struct passwd entry;
        struct passwd* found = nullptr;
        if (getpwuid_r(uid, &entry, scratch.data(), scratch.size(), &found) != 0 || !found)
            return std::to_string(uid);
        name = found->pw_name;
        known = uid;
    }
    return name;
}

// The per-user temporary folder with a trailing slash, or empty when none is safe to use.
std::string PrivateTempFolder()
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] != 0) {
        const std::string folder = runtime;
        if (folder[0] != '/' || !IsPrivateFolder(folder))
            return {};
        return folder.back() == '/' ? folder : folder + '/';
    }
    const std::string folder = "/tmp/" + LoginName();
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(folder) ? folder + '/' : std::string();
}

bool EntryExists(const std::wstring& path)
{
    struct stat st;
    return lstat(CAtlStringA(path.c_str()).GetString(), &st) == 0;
}

}  // namespace

HANDLE CreateFile(const wchar_t* path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE)
{
    const int flags = AccessFlags(access, flagsAndAttributes) | DispositionFlags(disposition) | O_CLOEXEC;
    const int fd = open(CAtlStringA(path).GetString(), flags, 0666);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    auto* record = new (std::nothrow) EmulatedHandle(EmulatedHandle::kFile);
    if (record == nullptr) {
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    record->fileFd = fd;
    return record->ToHandle();
}

BOOL ReadFile(HANDLE file, void* buf, DWORD n, DWORD* done, LPOVERLAPPED)
{
    EmulatedHandle* record = FileRecord(file);
    Transfer t;
    t.failed = record == nullptr;
    if (record) {
        std::lock_guard<std::mutex> lock(record->mutex);
        t = ReadFully(record->fileFd, static_cast<char*>(buf), n);
    }
    if (done)
        *done = static_cast<DWORD>(t.count);
    return !t.failed;
}

BOOL WriteFile(HANDLE file, const void* data, DWORD n, DWORD* done, LPOVERLAPPED)
{
    EmulatedHandle* record = FileRecord(file);
    Transfer t;
    t.failed = record == nullptr;
    if (record) {
        std::lock_guard<std::mutex> lock(record->mutex);
        t = WriteFully(record->fileFd, static_cast<const char*>(data), n);
    }
    if (done)
        *done = static_cast<DWORD>(t.count);
    return !t.failed;
}

DWORD SetFilePointer(HANDLE file, LONG offset, LONG*, DWORD method)
{
    EmulatedHandle* record = FileRecord(file);
    if (record == nullptr)
        return INVALID_SET_FILE_POINTER;
    if (method > FILE_END)
        return 0;
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    std::lock_guard<std::mutex> lock(record->mutex);
    const off_t position = lseek(record->fileFd, offset, whence);
    return position < 0 ? INVALID_SET_FILE_POINTER : static_cast<DWORD>(position);
}

DWORD GetFileSize(HANDLE file, DWORD*)
{
    EmulatedHandle* record = FileRecord(file);
    if (record == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(record->mutex);
    struct stat st;
    return fstat(record->fileFd, &st) == 0 ? static_cast<DWORD>(st.st_size) : 0;
}

long filelength(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

BOOL CopyFile(const wchar_t* src, const wchar_t* dst, BOOL failIfExists)
{
    const CAtlStringA from(src);
    const CAtlStringA to(dst);
    if (from == to)
        return FALSE;
    const int in = open(from.GetString(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FALSE;
    struct stat source;
    if (fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        close(in);
        return FALSE;
    }
    const int out = open(to.GetString(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                         source.st_mode & 0777);
    if (out < 0) {
        close(in);
        return FALSE;
    }
    // Another name of the source (a link, "./a" for "a") must not be truncated.
    struct stat target;
    const bool refuse = fstat(out, &target) != 0 ||
                        (target.st_dev == source.st_dev && target.st_ino == source.st_ino);
    bool ok = !refuse && ftruncate(out, 0) == 0 && CopyContents(in, out, source.st_size) == source.st_size;
    close(in);
    if (close(out) != 0)
        ok = false;
    return ok;
}

BOOL MoveFile(const wchar_t* src, const wchar_t* dst)
{
    if (wcscmp(src, dst) == 0)
        return TRUE;
    const CAtlStringA from(src);
    if (rename(from.GetString(), CAtlStringA(dst).GetString()) == 0)
        return TRUE;
    if (errno != EXDEV)
        return FALSE;
    return CopyFile(src, dst, FALSE) && unlink(from.GetString()) == 0;
}

BOOL DeleteFile(const wchar_t* path)
{
    return unlink(CAtlStringA(path).GetString()) == 0;
}

BOOL CreateDirectory(const wchar_t* path, LPSECURITY_ATTRIBUTES)
{
    return mkdir(CAtlStringA(path).GetString(), 0777) == 0;
}

BOOL RemoveDirectory(const wchar_t* path)
{
    return rmdir(CAtlStringA(path).GetString()) == 0;
}

DWORD GetFileAttributes(const wchar_t* path)
{
    struct stat st;
    if (stat(CAtlStringA(path).GetString(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    const bool writable = (st.st_mode & 0222) != 0;
    if (S_ISDIR(st.st_mode))
        return writable ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
    return writable ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL SetFileAttributes(const wchar_t* path, DWORD attributes)
{
    const CAtlStringA name(path);
    struct stat st;
    if (stat(name.GetString(), &st) != 0)
        return FALSE;
    const mode_t mode = st.st_mode & 07777;
    const bool writable = (mode & 0222) != 0;
    mode_t changed;
    if (attributes == FILE_ATTRIBUTE_NORMAL && !writable)
        changed = mode | 0220;
    else if ((attributes & FILE_ATTRIBUTE_READONLY) && writable)
        changed = mode & ~0222;
    else
        return TRUE;
    return chmod(name.GetString(), changed) == 0;
}

DWORD GetTempPath(DWORD size, wchar_t* buf)
{
    const std::string folder = PrivateTempFolder();
    if (folder.empty())
        return 0;
    const CAtlString path(folder.c_str());
    const DWORD length = static_cast<DWORD>(path.GetLength());
    if (size > length)
        wmemcpy(buf, path.GetString(), length + 1);
    return length;
}

UINT GetTempFileName(const wchar_t* path, const wchar_t* prefix, UINT unique, wchar_t* out)
{
    std::wstring base = path ? path : L"";
    if (!base.empty() && base.back() != L'/')
        base += L'/';
    if (prefix)
        base.append(prefix, std::min<size_t>(wcslen(prefix), 3));
    UINT n = unique;
    std::wstring name;
    for (;; ++n) {
        name = base + std::to_wstring(n);
        if (name.size() > MAX_PATH - 1) {
            name.resize(MAX_PATH - 1);  // the number no longer shows: stop searching
            break;
        }
        if (!EntryExists(name))
            break;
    }
    wcscpy(out, name.c_str());
    return n;
}

HANDLE FindFirstFile(const wchar_t*, LPWIN32_FIND_DATA)
{
    return INVALID_HANDLE_VALUE;
}

BOOL FindNextFile(HANDLE, LPWIN32_FIND_DATA)
{
    return -1;
}

BOOL FindClose(HANDLE)
{
    return TRUE;
}

HRESULT StgCreateDocfile(const wchar_t*, DWORD, DWORD, IStorage**)
{
    return E_NOTIMPL;
}

HRESULT StgOpenStorage(const wchar_t*, IStorage*, DWORD, wchar_t**, DWORD, IStorage**)
{
    return E_NOTIMPL;
}

HRESULT StgIsStorageFile(const wchar_t*)
{
    return E_NOTIMPL;
}

HGLOBAL GlobalAlloc(UINT, size_t)
{
    return nullptr;
}

void* GlobalLock(HGLOBAL)
{
    return nullptr;
}

BOOL GlobalUnlock(HGLOBAL)
{
    return FALSE;
}

size_t GlobalSize(HGLOBAL)
{
    return 0;
}

HGLOBAL GlobalFree(HGLOBAL)
{
    return nullptr;
}

UINT GlobalFlags(HGLOBAL)
{
    return 0;
}

void* CoTaskMemAlloc(size_t n)
{
    return malloc(n);
}

void* CoTaskMemRealloc(void* p, size_t n)
{
    return realloc(p, n);
}

void CoTaskMemFree(void* p)
{
    free(p);
}

int _waccess(const wchar_t* path, int mode)
{
    return access(CAtlStringA(path).GetString(), mode);
}

FILE* _tfopen(const wchar_t* path, const wchar_t* mode)
{
    return fopen(CAtlStringA(path).GetString(), CAtlStringA(mode).GetString());
}
