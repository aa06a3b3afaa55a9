// The workbench's menus, bars and commands against a stand-in service (the trace flags it is
// sent, the requests of the log and board commands) on a main window of the suite's X server:
// menu order, Copy following the selection, the bars following their entries, save dialogs,
// report viewing, the raw-command warning, service start and stop with their pauses, the trace
// flags of the Messages menu, the options dialog and the about box.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStatusTipEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Artwork.h"
#include "CCmdSendDlg.h"
#include "CDiagnosticsReport.h"
#include "CDiagnosticsReportFactory.h"
#include "CMessageMenuOptWidget.h"
#include "COptionsDlg.h"
#include "CStringResponseMessage.h"
#include "CVariableIntResponseMessage.h"
#include "CZBDiagActions.h"
#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Diag.h"
#include "DiagWidgetTest.h"
#include "DiagnosticsPictures.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtEventually.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsStore.h"
#include "TestOutput.h"
#include "XvfbFixture.h"
#include "WorkbenchCommandsWindow.h"
#include "ZBSDKMessageIds.h"

namespace workbench_commands_test {

constexpr int kWaitMs = 20000;

// Null stands for a separator.
QList<QAction*> Entries(const QList<QAction*>& actions)
{
    QList<QAction*> shown;
    for (QAction* action : actions)
        shown.append(action->isSeparator() ? nullptr : action);
    return shown;
}

class WorkbenchCommandsTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    using Base = zbtest::OnXvfb<launchertest::LauncherTest>;

    void SetUp() override
    {
        Base::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_application = std::make_unique<QtTestApplication>("xcb", "zbdiagnostics_tests");
        artwork::InitArtwork();
        InitDiagnosticsPictures();
    }
    void TearDown() override
    {
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        m_application.reset();
        Base::TearDown();
    }

    // A stand-in whose trace flags read `flags`, one open board, and the workbench on a shown main
    // window with all its bars, connected.
    void Start(int flags = 0x48)
    {
        m_flags = flags;
        m_server = std::make_unique<RecordingSdkServer>();
        tagZBSDK_BOARD_SETTINGS board;
        board.boardNumber = 1;
        board.modelNumber = 100;
        board.status = ZB_BOARD_OPEN;
        m_server->SetBoardList({board});
        m_server->SetReply(ZBSDKMsg::GET_TRACE_FLAGS, IntReply(ZBSDKMsg::GET_TRACE_FLAGS, [this] { return m_flags.load(); }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_IS_USB, IntReply(ZBSDKMsg::GET_BOARD_IS_USB, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, IntReply(ZBSDKMsg::GET_PEN_TRAY_TOOL_TYPE, [] { return 0; }));
        m_server->SetReply(ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME,
                           [](CSmartPointer<MessageIntf>* out, unsigned long id) {
                               CStringResponseMessage::CreateW(out, ZBSDKMsg::GET_BOARD_FRIENDLY_PORT_NAME + 1, id,
                                                               L"ttyS2");
                           });
        m_server->Start();
        m_window = std::make_unique<WorkbenchCommandsWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        ASSERT_TRUE(ShowWorkbench(*m_window, *m_workbench, QSize(900, 600)));
        ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
            [&] { return m_workbench->isServiceConnected() && m_workbench->boardCount() == 1; }, kWaitMs));
        m_workbench->setActiveBoardNumber(1);
        m_actions = m_workbench->diagActions();
    }

    // The trace flags sent so far, in order, once the stand-in has read all that went before.
    std::vector<unsigned int> FlagsSent()
    {
        m_workbench->ZBSDK2Diag()->ZBSDKGetTraceFlags();
        std::vector<unsigned int> sent;
        for (const std::string& bytes : m_server->RawRequests())
            if (RequestIdOf(bytes) == ZBSDKMsg::SET_TRACE_FLAGS)
                sent.push_back(static_cast<unsigned int>(ArgumentFromEnd(bytes, 1)));
        return sent;
    }
    size_t RequestsOf(int id)
    {
        m_workbench->ZBSDK2Diag()->ZBSDKGetTraceFlags();
        size_t count = 0;
        for (const std::string& bytes : m_server->RawRequests())
            count += RequestIdOf(bytes) == id ? 1 : 0;
        return count;
    }

