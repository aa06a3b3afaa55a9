// The start center Launchdeck: a tray icon without a main window. One copy runs per user; a later
// start ends at once with 0 and no message.

#include <cstdio>
#include <string>

#include <QApplication>

#include <limits.h>
#include <stdlib.h>

#include "AppHelpers.h"
#include "Artwork.h"
#include "CLaunchdeckController.h"
#include "CommandLine.h"
#include "LanguageSetup.h"

namespace {

const char kUsage[] =
    "Usage: Launchdeck\n"
    "       Launchdeck --help | -h\n"
    "\n"
    "Shows the ZENTA Board icon in the system tray: its menu starts the board tools, its image\n"
    "follows the state of the boards. At start it starts the marker ink tool and, unless it was\n"
    "hidden, the floating toolbar. One copy runs per user; a second start ends at once.\n"
    "The program reads no option.\n"
    "\n"
    "--help, -h  prints this text and ends.\n";

// How many processes of this user run this program's own executable, this one included.
int OwnCopies()
{
    char path[PATH_MAX];
    if (!::realpath("/proc/self/exe", path))
        return 1;
    return int(ListOwnProcessesByExecutable("/proc", path).size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (OwnCopies() >= 2)
        return 0;
    QApplication application(argc, argv);
    ReportUnknownOptions("Launchdeck", QCoreApplication::arguments());
    QApplication::setQuitOnLastWindowClosed(false);
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString());
    QCoreApplication::setApplicationName(QStringLiteral("Launchdeck"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
    artwork::InitArtwork();
    QApplication::setWindowIcon(artwork::Icon(QStringLiteral(":/Launchdeck/AppIcon")));
    CLaunchdeckController controller;
    return application.exec();
}
