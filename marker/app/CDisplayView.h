#pragma once
// The ink layer of one board: a frameless, always-on-top full-screen window over a photograph of
// the board's desktop, taken just before it appeared, with the board's ink drawn over it. It owns
// the page (layered display with its four layers, page model, page controller), the tool manager
// and the ink layer options; it is their page parent. It adds the close, capture and clear buttons,
// the context menu and the closing rules, and hides the other tool windows while it photographs
// the desktop. The marker dialog makes one per board that starts annotating, hands it the board's
// contacts (positions in layer coordinates, pointer id 0 for the mouse) and polls
// IsEndRequested to retire it; it deletes it through Delete.
//
// Threads: the GUI thread only (Qt's events, the timer and the contacts the marker dialog passes
// on). Create blocks it for one second (FixedWait).

#include <QMainWindow>
#include <QPixmap>

#include <memory>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CAtlStringA.h"
#include "CPoint.h"
#include "CRect.h"
#include "IPageParent.h"
#include "SDHandles.h"
#include "WinDefs.h"

class CInkLayerOptionsDlg;
class CInkLayerOptionsMdl;
class CMarkerInterface;
class CPageController;
class CPageModel;
class CToolManager;
class CZBSDKWnd;
class ILayeredDisplay;
class QAction;
class QDialog;
class QImage;
class QMenu;
class QTimer;

class CDisplayView : public QMainWindow, public IPageParent {
    Q_OBJECT

public:
    // The keep-on-top period and the pause that lets hidden tool windows leave the screen.
    static constexpr int kRaisePeriodMs = 4000;
    static constexpr unsigned long kHideToolsWaitMs = 1000;
    // The messages that ask a tool window to hide and to show itself again.
    static constexpr unsigned kHideCommand = 0;
    static constexpr unsigned kShowCommand = 5;
    // The status of a release no layer took.
    static constexpr HRESULT kNotTaken = static_cast<HRESULT>(0x80004001);

    // The board's screen rectangle and the desktop's screen widget of its display (may be null:
    // the whole desktop is photographed). Not shown yet; the options model and dialog are made.
    CDisplayView(CRect screenRect, QWidget* parent);
    // Hides the window and deletes page model, page controller, display with its layers, tool
    // manager, options dialog, options model and the pictures, in this order.
    ~CDisplayView() override;
    CDisplayView(const CDisplayView&) = delete;
    CDisplayView& operator=(const CDisplayView&) = delete;

    // Deletes the layer now or, while one of its handlers runs a nested event loop (the options
    // dialog), once that loop has ended and control is back in the event loop: a service event
    // handled inside the loop may retire the layer under the handler. Null is ignored.
    static void Delete(CDisplayView* layer);
    bool IsInNestedLoop() const { return m_nestedLoops > 0; }

    // Not owned; set by the marker dialog right after construction. Null: calls to it are skipped.
    void SetMarkerInterface(CMarkerInterface* marker) { m_pMarkerInterface = marker; }
    CMarkerInterface* GetMarkerInterface() const { return m_pMarkerInterface; }

    // Appends a board number; numbers below 1 and numbers already held are ignored.
    void AddBoardNum(int board);
    // Builds the page, hides the tool windows, photographs the desktop, shows them again and shows
    // the layer full screen with its keep-on-top timer. The layer rectangle becomes (0, 0, w, h).
    void Create();
    // Makes (once) and keeps the SDK window of the native window and returns it.
    CZBSDKWnd& AttachToSDK();

    // Input in layer coordinates; the z argument is not used.
    void DoLButtonDown(unsigned flags, CPoint point, int z, int pointerId);
    void DoMouseMove(unsigned flags, CPoint point, int z, int pointerId, unsigned long lagMs);
    void DoLButtonUp(unsigned flags, CPoint point, int z, int pointerId);

    // The tool manager's current tool XML for the board; empty without a tool manager.
    CAtlStringA GetToolXML(int board);
    // To the layered display; E_FAIL (0x80004005) without one.
    HRESULT InsertAnnotation(CAtlStringA xml, bool add);
    // Keeps a dead layer of the ink (AddSetupDeadDisplay reason 1) and empties the page; nothing
    // without page controller and display.
    void ClearScreen();
    // Whether the page's master list is not empty.
    bool HasAnnotations();
    // Sets end requested; the arguments are not used.
    void EndAnnotating(bool, bool);
    // The first board number, -1 when there is none.
    int GetBoardNum() const;
    bool HasBoardNum(int board) const;
    // true: hidden while the floating toolbar is customised; false: shown full screen again.
    void SetFTInConfigure(bool configuring);

    // Posts `command` to the tool's program (window class of the table) for every top-level X
    // window of the tool's name, or unmaps (0) / maps (5) it when the program does not answer;
    // raises it with `raise`. True when a window of the tool was found.
    bool ManipulateWindowPosition(unsigned command, CAtlString windowClass, bool raise);

