// The board widgets: one board with its picture, title, light and tab links, and the stack of
// every board of a list with the connection wizard's link; both directions.

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include "CBoardDisplayWidget.h"
#include "CBoardList.h"
#include "CBoardWidget.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsPage.h"
#include "CZentaBoard.h"
#include "PageTestSupport.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"
#include "WidgetTest.h"

namespace board_widget_test {

const char kGreen[] = ":/LEDs/LEDGreen";
const char kRed[] = ":/LEDs/LEDRed";
const char kBlue[] = ":/LEDs/LEDBlue";

// A board of model 143 (a camera board with a pen tray) in that status.
boost::shared_ptr<CZentaBoard> Board(int number, ZB_BOARD_STATUS status, int model = 143)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->setType(ZB_BOARD_TYPE_VELKA);
    board->setBoardImageID(152);
    board->getSettings()->setHardwareBoardType(L"ZENTA Board 800");
    board->getSettings()->setHardwareBoardStatus(status);
    board->getSettings()->setHardwareModelNumber(static_cast<unsigned char>(model));
    return board;
}

class BoardWidgetTest : public WidgetTest, public ::testing::WithParamInterface<Qt::LayoutDirection> {
protected:
    BoardWidgetTest()
    {
        zbsettings::RegisterSignalTypes();
        m_window.setLayoutDirection(GetParam());
        m_window.resize(600, 500);
    }
    bool RightToLeft() const { return GetParam() == Qt::RightToLeft; }
    std::string Direction() const { return RightToLeft() ? "rtl" : "ltr"; }

    QWidget m_window;
};

