// The target dialog and the mode base against the real service: the go-back hint of a board as
// its controller reports itself, a touch on the controller simulator reaching the dialog on the
// GUI thread, and the display cells the service's rows and columns cut the desktop into, with the
// cell where the board was last oriented in front.

#include <gtest/gtest.h>

#include <QDesktopWidget>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Artwork.h"
#include "ControllerSimulator.h"
#include "NetNamespace.h"
#include "OrientServiceFixture.h"
#include "ServiceProcess.h"
#include "ShellTestSupport.h"
#include "TargetDialogTestSupport.h"

namespace {

using orienttest::TestDialog;
using orienttest::TestMode;
using orienttest::Within;

constexpr int kNamespaceMs = 110000;
constexpr int kServiceWaitMs = 30000;

class OrientWithService : public orienttest::OrientClientTest {
protected:
    // The service on an X server of those screens (one 1280 x 1024 screen without), with Board1 on a
    // controller of that profile when one is given, the settings `store` writes, and a widget
    // application on the same server.
    void StartService(const std::optional<zbtest::XvfbScreens>& screens,
                      const std::optional<zbtest::Protocol2Profile>& board, const std::function<void()>& store = {})
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(screens));
        if (board)
            EnterBoard(Simulator(*board));
        if (store)
            store();
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
    }

    // Waits until the service reports Board1's pen tray as the controller does (the service takes a
    // change after several system replies in a row agree on it).
    void WaitForPenTray(bool present)
    {
        CZBSDK2BoardSettings settings(m_core.get());
        ASSERT_TRUE(Within(
            [&] { return settings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PEN_TRAY_PRESENT, 1) == (present ? 1u : 0u); },
            90000))
            << Log();
    }
};

// The model-143 controller of the standard profile, with or without its pen tray.
zbtest::Protocol2Profile Model143(bool penTray)
{
    zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile(0x01);
    if (!penTray)
        profile.attachedDevices.clear();
    return profile;
}

// A shown dialog of Board1 with several displays, as a mode shows one.
std::unique_ptr<TestDialog> ShownDialog(int model)
{
    auto dialog = std::make_unique<TestDialog>(1, model, CO_PRECISION_4_POINTS, QRect(0, 0, 1280, 1024), 0);
    dialog->setDevicePointRange(4096, 4096);
    dialog->setDrawMultipleScreen(true);
    dialog->initialize();
    dialog->show();
    return dialog;
}

using OrientDialogWithService = OrientWithService;
using OrientModeWithService = OrientWithService;

TEST_F(OrientDialogWithService, AModel143BoardWithoutPenTrayGoesBackByTheArrowKey)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt, Model143(false)));
    ASSERT_NO_FATAL_FAILURE(WaitForModel(143));
    ASSERT_NO_FATAL_FAILURE(WaitForPenTray(false));
    auto dialog = ShownDialog(143);
    EXPECT_EQ(dialog->BackHint(), "To go back, press the left arrow key.");
    EXPECT_EQ(dialog->DisplayHint(), "To select another display, press the space bar.");
    // The messages loaded again keep the arrow key.
    dialog->loadMessages();
    EXPECT_EQ(dialog->BackHint(), "To go back, press the left arrow key.");
    dialog->setDrawMultipleScreen(true);
    EXPECT_EQ(dialog->DisplayHint(), "To select another display, press the space bar.");
}

TEST_F(OrientDialogWithService, AModel143BoardWithItsPenTrayGoesBackByItsButtons)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt, Model143(true)));
    ASSERT_NO_FATAL_FAILURE(WaitForModel(143));
    auto dialog = ShownDialog(143);
    EXPECT_EQ(dialog->BackHint(), "To go back, press the Veraze or Right-Click button.");
    EXPECT_EQ(dialog->DisplayHint(), "To select another display, press the Veraze button or press and hold the "
                                     "Keyboard and Right-Click buttons");
}

TEST_F(OrientDialogWithService, ATouchReachesTheShownDialogOnTheGuiThread)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService(std::nullopt, Model143(true)));
    ASSERT_NO_FATAL_FAILURE(WaitForModel(143));
    auto dialog = ShownDialog(143);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    Board().Touch(0, 2000, 1500);
    ASSERT_TRUE(Within([&] { return dialog->m_downs.load() > 0; })) << Log();
    EXPECT_EQ(dialog->m_downThread, QThread::currentThread());
    EXPECT_EQ(dialog->m_downPointer & 0xFF, 1);
    EXPECT_GT(dialog->m_down.x(), 0);
    EXPECT_GT(dialog->m_down.y(), 0);
}

