#pragma once
// The test main's Qt message handler. Every Qt message is printed on stderr as Qt would print it;
// a warning, critical or fatal message also fails the running test, unless the test expects it
// (ExpectQtWarnings) or it is one the test environment is known to print (the allowances in
// QtMessageCheck.cpp). Any thread may print; the handler is installed for the whole process.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace zbtest {

// Installs the handler; the test main calls it once before any test runs.
void InstallQtMessageCheck();

// While it lives, a warning that contains one of `texts` passes without failing the test.
// Instances nest; each counts the warnings it let pass.
class ExpectQtWarnings {
public:
    explicit ExpectQtWarnings(std::vector<std::string> texts);
    ~ExpectQtWarnings();
    ExpectQtWarnings(const ExpectQtWarnings&) = delete;
    ExpectQtWarnings& operator=(const ExpectQtWarnings&) = delete;

    // How many warnings it let pass so far.
    size_t Seen() const;
    // Whether `message` is one of its texts; counts it when it is.
    bool Takes(const std::string& message);

private:
    const std::vector<std::string> m_texts;
    mutable std::mutex m_mutex;
    size_t m_seen = 0;
};

}  // namespace zbtest
