// The on-screen keyboard Keyglass: one copy per user (a second start asks the first to come back
// and ends), "-config" for the settings dialog alone, and a warning on KDE desktops whose focus
// stealing prevention keeps the keyboard from handing the input focus back.

#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include "AppHelpers.h"
#include "Artwork.h"
#include "CIPCClient.h"
#include "CommandLine.h"
#include "FixedWait.h"
#include "FocusStealing.h"
#include "KeyboardController.h"
#include "KeyboardResources.h"
#include "LanguageSetup.h"
#include "WindowMessages.h"

namespace {

const char kUsage[] =
    "Usage: Keyglass [-config]\n"
    "       Keyglass --help | -h\n"
    "\n"
    "Shows the on-screen keyboard of the interactive whiteboards; the keys pressed on it are typed\n"
    "into the application that has the input focus. One copy runs per user: a second start brings\n"
    "a minimised keyboard back and ends.\n"
    "\n"
    "-config     shows only the keyboard's settings dialog; closing it ends the program.\n"
    "--help, -h  prints this text and ends.\n";

// How long a second start waits after asking the first copy to come back.
const unsigned long kRestoreWaitMs = 1000;

// The program's own name counts too.
bool AsksForConfigMode(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("-config"));
}

void AskRunningKeyboardToRestore()
{
    CIPCClient::PostMessage(FindWindow(L"ZENTAScreenKeyboard"), RegisterIPCMessage(L"restore"), nullptr, 0);
    FixedWait::Wait(kRestoreWaitMs);
}

// True when the user chose to quit.
bool UserQuitsOverFocusStealing()
{
    const int answer = QMessageBox::warning(
        nullptr, QApplication::translate("QApplication", "Warning"),
        QApplication::translate("QApplication",
                                "Keyglass doesn't work properly when KDE's\nFocus Stealing Prevention option is "
                                "enabled. Consult the KDE documentation\nfor information about disabling the option "
                                "in the Control Center."),
        QApplication::translate("QApplication", "Quit"), QApplication::translate("QApplication", "Continue Anyway"),
        QString(), 0, -1);
    return answer == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    ReportUnknownOptions("Keyglass", arguments, QStringList{QStringLiteral("-config")});
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString());
    std::setlocale(LC_NUMERIC, "C");
    // Without the style plug-in the platform's style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("plastique")))
        QApplication::setStyle(style);
    QCoreApplication::setApplicationName(QStringLiteral("Keyglass"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
    artwork::InitArtwork();
    InitKeyboardResources();
    // Every window without its own icon (the settings dialog, the warning) carries the program's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":200")));

    if (GetProcessInstanceCount("Keyglass") >= 2) {
        AskRunningKeyboardToRestore();
        return 0;
    }
    if (GetFocusStealing() > 0 && UserQuitsOverFocusStealing())
        return 0;

    CKeyboardController controller;
    if (AsksForConfigMode(arguments)) {
        controller.StartConfigMode();
        return application.exec();
    }
    if (controller.ShowWindow())
        return application.exec();
    return 0;
}
