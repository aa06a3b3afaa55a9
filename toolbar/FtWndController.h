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
class ZmlDocumentModel;
class ZmlToggleButtonView;
class ZmlToolbarCustomizationDialogView;
class ZmlToolbarView;
class ZmlWindowModel;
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

    // SDK wrappers, the user document path, an empty document and the raise timer; no windows.
    explicit FtWndController(CHoverdeckController* owner);
    // Uninstalls the SDK handlers, deletes the board-settings wrapper, the raise timer, the
    // advanced wrapper and the tool window, then the unpacked default document.
    ~FtWndController() override;

    // Creates the tool window, reads the document (the user's, else the default) and builds the
    // views. Without a readable document no window is built and the program runs on without one.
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

    // Replaces the toolbar with the shipped default, placed left of where the tab stands (where
    // the toolbar stood, without a tab), in customisation mode. Nothing when the default cannot be read. The new document is not saved.
    void RestoreDefaultToolset();
    // Closes the tool window (the program ends shortly after) and saves the document to the user
    // document path, making its folder when missing. A failed save leaves the old file.
    void CloseWindow();

    // Shows or hides the toolbar; nothing without a tool window.
    void ShowWindow(bool show);
    // Unchecks every toggle button of the toolbar and checks the mouse tool, which becomes the
    // selected tool. Nothing without a toolbar view.
    void SelectCursorTool();
    // Puts the toolbar on the given side of its tab. Nothing without a tab window, which this
    // toolbar does not have yet.
    void Flip(bool left);
    // The tab window's left-half flag; true without a tab window.
    bool IsLeftHalf() const;

    // Hooks of the customisation mode and of the tab's expand; nothing yet.
    void StartCustomization();
    void CancelCustomization();
    void Expand(QPoint* position);

    CFloatingToolWnd* GetFtWndPtr() const { return m_toolWindow; }
    CHoverdeckController* GetOwner() const { return m_owner; }
    const boost::shared_ptr<ZmlDocumentModel>& GetDocument() const { return m_document; }
    const boost::shared_ptr<ZmlWindowView>& GetMainView() const { return m_mainView; }
    const boost::shared_ptr<ZmlToolbarView>& GetToolbarView() const { return m_toolbarView; }
    ZmlToggleButtonView* GetSelectedTool() const { return m_selectedTool; }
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
    // The tab window's view from "Window.tab". The tab window comes later; nothing yet.
    void BuildTabWindowView();
    // Builds the main view from "main" into the tool window, fits the window and finds the
    // toolbar. False when the document has no window "main".
    bool BuildMainView();
    // The rebuilt toolbar hung left of the tab, centred on it. There is no tab window yet: the
    // toolbar goes back to the place it had before the rebuild.
    void PlaceBesideTab(const QPoint& place);
    // The tool window at the left edge of its screen, centred vertically.
    void PlaceAtScreenEdge();
    // The sub-bar saves its user document and closes. The sub-bar comes later; nothing yet.
    void CloseSubBar();
    // The handle on this controller that the views keep (not owning).
    boost::shared_ptr<ZmlController> ViewController();

    CHoverdeckController* m_owner = nullptr;
    CFloatingToolWnd* m_toolWindow = nullptr;
    boost::shared_ptr<ZmlWindowView> m_mainView;
    boost::shared_ptr<ZmlToolbarView> m_toolbarView;
    ZmlToggleButtonView* m_selectedTool = nullptr;
    bool m_zb270 = false;
    CZentaFilePath m_defaultDocumentPath;
    boost::shared_ptr<ZmlDocumentModel> m_document;
    CZentaFilePath m_userDocumentPath;
    boost::shared_ptr<ZmlToolbarCustomizationDialogView> m_customizationDialog;
    bool m_subBarHidden = false;
    bool m_connected = false;
    CZBSDK2 m_sdk{false};
    CZBSDK2Advanced* m_sdkAdvanced = nullptr;
    CZBSDK2BoardSettings* m_sdkBoardSettings = nullptr;
    QTimer* m_raiseTimer = nullptr;
};

typedef boost::shared_ptr<FtWndController> FtWndControllerPtr;
