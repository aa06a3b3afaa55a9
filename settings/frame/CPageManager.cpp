#include "CPageManager.h"

#include <QByteArray>

#include "AppInfoHelper.h"
#include "CBoardIconStrip.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CBoardSettingsPage.h"
#include "CButtonCustomization.h"
#include "CConfigureZBSPage.h"
#include "CustomizeButtonsDialog.h"
#include "CDialogs.h"
#include "CIconStripConfigDlg.h"
#include "CPedagonIconStripConfigDlg.h"
#include "CPrintUnderlayDlg.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CSelectBoardPage.h"
#include "CSettings.h"
#include "CStartPage.h"
#include "CSwitchModeSettings.h"
#include "CZBSDK2Advanced.h"
#include "CZentaBoard.h"
#include "CustomizeEraserDialog.h"
#include "DraviumButtonSettings.h"
#include "HalcyraButtonSettings.h"
#include "HalcyraPenSettings.h"
#include "RK315ButtonSettings.h"
#include "SignalWiring.h"
#include "SupportPages.h"

// Never built; only its pointer is kept.
class Oltrane : public CPage {
};

namespace {
const char kClose[] = "CloseApplication()";
const char kControl[] = "ControlSelected(UINT)";
const char kChanged[] = "SettingsChanged(bool)";
const char kLaunch[] = "LaunchSettingsPage(UINT,int)";
const char kCustomize[] = "CustomizeControlSelected(UINT,UINT,UINT)";
const char kMessage[] = "MessageToMain(UINT,QVariant)";
const char kModal[] = "CloseChildModalPage(bool)";

const unsigned int kBoardPages = 100;

QString StringTitle(unsigned int id)
{
    switch (id) {
    case 1: return CResourceManager::LoadStringFromID(2106);
    case 2: return CResourceManager::LoadStringFromID(11);
    case 3: return CResourceManager::LoadStringFromID(16);
    case 4: return CResourceManager::LoadStringFromID(2107);
    case 5: return CResourceManager::LoadStringFromID(17);
    case 6: return CResourceManager::LoadStringFromID(224);
    case 7: return CResourceManager::LoadStringFromID(222);
    case 8: return CResourceManager::LoadStringFromID(223);
    case 9: return CResourceManager::LoadStringFromID(221);
    case 10: return CResourceManager::LoadStringFromID(13);
    case 11: return CResourceManager::LoadStringFromID(14);
    case 22: return CResourceManager::LoadStringFromID(18);
    case 25: return CResourceManager::LoadStringFromID(19);
    case 100: return CResourceManager::LoadStringFromID(2108);
    default: break;
    }
    if ((id >= 13 && id <= 21) || id == 24 || id == 26 || id == 27 || id == 28)
        return QStringLiteral("error");
    return QString();
}
}  // namespace

CPageManager::CPageManager() = default;

// The kept pages go in reverse order of their members, as the members' own destruction does.
CPageManager::~CPageManager() = default;

template <class Page, class... Args>
void CPageManager::Keep(boost::shared_ptr<Page>& member, std::initializer_list<const char*> signals, Args... args)
{
    if (member)
        return;
    member.reset(new Page(args..., m_pageParent));
    member->hide();
    for (const char* signal : signals)
        zbsettings::Wire(member.get(), QByteArray("2").append(signal).constData(), this,
                         QByteArray("1On").append(signal).constData());
}

bool CPageManager::Connected() const
{
    return m_boardSettingsHelper && m_boardSettingsHelper->IsZBSDKValid() &&
           m_boardSettingsHelper->getZBSDKAdvanced()->ZBSDKIsConnected();
}

boost::shared_ptr<CZentaBoard> CPageManager::Board(unsigned int board) const
{
    return m_boardList ? m_boardList->objectWithIdentifier(static_cast<int>(board)) : boost::shared_ptr<CZentaBoard>();
}

