// The diagnostics program ZBDiagnostics: one copy per user; a later start ends at once with 0,
// silently, and leaves the running copy as it is.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "Artwork.h"
#include "CZBDiagUtils.h"
#include "CZBDiagnosticsQt.h"
#include "CommandLine.h"
#include "DiagnosticsPictures.h"

namespace {

const char kUsage[] =
    "Usage: ZBDiagnostics\n"
    "       ZBDiagnostics --help | -h\n"
    "\n"
    "Opens the ZENTA Diagnostics window: the boards the board service knows, the service's log\n"
    "as it grows, and the tools for the chosen board. One copy runs per user; a second start\n"
    "ends at once and shows nothing. The program reads no option.\n"
    "\n"
    "--help, -h  prints this text and ends.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Before the display is asked anything.
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    if (CZBDiagUtils::isApplicationRunning(CAtlString(L"ZBDiagnostics"), CAtlString(L"ZENTA Diagnostics")))
        return 0;
    // After the toolkit took its own options out.
    ReportUnknownOptions("ZBDiagnostics", QCoreApplication::arguments());
    artwork::InitArtwork();
    InitDiagnosticsPictures();
    CZBDiagnosticsQt* window = new CZBDiagnosticsQt;
    window->show();
    const int result = application.exec();
    delete window;
    return result;
}
