// The hardware pages: the select-board page's children, wizard link and touch light, and the board
// settings page's tabs by model and status, kept tab index, gauge or Veraze button, forwarded
// requests and mirrored layout.

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include "CBoardDisplayWidget.h"
#include "CBoardList.h"
#include "CBoardSettingsPage.h"
#include "CBoardWidget.h"
#include "CSelectBoardPage.h"
#include "CSettings.h"
#include "CSettingsPage.h"
#include "CSettingsPellionPenTray.h"
#include "CSettingsPenTray.h"
#include "CSettingsSlateOrient.h"
#include "CSettingsSlatePenTray.h"
#include "CZentaBoard.h"
#include "ClientServicePort.h"
#include "PageTestSupport.h"
#include "QBatteryWidget.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace hardware_pages_test {

const char kHardware[] = "Hardware Info & Settings";
const char kOrient[] = "Orientation/Alignment Settings";
const char kMouse[] = "Mouse and Gesture Settings";
const char kOutput[] = "Arrange Video Output";
const char kAdvanced[] = "Advanced Settings";
const char kPens[] = "Pen and Button Settings";
const char kIconStrip[] = "Set Up Underlay and Icon Strip";
const char kProximity[] = "Proximity Settings";

const int kHighlightCeilingMs = 20000;

boost::shared_ptr<CZentaBoard> Board(int number, ZB_BOARD_TYPE type, int model, ZB_BOARD_STATUS status = ZB_BOARD_OPEN)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->setType(type);
    board->setBoardImageID(152);
    board->getSettings()->setHardwareBoardType(L"ZENTA Board 800");
    board->getSettings()->setHardwareModelNumber(static_cast<unsigned char>(model));
    board->getSettings()->setHardwareBoardStatus(status);
    return board;
}

using page_test_support::SaveScreenshot;

class HardwarePagesTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    HardwarePagesTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.setLayoutDirection(GetParam());
        m_window.resize(550, 484);
    }
    QString Direction() const { return GetParam() == Qt::RightToLeft ? "rtl" : "ltr"; }

    static std::vector<std::string> Items(const CBoardSettingsPage& page)
    {
        std::vector<std::string> items;
        for (int i = 0; i < page.form().settingsComboBox->count(); ++i)
            items.push_back(page.form().settingsComboBox->itemText(i).toStdString());
        return items;
    }

    // The page showing that board.
    void Show(CBoardSettingsPage& page, boost::shared_ptr<CZentaBoard> board, int index = 0)
    {
        page.SetBoard(board);
        page.SetBoardIndex(index);
        page.update();
    }

    // The SDK clients some tabs make (a Corvex board's orientation tab) run as with no service.
    zbtest::ClientServicePort m_noService;
    QWidget m_window;
};

using SelectBoardPageTest = HardwarePagesTest;
using BoardSettingsPageTest = HardwarePagesTest;

TEST_P(SelectBoardPageTest, SeveralConnectedBoardsAreItsChildrenInListOrder)
{
    boost::shared_ptr<CBoardList> two = boost::make_shared<CBoardList>();
    two->addObject(Board(1, ZB_BOARD_TYPE_VELKA, 143));
    two->insertObject(Board(3, ZB_BOARD_TYPE_VELKA, 143), 2);  // an empty entry between
    boost::shared_ptr<CBoardList> one = boost::make_shared<CBoardList>();
    one->addObject(Board(2, ZB_BOARD_TYPE_VELKA, 143));

    CSelectBoardPage page(two, &m_window);
    EXPECT_EQ(page.ResourceID(), 100);
    EXPECT_FALSE(page.IsModal());
    EXPECT_EQ(page.Children(), QList<unsigned int>({101, 103}));
    page.SetServiceConnection(false);
    EXPECT_EQ(page.Children(), QList<unsigned int>({101, 103})) << "kept until the next list";
    page.SetBoardList(two);
    EXPECT_TRUE(page.Children().isEmpty()) << "no service";
    page.SetServiceConnection(true);
    page.SetBoardList(one);
    EXPECT_TRUE(page.Children().isEmpty()) << "one board";
    page.SetBoardList(boost::shared_ptr<CBoardList>());
    EXPECT_TRUE(page.Children().isEmpty()) << "no list";
}

