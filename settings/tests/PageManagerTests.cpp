// The page manager: identifiers to kept pages, the hardware page rule, titles, the family's
// buttons dialog, the remembered tool and the pages' requests passed on.

#include <QFrame>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include "CBoardIconStrip.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CBoardSettingsPage.h"
#include "CBoardWidget.h"
#include "CBoardDisplayWidget.h"
#include "CButtonCustomization.h"
#include "CustomizeButtonsDialog.h"
#include "CDialogs.h"
#include "CIconStripConfigDlg.h"
#include "CPageManager.h"
#include "CPrintUnderlayDlg.h"
#include "CResourceManager.h"
#include "CSelectBoardPage.h"
#include "CSettings.h"
#include "CSwitchModeSettings.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZentaBoard.h"
#include "CustomizeEraserDialog.h"
#include "DraviumButtonSettings.h"
#include "HalcyraButtonSettings.h"
#include "HalcyraPenSettings.h"
#include "RK315ButtonSettings.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PageTestSupport.h"
#include "QClickableUrl.h"
#include "QBatteryWidget.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SignalWiring.h"
#include "CStartPage.h"
#include "SupportPages.h"
#include "WidgetTest.h"

namespace page_manager_test {

boost::shared_ptr<CZentaBoard> Board(int number, ZB_BOARD_TYPE type = ZB_BOARD_TYPE_VELKA, int model = 143)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->setType(type);
    board->getSettings()->setHardwareModelNumber(static_cast<unsigned char>(model));
    return board;
}

boost::shared_ptr<CBoardList> Boards(std::initializer_list<int> numbers)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    for (int number : numbers)
        boards->addObject(Board(number));
    return boards;
}

class ScriptedDialogs : public CDialogs {
public:
    ScriptedDialogs() { CDialogs::SetCurrent(this); }
    ~ScriptedDialogs() override { CDialogs::SetCurrent(nullptr); }
    QMessageBox::StandardButton Information(QWidget*, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons) override
    {
        texts << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList texts;
};

class PageManagerTest : public WidgetTest {
protected:
    PageManagerTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.resize(550, 484);
        m_manager.SetPageParent(&m_window);
    }

    // The board the board settings page shows, -1 for none; -2 when the page is another.
    static int Shown(const boost::shared_ptr<CPage>& page)
    {
        CBoardSettingsPage* settings = dynamic_cast<CBoardSettingsPage*>(page.get());
        if (!settings)
            return -2;
        return settings->getBoard() ? settings->getBoard()->getBoardNumber() : -1;
    }

    QWidget m_window;
    CPageManager m_manager;
};

TEST_F(PageManagerTest, TheHardwarePageOpensTheOneBoardTheBoardAskedForOrTheSelectBoardPage)
{
    const struct {
        const char* name;
        std::vector<int> boards;  // {-1}: no list
        int board, index;
        int shown;  // -2: the select-board page
        int tab;
    } cases[] = {
        {"one board, whatever was asked", {4}, 9, -1, 4, 0},
        {"one board, none asked", {4}, -1, 1, 4, 1},
        {"none known", {}, -1, -1, -2, 0},
        {"tab 2 of board 3 among several", {1, 3, 5}, 3, 2, 3, 2},
        {"several, none asked", {1, 3}, -1, -1, -2, 0},
        {"several, a board asked", {1, 3}, 3, 0, 3, 0},
        {"several, a board not known asked", {1, 3}, 2, 4, 1, 4},
        {"no list", {-1}, -1, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPageManager manager;
        manager.SetPageParent(&m_window);
        if (c.boards != std::vector<int>{-1}) {
            boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
            for (int number : c.boards)
                boards->addObject(Board(number));
            manager.SetBoardList(boards);
        }
        const boost::shared_ptr<CPage> page = manager.RetrievePage(100, c.board, c.index);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->ResourceID(), 100);
        EXPECT_TRUE(page->isHidden());
        if (c.shown == -2) {
            EXPECT_TRUE(manager.IsPageSelectBoardPage(page));
            EXPECT_EQ(manager.RetrieveSelectBoardPage(), page);
        } else {
            EXPECT_EQ(Shown(page), c.shown);
            EXPECT_EQ(dynamic_cast<CBoardSettingsPage&>(*page).SettingsPage(), c.tab);
            EXPECT_FALSE(manager.RetrieveSelectBoardPage()) << "nothing builds it by the way";
        }
    }
}

