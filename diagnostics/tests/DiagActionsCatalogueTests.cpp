// The diagnostics program's action catalogue: every action's text, tip, shortcut, checkable flag,
// icon and group as the user meets them, all of them translated in the catalogue's own context,
// their owner, and the state right after construction (only the Copy actions disabled, none
// checked).

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QSet>
#include <QTranslator>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "CZBDiagActions.h"
#include "CZBDiagWorkbench.h"
#include "DiagWidgetTest.h"
#include "NetNamespace.h"

namespace diag_actions_catalogue_test {

// Leaves every text as it is and notes the context and text of each lookup.
class NotingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (context && source)
            m_asked.insert({context, source});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable std::set<std::pair<std::string, std::string>> m_asked;
};

enum Group { None = -1, File, Edit, View, Messages, Service, Report, Tools, Help };

struct Row {
    QAction* (CZBDiagActions::*accessor)() const;
    const char* name;
    const char* text;
    const char* tip;  // null: none
    const char* shortcut;  // null: none
    bool checkable;
    Group group;
    const char* icon;  // null: none
};

// The catalogue in construction order.
const Row kRows[] = {
    {&CZBDiagActions::saveAsAction, "saveAs", "Save as...", "Save the active document with a new name", nullptr, false,
     File, nullptr},
    {&CZBDiagActions::printAction, "print", "Print...", "Print the active document", "Ctrl+P", false, File, nullptr},
    {&CZBDiagActions::printSetupAction, "printSetup", "Page Setup...", "Change the printer and printing options",
     nullptr, false, File, nullptr},
    {&CZBDiagActions::exitAction, "exit", "Exit", "Quit the application", nullptr, false, File, nullptr},
    {&CZBDiagActions::copyAction, "copy", "Copy", "Copy the selection and put it on the Clipboard", "Ctrl+C", false,
     Edit, nullptr},
    {&CZBDiagActions::findAction, "find", "Find", nullptr, "Ctrl+F", false, Edit, nullptr},
    {&CZBDiagActions::findNextAction, "findNext", "Find Next", nullptr, "F3", false, Edit, nullptr},
    {&CZBDiagActions::findPreviousAction, "findPrevious", "Find Previous", nullptr, "Shift+F3", false, Edit, nullptr},
    {&CZBDiagActions::toolbarAction, "toolbar", "ToolBar", "Show or hide the toolbar", nullptr, true, View, nullptr},
    {&CZBDiagActions::statusbarAction, "statusbar", "Status Bar", "Show or hide the status bar", nullptr, true, View,
     nullptr},
    {&CZBDiagActions::quintrelAction, "quintrel", "Tunewell Bar", "Show or hide the Tunewell toolbar", nullptr, true,
     View, nullptr},
    {&CZBDiagActions::KaviobarAction, "Kaviobar", "Kavio Bar", "Show or hide the bar for Kavio technology", nullptr,
     true, View, nullptr},
    {&CZBDiagActions::RT920barAction, "RT920bar", "RT920 Bar", "Show or hide the toolbar for RT920", nullptr, true,
     View, nullptr},
    {&CZBDiagActions::series600Action, "series600", "350 Series Setup", "Show or hide the ZB6 toolbar", nullptr, true,
     View, nullptr},
    {&CZBDiagActions::corvexAction, "corvex", "W510 Bar", "Show or hide the W510 toolbar", nullptr, true, View,
     nullptr},
    {&CZBDiagActions::bellagonAction, "bellagon", "QC11 Bar", "Show or hide the QC11 toolbar", nullptr, true, View,
     nullptr},
    {&CZBDiagActions::pellionAction, "pellion", "ZBX520/ZBID4230i Bar", "Show or hide the ZBX520/ZBID4230i toolbar",
     nullptr, true, View, nullptr},
    {&CZBDiagActions::beamoraAction, "beamora", "Beamora Bar", "Show or hide the Beamora toolbar", nullptr, true, View,
     nullptr},
    {&CZBDiagActions::tableAction, "table", "ZENTA Table ST617i Bar", "Show or hide the ZENTA Table ST617i toolbar",
     nullptr, true, View, nullptr},
    {&CZBDiagActions::stopLoggingAction, "stopLogging", "Stop Logging", "Starts/stops logging messages", nullptr,
     false, Messages, nullptr},
    {&CZBDiagActions::verboseAction, "verbose", "Show Verbose", "Show verbose messages", nullptr, true, Messages,
     nullptr},
    {&CZBDiagActions::processedDataAction, "processedData", "Show Processed Data", "Show processed data messages",
     nullptr, true, Messages, nullptr},
    {&CZBDiagActions::rawDataAction, "rawData", "Show Raw Data", "Show raw data messages", nullptr, true, Messages,
     nullptr},
    {&CZBDiagActions::xyDataAction, "xyData", "Show XY Data", "Show XY data messages", nullptr, true, Messages,
     nullptr},
    {&CZBDiagActions::debugAction, "debug", "Show Debug", "Show debug messages", nullptr, true, Messages, nullptr},
    {&CZBDiagActions::sdkAction, "sdk", "Show SDK", "Show board SDK message", nullptr, true, Messages, nullptr},
    {&CZBDiagActions::fileInfoAction, "fileInfo", "Show File Info", "Show file information in the messages", nullptr,
     true, Messages, nullptr},
    {&CZBDiagActions::clearLogAction, "clearLog", "Clear Log", "Clears the message log", nullptr, false, Messages,
     nullptr},
    {&CZBDiagActions::startAction, "start", "Start", "Start ZENTA Board Service", nullptr, false, Service, nullptr},
    {&CZBDiagActions::stopAction, "stop", "Stop", "Stop ZENTA Board Service", nullptr, false, Service, nullptr},
    {&CZBDiagActions::saveAsReportAction, "saveAsReport", "Save As...", "Save the current report with a new name",
     nullptr, false, Report, nullptr},
    {&CZBDiagActions::viewReportAction, "viewReport", "View...", "View the active report with default browser",
     nullptr, false, Report, nullptr},
    {&CZBDiagActions::sendReportAction, "sendReport", "Send...", "Send the active report with default Mail tool",
     nullptr, false, Report, nullptr},
    {&CZBDiagActions::advancedBoardSettingsAction, "advancedBoardSettings", "Advanced Board Settings...",
     "Dialog box to change advanced hardware settings", "Ctrl+Shift+Alt+A", false, Tools, nullptr},
    {&CZBDiagActions::traceAction, "trace", "Trace...", "Open window that traces interactive whiteboard contacts",
     nullptr, false, Tools, nullptr},
    {&CZBDiagActions::sendCommandAction, "sendCommand", "Send Command...",
     "Dialog box to send commands directly to the hardware", nullptr, false, Tools, nullptr},
    {&CZBDiagActions::PnPEnumAction, "PnPEnum", "PnP Enumerate", "Enumerate the open port with plug-and-play protocal",
     nullptr, false, Tools, nullptr},
    {&CZBDiagActions::switchSettingTestAction, "switchSettingTest", "Switch Setting Test",
     "Report the size the DIP switches are set for", nullptr, false, Tools, nullptr},
    {&CZBDiagActions::optionsAction, "options", "Options...", "Change application settings", "Ctrl+O", false, Tools,
     nullptr},
    {&CZBDiagActions::portSettingsAction, "portSettings", "Port Settings...", "Dialog box to change port settings",
     nullptr, false, Tools, nullptr},
    {&CZBDiagActions::helpTopicAction, "helpTopic", "Contents...", "Launch the help web page with default browser",
     nullptr, false, Help, nullptr},
    {&CZBDiagActions::aboutAction, "about", "About ZBDiagnostics...",
     "Display program information, version number and copyright", nullptr, false, Help, nullptr},
    {&CZBDiagActions::toolbarCopyAction, "toolbarCopy", "Copy", "Copy the selection and put it on the Clipboard",
     nullptr, false, None, ":/imgs/copy.png"},
    {&CZBDiagActions::toolbarPrintAction, "toolbarPrint", "Print", "Print the active document", nullptr, false, None,
     ":/imgs/printer.png"},
    {&CZBDiagActions::toolbarStartStopAction, "toolbarStartStop", "Start/Stop logging",
     "Starts/stops logging messages", nullptr, false, None, ":/imgs/stop.png"},
    {&CZBDiagActions::toolbarClearLogAction, "toolbarClearLog", "Clear Log (Del)", "Clears the message log", nullptr,
     false, None, ":/imgs/clear.png"},
    {&CZBDiagActions::toolbarTraceAction, "toolbarTrace", "Trace",
     "Open window that traces interactive whiteboard contacts", nullptr, false, None, ":/imgs/trace.png"},
    {&CZBDiagActions::toolbarReportAction, "toolbarReport", "Report", "View the active report with default browser",
     nullptr, false, None, ":/imgs/report.png"},
    {&CZBDiagActions::toolbarEraserAction, "toolbarEraser", "Eraser Indicator", "Eraser Indicator", nullptr, false,
     None, nullptr},
    {&CZBDiagActions::toolbarBlackPenAction, "toolbarBlackPen", "Black Pen Indicator", "Black Pen Indicator", nullptr,
     false, None, nullptr},
    {&CZBDiagActions::toolbarBluePenAction, "toolbarBluePen", "Blue Pen Indicator", "Blue Pen Indicator", nullptr,
     false, None, nullptr},
    {&CZBDiagActions::toolbarRedPenAction, "toolbarRedPen", "Red Pen Indicator", "Red Pen Indicator", nullptr, false,
     None, nullptr},
    {&CZBDiagActions::toolbarGreenPenAction, "toolbarGreenPen", "Green Pen Indicator", "Green Pen Indicator", nullptr,
     false, None, nullptr},
};

