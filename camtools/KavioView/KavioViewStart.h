#pragma once
// The start-up rules of KavioView: its command line and the boards it serves.

#include <QString>
#include <QStringList>

class CZBSDK2;
class CZBSDK2BoardSettings;

bool IsSupportedBoard(int model);

struct KavioViewArguments {
    int board = 0;  // 0: the program chooses
    bool autosave = false;
    QString fileName;
};
// arguments holds the program name first.
KavioViewArguments ReadKavioViewArguments(const QStringList& arguments);

// The board to use, 0 when none is supported.
int ChooseKavioBoard(int board, CZBSDK2& sdk, CZBSDK2BoardSettings& settings);
