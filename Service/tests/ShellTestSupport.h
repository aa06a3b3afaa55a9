#pragma once
// Fixtures of the tests that start the real service program: the program as a child process on
// a given X display, its settings and log inside the test's sandbox, and discovery of its SDK
// server.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSandbox.h"
#include "XvfbFixture.h"

namespace shelltest {

// The service's key in the settings store and the path of one of its sections ("Machine",
// "Board1", ...).
extern const char kServiceKey[];
std::string SectionPath(const std::string& section);

// Machine-scope values below the service key.
void WriteServiceInt(const std::string& section, const std::string& name, int value);
void WriteServiceString(const std::string& section, const std::string& name, const std::string& value);
// The stored text (integers as decimal text); false when the value is absent.
bool ReadServiceValue(const std::string& section, const std::string& name, std::string* value = nullptr);
bool SectionExists(const std::string& section);
// The names of the values and sub-sections of a section.
std::vector<std::string> SectionNames(const std::string& section);

// Points the tools launcher's drivers folder into the sandbox, so the service writes its log
// there; the log's path.
std::string PrepareDriversFolder();
using zbtest::ReadFile;

// Held while a test runs the service program: the program ends at once while another instance
// of it runs, so the tests that start it take turns (across test processes).
class ProgramTurn {
public:
    ProgramTurn();
    ~ProgramTurn();
    ProgramTurn(const ProgramTurn&) = delete;
    ProgramTurn& operator=(const ProgramTurn&) = delete;

private:
    int m_descriptor = -1;
};

// The service program with `arguments`, on `display` (none when empty), with the sandbox's
// environment and Qt's X11 platform. Its output goes to a file of the sandbox. Killed when the
// object goes and it still runs.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& arguments, const std::string& display);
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
    // What it printed (its sanitizer reports among them).
    std::string Output() const;

private:
    pid_t m_pid = -1;
    bool m_bEnded = false;
    int m_status = 0;
    std::string m_outputPath;
};

// Another process of this user whose command line mentions the service's name.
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

// The version the program reports and stores.
std::string ProgramVersion();
// How often `part` stands in `text`.
size_t Count(const std::string& text, const std::string& part);

// The base of the tests that run the program: call Prepare inside the test's network namespace.
class ServiceProgramTest : public ::testing::Test {
protected:
    static constexpr int kStartTimeMs = 30000;

    // The turn at the program, a private X server and the drivers folder that receives the log.
    void Prepare();
    std::unique_ptr<ServiceProcess> Start(const std::vector<std::string>& arguments = {});
    std::string Log() const { return ReadFile(m_logPath); }
    // Waits until the service has logged its SDK server's outcome (the `starts`-th time), which
    // ends the part of the start-up that takes time; fails when it ended instead.
    void WaitUntilUp(ServiceProcess& service, size_t starts = 1);

    std::unique_ptr<ProgramTurn> m_turn;
    std::unique_ptr<zbtest::XvfbServer> m_x;
    std::string m_logPath;
};

}  // namespace shelltest
