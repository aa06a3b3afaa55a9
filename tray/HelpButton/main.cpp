// The help button ZENTAHelpButton: a dialog with five ways to get help. One copy runs per user;
// a later start hands the running one a message and ends with 0, leaving its dialog as it was.

#include <cstdio>

#include <QStringList>

#include "Artwork.h"
#include "CSingleApplication.h"
#include "CZENTAHelpButton.h"
#include "CommandLine.h"
#include "ZMLocale.h"

namespace {

const char kUsage[] =
    "Usage: ZENTAHelpButton [-board<number>]\n"
    "       ZENTAHelpButton --help | -h\n"
    "\n"
    "Opens the help dialog of the ZENTA Board: orientation, help center, technical support,\n"
    "connection wizard and touch recognition settings. One copy runs per user; a second start\n"
    "ends at once.\n"
    "\n"
    "-board<number>  the board the orientation and the touch settings are for (\"-board\" alone\n"
    "                is board 0); without it the touch settings do nothing.\n"
    "--help, -h      prints this text and ends.\n";

const char kCatalogue[] = "Mirelund";

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    CSingleApplication application(QStringLiteral("ZENTAHelpButton Instance"), argc, argv);
    ZMLocale::LoadTranslator(QString::fromLatin1(kCatalogue), application);
    if (application.isRunning()) {
        application.sendMessage(QStringLiteral("Do I exist"), 5000);
        return 0;
    }
    application.initialize(false);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && !arguments.at(1).contains(QLatin1String("-board")))
        ReportUnknownOptions("ZENTAHelpButton", arguments.mid(0, 2));
    artwork::InitArtwork();
    CZENTAHelpButton dialog(arguments);
    dialog.show();
    return application.exec();
}
