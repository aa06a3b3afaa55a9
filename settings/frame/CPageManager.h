#pragma once
// Turns page identifiers into pages, each kind built once and kept; the one board settings page is
// re-targeted at any board. Titles the navigation, tells the pages about service and board events
// and gathers their requests to the main window.

#include <QObject>
#include <QString>
#include <QVariant>

#include <initializer_list>

#include <boost/shared_ptr.hpp>

#include "WinDefs.h"
#include "ZBSDKEnums.h"

class QWidget;
class CPage;
class CBoardList;
class CBoardSettingsHelper;
class CIconStripTool;
class CZentaBoard;
class CStartPage;
class Language;
class Oltrane;
class CSupportMainPage;
class CSupportContactsPage;
class CSupportResourcesPage;
class CSupportAboutPage;
class CSupportToolsPage;
class CConfigureZBSPage;
class CSelectBoardPage;
class CBoardSettingsPage;
class CustomizeEraserDialog;
class CustomizeButtonsDialog;
class CustomizeKeyboardButtonsDialog;
class CustomizeRightClickButtonsDialog;
class DraviumButtonSettings;
class RK315ButtonSettings;
class HalcyraButtonSettings;
class HalcyraPenSettings;
class CIconStripConfigDlg;
class CPedagonIconStripConfigDlg;
class CPrintUnderlayDlg;
class CCollaborationPage;
class CSwitchModeSettings;

class CPageManager : public QObject {
    Q_OBJECT
public:
    CPageManager();
    ~CPageManager() override;

    void SetBoardSettingsHelper(boost::shared_ptr<CBoardSettingsHelper> helper) { m_boardSettingsHelper = helper; }
    void SetBoardList(boost::shared_ptr<CBoardList> boards) { m_boardList = boards; }
    void SetPageParent(QWidget* parent) { m_pageParent = parent; }

    // board and index are -1 when the caller has none.
    boost::shared_ptr<CPage> RetrievePage(unsigned int id, int board, int index);
    QString TitleForPage(unsigned int id);
    // The pages a page leads to whatever the boards, known without building it; empty for a page
    // whose list depends on the boards or that leads nowhere.
    static QList<unsigned int> FixedChildren(unsigned int id);
    // Points the one board settings page at board again before the history shows it.
    void SetupPage(boost::shared_ptr<CPage> page, int board);
    void SetupPage(unsigned int) {}
    void SetupPage(boost::shared_ptr<CPage>) {}
    bool IsPageSelectBoardPage(boost::shared_ptr<CPage> page);
    // The number of the board the page shows when it is the board settings page; else fallback.
    int BoardShownBy(boost::shared_ptr<CPage> page, int fallback) const;
    // The board settings page still shows that board, which the board list no longer holds.
    bool IsShowingLostBoard(unsigned int board) const;
    boost::shared_ptr<CPage> RetrieveSelectBoardPage();
    // The hardware pages after the board list changed; the select-board page when one of them
    // exists.
    boost::shared_ptr<CPage> Update();
    void UpdateStatus();
    void UpdateBoardSettingsWidget();
    void SDKSettingsUpdate();
    void BoardTouched(int board);
    void ToolChange(ZBSDK_BUTTON_ACTION action);
    bool SaveChanges();

