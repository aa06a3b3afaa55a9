#pragma once
// The one sink of the orientation mathematics' trace, and the folder of its diagnostic files.
// The trace is off until a sink is set (the program's debug option); the functions call the
// sink on their caller's thread. Set the sink before any calculation runs, not while one does.

#include <cstdio>
#include <functional>
#include <string>

namespace nr_c304namespace {

using TraceSink = std::function<void(const std::string& text)>;

// An empty sink turns the trace off.
void setTraceSink(TraceSink sink);
// A sink writing to standard output.
TraceSink standardOutputSink();
bool traceOn();
// printf-formatted text to the sink; nothing when the trace is off.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A fresh owner-only folder in the per-user temporary folder, made on construction only while
// the trace is on; otherwise (or when it cannot be made) every open() gives null and nothing is
// written. The folder stays after the calculation for the user to read.
class DiagnosticFolder {
public:
    DiagnosticFolder();
    DiagnosticFolder(const DiagnosticFolder&) = delete;
    DiagnosticFolder& operator=(const DiagnosticFolder&) = delete;

    bool active() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // The named file in the folder, truncated, for writing; null when inactive. The caller closes it.
    std::FILE* open(const char* name) const;

private:
    std::string m_path;
};

} // namespace nr_c304namespace
