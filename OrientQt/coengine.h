#pragma once
// The orientation program's engine: reads the command line, chooses the board and the orientation
// type, and refuses to run when there is nothing to orient. CCOOldEngine builds and runs the modes.
//
// Threads: the GUI thread only; the SDK wrappers answer from the client's cached board list, and
// the board int setting blocks until the service answers.

#include <QObject>
#include <QRect>

#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"

class CCOEngine : public QObject {
    Q_OBJECT
public:
    CCOEngine(int argc, char** argv);
    ~CCOEngine() override;

    virtual void engineProcessing() {}
    virtual void parseCommandLine() {}
    virtual void showHelpMessage() {}

    // Help, command line, board and (when none was given) type; false when the run ends here,
    // after the help text or a refusal box.
    bool initialize();
    // Whether argument 1, lower-cased, is "--help" or "-h".
    bool getCommandLineHelpOption();
    void findFirstOpenBoard();
    bool isOrientableBoardConnected();
    bool isOrientableStatus(ZB_BOARD_STATUS status);
    bool isOrientableModel(unsigned char model);
    virtual void showNoBoardConnectedMessage();
    virtual void showNoBoardCanBeOrientedMessage();

    int boardNumber() const { return m_nBoardNumber; }
    int modelNumber() const { return m_nModelNumber; }
    int orientationType() const { return m_nOrientationType; }
    bool orientAfterCalibrate() const { return m_bOrientAfterCalibrate; }
    int horizontalOverride() const { return m_nHorizontalOverride; }
    bool resizable() const { return m_bResizable; }
    bool force() const { return m_bForce; }
    QRect specifiedRect() const { return m_specifiedRect; }

protected:
    // The automatic type of the chosen board, the rules applied in order.
    void chooseOrientationType(bool boardGiven);

    int m_nBoardNumber = 0;
    int m_nModelNumber = 0;
    int m_nOrientationType = 0;
    bool m_bOrientAfterCalibrate = true;
    int m_nHorizontalOverride = 0;
    bool m_bResizable = false;
    CZBSDK2 m_sdk;
    CZBSDK2BoardSettings m_boardSettings;
    CZBSDK2Advanced m_advanced;
    bool m_bForce = false;
    QRect m_specifiedRect;
};
