#pragma once
// The drivers' folders by the tools launcher's rule: the "Drivers Directory" value of the install
// information (machine scope), else the running program's folder, else the built-in default; one
// trailing "/" removed, and "/bin" appended to a stored folder that does not end in it.

#include "CAtlString.h"

// The folder of the drivers' programs (built-in default "/opt/ZENTA Technologies/ZENTA Board Drivers").
CAtlString GetDriversExecutablePath();
// The folder of the drivers and diagnostics (default "/usr/local/ZENTA Technologies/ZENTA Board Drivers").
CAtlString GetDriversAndDiagnosticsPath();
