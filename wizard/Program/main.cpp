// The connection wizard Linkmedic: one copy per user; a later start ends at once with 0,
// silently, and leaves the running copy as it is.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "CZBDiagUtils.h"
#include "CommandLine.h"
#include "LanguageSetup.h"
#include "LinkmedicQt.h"

namespace {

const char kUsage[] =
    "Usage: Linkmedic\n"
    "       Linkmedic --help | -h\n"
    "\n"
    "Opens the ZENTA Connection Wizard: it scans the system (starting the board service when it\n"
    "does not run), lists the boards found and leads through the checks of the product chosen.\n"
    "One copy runs per user; a second start ends at once and shows nothing. The program reads\n"
    "no option.\n"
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
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString(L"Linkmedic"));
    if (CZBDiagUtils::isApplicationRunning(CAtlString(L"Linkmedic"), CAtlString(L"ZENTA Connection Wizard")))
        return 0;
    // After the toolkit took its own options out.
    ReportUnknownOptions("Linkmedic", QCoreApplication::arguments());
    LinkmedicQt::InitPictures();
    LinkmedicQt* window = new LinkmedicQt(nullptr);
    window->show();
    const int result = application.exec();
    delete window;
    return result;
}
