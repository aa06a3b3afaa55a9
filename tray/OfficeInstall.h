#pragma once
// Finds the office suite's program folder through the system's package tools. Each tool runs with
// an argument vector (no shell), so a package name from one tool's output reaches the next only
// as one argument. Output lines are read up to 1024 bytes. Any thread; blocks while the tools run.

#include <QString>

#include "CAtlString.h"
#include "TextConversion.h"

// With `debianMarker` readable: "dpkg --search soffice.bin", the first line naming soffice.bin
// gives the folder from its first "/" up to the name (so it ends with "/"). Otherwise "rpm -qa":
// a Red Hat package line leads to HandleRedHat, else a SUSE one to HandleSUSE. False when not found.
bool FindOOo2Install(CAtlString& folder, const QString& debianMarker = QStringLiteral("/etc/debian_version"));
// "rpm -qi <line>": the first "Relocations:" line, from the first "/" after it to its end less two
// characters, with "/program" appended.
bool HandleRedHat(const QString& line, CAtlString& folder);
// "rpm -ql OpenOffice_org": the first line naming libsal, less its last 10 characters.
bool HandleSUSE(CAtlString& folder);