const bool kExclusive[] = {true, true, false, false, true, true, false, true};

bool ShowsPicture(const QAction* action, const char* picture)
{
    const QImage shown = action->icon().pixmap(32).toImage();
    return !shown.isNull() && shown == artwork::Icon(QString::fromLatin1(picture)).pixmap(32).toImage();
}

// A workbench without a service on a main window, and a catalogue of its own built under a
// translator that notes every lookup.
class DiagActionsCatalogueTest : public DiagWidgetTest {
protected:
    // After the test entered its own network, where no other service is heard.
    void Build()
    {
        m_window = std::make_unique<QMainWindow>();
        m_workbench = std::make_unique<CZBDiagWorkbench>(m_window.get());
        QCoreApplication::installTranslator(&m_translator);
        m_actions = std::make_unique<CZBDiagActions>(m_workbench.get());
        QCoreApplication::removeTranslator(&m_translator);
    }
    void TearDown() override
    {
        m_actions.reset();
        m_workbench.reset();
        m_window.reset();
    }

    NotingTranslator m_translator;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<CZBDiagWorkbench> m_workbench;
    std::unique_ptr<CZBDiagActions> m_actions;
};

TEST_F(DiagActionsCatalogueTest, EveryActionHasItsTextTipShortcutIconAndFlagTranslatedInItsContext)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    const auto asked = [&](const char* source) {
        return m_translator.m_asked.count({"CZBDiagActions", source}) == 1;
    };
    std::set<QAction*> distinct;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        QAction* action = (m_actions.get()->*row.accessor)();
        ASSERT_NE(action, nullptr);
        distinct.insert(action);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        EXPECT_TRUE(asked(row.text));
        EXPECT_EQ(action->statusTip(), row.tip ? QString::fromUtf8(row.tip) : QString());
        if (row.tip)
            EXPECT_TRUE(asked(row.tip));
        EXPECT_EQ(action->shortcut(), row.shortcut ? QKeySequence(QString::fromLatin1(row.shortcut)) : QKeySequence());
        if (row.shortcut)
            EXPECT_TRUE(asked(row.shortcut));
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_FALSE(action->isSeparator());
        if (row.icon)
            EXPECT_TRUE(ShowsPicture(action, row.icon)) << row.icon;
        else
            EXPECT_TRUE(action->icon().isNull());
        EXPECT_EQ(action->parent(), m_window.get()) << "the main window owns every action";
    }
    EXPECT_EQ(distinct.size(), std::size(kRows));
    EXPECT_EQ(m_actions->parent(), nullptr);
}

