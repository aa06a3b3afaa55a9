#pragma once
// The podium calibration dialog. It shows a picture (or, for 5 s after a pass, the instruction
// picture), draws the board's non-projected strokes in blue and counts how often the contact
// enters each cell of a 4 x 3 grid of the device space (columns of 1023, rows of 1365 units).
// Raw controller data of the board:
//   status report (kind 0x0E)     bit 0x40 of byte 0: calibration mode on, 0F 01 01 00; clear: close
//   retry query B3 [type, 00, 81] after a release once ten cells were entered twice; type 0x6E,
//                                 or 0x70 for model 161
//   retry answer (kind 0xB3)      byte 2 = 0x81: byte 3 = 1 starts a new pass, else close
//   on hide                       calibration mode off, 0F 03 01 00
// Keys: I steps the stroke width 40, 4, 0 (hidden); G shows the grid; H the instruction picture;
// Escape cancels (no orientation follows). A board outside the family is never listened to.
//
// Threads: the GUI thread only (the base hands the service's callbacks over to it).

#include <QList>
#include <QPixmap>
#include <QVector>

#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "Stroke.h"
#include "codlgbase.h"

class QTimer;

class CFPPodiumCalibrationDlg : public CCODlgBase, public CZBSDK2DiagEventHandler {
    Q_OBJECT

public:
    static constexpr int kCells = 12;
    static constexpr int kStrokeWidth = 40;
    static constexpr int kHelpMs = 5000;

    // Asks the service for the board's raw reports of kinds 0x0E and 0xB3.
    CFPPodiumCalibrationDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent,
                            int screenIndex);
    // Withdraws the raw report requests.
    ~CFPPodiumCalibrationDlg() override;

    // False once the user cancelled.
    bool proceedWithOrient() override;
    void setDevicePointRange(int x, int y) override;
    // The dialog draws no text: every line empty.
    void loadMessages() override;
    // The background picture over the dialog, then the current picture: stretched, or the
    // instruction picture centred at its own size.
    void drawBackground(QPainter& painter) override;

    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    void OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer) override;
    void OnRawDataFromController(int board, int kind, unsigned char* bytes, int length) override;

    // Contacts of other boards start and extend no stroke (their release beeps); moves and
    // releases without a contact down are dropped.
    void OnContactDown(int x, int y, int pointer);
    void OnContactMove(int x, int y, int pointer);
    // Asks for the retry once the coverage is enough; 0.
    int OnContactUp(int x, int y, int pointer);

    // Counts an entry into the position's cell when it differs from the previous position's;
    // a position outside 0 to 4095 has no cell.
    void UpdateQuadrants(int x, int y);
    // More than nine cells entered more than once.
    bool HaveAllNecessaryQuadrantsBeenHit() const;
    void CalibrationMode(bool on);
    void QueryForCalibrationRetry();
    // The instruction picture for 5 s.
    void showHelpMessage();

public Q_SLOTS:
    void showNormalBackground();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void drawStrokes(QPainter& painter);
    void drawGrid(QPainter& painter);
    // Whether the contact is of this dialog's board.
    bool ownContact(int pointer);
    void sendRaw(unsigned char* bytes, int length);
    void requestReports(bool on);
    // No orientation follows; closes.
    void cancel();

    QList<CStroke> m_strokes;
    CZBSDK2Test m_zbsdkTest{nullptr};
    CZBSDK2Diag m_zbsdkDiag{nullptr};
    QPixmap m_backgroundPicture;
    QPixmap m_helpPicture;
    const QPixmap* m_pCurrentPicture = nullptr;
    QVector<int> m_cellHits;
    int m_nStrokeWidth = kStrokeWidth;
    QTimer* m_helpTimer = nullptr;
    bool m_bGridShown = false;
    int m_nLastCell = -1;
    bool m_bProceedWithOrient = true;
    bool m_bHelpShown = false;
    // A contact of the board is down (a stroke to extend exists).
    bool m_bContactDown = false;
    // The board the reports were asked for (the dialog's board becomes 0 for a foreign model).
    int m_nReportBoard;
};
