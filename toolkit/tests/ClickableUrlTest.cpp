// Keyboard-reachable link labels on a private X server: what activates them, their cursor and
// their focus frames.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "QClickableUrl.h"
#include "QtTestApplication.h"
#include "XvfbFixture.h"

namespace {

class ClickableUrlTest : public zbtest::XvfbTest {
public:
    static void SetUpTestSuite()
    {
        zbtest::XvfbTest::SetUpTestSuite();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        if (ServerRunning())
            Application().reset(new QtTestApplication("xcb", "zbtoolkit_tests"));
    }
    static void TearDownTestSuite()
    {
        Application().reset();
        zbtest::XvfbTest::TearDownTestSuite();
    }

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
    static QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

    std::string calls;

private:
    static std::unique_ptr<QtTestApplication>& Application()
    {
        static std::unique_ptr<QtTestApplication> application;
        return application;
    }
};

TEST_F(ClickableUrlTest, LinkActivatesOnReleaseEnterReturnAndSpaceOnly)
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

TEST_F(ClickableUrlTest, DisabledLinkEmitsNothing)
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

TEST_F(ClickableUrlTest, HandCursorOnlyWithTheFlagAndWhileEnabled)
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

TEST_F(ClickableUrlTest, FocusFrameIsThinAroundTextAndThickBlueAroundAPixmap)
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

// A focused text link frames its text wherever the label aligns it.
TEST_F(ClickableUrlTest, FocusFrameSurroundsTheTextAsTheLabelAlignsIt)
{
    QWidget window;
    QClickableUrl other(&window);
    QClickableUrl text(&window);
    text.setGeometry(0, 0, 160, 40);
    other.setGeometry(0, 50, 10, 10);
    Focus(window);
    const struct {
        const char* what;
        Qt::Alignment alignment;
        const char* text;
        bool wrap;
    } cases[] = {
        {"left", Qt::AlignLeft | Qt::AlignVCenter, "Settings", false},
        {"right", Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, "Settings", false},
        {"centred at the top", Qt::AlignHCenter | Qt::AlignTop, "Settings", false},
        {"leading, right to left text", Qt::AlignLeft | Qt::AlignVCenter, "\u05D4\u05D2\u05D3\u05E8\u05D5\u05EA",
         false},
        {"one line wider than the label, unwrapped", Qt::AlignLeft | Qt::AlignVCenter,
         "Settings of the interactive board and its pens", false},
        {"the same, wrapped", Qt::AlignLeft | Qt::AlignVCenter, "Settings of the interactive board and its pens", true},
    };
    const auto changed = [](const QImage& a, const QImage& b) {
        QRect box;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    box |= QRect(x, y, 1, 1);
                    ++count;
                }
        return std::make_pair(box, count);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text.setAlignment(c.alignment);
        text.setWordWrap(c.wrap);
        text.setText(QString());
        other.setFocus();
        const QImage empty = Picture(text);
        text.setText(QString::fromUtf8(c.text));
        const QImage unfocused = Picture(text);
        const QRect ink = changed(empty, unfocused).first;
        ASSERT_FALSE(ink.isEmpty());
        text.setFocus();
        const auto frame = changed(unfocused, Picture(text));
        EXPECT_GT(frame.second, 10);
        EXPECT_TRUE(frame.first.contains(ink)) << "frame " << frame.first.x() << "," << frame.first.y() << " "
                                               << frame.first.width() << "x" << frame.first.height() << ", text "
                                               << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                               << ink.height();
        EXPECT_LT(frame.first.height() - ink.height(), text.fontMetrics().height())
            << "a frame a line taller than the text's lines";
    }
}

// A text link's text is laid out and drawn as by a label that takes no focus, also once it has had
// the focus or was polished with its text: a focusable label would keep a text document for it,
// which a window of many links pays at its start. A rich text keeps its document, and gives it up
// again for a plain one.
TEST_F(ClickableUrlTest, PlainTextLinkIsDrawnAsAPlainLabelWithoutATextDocument)
{
    const auto documents = [](const QWidget& widget) {
        int count = 0;
        for (const QObject* child : widget.children())
            count += QByteArray(child->metaObject()->className()) == "QWidgetTextControl";
        return count;
    };
    QWidget window;
    QClickableUrl other(&window);
    QClickableUrl link(&window);
    QLabel label(&window);
    other.setGeometry(0, 100, 10, 10);
    QClickableUrl early(&window);
    early.setText("Settings");
    const struct {
        const char* what;
        Qt::Alignment alignment;
        bool wrap;
        const char* text;
    } cases[] = {
        {"left, two lines", Qt::AlignLeft | Qt::AlignVCenter, true, "Orient and align the interactive board"},
        {"right", Qt::AlignRight | Qt::AlignVCenter, false, "Settings"},
        {"centred", Qt::AlignCenter, true, "Connection Wizard"},
    };
    Focus(window);
    EXPECT_EQ(documents(early), 0) << "polished with its text";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        link.setText(QString::fromUtf8(c.text));
        label.setText(QString::fromUtf8(c.text));
        for (QLabel* each : {static_cast<QLabel*>(&link), &label}) {
            each->setAlignment(c.alignment);
            each->setWordWrap(c.wrap);
            QFont font = each->font();
            font.setPixelSize(11);
            font.setUnderline(true);
            each->setFont(font);
            each->setGeometry(0, 0, 120, 40);
        }
        label.hide();
        other.setFocus();
        const QImage before = Picture(link);
        link.setFocus();
        other.setFocus();
        EXPECT_EQ(Picture(link), before) << "drawn otherwise once it had the focus";
        EXPECT_EQ(Picture(link), Picture(label));
        EXPECT_EQ(link.sizeHint(), label.sizeHint());
        EXPECT_EQ(documents(link), 0);
    }
    for (const char* text : {"<b>Settings</b>", "Settings"}) {
        SCOPED_TRACE(text);
        link.setText(text);
        label.setText(text);
        EXPECT_EQ(Picture(link), Picture(label));
        EXPECT_EQ(documents(link), Qt::mightBeRichText(text) ? 1 : 0) << "a rich text is drawn from its document";
    }
}

}  // namespace
