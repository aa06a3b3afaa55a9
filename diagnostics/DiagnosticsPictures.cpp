#include "DiagnosticsPictures.h"

#include <QtGlobal>

#include <mutex>

// Outside every namespace, where the resource compiler puts its function.
static void RegisterDiagnosticsPictures()
{
    Q_INIT_RESOURCE(diagnostics);
}

void InitDiagnosticsPictures()
{
    static std::once_flag once;
    std::call_once(once, RegisterDiagnosticsPictures);
}