boost::shared_ptr<CPage> CPageManager::RetrievePage(unsigned int id, int board, int index)
{
    if (id > kBoardPages)
        return CreateBoardSettingsPage(id - kBoardPages, index);
    if (id == kBoardPages) {
        const int count = m_boardList ? m_boardList->count() : -1;
        if (count != -1 && count != 1 && board == -1)
            return CreateSelectBoardPage();
        // A board asked for by number is the board shown, whichever tab.
        if (board > 0 && Board(static_cast<unsigned int>(board)))
            return CreateBoardSettingsPage(static_cast<unsigned int>(board), index);
        boost::shared_ptr<CZentaBoard> first;
        if (m_boardList)
            first = m_boardList->objectAtIndex(0);
        if (first)
            board = first->getBoardNumber();
        return CreateBoardSettingsPage(static_cast<unsigned int>(board), index);
    }
    static const char* const kTestColours[] = {"black selected", "blue selected", "red selected", "green selected"};
    switch (id) {
    case 1: return CreateStartPage();
    case 2: return CreateLanguagePage();
    case 3: return CreateMobilePage();
    case 4: return CreateConfigureZBSPage();
    case 5: return CreateSupportMainPage();
    case 6: return CreateSupportContactsPage();
    case 7: return CreateSupportResourcesPage();
    case 8: return CreateSupportAboutPage();
    case 9: return CreateSupportToolsPage();
    case 13: return CreateEraserPage(static_cast<unsigned int>(board), boost::shared_ptr<CIconStripTool>());
    case 14: return CreateCustomizeButtonsPage(static_cast<unsigned int>(board));
    case 15:
    case 16:
    case 17:
    case 18:
        CDialogs::Current().Information(m_pageParent, QStringLiteral("ZENTA Settings"),
                                        QString::fromLatin1(kTestColours[id - 15]), QMessageBox::Ok);
        return boost::shared_ptr<CPage>();
    case 19: return CreateHalcyraPenPage(static_cast<unsigned int>(board));
    case 20:
        return IsPedagonInstalled() ? CreatePedagonIconStripPage(static_cast<unsigned int>(board), index)
                                    : CreateCustomizeIconStripPage(static_cast<unsigned int>(board), index);
    case 21: return CreatePrintUnderlayPage(static_cast<unsigned int>(board), index);
    case 22: return CreateCollaborationPage();
    case 24: return CreateSwitchModeSettingsPage(static_cast<unsigned int>(board));
    case 26: return CreateKeyboardButtonsPage(static_cast<unsigned int>(board));
    case 27: return CreateRightClickButtonsPage(static_cast<unsigned int>(board));
    case 28:
        // Asked for only by the icon strip dialog; before it exists there is no tool to edit.
        if (!m_iconStripPage)
            return boost::shared_ptr<CPage>();
        return CreateEraserPage(static_cast<unsigned int>(board), m_iconStripPage->getSelectedIconToolPtr());
    default: return boost::shared_ptr<CPage>();
    }
}

QList<unsigned int> CPageManager::FixedChildren(unsigned int id)
{
    return id == 5 ? CSupportMainPage::ChildPages() : QList<unsigned int>();
}

QString CPageManager::TitleForPage(unsigned int id)
{
    if (id <= kBoardPages)
        return StringTitle(id);
    boost::shared_ptr<CZentaBoard> board = Board(id - kBoardPages);
    const int position = m_boardList ? m_boardList->indexOfObject(board) : -1;
    QString type;
    if (m_boardSettingsHelper) {
        m_boardSettingsHelper->SetBoard(board);
        type = QString(m_boardSettingsHelper->getBoardTypeString());
    }
    return QStringLiteral("%1 - %2").arg(position + 1).arg(type);
}

void CPageManager::SetupPage(boost::shared_ptr<CPage> page, int board)
{
    if (page && page->ResourceID() == static_cast<int>(kBoardPages) && board > 0)
        RetrievePage(kBoardPages + static_cast<unsigned int>(board), -1, -1);
}

int CPageManager::BoardShownBy(boost::shared_ptr<CPage> page, int fallback) const
{
    if (!page || page.get() != m_boardSettingsPage.get() || !m_boardSettingsPage->getBoard())
        return fallback;
    return m_boardSettingsPage->getBoard()->getBoardNumber();
}

bool CPageManager::IsShowingLostBoard(unsigned int board) const
{
    const boost::shared_ptr<CZentaBoard> shown =
        m_boardSettingsPage ? m_boardSettingsPage->getBoard() : boost::shared_ptr<CZentaBoard>();
    return shown && shown->getBoardNumber() == static_cast<int>(board) && !Board(board);
}

bool CPageManager::IsPageSelectBoardPage(boost::shared_ptr<CPage> page)
{
    return page && page.get() == m_selectBoardPage.get();
}

boost::shared_ptr<CPage> CPageManager::RetrieveSelectBoardPage()
{
    return m_selectBoardPage;
}

