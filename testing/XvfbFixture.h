#pragma once
// A private X server for tests that need one. XvfbServer starts Xvfb on a display number that
// is free (the server picks it and reports it through a pipe; inside a test's own namespaces the
// fixture picks it), waits for it within a bounded
// time and ends it when destroyed. It keeps one connection open meanwhile; the server ends by
// itself when that connection goes, so it does not outlive a test process that dies.
// XvfbTest runs a test suite against one such server with DISPLAY pointing at it.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace zbtest {

// The screens of a server: one size ("1280x1024") per screen, and whether Xinerama joins them into
// one virtual desktop (every screen at the origin, so equal sizes mirror each other). Without it
// each screen is an X screen of its own. Every screen has the same depth (8: colour-mapped).
struct XvfbScreens {
    std::vector<std::string> sizes;
    bool xinerama = true;
    int depth = 24;
};

class XvfbServer {
public:
    // Starts the server and waits up to `timeoutMs` for it to take connections. The first screen is
    // 1280x1024; further ones, 1024x768, are joined to it by Xinerama, every one at the origin.
    explicit XvfbServer(int timeoutMs = 15000, int screens = 1);
    // A server of those screens.
    explicit XvfbServer(const XvfbScreens& screens, int timeoutMs = 15000);
    // Ends the server (SIGTERM, then SIGKILL when it lingers) and reaps it.
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return m_pid > 0 && !m_display.empty(); }
    // ":N", empty when the server did not start.
    const std::string& Display() const { return m_display; }
    // Why the server did not start.
    const std::string& Error() const { return m_error; }

private:
    bool Start(int timeoutMs, const XvfbScreens& screens);
    void Stop();

    pid_t m_pid = -1;
    _XDisplay* m_keeper = nullptr;  // the connection that keeps the server running
    std::string m_display;
    std::string m_error;
    int m_displayLock = -1;  // holds the number of a server with private sockets
};

// Fixture: one server for the whole suite; DISPLAY names it while the suite runs. A test
// fails at once when the server could not start.
class XvfbTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    // A suite's server with this many screens.
    static void SetUpTestSuite(int screens);
    // A suite's server of those screens.
    static void SetUpTestSuite(const XvfbScreens& screens);
    static void TearDownTestSuite();
    // Whether the suite's server runs (why not, when it does not).
    static ::testing::AssertionResult ServerRunning();

protected:
    void SetUp() override;
    static const XvfbServer& Server();

private:
    static std::unique_ptr<XvfbServer> s_server;
    static std::string s_previousDisplay;
    static bool s_hadDisplay;
};

// The same suite server for a fixture that has a base of its own.
template <class Fixture>
class OnXvfb : public Fixture {
public:
    static void SetUpTestSuite()
    {
        Fixture::SetUpTestSuite();
        XvfbTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        XvfbTest::TearDownTestSuite();
        Fixture::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(XvfbTest::ServerRunning());
        Fixture::SetUp();
    }
};

}  // namespace zbtest
