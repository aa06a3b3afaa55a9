#pragma once
// Small file helpers for the Win32 emulation tests; they use the system directly, never the
// functions under test.

#include <sys/stat.h>

#include <QString>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSandbox.h"

namespace winfixture {

// UTF-8 to wide characters, through Qt.
inline std::wstring Wide(const std::string& utf8)
{
    return QString::fromUtf8(utf8.c_str()).toStdWString();
}

// Plain file helpers shared by every test.
using zbtest::Exists;
using zbtest::ReadText;
using zbtest::WriteText;

// Permission bits, or -1 for a missing entry.
inline int ModeOf(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// A fresh folder inside the test sandbox.
inline std::string Folder(const std::string& name)
{
    const std::string path = zbtest::SandboxPath(name);
    mkdir(path.c_str(), 0755);
    return path;
}

// Sets the process umask for the lifetime of the object.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_previous(umask(mask)) {}
    ~ScopedUmask() { umask(m_previous); }

private:
    mode_t m_previous;
};

}  // namespace winfixture