    // Runs `answer` on the next modal widget of type T once it is shown, from the event loop.
    template <typename T>
    void AnswerNext(std::function<void(T&)> answer)
    {
        auto* poll = new QTimer(m_window.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
            auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
            answer(*modal);
        });
        poll->start(20);
    }
    // The options dialog opened from the Tools menu; `use` runs while it is shown.
    void WithOptions(std::function<void(COptionsDlg&)> use)
    {
        bool reached = false;
        AnswerNext<COptionsDlg>([&](COptionsDlg& dialog) {
            reached = true;
            use(dialog);
        });
        m_actions->optionsAction()->trigger();
        EXPECT_TRUE(reached);
    }

    // Types the name into the dialog's file name field, as the user does.
    static void Type(QFileDialog& dialog, const QString& name)
    {
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->setText(name);
    }

    static void SaveScreenshotOf(QWidget& widget, const std::string& name)
    {
        widget.grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/" + name + ".png"));
    }

    static bool StoredOption(const char* valueName, bool* found)
    {
        return CreateQSettingsObject(1, "korvix", "ZENTA Board Drivers")
            ->value(CMessageMenuOptWidget::settingsKey(valueName), false, found)
            .toBool();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<RecordingSdkServer> m_server;
    std::unique_ptr<WorkbenchCommandsWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    CZBDiagActions* m_actions = nullptr;
    std::atomic<int> m_flags{0};
};
RUN_CASES_INSIDE_NET_NAMESPACE(WorkbenchCommandsTest);

TEST_F(WorkbenchCommandsTest, TheMenusHoldTheirEntriesInOrderAndTheStatusBarIsReady)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QStringList titles;
    for (QAction* menu : m_workbench->diagMenuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "Messages", "&Service", "Report", "Tools", "Help"}));
    const QList<QAction*> menus = m_workbench->diagMenuBar()->actions();
    ASSERT_EQ(menus.size(), 8);
    EXPECT_EQ(Entries(menus[0]->menu()->actions()),
              (QList<QAction*>{m_actions->saveAsAction(), nullptr, m_actions->printSetupAction(),
                               m_actions->printAction(), m_actions->exitAction()}));
    EXPECT_EQ(Entries(menus[1]->menu()->actions()),
              (QList<QAction*>{m_actions->copyAction(), nullptr, m_actions->findAction(), m_actions->findNextAction(),
                               m_actions->findPreviousAction()}));
    // The options off: the four Show entries between two separators.
    EXPECT_EQ(m_workbench->messagesMenu(), menus[3]->menu());
    EXPECT_EQ(Entries(menus[3]->menu()->actions()),
              (QList<QAction*>{m_actions->stopLoggingAction(), nullptr, m_actions->verboseAction(),
                               m_actions->processedDataAction(), m_actions->rawDataAction(), m_actions->xyDataAction(),
                               nullptr, m_actions->clearLogAction()}));
    EXPECT_EQ(menus[3]->menu()->actions()[6], m_actions->separatorBeforeClearLogAction());
    EXPECT_EQ(Entries(menus[4]->menu()->actions()), (QList<QAction*>{m_actions->startAction(), m_actions->stopAction()}));
    const QList<QAction*> report = menus[5]->menu()->actions();
    ASSERT_EQ(report.size(), 1);
    ASSERT_NE(report[0]->menu(), nullptr);
    EXPECT_EQ(report[0]->text(), "Local");
    EXPECT_EQ(report[0]->menu()->actions(), (QList<QAction*>{m_actions->saveAsReportAction(),
                                                             m_actions->viewReportAction(),
                                                             m_actions->sendReportAction()}));
    EXPECT_EQ(menus[7]->menu()->actions(), (QList<QAction*>{m_actions->helpTopicAction(), m_actions->aboutAction()}));
    EXPECT_EQ(m_workbench->diagStatusBar()->currentMessage(), "Ready");
    // A menu entry's status tip, then the pointer leaving it: the idle text is back.
    QStatusTipEvent tip(m_actions->clearLogAction()->statusTip());
    QCoreApplication::sendEvent(m_window.get(), &tip);
    EXPECT_EQ(m_workbench->diagStatusBar()->currentMessage(), m_actions->clearLogAction()->statusTip());
    QStatusTipEvent left{QString()};
    QCoreApplication::sendEvent(m_window.get(), &left);
    EXPECT_EQ(m_workbench->diagStatusBar()->currentMessage(), "Ready");
    EXPECT_TRUE(m_actions->statusbarAction()->isChecked());
    m_window->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/workbench-window.png"));
    menus[3]->menu()->grab().save(QString::fromStdString(zbtest::TestOutputFolder() + "/messages-menu.png"));
}