boost::shared_ptr<CPage> CPageManager::Update()
{
    const bool connected = Connected();
    if (m_startPage)
        m_startPage->OnZBSDKBoardStatusChange(connected);
    if (m_selectBoardPage) {
        m_selectBoardPage->SetBoardList(m_boardList);
        m_selectBoardPage->SetServiceConnection(connected);
        m_selectBoardPage->Update();
    }
    if (m_boardSettingsPage) {
        // The page keeps its board by number: a board back in the list is shown afresh, a lost
        // one stays, telling its last status, until the page is pointed elsewhere.
        const boost::shared_ptr<CZentaBoard> shown = m_boardSettingsPage->getBoard();
        const boost::shared_ptr<CZentaBoard> listed =
            shown ? Board(static_cast<unsigned int>(shown->getBoardNumber())) : boost::shared_ptr<CZentaBoard>();
        if (listed) {
            m_boardSettingsPage->SetBoard(listed);
            m_boardSettingsPage->SetBoardIndex(m_boardList->indexOfObject(listed));
        }
        m_boardSettingsPage->update();
    }
    if (m_selectBoardPage || m_boardSettingsPage)
        return CreateSelectBoardPage();
    return boost::shared_ptr<CPage>();
}

void CPageManager::UpdateStatus()
{
    const bool connected = Connected();
    if (m_startPage)
        m_startPage->OnZBSDKBoardStatusChange(connected);
    if (m_selectBoardPage) {
        m_selectBoardPage->SetServiceConnection(connected);
        m_selectBoardPage->Update();
    }
}

void CPageManager::UpdateBoardSettingsWidget()
{
    if (m_boardSettingsPage)
        m_boardSettingsPage->UpdateBoardWidget();
}

void CPageManager::SDKSettingsUpdate()
{
    if (m_boardSettingsPage && !m_boardSettingsPage->isHidden())
        m_boardSettingsPage->show();
}

void CPageManager::BoardTouched(int board)
{
    if (m_selectBoardPage)
        m_selectBoardPage->BoardTouched(board);
    if (m_boardSettingsPage) {
        boost::shared_ptr<CZentaBoard> shown = m_boardSettingsPage->getBoard();
        m_boardSettingsPage->BoardTouched(shown && shown->getBoardNumber() == board);
    }
}

void CPageManager::ToolChange(ZBSDK_BUTTON_ACTION action)
{
    m_currentTool = action;
    if (m_switchModePage)
        m_switchModePage->ToolChange(action);
}

bool CPageManager::SaveChanges()
{
    bool saved = true;
    if (m_languagePage)
        saved = m_languagePage->SaveChanges() && saved;
    if (m_mobilePage)
        saved = m_mobilePage->SaveChanges() && saved;
    if (m_collaborationPage)
        saved = m_collaborationPage->SaveChanges() && saved;
    return saved;
}

boost::shared_ptr<CPage> CPageManager::CreateStartPage()
{
    Keep(m_startPage, {kClose, kControl, kMessage}, m_boardSettingsHelper);
    return m_startPage;
}

boost::shared_ptr<CPage> CPageManager::CreateLanguagePage()
{
    Keep(m_languagePage, {kChanged, kClose});
    return m_languagePage;
}

boost::shared_ptr<CPage> CPageManager::CreateMobilePage()
{
    return boost::shared_ptr<CPage>();
}

