// The marker program Marker: one copy per user, without a window of its own; it runs until the
// emulated close message (16) ends it.

#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QString>

#include "AppHelpers.h"
#include "Artwork.h"
#include "CMarkerDlg.h"
#include "CommandLine.h"
#include "ZMLocale.h"

namespace {

const char kUsage[] =
    "Usage: Marker\n"
    "       Marker --help | -h\n"
    "\n"
    "Lays an ink layer over the desktop of an interactive whiteboard when the board service asks\n"
    "for one. One copy runs per user; a second start prints \"Duplicate instance - exiting\" and\n"
    "ends. The program reads no option.\n"
    "\n"
    "--help, -h  prints this text and ends.\n";

// The board tools' shared translation catalogue.
const char kCatalogue[] = "Mirelund";

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // This process counts itself; 0 means the process table could not be read, which does not
    // stop the start.
    if (GetProcessInstanceCount("Marker") > 1) {
        std::fputs("Duplicate instance - exiting\n", stdout);
        return -1;
    }
    QApplication application(argc, argv);
    ReportUnknownOptions("Marker", QCoreApplication::arguments());
    ZMLocale::LoadTranslator(QString::fromLatin1(kCatalogue), application);
    std::setlocale(LC_NUMERIC, "C");
    artwork::InitArtwork();
    application.setWindowIcon(artwork::Drawing(QStringLiteral("Marker/AppIcon")));
    CMarkerDlg dialog;
    return application.exec();
}
