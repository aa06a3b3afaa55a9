#pragma once
// The calibration dialog of the camera boards. The service decides when a target is taken, when
// the cross turns green and when the calibration failed; the dialog shows the targets and follows
// those events. Before the targets it checks that every camera answers (camera boards) or, on the
// large camera boards, asks the board's capabilities and picks the layout: 25 targets when the
// board reports capability 1, else six fixed positions. A two-camera system has 8 targets. After
// the last target it stores the calibration rectangle and the display, and shows the form
// announcing the orientation for 3000 ms when one follows.
//
// Raw queries to the large camera boards (T their device type): serial number 80 T 00 0D,
// capabilities 88 T 00 01; no reply is read, the service answers with OnBoardCapabilities.
//
// Threads: the GUI thread only.

#include <QRect>

#include "CZBSDK2Test.h"
#include "KavioDlgBase.h"

class QTimer;

class CKavioCalibrationDlg : public CKavioDlgBase {
    Q_OBJECT

public:
    static constexpr int kOrientAfterMs = 3000;
    static constexpr int kLimitedStatus = 13;

    CKavioCalibrationDlg(int board, int model, CO_PRECISION precision, int cameraCount, QRect rect, QWidget* parent,
                         int screen, bool orientAfter);
    ~CKavioCalibrationDlg() override;

    // Any board's next-point event moves to the next target.
    void OnKavioCalibrateGotoNextPt(int board) override;
    void OnKavioCalibrationError(int board, _ZBSDK_CALIBRATION_ERROR error) override;
    // Any board's colour: green for a colour other than 0.
    void OnCalibrateTargetColorChange(int board, int colour) override;
    void OnPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointerId) override;
    void OnBoardCapabilities(int board, ZBSDK_BOARD_CAPABILITIES capability, int value) override;

    void initialize() override;
    bool proceedWithOrient() override;
    // Tells the service to step back too when a target was taken.
    void moveTargetPrev() override;
    void onCalibrationPoint() override;
    // All cameras answering starts the targets.
    int setCameraAlive(int camera) override;

    // The large camera boards' layouts (nothing for other models).
    void Setup25PtPellionCalibration();
    void Setup6PtPellionCalibration();
    // The six fixed positions scaled from 1024 x 768 to the display rectangle.
    void CalculateOptimalPositions(QPoint positions[6]) const;

Q_SIGNALS:
    void KavioCameraCheckComplete(int count);

public Q_SLOTS:
    // The form's time is up: closes the form and the dialog.
    void showOrientAfterCalibration();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Clears every line and shows that one as prompt line 0 (the extra line empty).
    void showOnlyMessage(const QString& text);
    bool isLimited();
    void sendPellionQuery(unsigned char command, unsigned char item);

    QTimer* orientAfterTimer = nullptr;
    QDialog* orientToCalForm = nullptr;
    bool orientAfter;
    bool layoutReady = true;
    bool restartNeeded = false;
    CZBSDK2Test m_zbsdkTest{nullptr};
};
