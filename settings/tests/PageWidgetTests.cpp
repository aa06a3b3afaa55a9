#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <string>

#include "OpenedUrls.h"
#include "QBatteryWidget.h"
#include "QClickableLabel.h"
#include "QClickableUrl.h"
#include "QDesktopGrid.h"
#include "QLink.h"
#include "QTabLabel.h"
#include "WidgetTest.h"

namespace {

class PageWidgetTest : public WidgetTest {
protected:
    // Shows the widget in a window of its own with the keyboard focus.
    static void Focus(QWidget& widget)
    {
        widget.show();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget, 10000));
        widget.setFocus();
        ASSERT_TRUE(widget.hasFocus());
    }

    std::string calls;
};

TEST_F(PageWidgetTest, WebLinkIsATabStopThatOpensOnReleaseEnterReturnAndSpaceAndShowsItsFocus)
{
    OpenedUrls urls("zbtest");
    QWidget window;
    QClickableUrl before(&window);
    before.setGeometry(0, 40, 10, 10);
    QLink link(&window);
    link.setText("Support");
    link.setLink("zbtest:support");
    link.setGeometry(0, 0, 120, 30);
    QWidget::setTabOrder(&before, &link);
    Focus(window);
    before.setFocus();
    const QImage unfocused = Picture(link);
    QTest::keyClick(&before, Qt::Key_Tab);
    ASSERT_TRUE(link.hasFocus()) << "Tab reaches the link";
    EXPECT_NE(Picture(link), unfocused) << "the focused link draws the focus frame";
    QTest::keyClick(&link, Qt::Key_Return);
    QTest::keyClick(&link, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&link, Qt::Key_Space);
    QTest::keyClick(&link, Qt::Key_A);
    EXPECT_EQ(urls.opened, QStringList({"zbtest:support", "zbtest:support", "zbtest:support"}));
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(urls.opened.size(), 4);
}

TEST_F(PageWidgetTest, WebLinkIsBoldUnderlinedAndPointsWhileEnabled)
{
    QLink link;
    const QFont font = link.font();
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), "MS Shell Dlg 2");
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), 75);
    // Forms set the address through the "link" property.
    EXPECT_TRUE(link.link().isEmpty());
    ASSERT_TRUE(link.setProperty("link", QStringLiteral("zbtest:support")));
    EXPECT_EQ(link.link(), "zbtest:support");
    EXPECT_EQ(link.property("link").toString(), "zbtest:support");

    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    QApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
    // Disabled, the cursor stays as it was.
    link.setCursor(Qt::IBeamCursor);
    link.setEnabled(false);
    QApplication::sendEvent(&link, &enter);
    EXPECT_EQ(link.cursor().shape(), Qt::IBeamCursor);
    QApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.cursor().shape(), Qt::IBeamCursor);
}

TEST_F(PageWidgetTest, ClickableLabelReportsClicksAndDoubleClicks)
{
    QClickableLabel label;
    label.resize(50, 20);
    QObject::connect(&label, &QClickableLabel::clicked, [this](QMouseEvent*) { calls += "clicked "; });
    QObject::connect(&label, &QClickableLabel::doubleClicked, [this](QMouseEvent* e) {
        calls += e->type() == QEvent::MouseButtonDblClick ? "doubleClicked " : "? ";
    });
    label.show();
    // As the window system delivers a double click: the second press comes as the double click.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
    EXPECT_EQ(calls, "clicked doubleClicked clicked ");
    calls.clear();
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(calls, "") << "presses are swallowed";
}