TEST_F(WorkbenchCommandsTest, CopyFollowsTheSelectionAndTheBarsFollowTheirEntries)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QTextEdit* log = m_workbench->logEditor();
    log->setPlainText("first line\nsecond line");
    const auto copyEnabled = [&] {
        return m_actions->copyAction()->isEnabled() && m_actions->toolbarCopyAction()->isEnabled();
    };
    const auto copyDisabled = [&] {
        return !m_actions->copyAction()->isEnabled() && !m_actions->toolbarCopyAction()->isEnabled();
    };
    EXPECT_TRUE(copyDisabled());
    log->selectAll();
    EXPECT_TRUE(copyEnabled());
    QTextCursor cursor = log->textCursor();
    cursor.clearSelection();
    log->setTextCursor(cursor);
    EXPECT_TRUE(copyDisabled());

    // The tool bar's own toggle (its context menu) hides it and unchecks the View entry.
    QToolBar* bar = m_workbench->diagToolBar();
    ASSERT_TRUE(bar->isVisible());
    bar->toggleViewAction()->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(m_actions->toolbarAction()->isChecked());
    m_actions->toolbarAction()->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(m_actions->toolbarAction()->isChecked());
    m_actions->statusbarAction()->trigger();
    EXPECT_FALSE(m_workbench->diagStatusBar()->isVisible());
    m_actions->statusbarAction()->trigger();
    EXPECT_TRUE(m_workbench->diagStatusBar()->isVisible());
}

TEST_F(WorkbenchCommandsTest, SaveDialogsProposeTheirNamesCancelledChangeNothingAndAFailedCopyWarns)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Where /usr/tmp is missing, the proposed name stands in the home folder.
    const auto proposed = [](const QString& name) {
        return QDir("/usr/tmp").exists() ? "/usr/tmp/" + name : QDir::home().filePath(name);
    };
    struct Case {
        QAction* action;
        QString name;
    } cases[] = {{m_actions->saveAsAction(), "ZENTABoardserivce.log"}, {m_actions->saveAsReportAction(), "ReportLog.html"}};
    for (const Case& c : cases) {
        QString shown;
        QString title;
        AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            shown = dialog.selectedFiles().value(0);
            dialog.reject();
        });
        c.action->trigger();
        EXPECT_EQ(title, "Save As");
        EXPECT_EQ(shown, proposed(c.name));
    }
    EXPECT_TRUE(m_window->savedNames.isEmpty());
    EXPECT_EQ(RequestsOf(ZBSDKMsg::PREPARE_REPORT), 0u) << "no report written";

    // A copy that fails: the chosen name reached the main window, then the warning.
    const QString chosen = QString::fromStdString(zbtest::SandboxPath("saved.log"));
    m_window->saveAnswer = false;
    QString warning;
    AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
        Type(dialog, chosen);
        AnswerNext<QMessageBox>([&](QMessageBox& box) {
            warning = box.windowTitle() + "|" + box.text();
            SaveScreenshotOf(box, "save-log-failed");
            box.button(QMessageBox::Ok)->click();
        });
        static_cast<QDialog&>(dialog).accept();
    });
    m_actions->saveAsAction()->trigger();
    EXPECT_EQ(m_window->savedNames, QStringList{chosen});
    EXPECT_EQ(warning, "Application|Cannot save log file as " + chosen + ". ");

    // One that works asks nothing more.
    m_window->saveAnswer = true;
    AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
        Type(dialog, chosen);
        static_cast<QDialog&>(dialog).accept();
    });
    m_actions->saveAsAction()->trigger();
    EXPECT_EQ(m_window->savedNames.size(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WorkbenchCommandsTest, ViewBeforeAnySaveAsOpensTheDefaultReportAndAfterItTheSavedOne)
{
    const std::string opener = Stub("path/xdg-open");
    setenv("DESKTOP_SESSION", "gnome", 1);
    CZBDiagTiming::TestTiming timing;
    ASSERT_NO_FATAL_FAILURE(Start());
    m_actions->viewReportAction()->trigger();
    CAtlString defaultPath = CDiagnosticsReportFactory::GetReport()->GetDefaultFileName().GetFilePathString();
    const std::string defaultReport = CZBDiagUtils::convertAtlString2QString(defaultPath).toStdString();
    EXPECT_TRUE(QString::fromStdString(defaultReport).endsWith("/ReportLog.html"));
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, defaultReport}}));

    const QString chosen = QString::fromStdString(zbtest::SandboxPath("chosen.html"));
    AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
        Type(dialog, chosen);
        static_cast<QDialog&>(dialog).accept();
    });
    m_actions->saveAsReportAction()->trigger();
    EXPECT_TRUE(zbtest::Exists(chosen.toStdString()));
    m_actions->toolbarReportAction()->trigger();
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, chosen.toStdString()}}));
}

