// The camera image viewer KavioView: [board [file [-autosave]]]. Exit code 1 when no supported
// board is found and after an automatic snapshot.

#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "CViewQt.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CommandLine.h"
#include "KavioViewStart.h"

namespace {

const char kUsage[] =
    "Usage: KavioView [board [file [-autosave]]]\n"
    "       KavioView --help | -h\n"
    "\n"
    "Shows the pictures of a camera board's cameras, to enlarge and save them.\n"
    "\n"
    "board      the board number of the board service; without one the first camera board\n"
    "file       with -autosave: the picture file to write (its suffix names the format)\n"
    "-autosave  takes one picture, writes it to file and ends\n"
    "--help, -h prints this text and ends.\n";

void ShowNoBoardWarning() {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Warning"),
                    QObject::tr("No Kavio ZENTA Board interactive whiteboard could be found."));
    box.addButton(QObject::tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QApplication application(argc, argv);
    const KavioViewArguments read = ReadKavioViewArguments(QCoreApplication::arguments());
    CZBSDK2 sdk(false);
    CZBSDK2BoardSettings settings(&sdk);
    CZBSDK2Advanced advanced(nullptr);
    const int board = ChooseKavioBoard(read.board, sdk, settings);
    if (board == 0) {
        if (!read.autosave)
            ShowNoBoardWarning();
        return 1;
    }
    if (!read.autosave) {
        CViewQt window(board, read.fileName, &sdk, &advanced, false, nullptr, Qt::WindowFlags());
        window.show();
        return application.exec();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CViewQt window(board, read.fileName, &sdk, &advanced, true, nullptr, Qt::WindowFlags());
    QProgressDialog progress;
    progress.setLabelText(QObject::tr(
        "Saving camera snapshots.  Please do not touch the ZENTA Board until this step is complete."));
    progress.setCancelButtonText(QObject::tr("Cancel"));
    progress.setRange(0, 0);
    progress.setWindowTitle(window.windowTitle());
    progress.setWindowIcon(window.windowIcon());
    progress.setMinimumDuration(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &window, [&window]() { window.onStopped(); });
    progress.show();
    QTimer::singleShot(0, &window, &CViewQt::WriteImage);
    const int result = application.exec();
    QApplication::restoreOverrideCursor();
    return result;
}
