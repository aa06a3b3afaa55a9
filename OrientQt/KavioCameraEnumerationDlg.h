#pragma once
// The camera enumeration dialog: the service and the controller enumerate the cameras while the
// user touches two targets in turn. 1000 ms after show it asks the controller's firmware versions
// (target 8) and begins the enumeration (mode 0). It follows the service's enumeration states
// (1: touch the target, stepping back when a target was taken; 2: touch the current target) and
// next-point events, asks whether to try again after 45000 ms without progress, and after 7000 ms
// without an accepted touch offers the old protocol (mode 2) when the firmware value is 3 or more.
// After the second target it checks that every camera answers (two tries) and closes.
//
// Threads: the GUI thread only; the questions run nested event loops.

#include <QRect>

#include "KavioDlgBase.h"

class QTimer;

class CKavioCameraEnumerationDlg : public CKavioDlgBase {
    Q_OBJECT

public:
    static constexpr int kStartMs = 1000;
    static constexpr int kEnumerationMs = 45000;
    static constexpr int kTouchMs = 7000;

    CKavioCameraEnumerationDlg(int board, int model, CO_PRECISION precision, int cameraCount, QRect rect,
                               QWidget* parent, int screen);
    ~CKavioCameraEnumerationDlg() override;

    void OnKavioFwVersions(int board, KAVIO_TARGET target, unsigned char index, int value, int second) override;
    void OnZBSDKCameraEnumerationState(int state) override;
    void OnKavioCalibrateGotoNextPt(int board) override;

    void onCalibrationPoint() override;
    // All cameras answering closes the dialog.
    int setCameraAlive(int camera) override;

public Q_SLOTS:
    void startKavioCameraEnumeration();
    void showKavioEnumerationError();
    void showKavioEnumerationTouchTimeoutError();

protected:
    void showEvent(QShowEvent* event) override;

    // Created when first needed; children of the dialog.
    QTimer* startTimer = nullptr;
    QTimer* enumerationTimer = nullptr;
    QTimer* touchTimer = nullptr;

private:
    QTimer* newTimer(const char* name, void (CKavioCameraEnumerationDlg::*slot)());
};
