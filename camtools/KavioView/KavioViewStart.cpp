#include "KavioViewStart.h"

#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"

bool IsSupportedBoard(int model) {
    switch (model) {
    case 139: case 142: case 153: case 157: case 165: case 168: return true;
    default: return false;
    }
}

KavioViewArguments ReadKavioViewArguments(const QStringList& arguments) {
    KavioViewArguments read;
    const int count = arguments.size() - 1;
    if (count >= 1) {
        bool ok = false;
        const int board = arguments.at(1).toInt(&ok, 10);
        read.board = ok ? board : 0;
    }
    if (count >= 3 && arguments.at(3).compare(QLatin1String("-autosave"), Qt::CaseInsensitive) == 0) {
        read.autosave = true;
        read.fileName = arguments.at(2);
    } else if (count >= 2) {
        read.fileName = QStringLiteral("KavioView-") + arguments.at(1);
    } else {
        read.fileName = QStringLiteral("KavioView-");
    }
    return read;
}

int ChooseKavioBoard(int board, CZBSDK2& sdk, CZBSDK2BoardSettings& settings) {
    if (board != 0)
        return IsSupportedBoard(settings.ZBSDKGetBoardModelNumber(board) & 0xFF) ? board : 0;
    const int count = sdk.ZBSDKGetBoardCount();
    for (int candidate = 1; candidate <= count; ++candidate)
        if (IsSupportedBoard(settings.ZBSDKGetBoardModelNumber(candidate) & 0xFF))
            return candidate;
    return 0;
}
