// The firmware updater KavioFlashWizard: interactive with at most a device on the command line,
// automatic with a device and one or two firmware files. The exit status is the window's result
// code as it stands, so the shell sees -1, -4 and -5 as 255, 252 and 251. No check for a second
// running copy.

#include <cstdio>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "CDeviceFlashWizardQt.h"
#include "CommandLine.h"
#include "FileMessageHandler.h"

namespace {

const char kUsage[] =
    "Usage: KavioFlashWizard [-l log] [-f] [-q] [-d] [device [firmware [second firmware]]]\n"
    "       KavioFlashWizard --help | -h\n"
    "\n"
    "Writes new firmware into boards, displays, their controllers and cameras. The board service\n"
    "is stopped while the wizard runs and started again when it ends. With a device and a firmware\n"
    "file the wizard runs by itself; otherwise it offers every firmware file it finds.\n"
    "\n"
    "device      a board number of the board service, or a device GUID\n"
    "firmware    the main firmware image file; a third argument names the second one\n"
    "-l log      appends every message to the file log (deleted at start)\n"
    "-f          lists every firmware file, not only the newest of each kind\n"
    "-q          shows no window and presses the buttons by itself (with a device and a file)\n"
    "-d          shows the window even with -q\n"
    "--help, -h  prints this text and ends.\n";

struct Arguments {
    QByteArray log;
    bool force = false;
    bool quiet = false;
    bool display = false;
    QList<QByteArray> positionals;
};

// Left to right; a "-l" that is the last argument counts as a positional one.
Arguments ReadArguments(const QStringList& arguments) {
    Arguments read;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-l") && i + 1 < arguments.size())
            read.log = QFile::encodeName(arguments.at(++i));
        else if (argument == QLatin1String("-f"))
            read.force = true;
        else if (argument == QLatin1String("-q"))
            read.quiet = true;
        else if (argument == QLatin1String("-d"))
            read.display = true;
        else {
            // An option we do not know still counts as a positional argument.
            if (argument.size() > 1 && argument.at(0) == QLatin1Char('-') && !argument.at(1).isDigit() &&
                argument != QLatin1String("-l"))
                std::fprintf(stderr, "KavioFlashWizard: unknown option '%s' taken as an argument "
                                     "(KavioFlashWizard --help lists the command line)\n",
                             qPrintable(argument));
            read.positionals.append(QFile::encodeName(argument));
        }
    }
    return read;
}

const char* Positional(const Arguments& read, int index) {
    if (index == 2 && read.positionals.size() > 2)
        return read.positionals.last().constData();  // each later one replaces the one before
    return index < read.positionals.size() ? read.positionals.at(index).constData() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the display is asked anything.
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    // After the toolkit took its own options out.
    const Arguments read = ReadArguments(QCoreApplication::arguments());
    // A link planted at the log path is left as it is; the handler never writes through one.
    if (!read.log.isEmpty() && !QFileInfo(QFile::decodeName(read.log)).isSymLink())
        QFile::remove(QFile::decodeName(read.log));
    SetFileMessageHandlerPath(QFile::decodeName(read.log));
    qInstallMessageHandler(FileMessageHandler);

    auto* window = new CDeviceFlashWizardQt(Positional(read, 0), Positional(read, 1), Positional(read, 2),
                                            read.force, read.quiet);
    if (!window->m_bQuiet || read.display)
        window->show();
    QObject::connect(&application, &QApplication::lastWindowClosed, &application, &QApplication::quit);
    application.exec();
    const int result = window->m_nResultCode;
    delete window;
    return result;
}