TEST_F(PageWidgetTest, BatteryLevelsFillFromTheFarEndOrDrawArrows)
{
    const QColor red(255, 0, 0), amber(250, 196, 9), green(0, 220, 0);
    // 130 x 20: nub 10 wide, inner width 102; the fill ends at x = 115.
    struct Case {
        int level;
        QPoint filled, empty;
        QColor colour;
    } cases[] = {
        {1, {108, 10}, {107, 10}, red},    // 8 pixels
        {2, {83, 10}, {82, 10}, amber},    // 33 pixels
        {3, {65, 10}, {64, 10}, green},    // 51 pixels
        {6, {14, 10}, {12, 10}, green},    // the whole inner width
    };
    for (const Case& c : cases) {
        QBatteryWidget battery;
        battery.resize(130, 20);
        battery.SetBattery(c.level);
        const QImage picture = Picture(battery);
        EXPECT_EQ(picture.pixelColor(c.filled), c.colour) << c.level;
        EXPECT_EQ(picture.pixelColor(115, 15), c.colour) << c.level;
        EXPECT_NE(picture.pixelColor(c.empty), c.colour) << c.level;
        EXPECT_NE(picture.pixelColor(116, 10), c.colour) << c.level;
    }

    QBatteryWidget battery;
    battery.resize(130, 20);
    const QColor background = battery.palette().color(QPalette::Window);
    EXPECT_EQ(battery.GetBattery(), 7);
    QImage picture = Picture(battery);
    EXPECT_EQ(picture.pixelColor(20, 10), QColor(168, 243, 168)) << "first arrow's tip";
    EXPECT_EQ(picture.pixelColor(40, 10), QColor(102, 234, 102)) << "second arrow";
    EXPECT_EQ(picture.pixelColor(125, 10), green) << "last arrow's shaft";
    EXPECT_EQ(picture.pixelColor(125, 3), background);
    for (int level : {0, -1, 8}) {
        battery.SetBattery(level);
        picture = Picture(battery);
        for (const QPoint& point : {QPoint(20, 10), QPoint(111, 10), QPoint(125, 10)})
            EXPECT_EQ(picture.pixelColor(point), background) << level;
        EXPECT_EQ(picture.pixelColor(60, 1), QColor(Qt::black)) << "outline";
    }
}

TEST_F(PageWidgetTest, GridScalesThePrimaryDisplayPictureAndIgnoresNonPositiveCounts)
{
    const QImage source(":/Video/SmallOrient");
    ASSERT_FALSE(source.isNull());
    struct Case {
        int columns, rows, size;
    } cases[] = {{3, 1, source.width()}, {6, 2, source.width() / 2}};
    for (const Case& c : cases) {
        QDesktopGrid grid;
        grid.resize(200, 100);
        grid.setColumns(c.columns);
        grid.setRows(c.rows);
        const QImage picture = Picture(grid);
        grid.setColumns(0);
        grid.setRows(-1);
        EXPECT_EQ(Picture(grid), picture) << "non-positive counts are ignored";
        const int corner = 4 + c.size;
        EXPECT_EQ(picture.pixelColor(corner, corner), QColor(Qt::gray)) << c.columns << "x" << c.rows;
        EXPECT_NE(picture.pixelColor(corner - 1, corner - 1), QColor(Qt::gray)) << c.columns << "x" << c.rows;
        EXPECT_EQ(picture.pixelColor(110, 89), QColor(12, 37, 107)) << "a display other than the first";
    }
}

TEST_F(PageWidgetTest, TabLabelPaintsABlueHeaderWithItsTitleOverAWhiteBody)
{
    QTabLabel tab;
    tab.setTitle("Tab");
    tab.resize(200, 100);
    const QImage picture = Picture(tab);
    EXPECT_LT(picture.pixelColor(6, 14).red(), 30) << "dark end";
    EXPECT_GT(picture.pixelColor(193, 14).red(), 100) << "light end";
    EXPECT_EQ(picture.pixelColor(100, 60), QColor(Qt::white));
    int white = 0;
    for (int y = 5; y < 22; ++y)
        for (int x = 80; x < 120; ++x)
            white += picture.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 5) << "the title";
    EXPECT_EQ(tab.contentsMargins(), QMargins(1, 28, 1, 1));
}

}  // namespace
