#pragma once
// The ink editor: the bridge between a context sub-bar's ink and the properties tab window.
//
// It builds an annotation object of its own from the ink's annotation XML, fills the tab's
// controls from it, lays out only the groups that suit the bar's category, applies every edit to
// the object and, when the user saves, hands the object back to the sub-bar through its "save
// tool changes" command. While the dialog is open the marker is told that tool configuration is
// under way ("UM_FT_CONFIGURE" 1, and 0 when it closes or the user saves).
//
// The sub-bar holds the editor in a shared pointer and the dialog gets it as its change notifier;
// the dialog's reference does not own it (the editor owns the dialog).
//
// Threads: GUI thread only; the tab calls back synchronously.

#include <QObject>

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CComPtr.h"
#include "CZBSDK2.h"
#include "CZBSDKWnd.h"
#include "IPropertiesChangeNotifier.h"

class CAnnProp;
class CPropertiesTab;
class IAnnotation4Base;
class PropertiesTabView;
class QDialog;
class SubBar;
class ZMPropertiesTabWindow;
class ZmlAnnotationModel;

class CProperties : public QObject, public IPropertiesChangeNotifier {
    Q_OBJECT

public:
    static const CAtlString SAVE_TOOL_CHANGES_ZML_CMD; // "save tool changes"

    // The dialog's size.
    static constexpr int DIALOG_WIDTH = 280;
    static constexpr int DIALOG_HEIGHT = 500;

    // Keeps the sub-bar (not owned, may be null); no dialog until the first DisplayDialog.
    explicit CProperties(SubBar* bar);
    // Destroys the dialog (which owns the tab view once shown) or the unused tab view.
    ~CProperties() override;

    // Makes the dialog on first use, places it beside the sub-bar at 280 by 500, loads the ink,
    // shows the save control disabled, lays out the bar's groups, shows the dialog and tells the
    // marker 1.
    void DisplayDialog(const boost::shared_ptr<ZmlAnnotationModel>& model);
    // Rebuilds the edited annotation from the ink's XML and pushes its properties into the tab.
    // XML that does not parse leaves no edited annotation and the tab as it was.
    void SetAnnotation(const boost::shared_ptr<ZmlAnnotationModel>& model);
    // The groups to lay out for a bar id, by the first category it begins with (exact case);
    // 0 for no category.
    static unsigned long long CalculateViewCases(const CAtlString& barId);

    // IPropertiesChangeNotifier, in the interface's order.
    // An edit: enables the save control and writes the known properties into the annotation.
    void OnPropertyChanged(const CAnnProp& property, bool fromUser, boost::shared_ptr<CPropertiesTab> tab) override;
    // No scripts and no animations.
    void OnRunRubyScript(const char* script) override;
    void GetAvailableAnimations(CAtlArray<CAtlString>& animations) override;
    void GetAvailableOptionsForAnimation(CAtlString animation, CAtlArray<CAtlString>& options) override;
    CAnnProp* PropertyForAnimation(CAtlString animation) override;
    CAnnProp* PropertyForOption(CAtlString animation, CAtlString option) override;
    // Hands the edit to the sub-bar ("save tool changes"), closes the dialog without a final
    // tool change and tells the marker 0.
    void OnSaveToolSettings() override;
    void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab) override;

    // Whether a dialog exists and is visible.
    virtual bool isVisible();
    // Detaches the dialog's window from the service and closes it; nothing without a dialog.
    virtual void hide();

    void DontSendFinalToolChangeOnClose() { m_sendFinalToolChange = false; }
    boost::shared_ptr<CPropertiesTab> PropertiesTabPtr() const { return m_tab; }
    void SetPropertiesTabWindow(QDialog*) {}

    // The dialog; null before the first DisplayDialog.
    ZMPropertiesTabWindow* Dialog() const { return m_dialog; }
    PropertiesTabView* TabView() const { return m_view; }
    bool SendsFinalToolChangeOnClose() const { return m_sendFinalToolChange; }

public Q_SLOTS:
    // Tells the marker 0; re-sends the selected ink unless a save or the sub-bar closed the
    // dialog, in which case the flag is set again for the next time.
    void OnClose(int result);
    // Shows, raises and activates the dialog, modeless.
    void ShowPropertiesDialog();

private:
    void CreateDialog();

    boost::shared_ptr<CPropertiesTab> m_tab;
    ZMPropertiesTabWindow* m_dialog = nullptr;
    PropertiesTabView* m_view = nullptr;
    bool m_sendFinalToolChange = true;
    CZBSDK2 m_sdk{false};
    CZBSDKWnd m_window;

public:
    // The edited annotation; empty until an ink's XML parsed. The sub-bar puts it into the ink on save.
    CComPtr<IAnnotation4Base> m_annotation;

private:
    SubBar* m_bar = nullptr;
};
