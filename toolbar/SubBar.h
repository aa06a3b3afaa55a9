#pragma once
// The context sub-bar: the ribbon of inks that pops out beside the floating toolbar for a tool
// whose command names an ink category, and the markup controller of the ribbon's buttons.
//
// The ribbons ("bars") are the windows of the context tools document: the shipped default
// ("ContextTools-Default.xml", unpacked by the toolbar controller) gives the templates; the
// user's copy ("ContextTools.xml" in the user's configuration folder) gives the bars shown. A
// user without a file of their own starts from a copy of the shipped bars. Bars of tools removed
// from the toolbar wait in a recycle document (the last removal only) until the tool returns.
//
// Choosing an ink selects it (the only checked ink of its bar) and sends its tool through the
// toolbar controller; an ink with a sample closes the ribbon, an eraser leaves it open.
//
// Threads: GUI thread only (Qt events, markup triggers and the toolbar controller's calls). The
// own SDK client object only sends requests.

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"
#include "CZBSDK2.h"
#include "CZBSDKWnd.h"
#include "CZentaFilePath.h"
#include "ZmlController.h"
#include "ZmlQtWidget.h"

class CProperties;
class FtWndController;
class ZmlAnnotationModel;
class ZmlDocumentModel;
class ZmlPanelView;
class ZmlWidgetModel;
class ZmlWidgetView;
class ZmlWindowView;

class SubBar : public ZmlQtWidget, public ZmlController {
public:
    // The embedded shipped document: name and extension given to the unpacker.
    static const CAtlString DEFAULT_DOCUMENT_NAME;   // "ContextTools-Default"
    static const CAtlString DOCUMENT_EXTENSION;      // ".xml"
    // The user's file, in the home folder's ".config/<organisation>/".
    static const CAtlString USER_DOCUMENT_FILE_NAME; // "ContextTools.xml"
    static const CAtlString WINDOW_TITLE;            // "Hoverdeck"
    // The flow panel holding a bar's inks, and an ink's sample.
    static const CAtlString INKS_PANEL_ID;           // "PanelButtons"
    static const CAtlString SAMPLE_ID;               // "annotstroke"
    // The bar's own commands.
    static const CAtlString ANNOTATION_TOOL_COMMAND; // "annotation tool"
    static const CAtlString CUSTOMIZE_TOOL_COMMAND;  // "customize tool"
    // The eight categories a bar id may begin with, in the order they are tested.
    static const CAtlString CATEGORIES[8];

    // A hidden, frameless window on top and outside the window manager, masked to the painted
    // bar; reads both documents. The controller is not owned and may be null.
    explicit SubBar(FtWndController* controller);
    // Drops the ink editor first, then documents, views and the client object.
    ~SubBar() override;

    // (Re)reads the shipped and the user document. A missing or unreadable shipped document
    // leaves an empty default document; a missing user file a copy of the shipped bars (when
    // they unpacked); a user file that does not read an empty user document.
    void LoadDocument();
    // Hides a visible sub-bar, drops the user document, deletes the user file and reads again.
    void RestoreUserContextBarDocument();
    // Writes the user document, when there is one, making the file's folder when missing. The
    // result is not reported.
    void SaveUserContextBars();

    // Whether the id begins with a category name (exact case); the empty id is no category.
    static bool IsContextBarCompatible(const CAtlString& id);
    // Adds a copy of the category's shipped bar under the first free id category0 ...
    // category99 (free in the user and the recycle document) and returns that id. Returns the
    // category itself when it is no category or all hundred ids are taken, and "" when there is
    // no template (or no model can be made from it); then nothing is added.
    CAtlString CreateNewBar(const CAtlString& category);
    // Whether a "button.click" trigger of the tool names a bar of the user (recycle) document.
    bool HasContextBar(const boost::shared_ptr<ZmlWidgetModel>& tool);
    bool IsRecycledBar(const boost::shared_ptr<ZmlWidgetModel>& tool);
    // Moves the tool's bar from the user document to a fresh recycle document, and back.
    // Without a user document a recycled bar stays in the recycle document.
    void RecycleContextBar(const boost::shared_ptr<ZmlWidgetModel>& tool);
    void RestoreRecycledBar(const boost::shared_ptr<ZmlWidgetModel>& tool);
    // Builds the bar's views and shows it with its left edge at x (its right edge at x less the
    // tool window's width when the toolbar stands in the right half, the inks then running right
    // to left) and its top at y; selects (and so sends) its checked ink, else checks its first.
    // False, nothing shown, for an unknown id, a model that is no window or a bar without inks.
    bool LoadBar(const CAtlString& barId, int x, int y);
    // The id of the bar last built; "" before the first.
    CAtlString GetCurrentBarId() const;