TEST_P(SelectBoardPageTest, TheWizardLinkAndTheBoardsLinksBecomeThePagesRequests)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, ZB_BOARD_TYPE_VELKA, 143));
    boards->addObject(Board(3, ZB_BOARD_TYPE_VELKA, 143));
    CSelectBoardPage page(boards, &m_window);
    page.Update();
    m_window.show();
    page.show();
    QSignalSpy customize(&page, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    QSignalSpy launch(&page, SIGNAL(LaunchSettingsPage(UINT, int)));

    QTest::mouseClick(page.boardDisplay()->noBoardLabel(), Qt::LeftButton);
    ASSERT_EQ(customize.count(), 1);
    EXPECT_EQ((std::vector<UINT>{customize.at(0).at(0).value<UINT>(), customize.at(0).at(1).value<UINT>(),
                                 customize.at(0).at(2).value<UINT>()}),
              (std::vector<UINT>{11, 0, 0}));

    QTest::mouseClick(page.boardDisplay()->boardWidgets().at(1)->settingsLinks().at(1), Qt::LeftButton);
    ASSERT_EQ(launch.count(), 1);
    EXPECT_EQ(launch.at(0).at(0).value<UINT>(), 3u);
    EXPECT_EQ(launch.at(0).at(1).toInt(), 1);
    SaveScreenshot(page, "select-board-page-" + Direction());
}

TEST_P(SelectBoardPageTest, ATouchLightsOnlyTheLastTouchedBoardUntilItsTimeIsUp)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, ZB_BOARD_TYPE_VELKA, 143));
    boards->addObject(Board(3, ZB_BOARD_TYPE_VELKA, 143));
    CSelectBoardPage page(boards, &m_window);
    page.Update();
    const QList<CBoardWidget*> widgets = page.boardDisplay()->boardWidgets();
    ASSERT_EQ(widgets.size(), 2);
    const QString dark = widgets[0]->statusLight();

    page.BoardTouched(1);
    page.BoardTouched(3);
    EXPECT_EQ(widgets[0]->statusLight(), dark);
    EXPECT_NE(widgets[1]->statusLight(), dark);
    page.BoardTouched(-1);
    EXPECT_EQ(widgets[1]->statusLight(), dark) << "darkened at once";
    EXPECT_EQ(page.touchedBoard(), -1);

    page.BoardTouched(1);
    EXPECT_NE(widgets[0]->statusLight(), dark);
    QTRY_VERIFY_WITH_TIMEOUT(page.touchedBoard() == -1, kHighlightCeilingMs);
    EXPECT_EQ(widgets[0]->statusLight(), dark);
}

TEST_P(BoardSettingsPageTest, TheTabsAreTheModelsOrTheFamilysWhenTheTableLacksIt)
{
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        ZB_BOARD_TYPE type;
        int model;
        V tabs;
    } cases[] = {
        {"model 144", ZB_BOARD_TYPE_FULCRA, 144, V{kPens, kOrient, kMouse, kOutput, kAdvanced, kHardware}},
        {"model 64", ZB_BOARD_TYPE_SKYQUILL, 64, V{kPens, kOrient, kMouse, kOutput, kAdvanced, kIconStrip, kHardware}},
        {"model 165", ZB_BOARD_TYPE_PELLION, 165, V{kPens, kOrient, kMouse, kOutput, kAdvanced, kProximity, kHardware}},
        {"model 167", ZB_BOARD_TYPE_BEAMORA60, 167, V{kPens, kMouse, kAdvanced, kHardware}},
        {"model 150", ZB_BOARD_TYPE_CORVEX, 150, V{kHardware, kOrient, kMouse, kOutput, kAdvanced}},
        {"model 162", ZB_BOARD_TYPE_HARDWARE_ONLY, 162, V{kHardware}},
        {"unknown touch board", ZB_BOARD_TYPE_TOUCH, 3, V{kPens, kOrient, kMouse, kOutput, kAdvanced, kHardware}},
        {"unknown overlay", ZB_BOARD_TYPE_PEDAGON, 3, V{kHardware, kOrient, kMouse, kOutput, kAdvanced}},
        {"unknown pen display", ZB_BOARD_TYPE_PEN_DISPLAY, 3, V{}},
    };
    CBoardSettingsPage page(&m_window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(page, Board(1, c.type, c.model));
        EXPECT_EQ(Items(page), c.tabs);
        EXPECT_EQ(page.pages()->GetCount(), c.tabs.size());
    }
    Show(page, Board(1, ZB_BOARD_TYPE_SKYQUILL, 64));
    EXPECT_TRUE(dynamic_cast<CSettingsSlatePenTray*>(page.pages()->GetAt(0).get()));
    EXPECT_TRUE(dynamic_cast<CSettingsSlateOrient*>(page.pages()->GetAt(1).get()));
    Show(page, Board(1, ZB_BOARD_TYPE_PELLION, 165));
    EXPECT_TRUE(dynamic_cast<CSettingsPellionPenTray*>(page.pages()->GetAt(0).get()));
    Show(page, Board(1, ZB_BOARD_TYPE_BEAMORA60, 167));
    const CSettingsPage& penTray = *page.pages()->GetAt(0);
    EXPECT_EQ(typeid(penTray), typeid(CSettingsPenTray)) << "the standard pen tray";
    Show(page, boost::shared_ptr<CZentaBoard>());
    EXPECT_TRUE(Items(page).empty()) << "no board";
}

