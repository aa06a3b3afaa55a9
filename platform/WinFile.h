#pragma once
// Win32 file and folder calls over POSIX. Wide paths go to the system as UTF-8; the separator
// is the slash. Failures are reported only through results; the last-error value is not set.

#include <cstddef>
#include <cstdio>

#include "WinDefs.h"

// Accepted as parameters, never read.
struct _OVERLAPPED
{
};
typedef _OVERLAPPED OVERLAPPED;
typedef _OVERLAPPED* LPOVERLAPPED;
struct _WIN32_FIND_DATA
{
};
typedef _WIN32_FIND_DATA WIN32_FIND_DATA;
typedef _WIN32_FIND_DATA* LPWIN32_FIND_DATA;
class IStorage;

// CreateFile dispositions.
constexpr DWORD CREATE_NEW = 1;         // create; fails when the file exists
constexpr DWORD CREATE_ALWAYS = 2;      // create, or truncate an existing file
constexpr DWORD OPEN_EXISTING = 3;      // fails when the file is missing
constexpr DWORD OPEN_ALWAYS = 4;        // open, creating the file when missing
constexpr DWORD TRUNCATE_EXISTING = 5;  // truncate; fails when the file is missing

// SetFilePointer methods.
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;

// File attributes.
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Opens or creates a file; returns a file handle or INVALID_HANDLE_VALUE.
// access: 8 and 19 read, 20 write, anything else read and write; FILE_ATTRIBUTE_NORMAL in
// flagsAndAttributes always opens read and write. A disposition of 0 creates when missing.
// New files get mode 0666 less the umask; an existing file's mode is kept. share, security
// and the template are ignored.
HANDLE CreateFile(const wchar_t* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                  DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Reads until n bytes arrived or the file ends; *done gets the bytes read. FALSE on a read error
// or an invalid handle.
BOOL ReadFile(HANDLE file, void* buf, DWORD n, DWORD* done, LPOVERLAPPED overlapped);
// Writes all n bytes; *done gets the bytes written. FALSE when not all could be written.
BOOL WriteFile(HANDLE file, const void* data, DWORD n, DWORD* done, LPOVERLAPPED overlapped);
// Moves the file position (method FILE_BEGIN, FILE_CURRENT or FILE_END; another method does
// nothing and returns 0); returns the new position, INVALID_SET_FILE_POINTER on failure.
// high is ignored.
DWORD SetFilePointer(HANDLE file, LONG offset, LONG* high, DWORD method);
// The size (32 bits); 0 for an invalid handle or on failure. high is ignored.
DWORD GetFileSize(HANDLE file, DWORD* high);
// The size of an open descriptor; -1 on failure.
long filelength(int fd);

// Copies the contents; the destination is created with the source's permission bits (less the
// umask) or truncated. FALSE for the same file, or when failIfExists and the destination exists.
BOOL CopyFile(const wchar_t* src, const wchar_t* dst, BOOL failIfExists);
// Renames; across file systems copies and removes the source. Equal paths: TRUE, nothing done.
BOOL MoveFile(const wchar_t* src, const wchar_t* dst);
BOOL DeleteFile(const wchar_t* path);
// mkdir with 0777 less the umask.
BOOL CreateDirectory(const wchar_t* path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(const wchar_t* path);
// FILE_ATTRIBUTE_DIRECTORY (plus READONLY without any write bit) for folders,
// FILE_ATTRIBUTE_NORMAL or FILE_ATTRIBUTE_READONLY for other entries; INVALID_FILE_ATTRIBUTES
// when the path cannot be read.
DWORD GetFileAttributes(const wchar_t* path);
// FILE_ATTRIBUTE_NORMAL on an entry without write bits adds owner and group write; READONLY on
// one with write bits clears them all; anything else changes nothing. FALSE when the path
// cannot be read or the mode cannot be changed.
BOOL SetFileAttributes(const wchar_t* path, DWORD attributes);

// The private per-user folder for temporary files, with a trailing slash: $XDG_RUNTIME_DIR
// when set, else /tmp/<login>/ (created 0700). The folder must be a real folder (no link) of
// the user closed to others, else the result is 0 (an unsafe $XDG_RUNTIME_DIR is not passed
// over). Returns the path's length; writes the path with a terminator only when size exceeds
// that length.
DWORD GetTempPath(DWORD size, wchar_t* buf);
// out = path, a slash, at most 3 characters of prefix, then the first number from unique on
// whose name does not exist yet. Creates no file; returns the number used.
UINT GetTempFileName(const wchar_t* path, const wchar_t* prefix, UINT unique, wchar_t* out);

// Stubs: folders are not enumerated through these.
HANDLE FindFirstFile(const wchar_t* pattern, LPWIN32_FIND_DATA data);  // INVALID_HANDLE_VALUE
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);                // -1
BOOL FindClose(HANDLE find);                                           // TRUE

// Stubs: E_NOTIMPL.
HRESULT StgCreateDocfile(const wchar_t* name, DWORD mode, DWORD reserved, IStorage** out);
HRESULT StgOpenStorage(const wchar_t* name, IStorage* priority, DWORD mode, wchar_t** exclude,
                       DWORD reserved, IStorage** out);
HRESULT StgIsStorageFile(const wchar_t* name);

// Stubs: 0 / null.
HGLOBAL GlobalAlloc(UINT flags, size_t n);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
UINT GlobalFlags(HGLOBAL memory);

// malloc, realloc, free.
void* CoTaskMemAlloc(size_t n);
void* CoTaskMemRealloc(void* p, size_t n);
void CoTaskMemFree(void* p);

// access() on the path as UTF-8.
int _waccess(const wchar_t* path, int mode);
// fopen with path and mode as UTF-8.
FILE* _tfopen(const wchar_t* path, const wchar_t* mode);
