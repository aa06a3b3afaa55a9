#pragma once
// The base of every full-screen target dialog: it covers one screen without a frame, captures
// every board's contacts for this client while it is shown, draws the background, the logo, a
// marker on every target of its grid, the current cross and the instruction lines, animates the
// cross between targets, flashes it twice where the board was last oriented, steps back on the
// arrow and editing keys and offers the space bar to switch displays. Subclasses receive the
// service's contact callbacks and decide what a touch means.
//
// Threads: everything runs on the GUI thread except OnMessageReceived, which the SDK client calls
// on its own thread; it only emits ZBSDKProcessDataSignal, whose queued delivery runs the service's
// callbacks on the GUI thread.

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

#include "CAtlString.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "OrientPoints.h"
#include "ZBSDKEventHandlers.h"

class QPainter;
class QTimer;
class CZBSDKWnd;

class CCODlgBase : public QDialog,
                   public CZBSDK2EventHandler,
                   public CZBSDK2BoardSettingsEventHandler,
                   public CZBSDK2AdvancedEventHandler {
    Q_OBJECT

public:
    // Indexes of m_images.
    enum Image { kBackground = 0, kRedCross, kGreyCross, kGreenCross, kDoneCross, kLogo, kImageCount };
    // Indexes of m_arrowImages.
    enum Arrow { kUpArrow = 0, kDownArrow, kLeftArrow, kRightArrow, kArrowCount };

    // Loads the images; the messages, the grid and the timers come later (loadMessages,
    // getPointToDraw, initialize).
    CCODlgBase(int board, int model, CO_PRECISION precision, QRect screen, QWidget* parent, int screenIndex);
    // Deletes the timers and the SDK window; a dialog still attached is detached first.
    ~CCODlgBase() override;

    // Frameless, stay-on-top, full-screen on the screen rectangle, strong focus; creates the timers.
    virtual void initialize();
    // Whether the engine may run the next mode; true here.
    virtual bool proceedWithOrient();
    // Board coordinates (0-4096) of the part of the board this dialog covers; the base keeps none.
    virtual void setDevicePointRange(int x, int y);
    // SDK client thread: hands the work to the GUI thread. True: this program drains the queue.
    bool OnMessageReceived() override;
    // Steps the cross back one target (not before the first).
    virtual void moveTargetPrev();
    // The instruction lines; `size` receives the font size set last, `y` the y of the last line
    // placed and `rowPoint` the position of the row the second line is placed by.
    virtual void drawMessages(QPainter& painter, int& size, int& y, QPoint& rowPoint, QString extra);
    // The background scaled over the screen rectangle and the logo by the bottom-right target.
    virtual void drawBackground(QPainter& painter);
    virtual void loadMessages();
    virtual void loadImages();
    // Places the grid over the screen rectangle and the cross on the current point.
    virtual void getPointToDraw();
    // Green while pressed, red otherwise; ignored while the target flashes.
    virtual void paintCross(bool pressed);
    virtual void detachFromZBSDK();
    virtual void attachToZBSDK();
    // Animates the cross to the current point (after a subclass advanced it).
    virtual void moveTargetNext();
    virtual void onCalibrationPoint();

    void setTimer();
    void setFlashTarget(bool flash);
    // Also sets the display hint.
    void setDrawMultipleScreen(bool multiple);
    void setDisplayName(CAtlString name);
    void setPrimaryDisplayGeometry(QRect geometry);
    QRect getScreenGeometry() const;
    void setScreenGeometry(QRect geometry);
    bool IsResizable() const;
    // The screen rectangle and the display name as the board's display settings in the service.
    void setBoardDisplayRectangle();
    void setBoardDisplayName();
    void loadHardwareWaitMessages();
    void loadArrowImages();
    // Arrows along the four edges, pointing at them.
    void drawArrows(QPainter& painter);
    // Ends a running move of the cross at its target.
    void stopMoveTargetAnimation();

    // The X window that shows the dialog (the widget's own id goes stale when its window is moved
    // to another X screen).
    unsigned long nativeWindow();

    // Backspace, Left, Home, Delete, PageUp and Up: the keys that step back a target.
    static bool IsStepBackKey(int key);
    // The big-endian 16-bit value at bytes[offset].
    static int getShort(int offset, unsigned char* bytes);

    static bool IsBellagonFamilyBasedOnModelNumber(unsigned char model);
    static bool GetBellagonFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type);
    static bool IsFPPodiumPhase1FamilyBasedOnModelNumber(unsigned char model);
    static bool GetFPPodiumPhase1FamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type);
    static bool IsPellionFamilyBasedOnModelNumber(unsigned char model);
    static bool GetPellionFamilyDeviceTypeBasedOnDeviceModelNumber(unsigned char model, unsigned char& type);
    static bool IsTable617iTouchSystemBasedOnModelNumber(unsigned char model);

