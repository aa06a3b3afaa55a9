#pragma once
// The floating, always-on-top window that shows one layout: its captions and panel view, a
// two-pixel frame with rounded corners, a kept screen position, and the program's receiver of
// board-service events. Service messages arrive on the client library's thread, which only
// emits a signal; the queued slot drains them on the GUI thread, where the events that concern
// the tools go on to the controller. Everything else runs on the GUI thread.

#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "DockableWnd.h"
#include "ZBSDKEventHandlers.h"

class CBaseController;
class CLayoutModel;
class CPanelModel;
class CPanelView;
class CToolCaption;
class CToolView;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class QCloseEvent;
class QPainter;
class QPaintEvent;
class QRect;
class QShowEvent;
class SDGraphicsContext;

// The drag snap state (anchor, snapped edges, snap distances) is the DockableWndState part, read
// and written by the snapping helpers while a caption drags the window; all 0 at construction.
class CZENTAToolWindow : public QWidget,
                         public CZBSDK2EventHandler,
                         public CZBSDK2AdvancedEventHandler,
                         public CZBSDK2BoardSettingsEventHandler,
                         public DockableWndState {
    Q_OBJECT
public:
    // Pause of a close after the window left the service, in milliseconds.
    static constexpr unsigned long kDefaultClosePause = 1000;

    // Top level, staying on top. Makes the three wrappers on the shared client core with this
    // window as their handler; a given controller takes them over (and owns them from then on).
    CZENTAToolWindow(CBaseController* controller, bool framed);
    // Deletes the panel view and stops the core calling into the window. A controller the
    // window was given must still live; without one the window deletes its own wrappers.
    ~CZENTAToolWindow() override;

    // Caption, panels, caption from the layout's first caption model and its panels; nothing
    // without a model or a controller.
    virtual void CreateToolWindow(CLayoutModel* model);
    // A new panel view from the panel models in place of the old one, appended to the layout.
    void InitToolPanelView(CAtlArray<CPanelModel*>* panels);
    // Takes a non-null caption.
    void AddCaption(CToolCaption* caption);
    void RemoveCaptions();
    void RemoveAllViews();
    // The panel view's rows of tool views; null without a panel view.
    CAtlArray<CAtlArray<CToolView*>>* GetToolList();

    virtual void DrawWindowControls(const boost::shared_ptr<QPainter>& painter);
    // The stored "WindowPosition" point (user scope), or the defaults when it is absent or lies
    // on no screen.
    QPoint LoadWindowPosition(int defaultX, int defaultY);
    void SaveWindowPosition();
    // Black outer frame, inner frame black near the corners and dark grey along the sides.
    void DrawBorder(const boost::shared_ptr<SDGraphicsContext>& context, QRect* rect);
    // The window's rectangle less a rounded cut-out at each corner, as its mask.
    void DrawMask();

    // Forwarded to the controller when there is one.
    void OnZBSDKBoardStatusChange() override;
    void OnRightClickBubble(int x, int y) override;
    void OnSkyquillMute(int board, bool mute) override;
    void OnBoardMute(int board, bool mute) override;
    void OnBubbleNotification(int board, _ZBSDK_BUBBLE_NOTIFICATION_TYPE type, int a, int b) override;
    // Client library's thread: only emits ZBSDKProcessDataSignal; true.
    bool OnMessageReceived() override;

    CPanelView* GetPanelView() const { return m_panelView; }
    const CAtlArray<CToolCaption*>& GetCaptions() const { return m_captions; }
    CBaseController* GetController() const { return m_controller; }
    bool IsFramed() const { return m_framed; }

    CBaseController* m_controller;
    CPanelView* m_panelView = nullptr;
    CAtlArray<CToolCaption*> m_captions;
    QRegion m_shapeRegion;
    bool m_framed;
    // Created here, deleted by the controller they are handed to (by the window without one).
    CZBSDK2* m_sdk = nullptr;
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    // The pause after leaving the service on close; tests in the same process set it to 0.
    unsigned long m_closePauseMs = kDefaultClosePause;

Q_SIGNALS:
    void ZBSDKProcessDataSignal();

public Q_SLOTS:
    void ZBSDKProcessDataSlot();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Saves the position, writes the active layout (version at least "1.3"), leaves the service,
    // pauses; the close stays accepted.
    void closeEvent(QCloseEvent* event) override;
    // Attaches the native window to the service and asks for its mouse events.
    void showEvent(QShowEvent* event) override;
};
