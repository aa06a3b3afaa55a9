#pragma once
// The calibration window of the dual-pointer board (model 154): full screen, it shows three gray
// lines for the user to trace with a pen, collects the strokes of the board's two pointers, fits
// the first pointer's heights onto the second's (slope m, offset b), lets the slope be fine-tuned
// with the slider and writes both to the controller. While it is shown the board is in raw mode
// and dual-pointer mode and the boards' contacts are captured for it.
//
// Threads: the GUI thread, except OnMessageReceived (the SDK's receiving thread), which only
// emits ZBSDKProcessDataSignal.

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "CZBSDK3.h"
#include "CZBSDK3Advanced.h"
#include "CZBSDK3BoardSettings.h"
#include "CZBSDK3Test.h"
#include "CalibrationFit.h"
#include "ui_MainWindowDialog.h"

class CMainWindow : public QDialog, public CZBSDK3MessageReceivedEventHandler, public CZBSDK3EventHandler {
    Q_OBJECT

public:
    // The board model this window calibrates.
    static constexpr int kCalibratedModel = 154;

    // `arguments` are the program's, after its name: one board number at most.
    explicit CMainWindow(const QStringList& arguments, QWidget* parent = nullptr);
    ~CMainWindow() override;

    void OnMessageReceived() override;
    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;

    // Sets the geometry, then full screen.
    void MoveToMonitor(const QRect& rect);
    // To the screen after the one the window covers (the first when it covers none).
    void SwitchMonitors();
    // Drains the SDK's queue: the contacts reach the handlers above.
    void on_zbsdk_OnMessageReceived();

    // What the window holds, for its checks.
    int Board() const { return m_board; }
    float Slope() const { return m_m; }
    float Offset() const { return m_b; }
    const CalibrationStrokes& FirstPointerStrokes() const { return m_firstStrokes; }
    const CalibrationStrokes& SecondPointerStrokes() const { return m_secondStrokes; }
    const QList<QRect>& Screens() const { return m_screens; }
    // Beeps sounded so far.
    int Beeps() const { return m_beeps; }

Q_SIGNALS:
    void ZBSDKProcessDataSignal();

private Q_SLOTS:
    void on_pushButtonSave_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();
    void on_pushButtonAuto_clicked();
    void on_verticalSliderFineTuneM_valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int ChooseBoard(const QStringList& arguments);
    bool Qualifies(int board);
    void CollectScreens();
    // Whether a contact of that pointer id is on the board being calibrated (none when 0).
    bool IsChosenBoard(int pointer) const;
    // The list a contact of that pointer id belongs to.
    CalibrationStrokes& StrokesOf(int pointer);
    // Appends to the pointer's last stroke; the point before it, or false for no stroke.
    bool AppendToLastStroke(int x, int y, int pointer, QPoint& previous);
    void UpdateEnabling();
    // top1, bottom1, top2, bottom2 once both pointers have traced enough strokes.
    bool CalibrationPoints(int& top1, int& bottom1, int& top2, int& bottom2) const;
    void SendRawMode(bool on);
    void CaptureAllBoards(int flags);
    void Beep();

    Ui_MainWindowDialog m_ui;
    QList<QRect> m_screens;
    CalibrationStrokes m_firstStrokes;
    CalibrationStrokes m_secondStrokes;
    CZBSDK3 m_sdk;
    CZBSDK3BoardSettings m_boardSettings;
    CZBSDKWnd m_wnd;
    CZBSDK3Advanced m_advanced;
    CZBSDK3Test m_test;
    int m_board = 0;
    float m_m = 1.0f;
    float m_b = 0.0f;
    QString m_instruction;
    int m_beeps = 0;
};
