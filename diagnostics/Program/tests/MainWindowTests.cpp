// The main window without a service, as a user meets it: its title, icon and pictures, the
// workbench's bars and central widget as its own, the program's names for the settings, both
// timers from the timing seam (the second stopping at its first tick), an empty log view that
// stays empty, and saving the log without one warning and writing nothing.

#include <QFile>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include "AskedPictureChecks.h"
#include "CZBDiagWorkbench.h"
#include "MainWindowTestSupport.h"
#include "PictureChecks.h"
#include "TestSandbox.h"
#include "WidgetChecks.h"
#include "ZBDiagnosticsNames.h"

namespace diagmainwindowbasics {

using diagmainwindowtest::BoxAnswerer;
using diagmainwindowtest::DiagWindowTest;

class MainWindowWithoutService : public DiagWindowTest {
public:
    static void SetUpTestSuite() { zbtest::XvfbTest::SetUpTestSuite(zbtest::XvfbScreens{{"1280x1024"}, false}); }
};

TEST_F(MainWindowWithoutService, ShowsTheWorkbenchUnderTheProgramsTitleIconAndNames)
{
    EXPECT_EQ(ORGANIZATIONNAME, QStringLiteral("korvix"));
    EXPECT_EQ(MAINAPPLICATIONNAME, QStringLiteral("ZENTA Board Drivers"));
    EXPECT_EQ(ZBDIAG_SETTINGS, QStringLiteral("ZBDiagnostics/Settings"));

    CZBDiagnosticsQt& window = MakeWindow();
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("korvix"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ZENTA Board Drivers"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZENTA Diagnostics"));
    EXPECT_EQ(window.parent(), nullptr);
    const QImage icon = window.windowIcon().pixmap(64).toImage();
    ASSERT_FALSE(icon.isNull()) << "the window carries the program's icon";
    EXPECT_FALSE(zbtest::OneColour(icon));

    CZBDiagWorkbench* workbench = window.workbench();
    ASSERT_NE(workbench, nullptr);
    EXPECT_EQ(workbench->mainWindow(), &window);
    EXPECT_EQ(window.menuBar(), workbench->diagMenuBar());
    EXPECT_EQ(window.statusBar(), workbench->diagStatusBar());
    EXPECT_EQ(window.centralWidget(), workbench->centralWidget());
    EXPECT_EQ(window.toolBarArea(workbench->diagToolBar()), Qt::TopToolBarArea);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList cutOff = zbtest::CutOffTexts(window, true);
    EXPECT_TRUE(cutOff.isEmpty()) << cutOff.join('\n').toStdString();
    EXPECT_TRUE(zbtest::UndrawnAskedPictures().isEmpty())
        << zbtest::UndrawnAskedPictures().join('\n').toStdString();
    window.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/main-window-without-service.png"));
}

TEST_F(MainWindowWithoutService, BothTimersComeFromTheTimingSeamAndTheSecondStopsAtItsFirstTick)
{
    CZBDiagnosticsQt& window = MakeWindow();
    const QList<QTimer*> timers = window.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(timers.size(), 2);
    QTimer* update = timers[0];
    QTimer* second = timers[1];
    if (update->interval() != CZBDiagTiming::period(CZBDiagTiming::MainWindowUpdate))
        std::swap(update, second);
    EXPECT_EQ(update->interval(), CZBDiagTiming::period(CZBDiagTiming::MainWindowUpdate));
    EXPECT_EQ(second->interval(), CZBDiagTiming::period(CZBDiagTiming::SdkConnectionCheck));
    EXPECT_FALSE(update->isSingleShot());
    EXPECT_TRUE(update->isActive());
    EXPECT_TRUE(second->isActive());

    EXPECT_TRUE(zbtest::EventuallyHandlingEvents([&] { return !second->isActive(); }, 10000));
    // Ticks go on without a service: the view stays empty and the window keeps running.
    zbtest::EventuallyHandlingEvents([] { return false; }, 10 * update->interval());
    EXPECT_TRUE(update->isActive());
    EXPECT_TRUE(window.workbench()->logEditor()->toPlainText().isEmpty());
    EXPECT_TRUE(window.getLogFilePath().isEmpty());
}

TEST_F(MainWindowWithoutService, SavingTheLogWithoutOneWarnsAndWritesNothing)
{
    CZBDiagnosticsQt& window = MakeWindow();
    window.show();
    const QString target = QString::fromStdString(zbtest::SandboxPath("saved.log"));
    BoxAnswerer answerer(QMessageBox::Ok, "save-log-without-log");
    EXPECT_TRUE(window.saveLogFileAs(target)) << "the warning is the whole answer";
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    const BoxAnswerer::Box& box = answerer.Boxes().front();
    EXPECT_EQ(box.title, QStringLiteral("Application"));
    EXPECT_EQ(box.text, QStringLiteral("The original log file doesn't exist."));
    EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace diagmainwindowbasics