TEST_F(PageManagerTest, EachPageIsBuiltOnceAndTheOneBoardSettingsPageIsRetargeted)
{
    m_manager.SetBoardList(Boards({1, 2}));
    const boost::shared_ptr<CPage> start = m_manager.RetrievePage(5, -1, -1);
    EXPECT_EQ(m_manager.RetrievePage(5, -1, -1), start);

    const boost::shared_ptr<CPage> first = m_manager.RetrievePage(101, -1, -1);
    EXPECT_EQ(Shown(first), 1);
    const boost::shared_ptr<CPage> second = m_manager.RetrievePage(102, 2, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(Shown(first), 2);
    EXPECT_EQ(dynamic_cast<CBoardSettingsPage&>(*first).SettingsPage(), 1);

    // From the history: pointed at its board again, its tab kept.
    m_manager.SetupPage(first, 1);
    EXPECT_EQ(Shown(first), 1);
    EXPECT_EQ(dynamic_cast<CBoardSettingsPage&>(*first).SettingsPage(), 1);
    m_manager.SetupPage(start, 2);
    EXPECT_EQ(Shown(first), 1) << "only the hardware pages are set up";
}

TEST_F(PageManagerTest, PagesComeWithTheirIdModalFlagAndParent)
{
    m_manager.SetBoardList(Boards({1}));
    const struct {
        unsigned int id;
        int resource;  // 0: no page
        bool modal;
    } cases[] = {
        {0, 0, false},   {2, 2, false},   {3, 0, false},   {4, 4, false},   {5, 5, false},   {6, 6, false},
        {7, 7, false},   {8, 8, false},   {9, 9, false},   {10, 0, false},  {11, 0, false},  {12, 0, false},
        {13, 13, true},  {14, 14, true},  {19, 19, true},  {20, 20, true},  {21, 21, true},  {22, 22, false},
        {23, 0, false},  {24, 24, true},  {25, 0, false},  {26, 26, true},  {27, 27, true},  {29, 0, false},
        {30, 0, false},  {99, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const boost::shared_ptr<CPage> page = m_manager.RetrievePage(c.id, 1, 0);
        if (!c.resource) {
            EXPECT_FALSE(page);
            continue;
        }
        ASSERT_TRUE(page);
        EXPECT_EQ(page->ResourceID(), c.resource);
        EXPECT_EQ(page->IsModal(), c.modal);
        EXPECT_EQ(page->parentWidget(), &m_window);
        EXPECT_TRUE(page->isHidden());
    }
}

TEST_F(PageManagerTest, TheTestMessagesNameTheirColourAndGiveNoPage)
{
    ScriptedDialogs dialogs;
    for (unsigned int id = 15; id <= 18; ++id)
        EXPECT_FALSE(m_manager.RetrievePage(id, -1, -1));
    EXPECT_EQ(dialogs.texts, QStringList({"ZENTA Settings: black selected", "ZENTA Settings: blue selected",
                                          "ZENTA Settings: red selected", "ZENTA Settings: green selected"}));
}

TEST_F(PageManagerTest, TitlesFollowTheTableAndNumberABoardByItsPlaceInTheList)
{
    m_manager.SetBoardList(Boards({1, 5}));
    EXPECT_EQ(m_manager.TitleForPage(105), QStringLiteral("2 - ")) << "no bridge, no type";
    EXPECT_EQ(m_manager.TitleForPage(101), QStringLiteral("1 - "));
    EXPECT_EQ(m_manager.TitleForPage(109), QStringLiteral("0 - ")) << "a board not in the list";
    EXPECT_EQ(m_manager.TitleForPage(1), CResourceManager::LoadStringFromID(2106));
    EXPECT_EQ(m_manager.TitleForPage(100), CResourceManager::LoadStringFromID(2108));
    EXPECT_EQ(m_manager.TitleForPage(22), CResourceManager::LoadStringFromID(18));
    EXPECT_FALSE(m_manager.TitleForPage(100).isEmpty());
    for (unsigned int id : {0u, 12u, 23u, 29u, 30u, 64u, 99u})
        EXPECT_EQ(m_manager.TitleForPage(id), QString()) << id;
    for (unsigned int id : {13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 24u, 26u, 27u, 28u})
        EXPECT_EQ(m_manager.TitleForPage(id), QStringLiteral("error")) << id;
}

TEST_F(PageManagerTest, SavingAsksOnlyThePagesThatKeepSettingsOfTheirOwn)
{
    EXPECT_TRUE(m_manager.SaveChanges()) << "none built";
    m_manager.RetrievePage(22, -1, -1);
    m_manager.CreateLanguagePage();
    EXPECT_TRUE(m_manager.SaveChanges());
}

TEST_F(PageManagerTest, TheButtonsDialogIsTheBoardFamilys)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, ZB_BOARD_TYPE_PEN_DISPLAY, 0x45));
    boards->addObject(Board(2, ZB_BOARD_TYPE_PEN_DISPLAY, 65));
    boards->addObject(Board(3, ZB_BOARD_TYPE_RT920, 142));
    boards->addObject(Board(4, ZB_BOARD_TYPE_VELKA, 143));
    boards->addObject(Board(5, ZB_BOARD_TYPE_SKYQUILL, 64));
    m_manager.SetBoardList(boards);
    const struct {
        int board;
        bool (*is)(CPage*);
    } cases[] = {
        {1, [](CPage* p) { return dynamic_cast<RK315ButtonSettings*>(p) != nullptr; }},
        {2, [](CPage* p) { return dynamic_cast<DraviumButtonSettings*>(p) != nullptr; }},
        {3, [](CPage* p) { return dynamic_cast<HalcyraButtonSettings*>(p) != nullptr; }},
        {4, [](CPage* p) { return dynamic_cast<CustomizeButtonsDialog*>(p) != nullptr; }},
        {5, [](CPage* p) { return dynamic_cast<CustomizeButtonsDialog*>(p) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        const boost::shared_ptr<CPage> page = m_manager.RetrievePage(14, c.board, 0);
        ASSERT_TRUE(page);
        EXPECT_TRUE(c.is(page.get()));
        EXPECT_EQ(dynamic_cast<CButtonCustomization&>(*page).GetBoard(), boards->objectWithIdentifier(c.board));
    }
    EXPECT_EQ(m_manager.RetrievePage(14, 4, 0), m_manager.RetrievePage(14, 5, 0));
    EXPECT_FALSE(m_manager.RetrievePage(14, 8, 0)) << "a board not in the list";
}

TEST_F(PageManagerTest, TheSwitchModePageIsHandedTheRememberedTool)
{
    m_manager.SetBoardList(Boards({1, 2}));
    m_manager.ToolChange(ZBSDK_BUTTON_ACTION(14));
    const boost::shared_ptr<CPage> page = m_manager.RetrievePage(24, 2, -1);
    CSwitchModeSettings& switchMode = dynamic_cast<CSwitchModeSettings&>(*page);
    const auto framed = [&](const char* picture) {
        return switchMode.findChild<QFrame*>(picture)->frameShape() == QFrame::Box;
    };
    EXPECT_TRUE(framed("penImageLabel"));
    EXPECT_EQ(switchMode.GetBoard()->getBoardNumber(), 2);
    m_manager.ToolChange(ZBSDK_BUTTON_ACTION(13));
    EXPECT_TRUE(framed("eraserImageLabel")) << "the kept page follows";
    EXPECT_FALSE(framed("penImageLabel"));
}

TEST_F(PageManagerTest, TheStripsEraserIsTheStripDialogsChoiceAndNothingBeforeThatDialog)
{
    m_manager.SetBoardList(Boards({1}));
    EXPECT_FALSE(m_manager.RetrievePage(28, 1, -1));
    const boost::shared_ptr<CPage> strips = m_manager.RetrievePage(20, 1, 3);
    EXPECT_EQ(dynamic_cast<CIconStripConfigDlg&>(*strips).IconStripIndex(), 3);
    const boost::shared_ptr<CPage> eraser = m_manager.RetrievePage(28, 1, -1);
    ASSERT_TRUE(eraser);
    EXPECT_EQ(eraser->ResourceID(), 13);
    EXPECT_EQ(eraser, m_manager.RetrievePage(13, 1, -1));
    EXPECT_EQ(dynamic_cast<CustomizeEraserDialog&>(*eraser).GetBoard()->getBoardNumber(), 1);
}

TEST_F(PageManagerTest, ThePagesRequestsReachTheManagersSignals)
{
    m_manager.SetBoardList(Boards({1, 3}));
    QSignalSpy customize(&m_manager, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    QSignalSpy launch(&m_manager, SIGNAL(LaunchSettingsPage(UINT, int)));
    QSignalSpy changed(&m_manager, SIGNAL(SettingsChanged(bool)));
    QSignalSpy modal(&m_manager, SIGNAL(CloseChildModalPage(bool)));
    QSignalSpy close(&m_manager, SIGNAL(CloseApplication()));
    QSignalSpy message(&m_manager, SIGNAL(MessageToMain(UINT, QVariant)));
    QSignalSpy control(&m_manager, SIGNAL(ControlSelected(UINT)));

    boost::shared_ptr<CPage> select = m_manager.RetrievePage(100, -1, -1);
    Q_EMIT dynamic_cast<CSelectBoardPage&>(*select).LaunchSettingsPage(3, 1);
    boost::shared_ptr<CPage> settings = m_manager.RetrievePage(101, -1, -1);
    Q_EMIT dynamic_cast<CBoardSettingsPage&>(*settings).SettingsChanged(true);
    Q_EMIT dynamic_cast<CBoardSettingsPage&>(*settings).CustomizeControlSelected(14, 1, 2);
    Q_EMIT dynamic_cast<CBoardSettingsPage&>(*settings).MessageToMain(7, QVariant(QPoint(1, 0)));
    Q_EMIT dynamic_cast<CModalBoardPage&>(*m_manager.RetrievePage(13, 1, -1)).CloseChildModalPage(true);
    Q_EMIT dynamic_cast<CSupportMainPage&>(*m_manager.RetrievePage(5, -1, -1)).ControlSelected(6);
    Q_EMIT m_manager.RetrievePage(9, -1, -1)->CloseApplication();

    ASSERT_EQ(launch.count(), 1);
    EXPECT_EQ(launch.at(0).at(0).value<UINT>(), 3u);
    EXPECT_EQ(launch.at(0).at(1).toInt(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    ASSERT_EQ(customize.count(), 1);
    EXPECT_EQ(customize.at(0).at(2).value<UINT>(), 2u);
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.at(0).at(0).value<UINT>(), 7u);
    ASSERT_EQ(modal.count(), 1);
    EXPECT_TRUE(modal.at(0).at(0).toBool());
    ASSERT_EQ(control.count(), 1);
    EXPECT_EQ(control.at(0).at(0).value<UINT>(), 6u);
    EXPECT_EQ(close.count(), 1);
}

TEST_F(PageManagerTest, TouchesLightTheTouchedBoardOnTheHardwarePages)
{
    m_manager.SetBoardList(Boards({1, 3}));
    m_manager.BoardTouched(3);  // nothing built yet
    CSelectBoardPage& select = dynamic_cast<CSelectBoardPage&>(*m_manager.RetrievePage(100, -1, -1));
    m_manager.BoardTouched(3);
    EXPECT_EQ(select.touchedBoard(), 3);
    CBoardSettingsPage& settings = dynamic_cast<CBoardSettingsPage&>(*m_manager.RetrievePage(103, -1, -1));
    const QString dark = settings.boardWidget()->statusLight();
    m_manager.BoardTouched(3);
    EXPECT_NE(settings.boardWidget()->statusLight(), dark);
    m_manager.BoardTouched(1);
    EXPECT_EQ(settings.boardWidget()->statusLight(), dark) << "another board darkens it at once";
    EXPECT_EQ(select.touchedBoard(), 1);
}

TEST_F(PageManagerTest, WithoutServiceTheRefreshKeepsTheBoardSettingsPagesBoardAndGivesTheSelectBoardPage)
{
    m_manager.SetBoardList(Boards({1, 3}));
    EXPECT_FALSE(m_manager.Update()) << "no hardware page yet";
    boost::shared_ptr<CPage> settings = m_manager.RetrievePage(103, -1, -1);
    const boost::shared_ptr<CPage> refreshed = m_manager.Update();
    EXPECT_TRUE(m_manager.IsPageSelectBoardPage(refreshed));
    EXPECT_EQ(Shown(settings), 3) << "never another board, nor none";
    EXPECT_EQ(refreshed->Children(), QList<unsigned int>({101, 103})) << "built with the list, as connected";
    m_manager.Update();
    EXPECT_TRUE(refreshed->Children().isEmpty()) << "the next list without service has no children";
}

TEST_F(PageManagerTest, TheUnderlayDialogIsGivenItsStripsServiceTitle)
{
    boost::shared_ptr<CBoardList> boards = Boards({1, 2});
    CBoardIconStripList strips = boost::make_shared<CAtlArray<CBoardIconStripPtr>>();
    for (const wchar_t* title : {L"Strip A", L"Strip B"}) {
        CBoardIconStripPtr strip = boost::make_shared<CBoardIconStrip>(CAtlString(L"shown"));
        strip->setServiceTitle(title);
        strips->Add(strip);
    }
    boards->objectWithIdentifier(1)->getSettings()->setIconStripsList(strips);
    m_manager.SetBoardList(boards);
    const struct {
        int board, strip;
        const wchar_t* title;
    } cases[] = {{1, 1, L"Strip B"}, {1, 0, L"Strip A"}, {1, 2, L""}, {2, 0, L""}, {9, 0, L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.board << "/" << c.strip);
        CPrintUnderlayDlg& underlay = dynamic_cast<CPrintUnderlayDlg&>(*m_manager.RetrievePage(21, c.board, c.strip));
        EXPECT_TRUE(underlay.serviceTitle() == c.title);
        EXPECT_EQ(underlay.GetBoard(), boards->objectWithIdentifier(c.board));
    }
}

TEST_F(PageManagerTest, TheBoardSettingsPageIsShownAgainOnlyWhileVisibleAndItsWidgetFollowsTheBoard)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, ZB_BOARD_TYPE_SKYQUILL, 64));
    m_manager.SetBoardList(boards);
    m_manager.SDKSettingsUpdate();  // nothing built yet
    m_manager.UpdateBoardSettingsWidget();
    CBoardSettingsPage& page = dynamic_cast<CBoardSettingsPage&>(*m_manager.RetrievePage(101, -1, -1));
    CSettings& record = *boards->objectAtIndex(0)->getSettings();
    record.setHardwareBatteryStatus(3);
    m_manager.SDKSettingsUpdate();
    EXPECT_TRUE(page.isHidden()) << "a hidden page stays hidden";
    EXPECT_NE(page.form().batteryWidget->GetBattery(), 3);

    m_window.show();
    page.show();
    record.setHardwareBatteryStatus(5);
    m_manager.SDKSettingsUpdate();
    EXPECT_EQ(page.form().batteryWidget->GetBattery(), 5) << "the visible page reads its board again";

    const QString working = page.boardWidget()->statusLight();
    record.setHardwareBoardStatus(ZB_BOARD_STATUS(4));
    m_manager.UpdateBoardSettingsWidget();
    EXPECT_NE(page.boardWidget()->statusLight(), working);
}

