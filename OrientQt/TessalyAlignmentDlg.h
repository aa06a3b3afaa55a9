#pragma once
// The light-curtain alignment wizard's full-screen dialog. It owns the twelve stages, starts the
// projector's alignment at show, feeds the projector's tool positions and curtain depths to the
// current step, moves from step to step and stage to stage, paints the current step with the knob
// instructions, and shows the communication error when the projector fails or stays silent.
//
// Exchange with the projector (raw controller data of the dialog's board):
//   alignment control 0F [command (1 start, 4 end), 01, 03]  -> 0F [status]; 0 or 1 is a failure
//   device control    02 [04 00, 00 00]                        -> 02 [flags]; bit 0x04 is a failure
//   aspect ratio      0D                                       -> 0D [x, ratio (0 4:3, 1 16:9, else 16:10)]
//   board size        0C                                       -> 0C [diagonal in inches]
//   device data (the tool's stream) 04 [header (0xFD: one byte more), records]; records are
//   tag 0 or 8 + 1 byte, tag 2 + x, y (16 bits each, high byte first), tag 11 + depth (signed
//   16 bits, 1/256 mm); any other tag stands alone.
// The aspect-ratio reply asks for the board size; each of the two queries starts a single-shot
// 5000 ms watchdog. Replies too short to read are ignored and left to the watchdog.
//
// Threads: the GUI thread only (the service's callbacks and the watchdog arrive there).

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "codlgbase.h"

class CStage;
class CStep;
class FriendlyError;
class QTimer;
struct CKnobInfo;

// One knob's instruction on a knob step: the picture names (in the wizard's picture folder) and
// the text, each empty when there is none. Numbers are magnitudes; the picture shows the direction.
struct CKnobInstruction {
    QString picture;
    QString endStop;
    QString text;
};

class CTessalyAlignmentDlg : public CCODlgBase {
    Q_OBJECT

public:
    static constexpr int kStageCount = 12;
    static constexpr int kReplyTimeoutMs = 5000;
    static constexpr int kFinishPauseMs = 50;
    static constexpr int kDeviceRange = 4095;
    // m_commandState.
    enum CommandState { kIdle = 0, kStarted = 1, kFinishing = 4 };
    // Commands of the alignment control.
    enum AlignmentCommand : unsigned char { kStart = 1, kEnd = 4 };

    CTessalyAlignmentDlg(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int display);
    // Deletes the open error dialog, the watchdog and the stages.
    ~CTessalyAlignmentDlg() override;

    void setDevicePointRange(int x, int y) override;
    void loadMessages() override;
    void drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra) override;
    void drawBackground(QPainter& painter) override;
    // An ordinary SDK window of the dialog's window id, capturing every board's contacts.
    void attachToZBSDK() override;
    void detachFromZBSDK() override;
    // Touches play no part: only the projector's device data moves the wizard.
    void OnXYNonProjectedDown(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedMove(int x, int y, int z, int pointer) override;
    void OnXYNonProjectedUp(int x, int y, int z, int pointer) override;
    void OnRawDataFromController(int board, int id, unsigned char* data, int length) override;

    // Flow.
    void Next();
    // Ends the alignment on the projector, pauses 50 ms and closes the dialog.
    void Finish();
    // On an end-stop step, the first knob named reports its end stop.
    void ActivateKnobHelp(bool left, bool tilt, bool right);
    // A tool position in device units.
    void PointProcessing(int x, int y);
    // Null once the stage index has run past the stages.
    CStep* getCurrentStep() const;

    // Commands.
    void SendAlignmentControlCommand(unsigned char command);
    void SendDeviceControlCommand();
    void SendGetBoardSizeCommand();
    void SendGetAspectRatioCommand();

    // Replies (the report's data after its command id).
    void OnCommandDeviceControl(unsigned char* data);
    void OnCommandDeviceData(unsigned char* data, int length);
    void OnCommandSetBoardSize(unsigned char* data);
    void OnCommandSetAspectRatio(unsigned char* data);
    void OnCommandAlignmentControl(char status);

    // The left, tilt and right knob's instructions for the knob record (16 ticks make a turn).
    static QList<CKnobInstruction> knobInstructions(const CKnobInfo& knobs);

    void drawBoundingBoxes(QPainter& painter);
    void drawProgressMarker(QPainter& painter);
    void drawKnobGUI(QPainter& painter);
    void refreshScreen();

    void showFriendlyCommsError();
    void showFriendlyError(QString title, QString problem, QString cause, QString solution, QString options);

    double boardDiagonal() const { return m_boardDiagonal; }
    double boardHeight() const { return m_boardHeight; }
    double boardWidth() const { return m_boardWidth; }
    double aspectRatio() const { return m_aspectRatio; }
    int currentStage() const { return m_currentStage; }
    QList<CStage*> stages() const { return m_stages; }

public Q_SLOTS:
    void gracePeriodTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    void sendRaw(unsigned char* bytes, int length);
    // The query, with the watchdog started first.
    void sendQuery(unsigned char command);
    // The message font: sans serif at a 128th of the screen width.
    void setMessageFont(QPainter& painter) const;
    // Closes the open error dialog as if OK was pressed and forgets it.
    void acceptOpenError();

    QPixmap m_fillPicture;
    QTimer* m_replyTimer = nullptr;
    QPointer<FriendlyError> m_pFriendlyError;
    int m_commandState = kIdle;
    int m_currentStage = 0;
    CZBSDK2Test m_zbsdkTest{nullptr};
    CZBSDK2Diag m_zbsdkDiag{nullptr};
    double m_boardDiagonal = 0.0;
    double m_boardHeight = 0.0;
    double m_boardWidth = 0.0;
    double m_aspectRatio = 0.0;
    QPixmap m_leftKnobPicture;
    QPixmap m_tiltKnobPicture;
    QPixmap m_rightKnobPicture;
    QList<CStage*> m_stages;
    bool m_attachedAsWindow = false;
};