    // IPageParent. RedrawLayer does nothing.
    void RedrawLayer(CRect rect) override;
    // Repaints the rectangle grown by 2 (grown in place) or the whole layer; fast: the screen
    // picture already shows the change.
    void OnPageCallbackRefreshScreen(CRect* rect, bool fast) override;

    // What the marker dialog reads.
    bool IsEndRequested() const { return m_bEndRequested; }
    ILayeredDisplay* GetLayeredDisplay() const { return m_pLayeredDisplay; }
    CPageController* GetPageController() const { return m_pPageController; }
    // (0, 0, width, height) after Create; the constructor's rectangle before.
    const CRect& GetLayerRect() const { return m_layerRect; }
    // The board's screen rectangle the layer was created over (the constructor's rectangle).
    const CRect& GetScreenRect() const { return m_screenRect; }
    QWidget* GetParentWidget() const { return m_pParentWidget; }
    const QPixmap& GetDesktopPicture() const { return m_desktopPixmap; }
    const CAtlArray<int>& GetBoardNumbers() const { return m_boardNumbers; }
    // Null before AttachToSDK.
    CZBSDKWnd* GetSDKWindow() const { return m_pSDKWnd.get(); }

public Q_SLOTS:
    // Raises the window every period; a layer hidden for a customisation whose toolbar process has
    // gone is shown again.
    void OnTimer();
    void clearLayer();
    // Sets end requested, saves the ink when always-save-ink is on and the page has ink, hides the
    // window and tells the marker OnEscKeyPressed(bSetTool).
    void closeLayer(BOOL bSetTool);
    void closeLayer();
    void restoreLayer();
    void saveInk();
    void alwaysSaveInk();
    void inkLayerOptions();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateMenu();
    void CreatePage();
    // The buttons' rectangles from the right edge of a layer `width` wide, and their pictures.
    void CreateButtons(int width);
    // Fills the menu and pops it up at the global position.
    void ShowContextMenu(const QPoint& globalPos);
    void CloseVisibleMenu();
    // Whether the press was the close button's (it ends there); capture and clear act and go on.
    bool PressButton(const CPoint& point);
    // Hides the tool windows, waits for them to leave the screen, photographs it and shows those
    // that were hidden again.
    void CaptureDesktopWithoutTools(const CRect& screen);
    void CaptureDesktop(const CRect& screen);
    // A context on the screen picture, anti-aliased, for one event's live ink.
    SDGraphicsContextPtr ScreenContext();
    // The desktop picture and the layers over it into the composition picture, then into the
    // screen picture, over the area.
    void RenderLayers(const CRect& area);
    bool MeetsButtons(const CRect& area) const;
    // The dialog's exec, counted as a nested loop; a deletion asked for meanwhile follows it.
    void RunNestedLoop(QDialog& dialog);

    bool m_bEndRequested = false;
    int m_nestedLoops = 0;
    bool m_bDeleteAfterLoop = false;
    bool m_bSwallowNextRelease = false;
    ILayeredDisplay* m_pLayeredDisplay = nullptr;
    CPageModel* m_pPageModel = nullptr;
    CPageController* m_pPageController = nullptr;
    CInkLayerOptionsDlg* m_pOptionsDlg = nullptr;
    CInkLayerOptionsMdl* m_pOptionsMdl = nullptr;
    QMenu* m_pMenu = nullptr;
    QAction* m_pCloseAction = nullptr;
    QAction* m_pClearAction = nullptr;
    QAction* m_pRestoreAction = nullptr;
    QAction* m_pSaveAction = nullptr;
    QAction* m_pAlwaysSaveAction = nullptr;
    QAction* m_pOptionsAction = nullptr;
    QWidget* m_pParentWidget = nullptr;
    QImage* m_pCloseImage = nullptr;
    QImage* m_pCaptureImage = nullptr;
    QImage* m_pClearImage = nullptr;
    bool m_bFastRefresh = false;
    // The show-buttons option as last read: at Create, after the options dialog and at every paint
    // of the whole layer.
    bool m_bShowButtons = true;
    bool m_bConfiguring = false;
    QPixmap m_compositionPixmap;
    QPixmap m_desktopPixmap;
    QPixmap m_screenPixmap;
    bool m_bClosing = false;
    CToolManager* m_pToolManager = nullptr;
    std::unique_ptr<CZBSDKWnd> m_pSDKWnd;
    CAtlArray<int> m_boardNumbers;
    CRect m_layerRect;
    CRect m_screenRect;
    CRect m_closeRect{0, 0, 0, 0};
    CRect m_captureRect{0, 0, 0, 0};
    CRect m_clearRect{0, 0, 0, 0};
    CMarkerInterface* m_pMarkerInterface = nullptr;
    QTimer* m_pTimer = nullptr;
};
