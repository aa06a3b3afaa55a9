#pragma once
// The real service program of the build as a test's peer: started as a child process on a given
// X display with the sandbox's environment and settings, its log inside the sandbox, and its SDK
// server found by discovery. Tests that use it run inside namespaces of their own
// (RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN), where the program meets no other test's instance.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "XvfbFixture.h"

namespace zbtest {

// Points the tools launcher's drivers folder into the sandbox, so the service writes its log
// there; the log's path.
std::string PrepareDriversFolder();

// The service program with `arguments`, on `display` (none when empty), with the sandbox's
// environment and Qt's X11 platform. Its output goes to a file of the sandbox. Killed when the
// object goes and it still runs, and when the thread that made the object ends (so a test process
// killed at its timeout takes the program with it); the shared memory of a program that a signal
// ended is removed. Outside a test's own process id namespace it fails the test and starts nothing:
// there its "-stop" would end the services of other tests.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& arguments, const std::string& display);
    // Another program of the build (its path), started the same way.
    ServiceProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& display);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // Exit code once it has ended by itself within the time; kStillRunning while it runs, kSignalled
    // when a signal ended it.
    static constexpr int kStillRunning = -1;
    static constexpr int kSignalled = -2;
    int Wait(int timeoutMs);
    bool Running();
    void Signal(int signalNumber);
    // SIGSTOP, then waits until every thread of the program has stopped (a signal is taken some
    // time after kill returns); whether they all did within the time.
    bool Pause(int timeoutMs);
    // What it printed (its sanitizer reports among them).
    std::string Output() const;

private:
    void Ended();

    pid_t m_pid = -1;
    bool m_bEnded = false;
    int m_status = 0;
    std::string m_outputPath;
};

// Another process of this user whose command line mentions the service's name; it and what it
// started are killed together when the object goes.
class Namesake {
public:
    Namesake();
    ~Namesake();
    bool Running();

private:
    pid_t m_pid = -1;
};

// The port the service's SDK server announces for discovery (queries of up to `timeoutMs`);
// 0 when nobody answered.
unsigned short DiscoverServicePort(unsigned long timeoutMs);

// How often `part` stands in `text`.
size_t Count(const std::string& text, const std::string& part);

// The base of the tests that run the program: call Prepare inside the test's namespaces.
class ServiceProgramTest : public ::testing::Test {
protected:
    static constexpr int kStartTimeMs = 30000;

    // A private X server and the drivers folder that receives the log.
    void Prepare();
    std::unique_ptr<ServiceProcess> Start(const std::vector<std::string>& arguments = {});
    std::string Log() const;
    // Whether the log holds `part`, waiting for it up to `timeoutMs`.
    bool LoggedWithin(const std::string& part, int timeoutMs) const;
    // Waits until the service has logged its SDK server's outcome (the `starts`-th time), which
    // ends the part of the start-up that takes time; fails when it ended instead.
    void WaitUntilUp(ServiceProcess& service, size_t starts = 1);

    std::unique_ptr<XvfbServer> m_x;
    std::string m_logPath;
    // The screens of the X server Prepare starts: one 1280x1024 screen by default.
    XvfbScreens m_xScreens{{"1280x1024"}, false};
};

}  // namespace zbtest