TEST_F(WorkbenchCommandsTest, TheRawCommandWarningOpensAModelessDialogOnlyOnOk)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QString text;
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        text = box.windowTitle() + "|" + box.text();
        SaveScreenshotOf(box, "send-command-warning");
        box.button(QMessageBox::Cancel)->click();
    });
    m_actions->sendCommandAction()->trigger();
    const QString warning = "ZBDiagnostics|WARNING\n\nUse of this function could render your system inoperable."
                            "\n\nPlease contact ZENTA Technical Support at %1 before you attempt to send commands.\n\n";
    // No number in the install information: none is made up.
    EXPECT_EQ(text, warning.arg("Not available"));
    EXPECT_TRUE(m_window->findChildren<CCmdSendDlg*>().isEmpty());

    // The number the packager entered.
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                          L"Support Telephone", L"+1 800 100 or +1 800 200", L"");
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        text = box.windowTitle() + "|" + box.text();
        box.button(QMessageBox::Ok)->click();
    });
    m_actions->sendCommandAction()->trigger();
    EXPECT_EQ(text, warning.arg("+1 800 100 or +1 800 200"));
    const QList<CCmdSendDlg*> dialogs = m_window->findChildren<CCmdSendDlg*>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0]->isVisible());
    EXPECT_FALSE(dialogs[0]->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    dialogs[0]->close();
}

TEST_F(WorkbenchCommandsTest, StartAndStopRunTheServiceProgramAndPause)
{
    const std::string service = Stub("drivers/bin/ZENTABoardService");
    CZBDiagTiming::TestTiming timing;
    ASSERT_NO_FATAL_FAILURE(Start());
    m_workbench->diagActions()->startAction()->trigger();
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{service, "-start"}}));
    m_workbench->diagActions()->stopAction()->trigger();
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{service, "-stop"}}));
    const std::vector<CZBDiagTiming::RecordedPause> pauses = timing.pauses();
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0].pause, CZBDiagTiming::ServiceStarted);
    EXPECT_EQ(pauses[0].ms, 1000);
    EXPECT_EQ(pauses[1].pause, CZBDiagTiming::ServiceStopped);
    EXPECT_EQ(pauses[1].ms, 2000);
}

TEST_F(WorkbenchCommandsTest, StoppedLoggingKeepsTheMaskAndStartingSendsItWithItsChanges)
{
    ASSERT_NO_FATAL_FAILURE(Start(0x48));
    EXPECT_EQ(m_workbench->traceFlag(), 0x49u);
    // A service found at construction keeps its mask (with the error bit) unsent.
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{}));
    EXPECT_FALSE(m_actions->startAction()->isEnabled());
    EXPECT_TRUE(m_actions->stopAction()->isEnabled());
    EXPECT_TRUE(m_actions->rawDataAction()->isChecked());
    EXPECT_TRUE(m_actions->xyDataAction()->isChecked());
    EXPECT_FALSE(m_actions->verboseAction()->isChecked());
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Stop Logging");

    m_actions->stopLoggingAction()->trigger();
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Start Logging");
    EXPECT_EQ(m_workbench->traceFlag(), 0x49u);
    m_actions->verboseAction()->trigger();
    EXPECT_EQ(m_workbench->traceFlag(), 0x4Bu);
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{0}));
    // The tool bar's button starts it again.
    m_actions->toolbarStartStopAction()->trigger();
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Stop Logging");
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{0, 0x4B}));
    m_actions->rawDataAction()->trigger();
    EXPECT_EQ(FlagsSent().back(), 0x43u);
}