TEST_F(DiagActionsCatalogueTest, GroupsHoldTheirMembersInOrderAndOnlyMenuActionsHaveOne)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    std::map<int, QList<QAction*>> members;
    for (const Row& row : kRows) {
        QAction* action = (m_actions.get()->*row.accessor)();
        if (row.group == None)
            EXPECT_EQ(action->actionGroup(), nullptr) << row.name;
        else
            members[row.group].append(action);
    }
    ASSERT_EQ(members.size(), 8u);
    QSet<QActionGroup*> groups;
    for (const auto& [group, actions] : members) {
        SCOPED_TRACE(group);
        QActionGroup* shared = actions.front()->actionGroup();
        ASSERT_NE(shared, nullptr);
        groups.insert(shared);
        EXPECT_EQ(shared->actions(), actions) << "exactly its members, in catalogue order";
        EXPECT_EQ(shared->isExclusive(), kExclusive[group]);
        EXPECT_EQ(shared->parent(), m_window.get());
        if (shared->isExclusive())
            for (const QAction* action : actions)
                EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
    }
    EXPECT_EQ(groups.size(), 8);

    QAction* separator = m_actions->separatorBeforeClearLogAction();
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_TRUE(separator->text().isEmpty());
    EXPECT_EQ(separator->actionGroup(), nullptr);
    EXPECT_EQ(separator->parent(), m_window.get());
}

TEST_F(DiagActionsCatalogueTest, OnlyTheCopyActionsStartDisabledAndNoneChecked)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(Build());
    for (const Row& row : kRows) {
        const QAction* action = (m_actions.get()->*row.accessor)();
        const bool copy = row.accessor == &CZBDiagActions::copyAction || row.accessor == &CZBDiagActions::toolbarCopyAction;
        EXPECT_EQ(action->isEnabled(), !copy) << row.name;
        EXPECT_FALSE(action->isChecked()) << row.name;
    }
    // A catalogue goes without its actions: they stay the main window's.
    QAction* print = m_actions->printAction();
    m_actions.reset();
    EXPECT_EQ(print->text(), "Print...");
    EXPECT_EQ(print->parent(), m_window.get());
}

}  // namespace diag_actions_catalogue_test
