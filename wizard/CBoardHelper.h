#pragma once
// The wizard's one board helper: the SDK facades, the utility object and the device layer the
// pages share, and the picture of the boards the pages fill and read (statuses, one property per
// board, counts, the chosen and the newly found board, the product chosen on the
// hardware-not-found page, the ZID flag). The pages use the members directly.
// Threads: GUI thread only.

#include <QList>
#include <QString>

#include "ZBSDKTypes.h"

class CBoardProperty;
class CHAL;
class CZBDiagUtils;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;
class CZBSDK2Test;

class CBoardHelper {
public:
    // Creates the diagnostics, board-settings and advanced facades, the basic facade on the
    // shared core, the utility object, the test facade and the device layer, in this order.
    CBoardHelper();
    // Deletes the facades, the utility object, the device layer and every property.
    virtual ~CBoardHelper();
    CBoardHelper(const CBoardHelper&) = delete;
    CBoardHelper& operator=(const CBoardHelper&) = delete;

    // True for the statuses 0, 2, 6, 7, 9, 11 and 13.
    static bool isBoardPresent(ZB_BOARD_STATUS status);
    // The models shown with the pen-based and the touch-based board picture.
    static bool isPenBased(unsigned char model);
    static bool isTouchBased(unsigned char model);
    // The picture a board of the model is shown with (projected or not); empty for a model in
    // neither family.
    static QString boardPicture(unsigned char model, bool projected);

    // Reads the boards anew: present count 0, statuses and properties emptied, then for each
    // board of the service's count its status, a new property and, for a present status, one
    // more present board. Blocking service requests for every board.
    void rebuildBoardLists();

    CZBSDK2Diag* m_pSDKDiag;
    CZBSDK2BoardSettings* m_pSDKBoardSettings;
    CZBSDK2Advanced* m_pSDKAdvanced;
    CZBSDK2* m_pSDK;
    CZBDiagUtils* m_pDiagUtils;
    CZBSDK2Test* m_pSDKTest;
    CHAL* m_pHAL;
    // Entry i belongs to board i + 1, at the last rebuild.
    QList<ZB_BOARD_STATUS> m_boardStatusList;
    int m_boardCount;
    int m_presentBoardCount;
    // From 1; 0 none.
    int m_newBoardNumber;
    int m_selectedBoardNumber;
    // One per board in board order after a full rebuild; owned.
    QList<CBoardProperty*> m_boardPropertyList;
    // The model standing in for the product chosen on the hardware-not-found page; 255 for a
    // product without pages of its own; 0 at start.
    unsigned char m_chosenModel;
    bool m_zidConnected;
};