    // Makes the ink the only checked one of the bar and its sample the current annotation, then
    // sends it (not while a ZB270 board is connected and the ink editor is open) and shows it in
    // the ink editor when there is one.
    void SelectInk(const boost::shared_ptr<ZmlWidgetView>& ink);
    // The same for a view of the bar's ink panel; nothing for null or a view outside a panel.
    void SelectInk(ZmlWidgetView* ink);
    // The first checked toggle ink of the current bar; the first ink; empty when none.
    boost::shared_ptr<ZmlWidgetView> FindSelectedInk();
    boost::shared_ptr<ZmlWidgetView> GetDefaultInk();
    // Hands the selected ink's model to the toolbar controller to send its tool.
    void SendCurrentSelectedToolChange();

    // Opens the tool properties dialog on the current ink's sample, making the ink editor on
    // first use; a ZB270 board gets "<no_tool />" first. Nothing without a sample.
    void DisplayPropertiesTab();
    // Closes the dialog without a final tool change and drops the ink editor.
    void CloseInkEditor();
    boost::shared_ptr<CProperties> GetInkEditorPtr() const { return m_inkEditor; }

    // Whether the toolbar stands in the left half of its screen; true without a controller.
    bool IsLeftHalf() const;
    // Tells the service this window's id and asks for mouse events over it from all boards.
    void SetupZBSDK();

    // "annotation tool", "customize tool" and "save tool changes" (the edited ink into the bar,
    // to the service, and the bars saved); any other command goes to the toolbar controller.
    void OnTrigger(ZmlWidgetView* view, const boost::shared_ptr<ZmlTrigger>& trigger,
                   const boost::shared_ptr<ZmlEvent>& event) override;
    // The toolbar controller's resources; an empty image without a controller.
    boost::shared_ptr<SDImage> GetImageResource(const CAtlString& name) override;
    // The alias unchanged.
    CAtlString GetStringForAlias(const CAtlString& alias) override;

    const boost::shared_ptr<ZmlDocumentModel>& GetDefaultDocument() const { return m_defaultDocument; }
    const boost::shared_ptr<ZmlDocumentModel>& GetUserDocument() const { return m_userDocument; }
    const boost::shared_ptr<ZmlDocumentModel>& GetRecycleDocument() const { return m_recycleDocument; }
    const boost::shared_ptr<ZmlWindowView>& GetCurrentBar() const { return m_currentBar; }
    const boost::shared_ptr<ZmlAnnotationModel>& GetCurrentAnnotation() const { return m_currentAnnotation; }
    const boost::shared_ptr<ZmlWidgetView>& GetSelectedInk() const { return m_selectedInk; }
    const CZentaFilePath& UserDocumentPath() const { return m_userDocumentPath; }

protected:
    // Registers the window with the service when a controller is set.
    void showEvent(QShowEvent* event) override;
    // Closes the ink editor.
    void hideEvent(QHideEvent* event) override;

private:
    boost::shared_ptr<ZmlPanelView> InksPanel() const;
    bool InkEditorVisible() const;
    // The ink editor's edited annotation into the selected ink's sample view (and so its model).
    void PutEditedAnnotationIntoInk();
    // The handle on this sub-bar that its views keep (not owning: the sub-bar owns the views).
    boost::shared_ptr<ZmlController> ViewController();

    FtWndController* m_controller = nullptr;
    boost::shared_ptr<ZmlDocumentModel> m_defaultDocument;
    boost::shared_ptr<ZmlDocumentModel> m_userDocument;
    boost::shared_ptr<ZmlWindowView> m_currentBar;
    boost::shared_ptr<ZmlAnnotationModel> m_currentAnnotation;
    boost::shared_ptr<CProperties> m_inkEditor;
    CZentaFilePath m_userDocumentPath;
    CZBSDK2 m_sdk{false};
    CZBSDKWnd m_window;
    boost::shared_ptr<ZmlWidgetView> m_selectedInk;
    boost::shared_ptr<ZmlDocumentModel> m_recycleDocument;
};

typedef boost::shared_ptr<SubBar> SubBarPtr;