boost::shared_ptr<CPage> CPageManager::CreateSupportMainPage()
{
    Keep(m_supportMainPage, {kClose, kControl});
    return m_supportMainPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSupportContactsPage()
{
    Keep(m_supportContactsPage, {kClose});
    return m_supportContactsPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSupportResourcesPage()
{
    Keep(m_supportResourcesPage, {kClose});
    return m_supportResourcesPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSupportAboutPage()
{
    Keep(m_supportAboutPage, {kClose, kMessage});
    return m_supportAboutPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSupportToolsPage()
{
    Keep(m_supportToolsPage, {kClose}, m_boardSettingsHelper);
    return m_supportToolsPage;
}

boost::shared_ptr<CPage> CPageManager::CreateConfigureZBSPage()
{
    Keep(m_configureZBSPage, {kClose});
    return m_configureZBSPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSelectBoardPage()
{
    Keep(m_selectBoardPage, {kClose, kLaunch, kCustomize}, m_boardList);
    m_selectBoardPage->SetServiceConnection(Connected());
    m_selectBoardPage->Update();
    return m_selectBoardPage;
}

boost::shared_ptr<CPage> CPageManager::CreateBoardSettingsPage(unsigned int board, int tab)
{
    Keep(m_boardSettingsPage, {kChanged, kClose, kCustomize, kMessage});
    const boost::shared_ptr<CZentaBoard> shown = Board(board);
    if (shown || !IsShowingLostBoard(board)) {
        m_boardSettingsPage->SetBoard(shown);
        m_boardSettingsPage->SetBoardIndex(m_boardList ? m_boardList->indexOfObject(shown) : -1);
    }
    if (tab >= 0)
        m_boardSettingsPage->SetSettingsPage(tab);
    m_boardSettingsPage->update();
    return m_boardSettingsPage;
}

boost::shared_ptr<CPage> CPageManager::CreateCollaborationPage()
{
    Keep(m_collaborationPage, {kChanged, kClose});
    return m_collaborationPage;
}

boost::shared_ptr<CPage> CPageManager::CreateEraserPage(unsigned int board, boost::shared_ptr<CIconStripTool> tool)
{
    Keep(m_eraserPage, {kClose, kModal});
    m_eraserPage->SetBoard(Board(board), tool);
    return m_eraserPage;
}

boost::shared_ptr<CPage> CPageManager::CreateCustomizeButtonsPage(unsigned int board)
{
    boost::shared_ptr<CZentaBoard> found = Board(board);
    if (!found)
        return boost::shared_ptr<CPage>();
    switch (found->getType()) {
    case ZB_BOARD_TYPE_PEN_DISPLAY:
        if (found->getSettings() && found->getSettings()->getHardwareSettings().ModelNumber == 0x45)
            return CreateRK315ButtonsPage(board);
        return CreateDraviumButtonsPage(board);
    case ZB_BOARD_TYPE_RT920: return CreateHalcyraButtonsPage(board);
    default: return CreateBoardButtonsPage(board);
    }
}

template <class Page>
boost::shared_ptr<CPage> CPageManager::CreateButtonsPage(boost::shared_ptr<Page>& member, unsigned int board)
{
    Keep(member, {kClose, kModal});
    member->SetBoard(Board(board));
    return member;
}

boost::shared_ptr<CPage> CPageManager::CreateBoardButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_boardButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateKeyboardButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_keyboardButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateRightClickButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_rightClickButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateDraviumButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_draviumButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateRK315ButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_rk315ButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateHalcyraButtonsPage(unsigned int board)
{
    return CreateButtonsPage(m_halcyraButtonsPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateHalcyraPenPage(unsigned int board)
{
    return CreateButtonsPage(m_halcyraPenPage, board);
}

boost::shared_ptr<CPage> CPageManager::CreateCustomizeIconStripPage(unsigned int board, unsigned int strip)
{
    Keep(m_iconStripPage, {kClose, kModal, kCustomize});
    m_iconStripPage->SetBoard(Board(board));
    m_iconStripPage->SetIconStripIndex(static_cast<int>(strip));
    return m_iconStripPage;
}

boost::shared_ptr<CPage> CPageManager::CreatePedagonIconStripPage(unsigned int board, unsigned int strip)
{
    Keep(m_pedagonIconStripPage, {kClose, kModal, kCustomize});
    m_pedagonIconStripPage->SetBoard(Board(board));
    m_pedagonIconStripPage->SetIconStripIndex(static_cast<int>(strip));
    return m_pedagonIconStripPage;
}

boost::shared_ptr<CPage> CPageManager::CreatePrintUnderlayPage(unsigned int board, unsigned int strip)
{
    Keep(m_printUnderlayPage, {kClose, kCustomize, kModal});
    boost::shared_ptr<CZentaBoard> found = Board(board);
    CBoardIconStripList strips;
    if (found && found->getSettings())
        strips = found->getSettings()->getIconStripSettings().IconStripsList;
    CBoardIconStripPtr shown;
    if (strips && strip < strips->GetCount())
        shown = strips->GetAt(strip);
    m_printUnderlayPage->setServiceTitle(shown ? shown->getServiceTitle() : CAtlString(L""));
    m_printUnderlayPage->setBoard(found);
    return m_printUnderlayPage;
}

boost::shared_ptr<CPage> CPageManager::CreateSwitchModeSettingsPage(unsigned int board)
{
    Keep(m_switchModePage, {kClose, kModal, kMessage});
    m_switchModePage->ToolChange(m_currentTool);
    m_switchModePage->SetBoard(Board(board));
    return m_switchModePage;
}

void CPageManager::OnCloseApplication()
{
    Q_EMIT CloseApplication();
}

void CPageManager::OnControlSelected(UINT resourceID)
{
    Q_EMIT ControlSelected(resourceID);
}

void CPageManager::OnSettingsChanged(bool bAutoSave)
{
    Q_EMIT SettingsChanged(bAutoSave);
}

void CPageManager::OnLaunchSettingsPage(UINT boardID, int settingsPageIndex)
{
    Q_EMIT LaunchSettingsPage(boardID, settingsPageIndex);
}

void CPageManager::OnCustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index)
{
    Q_EMIT CustomizeControlSelected(resourceID, boardNumber, index);
}

void CPageManager::OnMessageToMain(UINT messageID, QVariant data)
{
    Q_EMIT MessageToMain(messageID, data);
}

void CPageManager::OnCloseChildModalPage(bool saved)
{
    Q_EMIT CloseChildModalPage(saved);
}
