#pragma once
// Sends this process's stderr to a file while the object lives, for tests of the lines a program
// writes there. Header only.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "TestSandbox.h"

namespace zbtest {

class StderrCapture {
public:
    explicit StderrCapture(const std::string& path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StderrCapture()
    {
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    // What was written so far.
    std::string Text() const
    {
        std::fflush(stderr);
        return zbtest::ReadFile(m_path);
    }

private:
    std::string m_path;
    int m_saved = -1;
};

}  // namespace zbtest
