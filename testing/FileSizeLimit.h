#pragma once
// Holds every file of this process to a size, as a full disk would: a write past it fails with
// EFBIG (SIGXFSZ is ignored meanwhile). The old limit and signal handling come back at its end.

#include <signal.h>
#include <sys/resource.h>

namespace zbtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &m_previous);
        struct rlimit tight = m_saved;
        tight.rlim_cur = bytes;
        m_applied = setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_applied)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        sigaction(SIGXFSZ, &m_previous, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool Applied() const { return m_applied; }

private:
    struct rlimit m_saved {};
    struct sigaction m_previous = {};
    bool m_applied = false;
};

}  // namespace zbtest
