// The calibration program ZBD350Calibration: one full-screen window on which the user traces
// three lines with the two pointers of a dual-pointer board.

#include <cstdio>

#include <QApplication>
#include <QStringList>

#include "CMainWindow.h"
#include "CommandLine.h"

namespace {

const char kUsage[] =
    "Usage: ZBD350Calibration [board]\n"
    "       ZBD350Calibration --help | -h\n"
    "\n"
    "Calibrates the two pointers of a ZBD350 dual-pointer board: trace the three gray lines with\n"
    "a pen, click Automatically Calibrate, fine tune with the slider and Save and Exit. The space\n"
    "bar moves the window to the next display; Escape or Cancel close it without saving.\n"
    "\n"
    "board       the board number; without it the one connected board of that model is taken.\n"
    "--help, -h  prints this text and ends.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // A word with a dash that is no number is an option this program does not have.
    QStringList options{arguments.first()};
    for (const QString& argument : arguments.mid(1)) {
        bool number = false;
        argument.toInt(&number, 10);
        if (argument.startsWith(QLatin1Char('-')) && !number)
            options << argument;
    }
    ReportUnknownOptions("ZBD350Calibration", options);
    arguments.removeFirst();
    CMainWindow window(arguments);
    window.show();
    return application.exec();
}