TEST_P(BoardSettingsPageTest, ABoardWithoutDataHasItsModelsTabsWithItsOwnGroupsOff)
{
    CBoardSettingsPage page(&m_window);
    Show(page, Board(1, ZB_BOARD_TYPE_FULCRA, 144, ZB_BOARD_STATUS(5)));
    EXPECT_EQ(Items(page), (std::vector<std::string>{kPens, kOrient, kMouse, kOutput, kAdvanced, kHardware}));
    EXPECT_TRUE(page.pages()->GetAt(0)->isEnabled()) << "the family's pen tab";
    // The hardware tab, last, has no controls to turn off; the orientation tab turns off its own.
    EXPECT_FALSE(page.pages()->GetAt(1)->findChild<QWidget*>("quickButton")->isEnabled());
    for (unsigned i = 2; i + 1 < page.pages()->GetCount(); ++i)
        EXPECT_TRUE(page_test_support::ControlsOff(*page.pages()->GetAt(i)))
            << page.pages()->GetAt(i)->Title().toStdString();
    Show(page, Board(1, ZB_BOARD_TYPE_FULCRA, 144));
    for (unsigned i = 0; i < page.pages()->GetCount(); ++i)
        EXPECT_FALSE(page_test_support::ControlsOff(*page.pages()->GetAt(i)));
    EXPECT_TRUE(page.pages()->GetAt(1)->findChild<QWidget*>("quickButton")->isEnabled());
}

TEST_P(BoardSettingsPageTest, TheWantedTabSurvivesRefillsAndBoardsWithFewerTabs)
{
    CBoardSettingsPage page(&m_window);
    m_window.show();
    page.show();
    page.SetSettingsPage(3);
    Show(page, Board(1, ZB_BOARD_TYPE_CALVENNE, 159));
    ASSERT_EQ(page.pages()->GetCount(), 2u);
    EXPECT_EQ(page.form().settingsComboBox->currentIndex(), 0);
    EXPECT_EQ(page.SettingsPage(), 3) << "kept for the next refill";
    Show(page, Board(2, ZB_BOARD_TYPE_BEAMORA60, 167));
    ASSERT_EQ(page.pages()->GetCount(), 4u);
    EXPECT_EQ(page.form().settingsComboBox->currentIndex(), 3);

    // The user's choice is the wanted tab of the next refill, and only its tab shows.
    page.form().settingsComboBox->setCurrentIndex(1);
    EXPECT_EQ(page.SettingsPage(), 1);
    page.update();
    EXPECT_EQ(page.SettingsPage(), 1);
    EXPECT_EQ(page.form().settingsComboBox->currentIndex(), 1);
    for (unsigned i = 0; i < page.pages()->GetCount(); ++i) {
        EXPECT_EQ(page.pages()->GetAt(i)->isVisible(), i == 1) << i;
        EXPECT_EQ(page.pages()->GetAt(i)->parentWidget(), page.form().groupBox);
        EXPECT_EQ(page.pages()->GetAt(i)->size(), page.form().groupBox->size());
    }
}

TEST_P(BoardSettingsPageTest, ASlateShowsItsBatteryOtherBoardsTheVerazeButtonAndType16Neither)
{
    CBoardSettingsPage page(&m_window);
    boost::shared_ptr<CZentaBoard> slate = Board(1, ZB_BOARD_TYPE_SKYQUILL, 64);
    slate->getSettings()->setHardwareBatteryStatus(4);
    const struct {
        boost::shared_ptr<CZentaBoard> board;
        bool battery, veraze;
    } cases[] = {
        {slate, true, false},
        {Board(2, ZB_BOARD_TYPE_BEAMORA, 166), false, false},
        {Board(3, ZB_BOARD_TYPE_VELKA, 143), false, true},
    };
    EXPECT_TRUE(page.form().batteryWidget->isHidden());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board->getBoardNumber());
        Show(page, c.board);
        page.show();
        EXPECT_EQ(!page.form().batteryWidget->isHidden(), c.battery);
        EXPECT_EQ(!page.form().orientButton->isHidden(), c.veraze);
    }
    Show(page, slate);
    page.show();
    EXPECT_EQ(page.form().batteryWidget->GetBattery(), 4);
    Show(page, boost::shared_ptr<CZentaBoard>());
    page.show();
    EXPECT_FALSE(page.form().batteryWidget->isHidden()) << "without a board both stay";
}