// Emits on the page every request signal it has; the names the manager passed on.
QStringList Relayed(CPageManager& manager, CPage& page)
{
    const struct {
        const char* name;
        const char* signature;
    } requests[] = {
        {"CloseApplication", "CloseApplication()"},
        {"ControlSelected", "ControlSelected(UINT)"},
        {"SettingsChanged", "SettingsChanged(bool)"},
        {"LaunchSettingsPage", "LaunchSettingsPage(UINT,int)"},
        {"CustomizeControlSelected", "CustomizeControlSelected(UINT,UINT,UINT)"},
        {"MessageToMain", "MessageToMain(UINT,QVariant)"},
        {"CloseChildModalPage", "CloseChildModalPage(bool)"},
    };
    QStringList relayed;
    for (const auto& request : requests) {
        const int index = page.metaObject()->indexOfSignal(request.signature);
        if (index < 0)
            continue;
        QSignalSpy spy(&manager, QByteArray("2").append(request.signature).constData());
        const QMetaMethod signal = page.metaObject()->method(index);
        const UINT one = 1;
        const QVariant data(3);
        bool done = false;
        switch (signal.parameterCount()) {
        case 0: done = signal.invoke(&page, Qt::DirectConnection); break;
        case 1:
            done = signal.parameterType(0) == QMetaType::Bool
                       ? signal.invoke(&page, Qt::DirectConnection, Q_ARG(bool, true))
                       : signal.invoke(&page, Qt::DirectConnection, Q_ARG(UINT, one));
            break;
        case 2:
            done = signal.parameterType(1) == QMetaType::Int
                       ? signal.invoke(&page, Qt::DirectConnection, Q_ARG(UINT, one), Q_ARG(int, 2))
                       : signal.invoke(&page, Qt::DirectConnection, Q_ARG(UINT, one), Q_ARG(QVariant, data));
            break;
        default:
            done = signal.invoke(&page, Qt::DirectConnection, Q_ARG(UINT, one), Q_ARG(UINT, one), Q_ARG(UINT, one));
        }
        EXPECT_TRUE(done) << request.signature;
        if (spy.count() == 1)
            relayed << request.name;
    }
    return relayed;
}