TEST_F(OrientModeWithService, TwoColumnsCutTheVirtualDesktopAndTheLastOrientedCellFlashes)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    const zbtest::XvfbScreens mirrored{{"2048x768", "2048x768"}, true};
    ASSERT_NO_FATAL_FAILURE(StartService(mirrored, Model143(true),
                                         [] { shelltest::WriteServiceInt("Machine", "DisplayColumns", 2); }));
    ASSERT_TRUE(QApplication::desktop()->isVirtualDesktop());
    {
        // An earlier orientation on the right half stored its rectangle.
        TestDialog earlier(1, 143, CO_PRECISION_4_POINTS, QRect(1024, 0, 1024, 768), 1);
        earlier.setBoardDisplayRectangle();
        earlier.setDisplayName(CAtlString(L"DISPLAY_SPLIT_0_1"));
        earlier.setBoardDisplayName();
    }
    CZBSDK2BoardSettings settings(m_core.get());
    EXPECT_TRUE(Within([&] {
        CZBSDKStringT<wchar_t> name;
        settings.ZBSDKGetBoardDisplayNameW(1, name);
        return QString(CAtlString(static_cast<const wchar_t*>(name))) == "DISPLAY_SPLIT_0_1";
    })) << Log();
    TestMode mode(1, 143, CO_PRECISION_4_POINTS);
    EXPECT_EQ(mode.Rows(), 1);
    EXPECT_EQ(mode.Columns(), 2);
    ASSERT_TRUE(Within([&] { return mode.getLastOrientedScreen() == QRect(1024, 0, 1024, 768); })) << Log();
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kRowsColumns);
    ASSERT_EQ(mode.Keys(), (QList<int>{0, 1}));
    const struct {
        QRect cell;
        QPoint range;
        const char* name;
        bool flash;
    } cells[] = {
        {{0, 0, 1024, 768}, {1024, 2048}, "DISPLAY_SPLIT_0_0", false},
        {{1024, 0, 1024, 768}, {3072, 2048}, "DISPLAY_SPLIT_0_1", true},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TestDialog* dialog = mode.Dialog(i);
        EXPECT_EQ(dialog->getScreenGeometry(), cells[i].cell);
        EXPECT_EQ(dialog->Range(), cells[i].range);
        EXPECT_EQ(QString(dialog->DisplayName()), cells[i].name);
        EXPECT_TRUE(dialog->Multiple());
        EXPECT_EQ(dialog->Flashing(), cells[i].flash);
    }
    EXPECT_EQ(mode.CurrentScreen(), 1);
    EXPECT_TRUE(mode.Dialog(1)->isVisible());
    EXPECT_FALSE(mode.Dialog(0)->isVisible());
    // Each dialog covers its cell alone, also once the space bar brought it to the front.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mode.Dialog(1)));
    EXPECT_EQ(mode.Dialog(1)->geometry(), cells[1].cell);
    QTest::keyClick(mode.Dialog(1), Qt::Key_Space);
    EXPECT_EQ(mode.CurrentScreen(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mode.Dialog(0)));
    EXPECT_EQ(mode.Dialog(0)->geometry(), cells[0].cell);
    EXPECT_FALSE(mode.Dialog(1)->isVisible());
}

TEST_F(OrientModeWithService, CellsOfSeparateScreensOutnumberTheirNames)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    const zbtest::XvfbScreens separate{{"1024x768", "1024x768"}, false};
    ASSERT_NO_FATAL_FAILURE(
        StartService(separate, std::nullopt, [] { shelltest::WriteServiceInt("Machine", "DisplayColumns", 2); }));
    TestMode mode(1, 0, CO_PRECISION_4_POINTS);
    mode.show();
    EXPECT_EQ(mode.Type(), CCOBase::kRowsColumnsInClone);
    ASSERT_EQ(mode.Keys(), (QList<int>{0, 1, 2, 3}));
    const QList<QScreen*> screens = QGuiApplication::screens();
    const struct {
        QRect cell;
        QPoint range;
        const char* name;
        int screen;
    } cells[] = {
        {{0, 0, 512, 768}, {2048, 4096}, "DISPLAY_SPLIT_0_0", 0},
        {{512, 0, 512, 768}, {4096, 4096}, "DISPLAY_SPLIT_0_1", 0},
        // One name per cell of one screen: the second screen's cells have none.
        {{0, 0, 512, 768}, {2048, 4096}, "", 1},
        {{512, 0, 512, 768}, {4096, 4096}, "", 1},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TestDialog* dialog = mode.Dialog(i);
        EXPECT_EQ(dialog->getScreenGeometry(), cells[i].cell);
        EXPECT_EQ(dialog->Range(), cells[i].range);
        EXPECT_EQ(QString(dialog->DisplayName()), cells[i].name);
        ASSERT_TRUE(dialog->windowHandle());
        EXPECT_EQ(dialog->windowHandle()->screen(), screens.at(cells[i].screen));
    }
}

TEST_F(OrientModeWithService, Models159And162AlwaysUseOneDisplay)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(
        StartService(std::nullopt, std::nullopt, [] { shelltest::WriteServiceInt("Machine", "DisplayColumns", 2); }));
    const struct {
        int model;
        int columns;
        int type;
        int dialogs;
    } cases[] = {{159, 1, CCOBase::kSingleScreen, 1}, {162, 1, CCOBase::kSingleScreen, 1},
                 {143, 2, CCOBase::kRowsColumnsInClone, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        TestMode mode(1, c.model, CO_PRECISION_4_POINTS);
        EXPECT_EQ(mode.Rows(), 1);
        EXPECT_EQ(mode.Columns(), c.columns);
        mode.show();
        EXPECT_EQ(mode.Type(), c.type);
        EXPECT_EQ(mode.DialogCount(), c.dialogs);
    }
}

}  // namespace