TEST_P(BoardWidgetTest, TheTitleIsTheIndexAndTypeBesideThePictureWithTheLightAfterIt)
{
    CBoardWidget widget(Board(4, ZB_BOARD_OPEN), QSize(500, 10), 2, true, &m_window);
    widget.update();
    EXPECT_EQ(widget.titleLabel()->text().toStdString(), "2 - ZENTA Board 800");
    const QRect picture = widget.imageLabel()->geometry();
    const QRect title = widget.titleLabel()->geometry();
    const QRect light = widget.statusLabel()->geometry();
    // As high as its picture or its lowest line of links, whichever is lower.
    int bottom = picture.bottom();
    for (const QWidget* link : widget.settingsLinks())
        bottom = std::max(bottom, link->geometry().bottom());
    EXPECT_EQ(widget.height(), bottom + 1);
    EXPECT_GT(widget.height(), picture.height()) << "links wrap below the picture";
    EXPECT_EQ(title.y(), picture.y() + 10);
    EXPECT_EQ(light.y(), title.y());
    if (RightToLeft()) {
        EXPECT_EQ(picture.x(), m_window.width() - picture.width() - 20);
        EXPECT_EQ(title.x(), picture.x() - title.width() - 20);
        EXPECT_EQ(light.x(), title.x() - 20);
    } else {
        EXPECT_EQ(picture.x(), 0);
        EXPECT_EQ(title.x(), picture.right() + 1 + 20);
        EXPECT_EQ(light.x(), title.right() + 1 + 10);
    }
    EXPECT_EQ(widget.imageLabel()->accessibleName().toStdString(), "ZENTA Board 800");
    EXPECT_EQ(widget.titleLabel()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_P(BoardWidgetTest, TheLightFollowsTheStatusUntilHighlighted)
{
    const struct {
        ZB_BOARD_STATUS status;
        const char* light;
    } cases[] = {{ZB_BOARD_STATUS(0), kGreen}, {ZB_BOARD_STATUS(2), kRed}, {ZB_BOARD_STATUS(8), kRed}};
    for (const auto& c : cases) {
        CBoardWidget widget(Board(1, c.status), QSize(500, 10), 1, false, &m_window);
        widget.update();
        EXPECT_EQ(widget.statusLight().toStdString(), c.light) << c.status;
        widget.HighlightBoard(true);
        EXPECT_EQ(widget.statusLight().toStdString(), kBlue);
        widget.HighlightBoard(false);
        EXPECT_EQ(widget.statusLight().toStdString(), c.light);
    }
}

TEST_P(BoardWidgetTest, LinksNameTheTabsInOrderWrapAndOpenTheTabOfTheirPlace)
{
    boost::shared_ptr<CZentaBoard> board = Board(7, ZB_BOARD_OPEN);
    CBoardWidget widget(board, QSize(360, 10), 1, true, &m_window);
    widget.resize(360, 200);
    widget.update();
    const QList<QClickableUrl*> links = widget.settingsLinks();
    QStringList texts;
    for (QClickableUrl* link : links)
        texts << link->text();
    EXPECT_EQ(texts, (QStringList{"  Pen and Button Settings  |", "  Orientation/Alignment Settings  |",
                                  "  Mouse and Gesture Settings  |", "  Arrange Video Output  |",
                                  "  Advanced Settings  |", "  Hardware Info & Settings  |"}));
    ASSERT_EQ(links.size(), 6);
    const QRect title = widget.titleLabel()->geometry();
    EXPECT_EQ(links[0]->y(), title.bottom() + 1 + 5);
    if (RightToLeft())
        EXPECT_EQ(links[0]->geometry().right() + 1, title.right());
    else
        EXPECT_EQ(links[0]->x(), title.x());
    EXPECT_EQ(links[0]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Links that do not fit wrap to a row 5 pixels below, starting again under the title.
    int rows = 1;
    for (int i = 1; i < links.size(); ++i)
        if (links[i]->y() != links[i - 1]->y()) {
            EXPECT_EQ(links[i]->y(), links[i - 1]->y() + links[i - 1]->height() + 5) << i;
            if (RightToLeft())
                EXPECT_EQ(links[i]->geometry().right() + 1, title.right()) << i;
            else
                EXPECT_EQ(links[i]->x(), title.x()) << i;
            ++rows;
        } else if (RightToLeft()) {
            EXPECT_EQ(links[i]->geometry().right() + 1, links[i - 1]->x()) << i;
        } else {
            EXPECT_EQ(links[i]->x(), links[i - 1]->geometry().right() + 1) << i;
        }
    EXPECT_GT(rows, 1);

    QSignalSpy launched(&widget, SIGNAL(LaunchSettingsPage(UINT, int)));
    QTest::mouseClick(links[2], Qt::LeftButton);
    QTest::mouseClick(widget.imageLabel(), Qt::LeftButton);
    widget.update();
    QTest::mouseClick(widget.titleLabel(), Qt::LeftButton);
    ASSERT_EQ(launched.count(), 3) << "a rebuilt widget reports a click once";
    EXPECT_EQ(launched.at(0).at(0).value<UINT>(), 7u);
    EXPECT_EQ(launched.at(0).at(1).toInt(), 2);
    EXPECT_EQ(launched.at(1).at(1).toInt(), 0);
    EXPECT_EQ(launched.at(2).at(1).toInt(), 0);
    EXPECT_EQ(widget.settingsLinks().size(), 6);
}

TEST_P(BoardWidgetTest, UnknownModelsHaveTheirFamilysTabsAndABoardWithoutDataItsOwnOff)
{
    boost::shared_ptr<CZentaBoard> touch = Board(1, ZB_BOARD_OPEN, 250);
    touch->setType(ZB_BOARD_TYPE_TOUCH);
    CBoardWidget widget(touch, QSize(500, 10), 1, true, &m_window);
    EXPECT_EQ(widget.BoardSettingsPageList()->GetCount(), 6u);
    touch->setType(ZB_BOARD_TYPE_PEDAGON);
    EXPECT_EQ(widget.BoardSettingsPageList()->GetCount(), 5u);
    touch->setType(ZB_BOARD_TYPE_TABLE);
    EXPECT_EQ(widget.BoardSettingsPageList()->GetCount(), 0u);
    widget.SetBoard(Board(1, ZB_BOARD_STATUS(5)));
    CSettingsPageList off = widget.BoardSettingsPageList();
    ASSERT_EQ(off->GetCount(), 6u);
    EXPECT_TRUE(page_test_support::ControlsOff(*off->GetAt(0)));
    widget.SetBoard(boost::shared_ptr<CZentaBoard>());
    EXPECT_EQ(widget.BoardSettingsPageList()->GetCount(), 0u);
    widget.update();
}

TEST_P(BoardWidgetTest, WithoutServiceOrBoardsOnlyTheWarningAndTheWizardLinkShow)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, ZB_BOARD_OPEN));
    CBoardDisplayWidget display(boards, &m_window);
    display.SetServiceConnection(false);
    display.update();
    EXPECT_TRUE(display.boardWidgets().isEmpty());
    EXPECT_EQ(display.noBoardLabel()->text(), CResourceManager::LoadStringFromID(2129));
    EXPECT_FALSE(display.warningLabel()->isHidden());
    EXPECT_GT(display.noBoardLabel()->y(), display.warningLabel()->geometry().bottom() + 40 - 1);

    display.SetServiceConnection(true);
    display.SetBoardList(boost::make_shared<CBoardList>());
    display.update();
    EXPECT_TRUE(display.boardWidgets().isEmpty());
    EXPECT_EQ(display.noBoardLabel()->text().toStdString(),
              "If your ZENTA product doesn't appear, press Connection Wizard.");
    EXPECT_FALSE(display.warningLabel()->isHidden());

    QSignalSpy wizard(&display, SIGNAL(LaunchWizard()));
    QTest::mouseClick(display.noBoardLabel(), Qt::LeftButton);
    EXPECT_EQ(wizard.count(), 1);

    // The picture is read when the display first shows, at the size its place was kept for.
    const QSize kept = display.warningLabel()->size();
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    ASSERT_NE(display.warningLabel()->pixmap(), nullptr);
    EXPECT_FALSE(display.warningLabel()->pixmap()->isNull());
    EXPECT_EQ(display.warningLabel()->sizeHint(), kept);
}

