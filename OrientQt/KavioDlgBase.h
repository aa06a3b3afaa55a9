#pragma once
// The full-screen target dialog shared by the camera boards' calibration and camera enumeration:
// the check that every camera answers. A check asks the service for the camera settings and waits
// 10000 ms for each camera's frame delay; a silent check is repeated while retries are left, else
// the user is asked whether to try again (Yes re-reads the camera count, No closes the dialog).
// Frame delays of cameras outside 0 to 3 are ignored.
//
// Threads: the GUI thread only; the question runs a nested event loop, so service events go on
// being handled while it is open.

#include <QRect>

#include "CZBSDK2Diag.h"
#include "codlgbase.h"

class QTimer;

class CKavioDlgBase : public CCODlgBase, public CZBSDK2DiagEventHandler {
    Q_OBJECT

public:
    static constexpr int kCameraSlots = 4;
    static constexpr int kCameraCheckMs = 10000;

    CKavioDlgBase(int board, int model, CO_PRECISION precision, int cameraCount, QRect rect, QWidget* parent,
                  int screen);
    // No longer the diagnostics handler: the framework's detach may still deliver events.
    ~CKavioDlgBase() override;

    void OnFrame_Delay(int board, int camera, int value) override;
    // Marks the camera as answering; returns the number of cameras that have answered.
    virtual int setCameraAlive(int camera);

    void initialize() override;
    // Beeps (not for the large camera boards) and advances the current target by one.
    void onCalibrationPoint() override;

    // Another dialog of the run heard every camera: skip this dialog's check, expect `count`.
    void cancelKavioCameraCheck(int count);
    // One check: retries down by one, flags cleared, settings asked, timer started.
    void checkForAliveCameras();

public Q_SLOTS:
    // The check's time-out: again while retries are left, else the question.
    void showBadCamerasMessage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Whether the board (by its model in the service) is one of the large camera boards.
    bool isPellion() const;
    // A question of these dialogs (no icon, Yes default, No escape, no parent, window-modal, on top,
    // bypassing the window manager); true for Yes. The box holds the keyboard while it is open.
    static bool askYesNo(const QString& text);
    // Asks with the arrow cursor whether to try again: true for Yes (the blank cursor back); No
    // closes the dialog. False also when the dialog was deleted meanwhile.
    bool askToTryAgain(const QString& text);
    // The default lines with prompt line 0 asking for a press until the target turns green.
    void loadPressUntilGreenMessages();

    int retriesLeft = 0;
    bool cameraCheckCancelled = false;
    int dialogCameraCount;
    int firmwareValue = 0;
    QTimer* badCamerasTimer = nullptr;
    int cameraAlive[kCameraSlots] = {};
    CZBSDK2Diag m_zbsdkDiag{nullptr};
    // The board's model as the service has it (the engine may hand the dialog none).
    int boardModel;
};