TEST_F(WorkbenchCommandsTest, TheDisplayToolBarKeepsProcessedDataOn)
{
    ASSERT_NO_FATAL_FAILURE(Start(0));
    m_workbench->updateMenuBar();
    ASSERT_TRUE(m_actions->quintrelAction()->isEnabled());
    m_actions->quintrelAction()->trigger();
    ASSERT_TRUE(m_actions->processedDataAction()->isChecked());
    EXPECT_EQ(FlagsSent().back(), 0x5u);
    m_actions->processedDataAction()->trigger();
    EXPECT_TRUE(m_actions->processedDataAction()->isChecked());
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{0x5, 0x5}));

    // Without the panel the entry clears its bit.
    m_actions->quintrelAction()->trigger();
    m_actions->processedDataAction()->trigger();
    EXPECT_FALSE(m_actions->processedDataAction()->isChecked());
    EXPECT_EQ(FlagsSent().back(), 0x1u);
}

TEST_F(WorkbenchCommandsTest, WhileLoggingIsStoppedThePanelCallsAndTheOptionsChangeOnlyTheMask)
{
    CreateQSettingsObject(1, "korvix", "ZENTA Board Drivers")
        ->setValue(CMessageMenuOptWidget::settingsKey(CMessageMenuOptWidget::kSDKValueName), true);
    ASSERT_NO_FATAL_FAILURE(Start(0x20));
    ASSERT_TRUE(m_actions->sdkAction()->isChecked());
    m_workbench->updateMenuBar();
    ASSERT_TRUE(m_actions->quintrelAction()->isEnabled());
    m_actions->stopLoggingAction()->trigger();
    ASSERT_EQ(FlagsSent(), (std::vector<unsigned int>{0}));

    // The display tool bar turns processed data on in the mask only.
    m_actions->quintrelAction()->trigger();
    EXPECT_TRUE(m_actions->processedDataAction()->isChecked());
    EXPECT_EQ(m_workbench->traceFlag(), 0x25u);
    // The SDK option turned off while Show SDK is checked: the bit leaves the mask, the entry the menu.
    WithOptions([&](COptionsDlg& dialog) {
        dialog.messageMenuTab()->sdkCheckBox()->click();
        dialog.okButton()->click();
    });
    EXPECT_FALSE(m_workbench->messagesMenu()->actions().contains(m_actions->sdkAction()));
    EXPECT_EQ(m_workbench->traceFlag(), 0x5u);
    // The panels' own calls likewise.
    m_workbench->clearProcessedData();
    EXPECT_EQ(m_workbench->traceFlag(), 0x1u);
    m_workbench->setProcessedData();
    EXPECT_EQ(m_workbench->traceFlag(), 0x5u);
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{0})) << "the service stays stopped";
    EXPECT_EQ(m_actions->stopLoggingAction()->text(), "Start Logging");

    // Starting again sends the mask with all those changes.
    m_actions->toolbarStartStopAction()->trigger();
    EXPECT_EQ(FlagsSent(), (std::vector<unsigned int>{0, 0x5}));
}

