#pragma once
// The service log's file on disk: opened for appending without following a symbolic link, and only
// as a regular file. The first process that opens a path holds it (an exclusive advisory lock):
// only the holder empties, cuts back or deletes the file, so a second instance of the service never
// truncates or removes the running service's log; others only append. Not thread-safe: the
// service log guards it with its file lock.

#include <cstddef>
#include <string>

class ServiceLogFile {
public:
    ServiceLogFile() = default;
    ~ServiceLogFile();
    ServiceLogFile(const ServiceLogFile&) = delete;
    ServiceLogFile& operator=(const ServiceLogFile&) = delete;

    // Opens or creates (mode 0666 less the umask) the file; false when it cannot be opened or is
    // not a regular file.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    // Whether this process holds the file (may empty, cut back and delete it).
    bool IsHolder() const { return m_holder; }
    // The size in bytes; -1 when it cannot be read.
    long long Size() const;
    // Appends the bytes at the end; false when not all were written.
    bool Append(const std::string& bytes);
    // Holder only: the file becomes the given start bytes alone.
    bool Reset(const std::string& start);
    // Holder only: keeps the last keepBytes bytes from the first line start among them (the bytes
    // up to and including the first line feed are dropped), behind the start bytes. With no line
    // feed among them the file keeps only the start bytes. False when the file was left as it was.
    bool CutBack(long long keepBytes, const std::string& start);
    // Closes; with deleteFile the holder also removes the file when the path still names it.
    void Close(bool deleteFile);
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    bool m_holder = false;
    std::string m_path;
};
