#pragma once
// The boom setting dialog: a full-screen picture of the projector's boom with a label and a number
// entry (0 to 33) for the two-digit measurement printed on the boom's side. Return or Right sends
// the reading to the projector as its board size, 0C [reading + 67], and closes; Escape closes
// without sending and answers proceedWithOrient false. The dialog takes no touches. It is attached
// to the service as an ordinary SDK window.
//
// Threads: the GUI thread only (the service's callbacks arrive there through the base's hand-over).

#include <QIcon>
#include <QString>
#include <QStringList>

#include "CZBSDK2Test.h"
#include "codlgbase.h"

class QGridLayout;
class QLabel;
class QSpinBox;
class QTimer;

class CTessalyBoomSettingDlg : public CCODlgBase {
    Q_OBJECT

public:
    static constexpr int kLowestReading = 0;
    static constexpr int kHighestReading = 33;
    static constexpr int kFocusDelayMs = 500;

    // Loads the picture and lays out the label and the entry over the screen rectangle.
    CTessalyBoomSettingDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display);
    ~CTessalyBoomSettingDlg() override;

    // False once Escape ended the dialog.
    bool proceedWithOrient() override;
    // The orientation background, then the boom picture, each over the whole screen rectangle.
    void drawBackground(QPainter& painter) override;
    // This window as an ordinary SDK window, capturing every board's contacts; and back.
    void attachToZBSDK() override;
    void detachFromZBSDK() override;
    // A reply to the board-size command is taken; every other reply is ignored.
    void OnRawDataFromController(int board, int command, unsigned char* bytes, int length) override;

    // Sends the board-size command for the reading; no reply is awaited.
    void setBoomReading(int reading);
    // Marks the layout as pending and repaints.
    void refreshScreen();
    // The largest "Times" size (from 10 points up) at which `text` is at most `width` wide; 9 when
    // even 10 points is too wide.
    QFont findFont(QString& text, int width);

    // The texts of the projector's status, boom, touch-detection and alignment screens, which this
    // dialog's translation context holds for them, translated and in order.
    static QStringList translatableTexts();

public Q_SLOTS:
    // The entry's reading selected, so that typing replaces it.
    void setReadingEntryFocus();

protected:
    // Escape: no go-ahead, closed. Return and Right: the reading sent, closed. Left: nothing.
    // Space and every other key the base's handling; a key the entry edits with goes to the entry
    // while it has the focus. The screen is refreshed after every key.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void createComponents();
    // Grid cells from the screen rectangle, the label's font fitted to its cell, the entry's range
    // and its focus timer; only while the layout is pending.
    void displayComponents();
    // The projector confirms the board size; nothing depends on it.
    void OnCommandSetBoardSize(unsigned int size);

    QIcon m_boomPicture;
    QGridLayout* m_pLayout = nullptr;
    QLabel* m_pLabel = nullptr;
    QSpinBox* m_pReadingEntry = nullptr;
    QTimer* m_pFocusTimer = nullptr;
    bool m_bLayoutPending = true;
    bool m_bProceedWithOrient = true;
    CZBSDK2Test m_zbsdkTest{nullptr};

private:
    // A key passed on to the entry comes back here when the entry leaves it.
    bool m_bForwardingKey = false;
    bool m_bWindowAttached = false;
};
