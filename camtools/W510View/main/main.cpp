// The two-camera view: W510View <board number>.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CCorvexView.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CommandLine.h"

namespace {

constexpr unsigned char kW510Model = 150;

void ShowNoBoard()
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Warning"),
                    QObject::tr("No ZENTA Board W590 Interactive Whiteboard could be found."));
    box.addButton(QObject::tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (AsksForHelp(argc, argv)) {
        std::fputs("Usage: W510View <board number>\n"
                   "Shows the live views of the W510 two-camera board; the board service is stopped\n"
                   "while the window is open.\n",
                   stdout);
        return 0;
    }
    QApplication app(argc, argv);
    const long board = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;

    std::unique_ptr<CZBSDK2> sdk(new CZBSDK2);
    std::unique_ptr<CZBSDK2BoardSettings> settings(new CZBSDK2BoardSettings(sdk.get()));
    const int number = static_cast<int>(board);
    if (board == 0 || settings->ZBSDKGetBoardModelNumber(number) != kW510Model) {
        ShowNoBoard();
        return 1;
    }
    CZBSDKStringT<wchar_t> path;
    settings->ZBSDKGetBoardDevicePathW(number, path);
    int result = 0;
    {
        CCorvexView view(path.m_pszString ? path.m_pszString : L"");
        view.show();
        QObject::connect(&app, SIGNAL(lastWindowClosed()), &app, SLOT(quit()));
        result = app.exec();
    }
    return result;
}