Q_SIGNALS:
    void spacebarPressed();
    void ZBSDKProcessDataSignal();

public Q_SLOTS:
    void animationTimerTimeout();
    void flashTwiceTimerTimeout();
    void ZBSDKProcessDataSlot();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The y of the prompt line and of the line under it (for lines `lineHeight` high), and the
    // position of the row that second line is placed by: by the grid's rows here.
    virtual void messageLinePositions(int lineHeight, int& promptY, int& secondY, QPoint& rowPoint);
    // The update rectangle of a move from the cross position to the next target position.
    void calculateUpdateRegion(QRect& region);
    // Positions one grey-cross height apart on the line from (x1, y1) up to (x2, y2).
    void generateLinePoints(int x1, int y1, int x2, int y2);
    // Makes this dialog the handler of the three service objects, or none.
    void setEventHandlers(bool on);
    // Captures (or with ZB_CF_NONE releases) every board's contacts for this client.
    void captureContacts(ZBSDK_CAPTURE_FLAG flags);
    // The resizable form of initialize: a frame of its own without the title bar's buttons, stay-on-top,
    // a few pixels inside the screen rectangle; creates the timers.
    void initializeResizable();
    // Starts the flashing of a dialog that flashes, once: at the end of its first paint.
    void startFlashOnce();
    // Clips the painter to the event's region, turns antialiasing on and draws the background.
    void beginPaint(QPainter& painter, QPaintEvent* event);
    // The instruction lines from their usual place, nothing extra.
    void drawPlainMessages(QPainter& painter);
    // A paint of the background and the instruction lines alone (no targets, no cross).
    void paintMessagesOnly(QPaintEvent* event);
    // The image centred on `centre`.
    void drawCentred(QPainter& painter, int image, QPoint centre);
    // The logical size of an image.
    QSize imageSize(int image) const;
    // The area of the red cross around the centre.
    QRect crossArea(QPoint centre) const;
    // The modes' rule for a pen-tray button of this dialog's board (others are ignored): buttons
    // 1 to 18 close at the first target and step back later; button 19 at the first target
    // switches displays where several take part, else waits 500 ms and closes, and steps back
    // later. `beforeClose` runs before each close.
    void followPenTrayButton(ZBSDK_BUTTON_ACTION action, int pointer,
                             const std::function<void()>& beforeClose = std::function<void()>());

    int m_nBoardNumber;
    int m_nModelNumber;
    int m_nScreenIndex;
    bool m_bResizable = false;
    QPixmap m_arrowImages[kArrowCount];
    CAtlString m_displayName;
    int m_nCurrentPoint = 0;
    CO_PRECISION m_precision;
    COrientPoints m_points;
    QRect m_screenRect;
    QRect m_primaryDisplayRect;
    QRect m_updateRect;
    bool m_bFlashTarget = false;
    bool m_bDrawMultipleScreen = false;
    bool m_bArrowKeyBack = false;
    QString m_messageParts[5];
    QString m_displayHint;
    QString m_backHint;
    QPixmap m_images[kImageCount];
    int m_nCrossImage = kRedCross;
    QPoint m_targetPosition;
    QPoint m_nextTargetPosition;
    QTimer* m_animationTimer = nullptr;
    QTimer* m_flashTimer = nullptr;
    int m_nFlashCount = 0;
    QList<QPoint> m_animationPath;
    CZBSDK2 m_zbsdk{false};
    CZBSDK2BoardSettings m_zbsdkBoardSettings{nullptr};
    CZBSDK2Advanced m_zbsdkAdvanced{nullptr};
    CZBSDKWnd* m_pZBSDKWnd = nullptr;

private:
    // The picture of the resource, drawn with its plain background left out.
    static QPixmap maskedPicture(const QString& resource);

    bool m_bAttached = false;
};