    boost::shared_ptr<CPage> CreateStartPage();
    boost::shared_ptr<CPage> CreateLanguagePage();
    boost::shared_ptr<CPage> CreateMobilePage();
    boost::shared_ptr<CPage> CreateSupportMainPage();
    boost::shared_ptr<CPage> CreateSupportContactsPage();
    boost::shared_ptr<CPage> CreateSupportResourcesPage();
    boost::shared_ptr<CPage> CreateSupportAboutPage();
    boost::shared_ptr<CPage> CreateSupportToolsPage();
    boost::shared_ptr<CPage> CreateConfigureZBSPage();
    boost::shared_ptr<CPage> CreateSelectBoardPage();
    boost::shared_ptr<CPage> CreateBoardSettingsPage(unsigned int board, int tab);
    boost::shared_ptr<CPage> CreateCollaborationPage();
    boost::shared_ptr<CPage> CreateEraserPage(unsigned int board, boost::shared_ptr<CIconStripTool> tool);
    // The buttons dialog of the board's family; empty for a board not in the list.
    boost::shared_ptr<CPage> CreateCustomizeButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateBoardButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateKeyboardButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateRightClickButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateDraviumButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateRK315ButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateHalcyraButtonsPage(unsigned int board);
    boost::shared_ptr<CPage> CreateHalcyraPenPage(unsigned int board);
    boost::shared_ptr<CPage> CreateCustomizeIconStripPage(unsigned int board, unsigned int strip);
    boost::shared_ptr<CPage> CreatePedagonIconStripPage(unsigned int board, unsigned int strip);
    boost::shared_ptr<CPage> CreatePrintUnderlayPage(unsigned int board, unsigned int strip);
    boost::shared_ptr<CPage> CreateSwitchModeSettingsPage(unsigned int board);

Q_SIGNALS:
    void CloseApplication();
    void ControlSelected(UINT resourceID);
    void SettingsChanged(bool bAutoSave = false);
    void LaunchSettingsPage(UINT boardID, int settingsPageIndex);
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);
    void MessageToMain(UINT messageID, QVariant data);
    void CloseChildModalPage(bool saved);

public Q_SLOTS:
    void OnCloseApplication();
    void OnControlSelected(UINT resourceID);
    void OnSettingsChanged(bool bAutoSave = false);
    void OnLaunchSettingsPage(UINT boardID, int settingsPageIndex);
    void OnCustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);
    void OnMessageToMain(UINT messageID, QVariant data);
    void OnCloseChildModalPage(bool saved);

private:
    bool Connected() const;
    boost::shared_ptr<CZentaBoard> Board(unsigned int board) const;
    // Builds the page into member when it is empty: parented, hidden and its signals wired.
    template <class Page, class... Args>
    void Keep(boost::shared_ptr<Page>& member, std::initializer_list<const char*> signals, Args... args);
    template <class Page>
    boost::shared_ptr<CPage> CreateButtonsPage(boost::shared_ptr<Page>& member, unsigned int board);

    boost::shared_ptr<CBoardList> m_boardList;
    boost::shared_ptr<CBoardSettingsHelper> m_boardSettingsHelper;
    QWidget* m_pageParent = nullptr;
    ZBSDK_BUTTON_ACTION m_currentTool = ZBSDK_BUTTON_ACTION(12);
    boost::shared_ptr<CStartPage> m_startPage;
    boost::shared_ptr<Language> m_languagePage;
    // Page 3 never opens: nothing builds it.
    boost::shared_ptr<Oltrane> m_mobilePage;
    boost::shared_ptr<CSupportMainPage> m_supportMainPage;
    boost::shared_ptr<CSupportContactsPage> m_supportContactsPage;
    boost::shared_ptr<CSupportResourcesPage> m_supportResourcesPage;
    boost::shared_ptr<CSupportAboutPage> m_supportAboutPage;
    boost::shared_ptr<CSupportToolsPage> m_supportToolsPage;
    boost::shared_ptr<CConfigureZBSPage> m_configureZBSPage;
    boost::shared_ptr<CSelectBoardPage> m_selectBoardPage;
    boost::shared_ptr<CBoardSettingsPage> m_boardSettingsPage;
    boost::shared_ptr<CustomizeEraserDialog> m_eraserPage;
    boost::shared_ptr<CustomizeButtonsDialog> m_boardButtonsPage;
    boost::shared_ptr<CustomizeKeyboardButtonsDialog> m_keyboardButtonsPage;
    boost::shared_ptr<CustomizeRightClickButtonsDialog> m_rightClickButtonsPage;
    boost::shared_ptr<DraviumButtonSettings> m_draviumButtonsPage;
    boost::shared_ptr<RK315ButtonSettings> m_rk315ButtonsPage;
    boost::shared_ptr<HalcyraButtonSettings> m_halcyraButtonsPage;
    boost::shared_ptr<HalcyraPenSettings> m_halcyraPenPage;
    boost::shared_ptr<CIconStripConfigDlg> m_iconStripPage;
    boost::shared_ptr<CPedagonIconStripConfigDlg> m_pedagonIconStripPage;
    boost::shared_ptr<CPrintUnderlayDlg> m_printUnderlayPage;
    boost::shared_ptr<CCollaborationPage> m_collaborationPage;
    boost::shared_ptr<CSwitchModeSettings> m_switchModePage;
};
