#pragma once
// The names every unit of the diagnostics program that touches its settings uses: the Qt
// application's organisation and application (set by the main window before any setting is
// read), and the prefix of the program's own keys. A key is ZBDIAG_SETTINGS followed by a value
// name that begins with a slash ("/Position"). Built at program start; read-only afterwards.

#include <QString>

extern const QString ORGANIZATIONNAME;      // "korvix"
extern const QString MAINAPPLICATIONNAME;   // "ZENTA Board Drivers"
extern const QString ZBDIAG_SETTINGS;       // "ZBDiagnostics/Settings"