TEST_F(WorkbenchCommandsTest, OptionsDialogStoresOnlyWhatIsAppliedAndTheMenuFollows)
{
    ASSERT_NO_FATAL_FAILURE(Start(0x20));
    ASSERT_EQ(m_workbench->traceFlag(), 0x21u);

    // No settings file: three unticked boxes; OK untouched writes nothing.
    WithOptions([&](COptionsDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Options");
        EXPECT_EQ(dialog.size(), QSize(400, 250));
        CMessageMenuOptWidget* tab = dialog.messageMenuTab();
        for (QCheckBox* box : {tab->debugCheckBox(), tab->sdkCheckBox(), tab->fileInfoCheckBox()})
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        EXPECT_FALSE(dialog.applyButton()->isEnabled());
        SaveScreenshotOf(dialog, "options-dialog");
        dialog.okButton()->click();
    });
    bool found = true;
    StoredOption(CMessageMenuOptWidget::kSDKValueName, &found);
    EXPECT_FALSE(found) << "OK without a change writes nothing";
    EXPECT_FALSE(m_workbench->messagesMenu()->actions().contains(m_actions->sdkAction()));

    // SDK, Apply: stored, Apply off again, Show SDK above Clear Log.
    WithOptions([&](COptionsDlg& dialog) {
        dialog.messageMenuTab()->sdkCheckBox()->click();
        EXPECT_TRUE(dialog.applyButton()->isEnabled());
        dialog.applyButton()->click();
        EXPECT_FALSE(dialog.applyButton()->isEnabled());
        EXPECT_TRUE(StoredOption(CMessageMenuOptWidget::kSDKValueName, &found));
        EXPECT_TRUE(found);
        dialog.cancelButton()->click();
    });
    QList<QAction*> entries = m_workbench->messagesMenu()->actions();
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[entries.size() - 3], m_actions->sdkAction());
    EXPECT_TRUE(m_actions->sdkAction()->isChecked()) << "the service's 0x20 checked it on connection";

    // Debug, then Cancel: nothing stored, the next opening unticked.
    WithOptions([&](COptionsDlg& dialog) {
        dialog.messageMenuTab()->debugCheckBox()->click();
        dialog.cancelButton()->click();
    });
    // Apply wrote all three boxes before; Cancel left Debug as it was.
    EXPECT_FALSE(StoredOption(CMessageMenuOptWidget::kDebugValueName, &found));
    WithOptions([&](COptionsDlg& dialog) {
        EXPECT_FALSE(dialog.messageMenuTab()->debugCheckBox()->isChecked());
        EXPECT_TRUE(dialog.messageMenuTab()->sdkCheckBox()->isChecked());
        // SDK off while Show SDK is checked: 0x20 cleared and sent, the entry gone.
        dialog.messageMenuTab()->sdkCheckBox()->click();
        dialog.okButton()->click();
    });
    EXPECT_FALSE(m_workbench->messagesMenu()->actions().contains(m_actions->sdkAction()));
    EXPECT_EQ(m_workbench->traceFlag(), 0x1u);
    EXPECT_EQ(FlagsSent().back(), 0x1u);
    EXPECT_FALSE(StoredOption(CMessageMenuOptWidget::kSDKValueName, &found));
    EXPECT_TRUE(found);
}

TEST_F(WorkbenchCommandsTest, AStoredOptionPutsItsEntryInTheMenuFromTheStart)
{
    for (const char* name : {CMessageMenuOptWidget::kDebugValueName, CMessageMenuOptWidget::kFileInfoValueName})
        CreateQSettingsObject(1, "korvix", "ZENTA Board Drivers")->setValue(CMessageMenuOptWidget::settingsKey(name), true);
    ASSERT_NO_FATAL_FAILURE(Start(0x40000010));
    EXPECT_EQ(Entries(m_workbench->messagesMenu()->actions()),
              (QList<QAction*>{m_actions->stopLoggingAction(), nullptr, m_actions->verboseAction(),
                               m_actions->processedDataAction(), m_actions->rawDataAction(), m_actions->xyDataAction(),
                               m_actions->debugAction(), m_actions->fileInfoAction(), nullptr,
                               m_actions->clearLogAction()}));
    EXPECT_TRUE(m_actions->debugAction()->isChecked());
    EXPECT_TRUE(m_actions->fileInfoAction()->isChecked());
    m_actions->fileInfoAction()->trigger();
    EXPECT_EQ(FlagsSent().back(), 0x11u);
}

TEST_F(WorkbenchCommandsTest, LogAndBoardCommandsReachTheServiceAndAboutShowsItsTexts)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_workbench->logEditor()->setPlainText("old lines");
    m_actions->toolbarClearLogAction()->trigger();
    EXPECT_TRUE(m_workbench->logEditor()->toPlainText().isEmpty());
    m_actions->clearLogAction()->trigger();
    EXPECT_EQ(RequestsOf(ZBSDKMsg::CLEAR_LOG_FILE), 2u);
    m_actions->PnPEnumAction()->trigger();
    m_actions->switchSettingTestAction()->trigger();
    EXPECT_EQ(RequestsOf(ZBSDKMsg::DO_PNP_ENUMERATION), 1u);
    EXPECT_EQ(RequestsOf(ZBSDKMsg::REPORT_DIP_SWITCHES), 1u);

    QStringList texts;
    QString title;
    AnswerNext<QDialog>([&](QDialog& about) {
        title = about.windowTitle();
        for (QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        SaveScreenshotOf(about, "about-box");
        about.reject();
    });
    m_actions->aboutAction()->trigger();
    EXPECT_EQ(title, "About ZENTA Diagnostics Application");
    EXPECT_TRUE(texts.join("\n").contains("ZENTA Diagnostics")) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts.join("\n").contains(
        "Use this program to test the functionality of connected ZENTA Board interactive whiteboards."))
        << texts.join("\n").toStdString();
}

}  // namespace workbench_commands_test

