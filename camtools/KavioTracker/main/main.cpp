// The tracker view KavioTracker: the sight lines of a camera board's cameras, full screen on the
// board's display.

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

#include "Artwork.h"
#include "CTrackerQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CommandLine.h"

namespace {

const char kUsage[] =
    "Usage: KavioTracker [board]\n"
    "       KavioTracker --help | -h\n"
    "\n"
    "Covers a camera board's screen and draws each camera's sight line to every finger or pen it\n"
    "sees; where the lines cross is the contact. Escape, Return or Enter close the window.\n"
    "\n"
    "board       the board number; missing or 0 takes the first camera board.\n"
    "--help, -h  prints this text and ends.\n";

// The board to show, 0 when none qualifies.
int ChooseBoard(int asked, CZBSDK2& sdk, CZBSDK2Advanced& advanced, CZBSDK2BoardSettings& settings)
{
    if (asked != 0)
        return TrackerQualifies(advanced, settings.ZBSDKGetBoardModelNumber(asked), asked) ? asked : 0;
    const int count = sdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (TrackerQualifies(advanced, settings.ZBSDKGetBoardModelNumber(board), board))
            return board;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    artwork::InitArtwork();
    InitTrackerPictures();
    const QStringList arguments = QCoreApplication::arguments();
    const int asked = arguments.size() > 1 ? arguments.at(1).toInt() : 0;
    CZBSDK2 sdk(false);
    CZBSDK2Advanced advanced(&sdk);
    CZBSDK2BoardSettings settings(&sdk);
    const int board = ChooseBoard(asked, sdk, advanced, settings);
    if (board == 0) {
        QMessageBox::warning(nullptr, QObject::tr("Warning"),
                             QObject::tr("No Kavio ZENTA Board interactive whiteboard could be found."));
        return 1;
    }
    CTrackerQt* window = new CTrackerQt(board, &sdk, &advanced);
    window->showFullScreen();
    const int result = application.exec();
    delete window;
    return result;
}
