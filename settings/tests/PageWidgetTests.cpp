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
    // Records the three click signals of the link, in order.
    void Record(QClickableUrl& url)
    {
        QObject::connect(&url, qOverload<>(&QClickableUrl::clicked), [this] { calls += "clicked "; });
        QObject::connect(&url, qOverload<QClickableUrl*>(&QClickableUrl::clicked),
                         [this, &url](QClickableUrl* sender) { calls += sender == &url ? "self " : "other "; });
        QObject::connect(&url, qOverload<UINT>(&QClickableUrl::clicked),
                         [this](UINT id) { calls += "id" + std::to_string(id) + " "; });
    }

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

TEST_F(PageWidgetTest, LinkActivatesOnReleaseEnterReturnAndSpaceOnly)
{
    QClickableUrl url(42, nullptr);
    url.setText("Link");
    url.resize(80, 20);
    Record(url);
    Focus(url);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* calls;
    } cases[] = {
        {"release", [&] { QTest::mouseClick(&url, Qt::LeftButton); }, "clicked self id42 "},
        {"keypad Enter", [&] { QTest::keyClick(&url, Qt::Key_Enter, Qt::KeypadModifier); }, "clicked self id42 "},
        {"Space", [&] { QTest::keyClick(&url, Qt::Key_Space); }, "clicked self id42 "},
        {"Return", [&] { QTest::keyClick(&url, Qt::Key_Return); }, "clicked self id42 "},
        {"other key", [&] { QTest::keyClick(&url, Qt::Key_A); }, ""},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.act();
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST_F(PageWidgetTest, DisabledLinkEmitsNothing)
{
    QClickableUrl url(7, nullptr);
    url.setText("Link");
    Record(url);
    Focus(url);
    url.setEnabled(false);
    QTest::mouseClick(&url, Qt::LeftButton);
    QTest::keyClick(&url, Qt::Key_Space);
    EXPECT_EQ(calls, "");
}

TEST_F(PageWidgetTest, HandCursorOnlyWithTheFlagAndWhileEnabled)
{
    struct Case {
        bool check, enabled;
        Qt::CursorShape over;
    } cases[] = {
        {true, true, Qt::PointingHandCursor},
        {false, true, Qt::IBeamCursor},
        {true, false, Qt::IBeamCursor},
    };
    for (const Case& c : cases) {
        QClickableUrl url;
        url.setCursor(Qt::IBeamCursor);
        url.setCheckEnableState(c.check);
        url.setEnabled(c.enabled);
        Record(url);
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QApplication::sendEvent(&url, &enter);
        EXPECT_EQ(url.cursor().shape(), c.over) << c.check << c.enabled;
        QApplication::sendEvent(&url, &leave);
        EXPECT_EQ(url.cursor().shape(), Qt::IBeamCursor);
        if (c.enabled) {
            QTest::mouseClick(&url, Qt::LeftButton);
            EXPECT_EQ(calls, "clicked self id0 ") << "the flag does not affect the signals";
        }
        calls.clear();
    }
}

TEST_F(PageWidgetTest, FocusFrameIsThinAroundTextAndThickBlueAroundAPixmap)
{
    QWidget window;
    QClickableUrl other(&window);
    QClickableUrl text(&window);
    text.setText("Settings");
    text.setGeometry(0, 0, 120, 30);
    other.setGeometry(0, 40, 10, 10);
    Focus(window);
    other.setFocus();
    const QImage unfocused = Picture(text);
    text.setFocus();
    const QImage focused = Picture(text);
    const QRect box = text.fontMetrics().boundingRect(QRect(0, 0, 120, 30),
                                                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, "Settings");
    const QRect frame(box.left(), box.top(), box.width() - 1, box.height() - 2);
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ++changed;
                const bool onFrame = x == frame.left() || x == frame.right() + 1 || y == frame.top() ||
                                     y == frame.bottom() + 1;
                EXPECT_TRUE(onFrame) << x << "," << y;
                EXPECT_EQ(focused.pixelColor(x, y), text.palette().color(QPalette::WindowText));
            }
    EXPECT_GT(changed, 10);

    QPixmap picture(40, 40);
    picture.fill(Qt::white);
    text.setPixmap(picture);
    text.resize(60, 60);
    const QImage thick = Picture(text);
    for (const QPoint& point : {QPoint(0, 30), QPoint(3, 30), QPoint(30, 0), QPoint(30, 3), QPoint(59, 30)})
        EXPECT_EQ(thick.pixelColor(point), QColor(0, 0, 255)) << point.x() << "," << point.y();
    EXPECT_NE(thick.pixelColor(5, 30), QColor(0, 0, 255));
}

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