TEST_P(BoardWidgetTest, BoardsStackTenPixelsApartAndTheirClicksComeThrough)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(3, ZB_BOARD_OPEN));
    boards->addObject(Board(5, ZB_BOARD_STATUS(2)));
    m_window.resize(600, 120);
    CBoardDisplayWidget display(boards, &m_window);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    const QList<CBoardWidget*> widgets = display.boardWidgets();
    ASSERT_EQ(widgets.size(), 2);
    EXPECT_TRUE(display.warningLabel()->isHidden());
    EXPECT_EQ(widgets[0]->titleLabel()->text().toStdString(), "1 - ZENTA Board 800");
    EXPECT_EQ(widgets[1]->titleLabel()->text().toStdString(), "2 - ZENTA Board 800");
    EXPECT_EQ(widgets[0]->y(), display.noBoardLabel()->geometry().bottom() + 1 + 10);
    EXPECT_EQ(widgets[1]->y(), widgets[0]->geometry().bottom() + 1 + 10);
    EXPECT_GE(display.height(), widgets[1]->geometry().bottom() + 1) << "the display grows to hold the second";

    display.HighlightBoard(5, true);
    display.HighlightBoard(9, true);
    EXPECT_EQ(widgets[1]->statusLight().toStdString(), kBlue);
    EXPECT_EQ(widgets[0]->statusLight().toStdString(), kGreen);

    QSignalSpy launched(&display, SIGNAL(LaunchSettingsPage(UINT, int)));
    QTest::mouseClick(widgets[1]->settingsLinks().at(1), Qt::LeftButton);
    ASSERT_EQ(launched.count(), 1);
    EXPECT_EQ(launched.at(0).at(0).value<UINT>(), 5u);
    EXPECT_EQ(launched.at(0).at(1).toInt(), 1);

    const QString folder = QDir::current().filePath("screenshots");
    QDir().mkpath(folder);
    display.grab().save(folder + "/board-display-" + QString::fromStdString(Direction()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Directions, BoardWidgetTest, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         WidgetTest::DirectionName);

}  // namespace board_widget_test