namespace workbench_commands_test {

TEST_F(WorkbenchCommandsTest, PrintingIntoAPdfFilePrinterWritesAPageAndCancelWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_workbench->logEditor()->setPlainText("a line of the log\nanother line");
    const std::string pdf = zbtest::SandboxPath("log.pdf");
    QPrinter* printer = m_workbench->printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));

    AnswerNext<QDialog>([&](QDialog& dialog) { dialog.reject(); });
    m_actions->printAction()->trigger();
    EXPECT_FALSE(zbtest::Exists(pdf));

    QString title;
    AnswerNext<QDialog>([&](QDialog& dialog) {
        title = dialog.windowTitle();
        SaveScreenshotOf(dialog, "print-dialog");
        dialog.accept();
    });
    m_actions->toolbarPrintAction()->trigger();
    EXPECT_EQ(title, "Print Document");
    const std::string written = zbtest::ReadFile(pdf);
    EXPECT_EQ(written.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(written.find("/Type /Page"), std::string::npos);
}

TEST_F(WorkbenchCommandsTest, PrintSetupRunsModallyOnASystemPrinterAndCancelKeepsThePage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QPrinter* printer = m_workbench->printer();
    const QPageLayout before = printer->pageLayout();
    // Qt sets up pages only for a printer of the system; which one there is belongs to the machine.
    const bool systemPrinter = printer->outputFormat() == QPrinter::NativeFormat;
    bool shown = false;
    auto* canceller = new QTimer(m_window.get());
    QObject::connect(canceller, &QTimer::timeout, canceller, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        shown = dialog->parentWidget() == m_window.get();
        SaveScreenshotOf(*dialog, "page-setup");
        dialog->reject();
    });
    canceller->start(20);
    m_actions->printSetupAction()->trigger();
    canceller->stop();
    EXPECT_EQ(shown, systemPrinter);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(printer->pageLayout().isEquivalentTo(before));
}

}  // namespace workbench_commands_test

namespace workbench_commands_test {

TEST_F(WorkbenchCommandsTest, SendMailsTheDefaultReportWithTheScriptsOfTheDriversFolder)
{
    const std::string archive = Stub("drivers/bin/ArchiveLogs");
    const std::string mailer = Stub("drivers/bin/zentamail.pl");
    Setting(launchertest::kInstallInformation, L"Support E-mail Address", "help@zenta.test");
    CZBDiagTiming::TestTiming timing;
    ASSERT_NO_FATAL_FAILURE(Start());
    // Every question answered, the closing box confirmed.
    int questions = 0;
    QStringList boxes;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* question = qobject_cast<QInputDialog*>(modal)) {
            question->setTextValue(++questions == 1 ? "sender@example.com" : "answer");
            question->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(20);
    m_actions->sendReportAction()->trigger();
    answerer.stop();
    EXPECT_EQ(questions, 4);
    EXPECT_EQ(boxes, QStringList{"Mail submitted successfully."});
    const std::vector<launchertest::Call> calls = Calls(2);
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_GE(calls[0].size(), 3u);
    EXPECT_EQ(calls[0][0], archive);
    CAtlString defaultPath = CDiagnosticsReportFactory::GetReport()->GetDefaultFileName().GetFilePathString();
    EXPECT_EQ(calls[0][2], CZBDiagUtils::convertAtlString2QString(defaultPath).toStdString()) << "no Save As yet";
    EXPECT_EQ(calls[1][0], mailer);
}

TEST_F(WorkbenchCommandsTest, TraceOpensFullScreenAndHelpOpensTheHelpPage)
{
    const std::string opener = Stub("path/xdg-open");
    ASSERT_NO_FATAL_FAILURE(Start());
    m_workbench->updateMenuBar();

    ASSERT_TRUE(m_actions->traceAction()->isEnabled());
    m_actions->traceAction()->trigger();
    QWidget* trace = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("CZBDiagTrace") && top->isVisible())
            trace = top;
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE(trace->isFullScreen());
    trace->close();

    m_actions->helpTopicAction()->trigger();
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{opener, CZBDiagUtils::helpPageAddress().toStdString()}}));
}

}  // namespace workbench_commands_test
