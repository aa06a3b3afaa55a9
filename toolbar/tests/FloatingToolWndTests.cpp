// The tool window on a private X server: its flags and shape, its size from its view, its
// position in the window model and on the screen, the recorded position and the end of the
// program when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QElapsedTimer>
#include <QTimer>

#include <boost/make_shared.hpp>
#include <memory>
#include <string>

#include "CFloatingToolWnd.h"
#include "QtEventually.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "ToolbarWindowTest.h"
#include "ZmlController.h"
#include "ZmlPanelModel.h"
#include "ZmlWindowModel.h"
#include "ZmlWindowView.h"

namespace floating_tool_wnd_test {

constexpr int kWaitMs = 15000;
// The program ends a tenth of a second after its window closes (a coarse timer may fire 5% early).
constexpr int kQuitDelayMs = 100;
constexpr int kEarliestQuitMs = kQuitDelayMs * 95 / 100;

class PlainController : public ZmlController {
public:
    CAtlString GetStringForAlias(const CAtlString& alias) override { return alias; }
};

class FloatingToolWndTest : public ToolbarWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolbarWindowTest::SetUp());
        m_window = std::make_unique<CFloatingToolWnd>();
    }
    void TearDown() override
    {
        m_window.reset();
        ToolbarWindowTest::TearDown();
    }

    // A window model of the toolbar's width at (x, y) holding one tool-sized panel, shown by a
    // window view in the tool window.
    boost::shared_ptr<ZmlWindowModel> HostWindowModel(float x, float y)
    {
        auto model = boost::make_shared<ZmlWindowModel>();
        model->SetId(L"main");
        model->SetRect(x, y, 42, 0);
        auto tool = boost::make_shared<ZmlPanelModel>();
        tool->SetRect(3, 3, 36, 36);
        model->AddWidget(tool);
        auto view = boost::make_shared<ZmlWindowView>();
        view->Initialize(model, m_controller, m_window.get());
        m_window->Initialize(boost::shared_ptr<ZmlWidgetView>(view));
        return model;
    }

    boost::shared_ptr<ZmlController> m_controller = boost::make_shared<PlainController>();
    std::unique_ptr<CFloatingToolWnd> m_window;
};

TEST_F(FloatingToolWndTest, IsFramelessOnTopOutsideTheWindowManagerAndShaped)
{
    const Qt::WindowFlags flags = m_window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(m_window->isWindow());
    EXPECT_TRUE(m_window->IsMaskingEnabled());
    EXPECT_EQ(m_window->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(m_window->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
}

TEST_F(FloatingToolWndTest, AdjustWindowSizeTakesTheModelsPlaceAndTheViewsSizeTruncated)
{
    const auto model = HostWindowModel(300.7f, 200.4f);
    model->SetHeight(500);
    const auto& view = m_window->GetRootView();
    m_window->AdjustWindowSize();
    EXPECT_FLOAT_EQ(model->GetHeight(), 0) << "the height follows the content again";
    EXPECT_EQ(m_window->geometry(), QRect(300, 200, int(view->GetWidth()), int(view->GetHeight())));
    EXPECT_EQ(m_window->width(), 42);
    EXPECT_GT(m_window->height(), 0);
}

TEST_F(FloatingToolWndTest, AdjustWindowSizeWithoutAViewLeavesTheWindow)
{
    m_window->setGeometry(10, 20, 30, 40);
    m_window->AdjustWindowSize();
    EXPECT_EQ(m_window->geometry(), QRect(10, 20, 30, 40));
}

TEST_F(FloatingToolWndTest, MovingTheWindowMovesItsModel)
{
    const auto model = HostWindowModel(50, 60);
    m_window->AdjustWindowSize();
    m_window->show();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->isVisible(); }, kWaitMs));
    m_window->move(120, 340);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return model->GetX() == 120 && model->GetY() == 340; },
                                                 kWaitMs))
        << model->GetX() << "," << model->GetY();
}

TEST_F(FloatingToolWndTest, AWindowPartlyOffTheScreenIsMovedBackOnShow)
{
    HostWindowModel(-30, 5000);
    m_window->AdjustWindowSize();
    m_window->show();
    const QRect screen = QApplication::desktop()->screenGeometry();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return m_window->x() >= 0 && m_window->y() + m_window->height() <= screen.height(); }, kWaitMs))
        << m_window->x() << "," << m_window->y();
    EXPECT_EQ(m_window->x(), 0);
    EXPECT_NE(m_window->SdkWindow().GetWindow(), 0u) << "registered after the move";
    EXPECT_EQ(m_window->SdkWindow().GetWindow(), static_cast<unsigned long>(m_window->winId()));
}

TEST_F(FloatingToolWndTest, WithoutAServiceTheRegistrationLeavesTheWindowShown)
{
    HostWindowModel(100, 100);
    m_window->AdjustWindowSize();
    m_window->show();
    m_window->SetupZBSDK();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->pos(), QPoint(100, 100));
}

TEST_F(FloatingToolWndTest, ClosingRecordsThePositionAndQuitsAboutATenthOfASecondLater)
{
    HostWindowModel(140, 260);
    m_window->AdjustWindowSize();
    m_window->show();
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents([&] { return m_window->isVisible(); }, kWaitMs));
    const QPoint corner = m_window->mapToGlobal(m_window->contentsRect().topLeft());

    QElapsedTimer clock;
    bool quitByTheWindow = true;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        quitByTheWindow = false;
        QCoreApplication::quit();
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        m_window->close();
    });
    guard.start(kWaitMs);
    QCoreApplication::exec();
    EXPECT_TRUE(quitByTheWindow);
    EXPECT_GE(clock.elapsed(), kEarliestQuitMs);
    EXPECT_LT(clock.elapsed(), 5000);

    // In the program's own user file, not in the organisation's.
    const SettingsNames program{QStringLiteral("ZENTA Technologies"), QStringLiteral("Hoverdeck")};
    EXPECT_EQ(zbtest::ReadText(SettingsStore(1, program).fileName().toStdString()),
              "[WindowPosition]\nX=" + std::to_string(corner.x()) + "\nY=" + std::to_string(corner.y()) + "\n");
}

}  // namespace floating_tool_wnd_test
