// The diagnostics program ZBDiagnostics: one copy per user; a later start ends at once with 0,
// silently, and leaves the running copy as it is.

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QStringList>

#include "Artwork.h"
#include "CZBDiagUtils.h"
#include "CZBDiagnosticsQt.h"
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

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

// Names on stderr each argument left after the toolkit took its own; the start goes on.
void ReportUnknownOptions()
{
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i)
        std::fprintf(stderr, "ZBDiagnostics: unknown option '%s' (ZBDiagnostics --help lists the command line)\n",
                     arguments.at(i).toLocal8Bit().constData());
}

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
    ReportUnknownOptions();
    artwork::InitArtwork();
    InitDiagnosticsPictures();
    CZBDiagnosticsQt* window = new CZBDiagnosticsQt;
    window->show();
    const int result = application.exec();
    delete window;
    return result;
}