TEST_F(PageManagerTest, EachPageHasJustItsListedRequestsPassedOn)
{
    m_manager.SetBoardList(Boards({1, 3}));
    const struct {
        unsigned int id;
        QStringList relayed;
    } cases[] = {
        {1, {"CloseApplication", "ControlSelected", "MessageToMain"}},
        {4, {"CloseApplication"}},
        {5, {"CloseApplication", "ControlSelected"}},
        {6, {"CloseApplication"}},
        {7, {"CloseApplication"}},
        {8, {"CloseApplication", "MessageToMain"}},
        {9, {"CloseApplication"}},
        {13, {"CloseApplication", "CloseChildModalPage"}},
        {14, {"CloseApplication", "CloseChildModalPage"}},
        {19, {"CloseApplication", "CloseChildModalPage"}},
        {20, {"CloseApplication", "CustomizeControlSelected", "CloseChildModalPage"}},
        {21, {"CloseApplication", "CustomizeControlSelected", "CloseChildModalPage"}},
        {22, {"CloseApplication", "SettingsChanged"}},
        {24, {"CloseApplication", "MessageToMain", "CloseChildModalPage"}},
        {26, {"CloseApplication", "CloseChildModalPage"}},
        {27, {"CloseApplication", "CloseChildModalPage"}},
        {100, {"CloseApplication", "LaunchSettingsPage", "CustomizeControlSelected"}},
        {101, {"CloseApplication", "SettingsChanged", "CustomizeControlSelected", "MessageToMain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const boost::shared_ptr<CPage> page = m_manager.RetrievePage(c.id, c.id == 100 ? -1 : 1, 0);
        ASSERT_TRUE(page);
        EXPECT_EQ(Relayed(m_manager, *page).join(", ").toStdString(), c.relayed.join(", ").toStdString());
    }
    EXPECT_EQ(Relayed(m_manager, *m_manager.CreateLanguagePage()).join(", ").toStdString(),
              "CloseApplication, SettingsChanged");
}

// A page manager whose bridge is connected to a stand-in service that lists boards 1 and 3.
class ConnectedManager {
public:
    ConnectedManager()
    {
        zbsettings::RegisterSignalTypes();
        server.SetBoardList({page_test_support::Record(1, 143, 0), page_test_support::Record(3, 143, 0)});
        server.Start();
        bridge = boost::make_shared<CBoardSettingsHelper>(false);
        const auto listed = [&] {
            return bridge->getZBSDKAdvanced()->ZBSDKIsConnected() && bridge->getZBSDK()->ZBSDKGetBoardCount() == 2;
        };
        EXPECT_TRUE(zbtest::Eventually(listed, 20000));
        manager.SetBoardSettingsHelper(bridge);
    }

    QtTestApplication application{"minimal", "Tunewell"};
    RecordingSdkServer server;
    boost::shared_ptr<CBoardSettingsHelper> bridge;
    CPageManager manager;
};

TEST(PageManagerWithService, TheRefreshKeepsTheShownBoardAtItsNewPlaceInTheList)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ConnectedManager connected;
    ASSERT_FALSE(::testing::Test::HasFailure());
    CPageManager& manager = connected.manager;
    const boost::shared_ptr<CBoardList> boards = Boards({1, 3});
    manager.SetBoardList(boards);
    CBoardSettingsPage& settings = dynamic_cast<CBoardSettingsPage&>(*manager.RetrievePage(103, -1, -1));
    EXPECT_TRUE(settings.boardWidget()->titleLabel()->text().startsWith("2 - "));

    const boost::shared_ptr<CBoardList> reordered = boost::make_shared<CBoardList>();
    reordered->addObject(boards->objectWithIdentifier(3));
    reordered->addObject(boards->objectWithIdentifier(1));
    manager.SetBoardList(reordered);
    const boost::shared_ptr<CPage> refreshed = manager.Update();
    EXPECT_TRUE(manager.IsPageSelectBoardPage(refreshed));
    EXPECT_EQ(settings.getBoard(), boards->objectWithIdentifier(3)) << "connected, the shown board stays";
    EXPECT_TRUE(settings.boardWidget()->titleLabel()->text().startsWith("1 - "))
        << settings.boardWidget()->titleLabel()->text().toStdString();
    EXPECT_EQ(refreshed->Children(), QList<unsigned int>({103, 101}));
}

TEST(PageManagerWithService, TheServiceGoneIsToldToTheStartAndSelectBoardPages)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    ConnectedManager connected;
    ASSERT_FALSE(::testing::Test::HasFailure());
    CPageManager& manager = connected.manager;
    manager.SetBoardList(Boards({1, 3}));
    CStartPage& start = dynamic_cast<CStartPage&>(*manager.RetrievePage(1, -1, -1));
    CSelectBoardPage& select = dynamic_cast<CSelectBoardPage&>(*manager.RetrievePage(100, -1, -1));
    EXPECT_EQ(select.boardDisplay()->boardWidgets().size(), 2);

    connected.server.Stop();
    ASSERT_TRUE(zbtest::Eventually([&] { return !connected.bridge->getZBSDKAdvanced()->ZBSDKIsConnected(); }, 20000));
    manager.UpdateStatus();
    EXPECT_EQ(start.form().hardwareStatusLabel->text(), CResourceManager::LoadStringFromID(311));
    EXPECT_TRUE(select.boardDisplay()->boardWidgets().isEmpty()) << "no service, no boards shown";
    EXPECT_EQ(select.Children(), QList<unsigned int>({101, 103})) << "kept until the next list";
}

}  // namespace page_manager_test
