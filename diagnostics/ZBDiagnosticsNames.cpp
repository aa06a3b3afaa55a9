#include "ZBDiagnosticsNames.h"

const QString ORGANIZATIONNAME = QStringLiteral("korvix");
const QString MAINAPPLICATIONNAME = QStringLiteral("ZENTA Board Drivers");
const QString ZBDIAG_SETTINGS = QStringLiteral("ZBDiagnostics/Settings");
