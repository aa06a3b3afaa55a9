#pragma once
// Fixtures of the tests that start the real service program: the program as a child process on
// a given X display, its settings and log inside the test's sandbox, and discovery of its SDK
// server.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ServiceProcess.h"
#include "TestSandbox.h"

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

using zbtest::ReadFile;

// The service program and its fixture (testing/ServiceProcess.h).
using zbtest::Count;
using zbtest::DiscoverServicePort;
using zbtest::Namesake;
using zbtest::PrepareDriversFolder;
using zbtest::ServiceProcess;
using zbtest::ServiceProgramTest;

// The version the program reports and stores.
std::string ProgramVersion();

// Board 1 (or `board`) on a controller simulator's line as a board entered by hand that keeps its
// stored line settings (no line detection), with the program's version and `traceFlags` stored;
// the caller adds what its case changes.
void EnterSimulatorBoard(const std::string& link, bool protocol2, int traceFlags = 0x1, int board = 1);

// The pixel of a raw position on an unoriented board on a screen of width x height: the default
// correction maps raw 100..3996 onto 0..4096 (kept within 0..4095), then the screen's share of
// 4096. A legacy analyser first scales its 12-bit values by 4096 / 4095.
std::pair<int, int> DefaultCorrectionPixel(int x, int y, int width, int height, bool legacy = false);

}  // namespace shelltest
