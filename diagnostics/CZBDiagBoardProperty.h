#pragma once
// One board as the diagnostics program shows it: number, model, status, connection kind,
// projection mode, a derived working flag and the friendly port name, read from the service
// through the workbench's SDK objects (which it does not own and which outlive it).
//
// A refresh reads the status, model and projected flag from the client's cached board list and
// makes two blocking requests (USB flag, port name), so it may block the caller up to the SDK's
// reply time-out twice. Threads: the GUI thread, as the workbench that owns the records.

#include <QString>

#include "ZBSDKTypes.h"

class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;

class CZBDiagBoardProperty {
public:
    // Stores the arguments and reads the board at once (init).
    CZBDiagBoardProperty(int boardNumber, CZBSDK2* sdk, CZBSDK2Advanced* advanced,
                         CZBSDK2BoardSettings* boardSettings, CZBSDK2Diag* diag);
    virtual ~CZBDiagBoardProperty();

    // Model 0, status 1, not projected, not USB, not working; then getBoardProperties().
    bool init();
    // Reads the board again. False, with every member as it was, when the SDK is not connected.
    // Working is true for status 0 and 11 only.
    bool getBoardProperties();

    int boardNumber() const { return m_boardNumber; }
    ZB_BOARD_STATUS boardStatus() const { return m_status; }
    bool boardIsUsb() const { return m_usb; }
    bool boardIsProjected() const { return m_projected; }
    QString getBoardPortName() const { return m_portName; }
    bool boardIsWorking() const { return m_working; }
    unsigned char getBoardQCModel() const { return m_model; }

    // Whether the model is one of the large camera boards: 153, 157, 165, 168.
    static bool isLargeCameraBoardModel(int model);

private:
    CZBSDK2* m_sdk;
    CZBSDK2BoardSettings* m_boardSettings;
    CZBSDK2Advanced* m_advanced;
    [[maybe_unused]] CZBSDK2Diag* m_diag;  // kept for the panels' sake, not used here
    const int m_boardNumber;
    unsigned char m_model = 0;
    ZB_BOARD_STATUS m_status = ZB_BOARD_STATUS(1);
    bool m_projected = false;
    bool m_usb = false;
    bool m_working = false;
    QString m_portName;
};
