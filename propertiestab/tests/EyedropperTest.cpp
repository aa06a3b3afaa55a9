// The eyedropper on a private X server: a real pointer release read from the screen.
#include <QApplication>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>

#include "Eventually.h"
#include "QtTestApplication.h"
#include "RunProgram.h"
#include "XvfbFixture.h"
#include "ZMColorPicker.h"
#include "ZMEyedropper.h"
#include "ZMSolidFillWidget.h"

extern char** environ;

namespace eyedropper_test {

constexpr int kWaitMs = 15000;
const QColor kTargetColour(0x20, 0xa0, 0x60);
const QPoint kInsideTarget(200, 200);

// The eyedropper's owner; counts the key presses that reach it.
class Owner : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

class EyedropperTest : public zbtest::XvfbTest {
protected:
    void SetUp() override
    {
        zbtest::XvfbTest::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "propertiestab_tests");

        m_target = std::make_unique<QWidget>();
        QPalette palette = m_target->palette();
        palette.setColor(QPalette::Window, kTargetColour);
        m_target->setPalette(palette);
        m_target->setAutoFillBackground(true);
        m_target->setGeometry(100, 100, 200, 200);
        m_target->show();
        m_owner = std::make_unique<Owner>();
        m_owner->setGeometry(400, 400, 50, 50);
        m_owner->show();
        m_eyedropper = new ZMEyedropper(m_owner.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_target.get(), kWaitMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_owner.get(), kWaitMs));
        ASSERT_TRUE(Pump([] { return ScreenPixel(kInsideTarget) == kTargetColour; })) << "the target is painted";
    }
    void TearDown() override
    {
        m_owner.reset();
        m_target.reset();
        m_application.reset();
    }

    static QColor ScreenPixel(QPoint at)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    }
    static bool Pump(const std::function<bool()>& done)
    {
        return zbtest::Eventually(
            [&] {
                QCoreApplication::processEvents();
                return done();
            },
            kWaitMs);
    }
    // Presses and releases the first button at a point of the screen, as a user would.
    static void ClickOnScreen(QPoint at)
    {
        ASSERT_EQ(zbtest::RunProgram({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()),
                                      "mousedown", "1", "mouseup", "1"},
                                     environ, kWaitMs),
                  0);
    }
    // Types keys (xdotool's names) on the X server, wherever its keyboard goes.
    static void TypeOnScreen(std::vector<std::string> keys)
    {
        keys.insert(keys.begin(), {"xdotool", "key"});
        ASSERT_EQ(zbtest::RunProgram(keys, environ, kWaitMs), 0);
    }
    bool Picking() const
    {
        return QWidget::mouseGrabber() == m_eyedropper && QWidget::keyboardGrabber() == m_eyedropper &&
               m_eyedropper->isVisible();
    }
    bool Idle() const { return !QWidget::mouseGrabber() && !QWidget::keyboardGrabber() && !m_eyedropper->isVisible(); }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<QWidget> m_target;
    std::unique_ptr<Owner> m_owner;
    ZMEyedropper* m_eyedropper = nullptr;
};

TEST_F(EyedropperTest, AReleaseOverAWindowReportsItsColour)
{
    EXPECT_TRUE(Idle());
    QSignalSpy spy(m_eyedropper, &ZMEyedropper::colorPicked);
    m_eyedropper->Activate();
    EXPECT_TRUE(Picking());
    ClickOnScreen(kInsideTarget);
    ASSERT_TRUE(Pump([&] { return spy.count() > 0; }));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QColor>(), kTargetColour);
    EXPECT_TRUE(Idle()) << "the release ends picking";
}

TEST_F(EyedropperTest, TwoActivationsPickOnceAndOneReleaseEndsIt)
{
    QSignalSpy spy(m_eyedropper, &ZMEyedropper::colorPicked);
    m_eyedropper->Activate();
    m_eyedropper->Activate();
    ClickOnScreen(kInsideTarget);
    ASSERT_TRUE(Pump([&] { return spy.count() > 0; }));
    EXPECT_TRUE(Idle());
    ClickOnScreen(kInsideTarget);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1) << "a release after picking is an ordinary one";
}

TEST_F(EyedropperTest, EscapeGivesUpWithoutASignalAndKeysGoNoFurther)
{
    QSignalSpy spy(m_eyedropper, &ZMEyedropper::colorPicked);
    m_eyedropper->Activate();
    QTest::keyClick(m_eyedropper, Qt::Key_A);
    QTest::keyClick(m_eyedropper, Qt::Key_Return);
    EXPECT_TRUE(Picking()) << "other keys leave picking on";
    TypeOnScreen({"a", "Escape"});
    ASSERT_TRUE(Pump([&] { return Idle(); })) << "Escape from the X server ends picking";
    EXPECT_EQ(m_owner->keys, 0) << "every key is swallowed, Escape too";
    ClickOnScreen(kInsideTarget);
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);

    QTest::keyClick(m_owner.get(), Qt::Key_A);
    EXPECT_EQ(m_owner->keys, 1) << "the owner hears keys again";
}

TEST_F(EyedropperTest, CursorImageComesFromTheBundle)
{
    EXPECT_EQ(ZMEyedropper::GetCursorImageFile(), ":/resources/eyedropper_16x16.png");
    EXPECT_EQ(QPixmap(ZMEyedropper::GetCursorImageFile()).size(), QSize(16, 16));
    EXPECT_EQ(m_eyedropper->size(), QSize(1, 1));

    // While picking, the pointer shows that image with its hot spot in the middle.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    m_eyedropper->Activate();
    m_eyedropper->Activate();
    const QCursor* cursor = QGuiApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->pixmap().size(), QSize(16, 16));
    EXPECT_EQ(cursor->hotSpot(), QPoint(8, 8));
    m_eyedropper->Release();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one release gives the pointer back";
    EXPECT_TRUE(Idle());
}

TEST_F(EyedropperTest, APagesEyedropperButtonPicksItsColourWithoutMovingTheGrid)
{
    ZMSolidFillWidget page;
    page.move(400, 100);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, kWaitMs));
    int announcements = 0;
    QObject::connect(&page, &ZMSolidFillWidget::brushChanged, [&](SDBrushConfigure*) { ++announcements; });
    auto* button = page.findChild<QPushButton*>("SolidEyeDropperButton");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_NE(QWidget::mouseGrabber(), nullptr) << "the button's release starts picking";

    ClickOnScreen(kInsideTarget);
    ASSERT_TRUE(Pump([&] { return announcements > 0; }));
    EXPECT_EQ(page.getSolidFillBrush()->GetActiveBrushType(), eSDBrushTypeSolid);
    EXPECT_EQ(page.getSolidFillBrush()->solid.colour.GetValue(), 0xFF20A060u);
    EXPECT_EQ(page.findChild<ZMColorPicker*>("SolidFillColorPicker")->currentColorIndex(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace eyedropper_test
