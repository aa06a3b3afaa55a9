#pragma once
// The one way the settings program starts another program: through a tools launcher made for the
// start. A program that cannot be started shows nothing (no window, no box); one line on stderr,
// the settings program's only log, names it and the path looked for:
//   "Tunewell: cannot start the <program>: <path> is missing or not executable"
// or "Tunewell: cannot start the <program>: not available on this platform" when the launcher
// looked for no program.
//
// Threads: the caller's; each start has a launcher of its own.

#include <functional>

#include "CAtlString.h"

class QString;

class CBoardToolsLauncher;

namespace zbsettings {

// Runs `start` on a new launcher; true when it answered 0 (started, or already running).
bool StartProgram(const char* program, const std::function<int(CBoardToolsLauncher&)>& start);

// Opens the web address in the desktop's browser through the desktop's opener "xdg-open"; when
// the opener is not found (or the address is empty or begins with '-'), the line names the
// `program` and the PATH the opener was looked for on. True when the opener was started.
bool ShowWebPage(const QString& address, const char* program = "web browser");

// The line for a document that no viewer could open: it names the viewers
// CAppLauncher::OpenPDFViewer looks for and the PATH it looks on.
void ReportNoDocumentViewer();

// Opens the online help at the topic (empty: its start page), the address
// DisplayOnlineHelp(context) opens, as ShowWebPage does.
void ShowOnlineHelp(const CAtlString& context);

}  // namespace zbsettings
