// The floating toolbar Hoverdeck: one copy per user; a later start ends at once.

#include <clocale>
#include <cstdio>

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "AppHelpers.h"
#include "CHoverdeckController.h"
#include "LanguageSetup.h"
#include "ToolbarCommandLine.h"

namespace {

// How long after the start the toolbar is raised once more.
const int kReAwakeMs = 15000;

QStringList RawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Names on stderr each option the program does not know; it starts all the same.
void ReportUnknownOptions(const QStringList& arguments)
{
    for (const QString& option : UnknownToolbarOptions(arguments))
        std::fprintf(stderr, "Hoverdeck: unknown option '%s' (Hoverdeck --help lists the command line)\n",
                     option.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForToolbarHelp(RawArguments(argc, argv))) {
        std::fputs(kToolbarUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    // After the application took out the toolkit's own options; a second start names them too.
    const QStringList arguments = QCoreApplication::arguments();
    ReportUnknownOptions(arguments);
    if (GetProcessInstanceCount("Hoverdeck") > 1)
        return 0;
    LoadTranslator(ZENTA_APP_GROUP_DRIVERS, application, CAtlString());
    std::setlocale(LC_NUMERIC, "C");
    // Without the style plug-in the platform's style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("plastique")))
        QApplication::setStyle(style);
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("Hoverdeck"));
    QCoreApplication::setOrganizationName(QStringLiteral("ZENTA Technologies"));
    // Every window without its own icon (the tab, the bars, the tool properties) carries the program's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":205")));

    const ToolbarCommandLine options = ScanToolbarCommandLine(arguments);

    CHoverdeckController* controller = new CHoverdeckController(options.noPenTray, options.collapsed);
    if (options.launchOptions)
        controller->SetLaunchOptions(true);
    controller->ShowFTWnd(options.collapsed);
    controller->ReAwake(kReAwakeMs);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, controller, &CHoverdeckController::ShutDown);
    const int result = application.exec();
    delete controller;
    return result;
}
