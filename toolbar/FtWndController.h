#pragma once
// The toolbar controller: owns the tool window and the toolbar document, builds the window's
// views from the document (the user's own, else the shipped default), unpacks the embedded
// documents, answers the views' image and text look-ups, restores the default toolbar and saves
// the document when the toolbar closes. It is the program's client of the board service.
//
// Threads: GUI thread only. The SDK's message notification may come from the messaging thread;
// it only emits ZBSDKProcessDataSignal, which is queued to the GUI thread.
//
// The views get a handle on this controller that does not own it: the controller owns the views,
// so an owning handle would keep the controller alive for ever.

#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaFilePath.h"
#include "ZBSDKEventHandlers.h"
#include "ZmlController.h"

class CFloatingToolWnd;
class CHoverdeckController;
class QPoint;
class QTimer;
class SubBar;
class TabWnd;
class ZmlDocumentModel;
class ZmlToggleButtonView;
class ZmlToolbarCustomizationDialogView;
class ZmlToolbarView;
class ZmlWindowModel;
class ZmlWidgetModel;
class ZmlWindowView;

class FtWndController : public QWidget,
                        public ZmlController,
                        public CZBSDK2EventHandler,
                        public CZBSDK2AdvancedEventHandler {
    Q_OBJECT

public:
    // Names of the documents and resources.
    static const CAtlString DEFAULT_DOCUMENT_NAME;      // "HoverdeckDefault"
    static const CAtlString DOCUMENT_EXTENSION;         // ".xml"
    static const CAtlString EMBEDDED_CACHE_NAME;        // "ZmlFile-cache"
    static const CAtlString USER_DOCUMENT_FILE_NAME;    // "Hoverdeck.xml"
    static const CAtlString TOOL_WINDOW_TITLE;          // "Hoverdeck"
    static const CAtlString TOOL_WINDOW_ICON;           // ":205"
    // Ids looked up in the toolbar document.
    static const CAtlString TAB_WINDOW_ID;              // "Window.tab"
    static const CAtlString MAIN_WINDOW_ID;             // "main"
    static const CAtlString TOOLBAR_ID;                 // "PanelButtons"
    static const CAtlString MOUSE_TOOL_ID;              // "Button.mouse"
    static const CAtlString NO_TOOL_XML;                // "<no_tool />"
    // The remembered collapse state: "value" under "collapse", user scope; 1 collapsed.
    static const CAtlString COLLAPSE_KEY;               // "collapse"
    static const CAtlString COLLAPSE_VALUE;             // "value"
    // A tab dragged this near a screen edge snaps to it, collapsing an expanded toolbar.
    static const int SNAP_DISTANCE;                     // 9
    // The customisation dialog's document and the dialog in it.
    static const CAtlString CUSTOMIZATION_DIALOG_RESOURCE;  // ":CustomizationDialog.xml"
    static const CAtlString CUSTOMIZATION_DIALOG_ID;        // "ToolCustDiag"

    // SDK wrappers, the sub-bar, the user document path, an empty document and the raise timer;
    // no windows.
    explicit FtWndController(CHoverdeckController* owner);
    // Uninstalls the SDK handlers, deletes the board-settings wrapper, the raise timer, the
    // advanced wrapper, the tool window and the tab window, then the unpacked default document.
    ~FtWndController() override;

    // Creates the tool window, reads the document (the user's, else the default), creates the tab
    // window and builds the views. Without a readable document no window is built and the program
    // runs on without one.
    void ZmlInitialize();

    // The unpacked copy of the embedded default document; unpacked on the first call only.
    CZentaFilePath DefaultToolsetPath();
    // Writes the resource ":" + name + extension into a new file of the private temporary folder
    // made exclusively (a file already there keeps its name and content) and returns its path.
    // Without the resource, or when writing fails, nothing is left on disk but the path still
    // names a free file.
    CZentaFilePath UnpackEmbeddedFile(const CAtlString& name, const CAtlString& extension);
    // The document read from the resource at resourcePath (":CustomizationDialog.xml") through a
    // private temporary copy, which is deleted at once; empty when the resource is missing or the
    // document cannot be read.
    boost::shared_ptr<ZmlDocumentModel> OpenEmbeddedZmlDocument(const CAtlString& resourcePath);

    // The picture of the resource ":" + name; an empty image without it.
    boost::shared_ptr<SDImage> GetImageResource(const CAtlString& name) override;
    // The translation of the alias in the context "QObject"; the alias without one.
    CAtlString GetStringForAlias(const CAtlString& alias) override;

    // Replaces the toolbar with the shipped default, hung left of where the tab stands and
    // centred on it, in customisation mode. Nothing when the default cannot be read. The new
    // document is not saved.
    void RestoreDefaultToolset();
    // Closes the tool window (the program ends shortly after) and the tab window, and saves the
    // document to the user document path, making its folder when missing. A failed save leaves
    // the old file.
    void CloseWindow();

    // Every command of the toolbar's views (and those the sub-bar passes on), compared exactly.
    // The commands of every mode come first: customisation, "resize", "remove tool", the tab's
    // window commands, "restore default toolset" and "add tool". Then, unless the customisation
    // dialog is on view, the tool commands: "notool", the current tool clicked again (its bar
    // hidden or shown), a context-bar category (its bar opened, the view selected), "launch ...",
    // the right-click commands and "undo". While the dialog is on view a toggle button that
    // raised a trigger is unchecked instead. Unknown commands are ignored.
    void OnTrigger(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override;

    // Shows the toolbar, its tab (when it has a view) and a sub-bar that hiding hid, collapsed
    // again when the collapse state says so, and starts the raise timer; or stops the timer and
    // hides them all.
    // Nothing without a tool window, a tab window or a toolbar.
    void ShowWindow(bool show);
    // Remembers the collapsed state, hides the toolbar and the sub-bar and parks the tab at the
    // edge of its screen on its side, showing its expand face.
    void Collapse();
    // Remembers the expanded state and brings the toolbar back beside the tab. Without a position
    // the tab moves away from the edge by the toolbar's width and the toolbar takes its place;
    // with one (a drag pulling the collapsed tab out) the tab jumps there. Nothing without a tool
    // window or a tab window.
    void Expand(QPoint* position);
    // One step of a drag of the tab by (dx, dy): the tab moves, kept on the screens, and snaps to
    // a screen edge within SNAP_DISTANCE of its place before the step, which collapses an
    // expanded toolbar; the toolbar and a shown sub-bar move along by the tab's movement.
    void OnTabMove(int dx, int dy);
    // At the end of a drag: moves tab, toolbar and sub-bar sideways until the toolbar is inside
    // its screen.
    void CheckMainBarBoundaries();
    // The tab beside the toolbar and clear of the shown sub-bar: above or below it, on the other
    // side when the first would leave the screens; a sub-bar the tab still covers moves sideways
    // by the tab's width. Nothing without tab window, sub-bar and tool window.
    void CheckTab();
    // Puts the toolbar on the given side of its tab with the matching style. Nothing without a
    // tab window, or when it has no view (a document without "Window.tab"): that tab has no
    // place to stand beside, and is never shown.
    void Flip(bool left);
    // The tab window's left-half flag; true without a tab window.
    bool IsLeftHalf() const;
    // Whether the tool window is hidden (or missing).
    bool IsCollapsed() const;
    // Unchecks every toggle button of the toolbar and checks the mouse tool, which becomes the
    // selected tool. Nothing without a toolbar view.
    void SelectCursorTool();
    // Sends "<no_tool />", hides the sub-bar and selects the mouse tool; nothing without the
    // advanced wrapper.
    void SwitchToNoTool();
    // Unchecks every toggle button of the toolbar but `keep` (which may be null).
    void UpdateToolbarButtons(ZmlWidgetView* keep);
    // Starts the program a "launch ..." command names, through a launcher made for the call;
    // any other command starts nothing.
    void ProcessLaunchCommand(const CAtlString& command);
    // The right-click button back at its first face ("state.1" of "RightMouseClick").
    void CancelRightClick();

    // Whether a ZB270 board was ever reported.
    bool IsZB270Connected() const { return m_zb270; }
    // The tool of a button the sub-bar selected: the fixed eraser strings for the three eraser
    // ids, else the annotation XML of the button's "annotstroke" child; nothing for anything else.
    void SendButtonXmlToZBSDK(const boost::shared_ptr<ZmlWidgetModel>& model);
    // The tool XML followed by the source mark, to the service without waiting. While not
    // connected the connection state is refreshed once first; still not connected, nothing is sent.
    void SendXmlToolToZBSDK(const CAtlString& xml);

    // Board status: registers the tool window, the tab and the sub-bar with the service when a
    // board is on line after a report that found neither a board nor a connection; keeps the
    // connected flag; a board on line of model 159 sets the ZB270 flag for good.
    void OnZBSDKBoardStatusChange() override;
    // The normal mouse state (7) resets the right-click button; other states change nothing.
    void OnMouseStateChange(ZBSDK_MOUSE_STATE state) override;
    // The client core's thread: emits ZBSDKProcessDataSignal and keeps the messages queued for
    // the GUI thread.
    bool OnMessageReceived() override;
    // Whether the service reported a board or a connection at the last status report.
    bool IsConnected() const { return m_connected; }

    // Enters customisation: a new dialog replaces an earlier one, "<no_tool />" is sent and no
    // tool stays checked, the sub-bar hides, the toolbar takes drags and drops, the dialog shows
    // (titled, staying on top, closed by Escape as by its own close) and the marker is told 1.
    // Without the dialog's document the toolbar stays customising with no dialog and the marker
    // is not told.
    void StartCustomization();
    // Leaves customisation without saving: the dialog's window closes, the toolbar stops taking
    // drags and drops, the sub-bar's ink editor closes, and a marker told 1 is told 0.
    void CancelCustomization();
    // Ends customisation: the toolbar leaves its customising mode, the marker is told 0, and the
    // toolbar document and the sub-bar's bars are saved.
    void StopCustomization();
    // Posts "UM_FT_CONFIGURE" with the value and 0 to the marker; lost when it is not running.
    static void PostConfigureToMarker(int configuring);

    CFloatingToolWnd* GetFtWndPtr() const { return m_toolWindow; }
    TabWnd* GetTabWndPtr() const { return m_tabWindow; }
    boost::shared_ptr<SubBar> GetSubBarPtr() const { return m_subBar; }
    CHoverdeckController* GetOwner() const { return m_owner; }
    const boost::shared_ptr<ZmlDocumentModel>& GetDocument() const { return m_document; }
    const boost::shared_ptr<ZmlWindowView>& GetMainView() const { return m_mainView; }
    const boost::shared_ptr<ZmlToolbarView>& GetToolbarView() const { return m_toolbarView; }
    ZmlToggleButtonView* GetSelectedTool() const { return m_selectedTool; }
    const boost::shared_ptr<ZmlToolbarCustomizationDialogView>& GetCustomizationDialog() const
    {
        return m_customizationDialog;
    }
    const CZentaFilePath& UserDocumentPath() const { return m_userDocumentPath; }

Q_SIGNALS:
    void ZBSDKProcessDataSignal();

public Q_SLOTS:
    // Hands the waiting SDK messages to the handlers.
    void ZBSDKProcessDataSlot();
    // No effect.
    void RaiseWindow();

private:
    // The user's document when it reads, else the default; empty when neither does. fromDefault
    // tells which.
    boost::shared_ptr<ZmlDocumentModel> ReadToolbarDocument(bool& fromDefault);
    // The document read from the file; empty when it is missing or does not read.
    static boost::shared_ptr<ZmlDocumentModel> ReadDocument(const CZentaFilePath& path);
    // The window model of that id in the document; empty when none.
    boost::shared_ptr<ZmlWindowModel> WindowModel(const CAtlString& id) const;
    // Makes the document the toolbar's and builds the tab's and the toolbar's views from it.
    // False when it has no window "main".
    bool BuildWindows(const boost::shared_ptr<ZmlDocumentModel>& document);
    // Gives the tab window the view of "Window.tab", which places it and sets its side. Nothing
    // without a tab window or that window model.
    void BuildTabWindowView();
    // Builds the main view from "main" into the tool window, fits the window and finds the
    // toolbar. False when the document has no window "main".
    bool BuildMainView();
    // The tab back at its place and the rebuilt toolbar hung left of it, centred on it.
    void PlaceBesideTab(const QPoint& tabPlace);
    // The tool window at the left edge of the tab's screen, centred vertically.
    void PlaceAtScreenEdge();
    // The sub-bar saves its user document and closes.
    void CloseSubBar();
    // Whether the tab window exists and hosts the view of "Window.tab".
    bool HasTab() const;
    // The rows of OnTrigger tested in every mode; those tested outside customisation.
    void OnCommandOfEveryMode(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger,
                              const boost::shared_ptr<ZmlEvent>& event);
    void OnToolCommand(ZmlWidgetView* sender, const boost::shared_ptr<ZmlTrigger>& trigger);
    // "add tool": the dropped button gets its bar back, or a new one and the click that opens it,
    // and goes into the toolbar at the drop point.
    void AddTool(const boost::shared_ptr<ZmlEvent>& event);
    // "remove tool": the bar of the tool dragged off the toolbar is kept aside; the window refits.
    void RemoveTool(ZmlWidgetView* sender);
    // The tool window fitted to its view and the tab centred on it.
    void FitToolWindow();
    // Whether the view is one of the toolbar view's views (those it holds in overflow included).
    bool IsToolbarView(const ZmlWidgetView* view) const;
    // Whether the customisation dialog exists and is on view.
    bool CustomizationDialogShown() const;
    // Writes the toolbar document to the user document path, making its folder when missing.
    void SaveDocument();
    // "UM_FT_CONFIGURE" with 1 or 0 to the marker, remembered.
    void TellMarkerCustomizing(bool customizing);

    // The handle on this controller that the views keep (not owning).
    boost::shared_ptr<ZmlController> ViewController();

    CHoverdeckController* m_owner = nullptr;
    CFloatingToolWnd* m_toolWindow = nullptr;
    TabWnd* m_tabWindow = nullptr;
    boost::shared_ptr<SubBar> m_subBar;
    boost::shared_ptr<ZmlWindowView> m_mainView;
    boost::shared_ptr<ZmlToolbarView> m_toolbarView;
    ZmlToggleButtonView* m_selectedTool = nullptr;
    bool m_zb270 = false;
    CZentaFilePath m_defaultDocumentPath;
    boost::shared_ptr<ZmlDocumentModel> m_document;
    CZentaFilePath m_userDocumentPath;
    boost::shared_ptr<ZmlToolbarCustomizationDialogView> m_customizationDialog;
    bool m_subBarHidden = false;
    // The marker was last told 1: customisation is on.
    bool m_markerToldCustomizing = false;
    bool m_connected = false;
    CZBSDK2 m_sdk{false};
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    QTimer* m_raiseTimer = nullptr;
};

typedef boost::shared_ptr<FtWndController> FtWndControllerPtr;