TEST_P(BoardSettingsPageTest, TheButtonsAndTheTabsRequestsReachTheMainWindowWithTheBoard)
{
    CBoardSettingsPage page(&m_window);
    m_window.show();
    page.show();
    QSignalSpy customize(&page, SIGNAL(CustomizeControlSelected(UINT, UINT, UINT)));
    QSignalSpy message(&page, SIGNAL(MessageToMain(UINT, QVariant)));
    QSignalSpy changed(&page, SIGNAL(SettingsChanged(bool)));
    auto last = [&] {
        const QList<QVariant> args = customize.takeLast();
        return std::vector<UINT>{args.at(0).value<UINT>(), args.at(1).value<UINT>(), args.at(2).value<UINT>()};
    };

    QTest::mouseClick(page.form().orientButton, Qt::LeftButton);
    EXPECT_EQ(customize.count(), 0) << "no board";
    Show(page, Board(3, ZB_BOARD_TYPE_VELKA, 143));
    QTest::mouseClick(page.form().orientButton, Qt::LeftButton);
    ASSERT_EQ(customize.count(), 1);
    EXPECT_EQ(last(), (std::vector<UINT>{10, 3, 0}));
    QTest::mouseClick(page.form().serialLabel, Qt::LeftButton);
    ASSERT_EQ(customize.count(), 1);
    EXPECT_EQ(last(), (std::vector<UINT>{11, 0, 0}));

    Show(page, Board(5, ZB_BOARD_TYPE_VELKA, 143));
    CSettingsPage* tab = page.pages()->GetAt(0).get();
    Q_EMIT tab->ControlSelected(14, 2);
    ASSERT_EQ(customize.count(), 1);
    EXPECT_EQ(last(), (std::vector<UINT>{14, 5, 2}));
    Q_EMIT tab->MessageToMain(7, QVariant(QPoint(5, 1)));
    ASSERT_EQ(message.count(), 1);
    EXPECT_EQ(message.at(0).at(1).toPoint(), QPoint(5, 1));
    Q_EMIT tab->SettingsChanged(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_P(BoardSettingsPageTest, ATouchLightsTheBoardForItsTimeAndAnotherBoardsTouchDarkensIt)
{
    CBoardSettingsPage page(&m_window);
    page.BoardTouched(true);  // no board widget yet
    Show(page, Board(1, ZB_BOARD_TYPE_VELKA, 143), 1);
    EXPECT_EQ(page.boardWidget()->titleLabel()->text().toStdString(), "2 - ZENTA Board 800");
    const QString dark = page.boardWidget()->statusLight();
    page.BoardTouched(true);
    EXPECT_NE(page.boardWidget()->statusLight(), dark);
    page.BoardTouched(false);
    EXPECT_EQ(page.boardWidget()->statusLight(), dark);
    page.BoardTouched(true);
    QTRY_COMPARE_WITH_TIMEOUT(page.boardWidget()->statusLight(), dark, kHighlightCeilingMs);
}

TEST_P(BoardSettingsPageTest, TheFormStandsWhereItsDirectionPutsIt)
{
    m_window.show();
    CBoardSettingsPage page(&m_window);
    const Ui_CBoardSettingsPageClass& ui = page.form();
    EXPECT_EQ(page.size(), QSize(550, 484));
    if (GetParam() == Qt::RightToLeft) {
        EXPECT_EQ(ui.orientButton->geometry(), QRect(10, 10, 101, 91));
        EXPECT_EQ(ui.boardFrame->geometry(), QRect(121, 10, 411, 101));
    } else {
        EXPECT_EQ(ui.orientButton->geometry(), QRect(440, 10, 101, 91));
        EXPECT_EQ(ui.boardFrame->geometry(), QRect(10, 10, 411, 101));
    }
    EXPECT_EQ(ui.groupBox->geometry(), QRect(3, 3, 524, 294));
    EXPECT_EQ(ui.serialLabel->font().pixelSize(), 11);
    EXPECT_TRUE(ui.serialLabel->font().underline());
    EXPECT_EQ(ui.serialLabel->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(ui.orientButton->font().pixelSize(), 11);
    Show(page, Board(1, ZB_BOARD_TYPE_FULCRA, 144));
    page.show();
    SaveScreenshot(page, "board-settings-page-" + Direction());
}

INSTANTIATE_TEST_SUITE_P(Directions, SelectBoardPageTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);
INSTANTIATE_TEST_SUITE_P(Directions, BoardSettingsPageTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace hardware_pages_test
