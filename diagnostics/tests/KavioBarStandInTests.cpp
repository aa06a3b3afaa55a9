// The camera-board tool bar against a stand-in service: its eight buttons, the tools started for
// the active board of the moment, Enumeration only once the dangerous buttons are enabled, and
// the system-type dialog: opening on the service's type, OK storing in the workbench and the
// service, Cancel storing nothing, a late support-mode answer overriding the box.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "CKavioSysTypeDlg.h"
#include "KavioBarStandInSupport.h"
#include "NetNamespace.h"
#include "WidgetChecks.h"

namespace kavio_bar_stand_in_test {

using kavio_bar_stand_in::Ints;
using kavio_bar_stand_in::KavioBarStandInTest;
using Starts = std::vector<launchertest::Call>;

class KavioToolBarStandInTest : public KavioBarStandInTest {};

RUN_CASES_INSIDE_NET_NAMESPACE(KavioToolBarStandInTest);

TEST_F(KavioToolBarStandInTest, EightButtonsInTheirCellsWithEnumerationDisabled)
{
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimumSize(), QSize(980, 130));
    EXPECT_EQ(bar->frameShape(), QFrame::Panel);
    EXPECT_EQ(bar->frameShadow(), QFrame::Raised);
    auto* group = bar->findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Kavio");
    EXPECT_EQ(group->size(), QSize(750, 115));
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    ASSERT_NE(grid, nullptr);
    const struct {
        QPushButton* button;
        const char* text;
        int row, column;
    } cells[] = {{bar->viewBtn(), "View", 0, 0},         {bar->versionBtn(), "Version", 0, 1},
                 {bar->registersBtn(), "Registers", 0, 2}, {bar->systemTypeBtn(), "System Type", 0, 3},
                 {bar->resetBtn(), "Reset", 1, 0},       {bar->calibrationBtn(), "Calibration", 1, 1},
                 {bar->trackerBtn(), "Tracker", 1, 2},   {bar->enumerationBtn(), "Enumeration", 1, 3}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.button->text(), c.text);
        EXPECT_EQ(grid->itemAtPosition(c.row, c.column)->widget(), c.button);
        EXPECT_TRUE(c.button->isVisible());
        EXPECT_EQ(c.button->isEnabled(), std::string(c.text) != "Enumeration");
    }
    SaveScreenshot(*m_window, "camera-board-tool-bar");
}

TEST_F(KavioToolBarStandInTest, ToolsStartForTheActiveBoardAndEnumerationOnlyOnceEnabled)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    const std::string view = Stub("drivers/bin/KavioView");
    const std::string tracker = Stub("drivers/bin/KavioTracker");
    CZBKaviobarWidget* bar = StartBar(139, 4);
    ASSERT_NE(bar, nullptr);

    Press(bar->enumerationBtn());
    Settle();
    EXPECT_TRUE(Records().empty()) << "a disabled Enumeration starts nothing";

    // The hidden shortcut of the main window enables it only while the bar's View entry is checked.
    const auto pressShortcut = [&] {
        QApplication::setActiveWindow(m_window.get());
        QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    };
    pressShortcut();
    EXPECT_FALSE(bar->enumerationBtn()->isEnabled());
    QAction* entry = m_workbench->diagActions()->KaviobarAction();
    entry->setEnabled(true);
    panel_dialog_test::WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    entry->trigger();
    ASSERT_TRUE(entry->isChecked());
    pressShortcut();
    ASSERT_TRUE(bar->enumerationBtn()->isEnabled());

    const struct {
        int board;
        QPushButton* button;
        launchertest::Call expected;
    } cases[] = {
        {1, bar->calibrationBtn(), {orient, "7", "-NoOrientAfterCalibrate", "1"}},
        {1, bar->enumerationBtn(), {orient, "9", "1"}},
        {1, bar->viewBtn(), {view, "1", "0"}},
        {1, bar->trackerBtn(), {tracker, "1", "0"}},
        {2, bar->calibrationBtn(), {orient, "7", "-NoOrientAfterCalibrate", "2"}},
        {2, bar->enumerationBtn(), {orient, "9", "2"}},
        {2, bar->viewBtn(), {view, "2", "0"}},
        {2, bar->trackerBtn(), {tracker, "2", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->text().toStdString() + " for board " + std::to_string(c.board));
        m_workbench->setActiveBoardNumber(c.board);
        Press(c.button);
        EXPECT_EQ(Calls(1), Starts{c.expected});
    }
}

// One use of the system-type dialog: the service's type and what the user does, then what the
// dialog shows and what OK or Cancel stores.
struct SystemTypeCase {
    const char* name;
    int serviceType;
    int shownIndex;             // the entry selected when the dialog opens (-1: none)
    int pick;                   // the entry the user picks, -1: none
    bool ok;                    // OK, else Cancel
    int storedType;             // the workbench's type afterwards
    std::vector<int> sentType;  // board and type sent, empty: none
};

TEST_F(KavioToolBarStandInTest, SystemTypeOpensOnTheServiceTypeAndOkStoresInThreePlaces)
{
    const SystemTypeCase cases[] = {
        {"three cameras, four picked, OK", 3, 1, 2, true, 4, {1, 4}},
        {"three cameras, four picked, Cancel", 3, 1, 2, false, 3, {}},
        {"two cameras kept, OK", 2, 0, -1, true, 2, {1, 2}},
        {"no type from the service, OK sends 0", 0, -1, -1, true, 0, {1, 0}},
    };
    CZBKaviobarWidget* bar = StartBar(139, 3);
    ASSERT_NE(bar, nullptr);
    for (const SystemTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_systemType = c.serviceType;
        m_workbench->setCameraSysType(c.serviceType == 0 ? 3 : c.serviceType);
        const int before = m_workbench->getCameraSysType();
        m_server->ClearRequests();
        bool ran = false;
        panel_dialog_test::WhenModal<CKavioSysTypeDlg>([&](CKavioSysTypeDlg* dialog) {
            ran = true;
            EXPECT_EQ(dialog->windowTitle(), "System Type");
            EXPECT_EQ(dialog->typeBox()->currentIndex(), c.shownIndex);
            EXPECT_EQ(dialog->cameraCount(), c.serviceType);
            EXPECT_FALSE(dialog->supportModeBox()->isChecked());
            if (std::string(c.name).rfind("three cameras, four picked, OK", 0) == 0) {
                QStringList items;
                for (int item = 0; item < dialog->typeBox()->count(); ++item)
                    items << dialog->typeBox()->itemText(item);
                EXPECT_EQ(items, QStringList({"2 Camera", "3 Camera", "4 Camera"}));
                EXPECT_EQ(dialog->typeBox()->currentText(), "3 Camera");
                EXPECT_EQ(dialog->supportModeBox()->text(), "Enable 3 Camera Support Mode");
                auto* explanation = dialog->findChild<QLabel*>();
                ASSERT_NE(explanation, nullptr);
                EXPECT_EQ(explanation->text(),
                          "To change the Kavio system type select the type from the list and press OK.");
                EXPECT_EQ(explanation->width(), 250);
                EXPECT_EQ(dialog->minimumSize(), QSize(250, 180));
                EXPECT_TRUE(zbtest::CutOffTexts(*dialog).isEmpty()) << zbtest::CutOffTexts(*dialog).join("\n").toStdString();
                SaveScreenshot(*dialog, "camera-board-system-type-dialog");
            }
            if (c.pick >= 0) {
                dialog->typeBox()->setFocus();
                while (dialog->typeBox()->currentIndex() < c.pick)
                    QTest::keyClick(dialog->typeBox(), Qt::Key_Down);
            }
            Click(dialog->buttonBox()->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
        });
        Press(bar->systemTypeBtn());
        ASSERT_TRUE(ran);
        EXPECT_EQ(m_workbench->getCameraSysType(), c.ok ? c.storedType : before);
        AwaitRequests();
        EXPECT_EQ(Sent(ZBSDKMsg::GET_KAVIO_3_CAMERA_SUPPORT_MODE, 1), Ints{{1}}) << "asked once on opening";
        EXPECT_EQ(Sent(ZBSDKMsg::SET_KAVIO_SYSTEM_TYPE, 2), (c.sentType.empty() ? Ints{} : Ints{c.sentType}));
        EXPECT_EQ(Sent(ZBSDKMsg::SET_KAVIO_3_CAMERA_SUPPORT_MODE, 2), (c.ok ? Ints{{1, 0}} : Ints{}));
    }
}

TEST_F(KavioToolBarStandInTest, ALateSupportModeAnswerOverridesTheUsersChoice)
{
    CZBKaviobarWidget* bar = StartBar(139, 3);
    ASSERT_NE(bar, nullptr);
    m_systemType = 3;
    // Each row: the user's click on the box, then the service's answer; what OK sends.
    const struct {
        bool userClicks;
        bool answer;
        int sent;
    } cases[] = {{true, false, 0}, {false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("clicked ") + (c.userClicks ? "yes" : "no") + ", answer " + (c.answer ? "on" : "off"));
        m_server->ClearRequests();
        panel_dialog_test::WhenModal<CKavioSysTypeDlg>([&](CKavioSysTypeDlg* dialog) {
            if (c.userClicks) {
                Click(dialog->supportModeBox());
                ASSERT_TRUE(dialog->supportModeBox()->isChecked());
            }
            SendSupportMode(c.answer);
            ASSERT_TRUE(Within([&] { return dialog->supportModeBox()->isChecked() == c.answer; }));
            Click(dialog->buttonBox()->button(QDialogButtonBox::Ok));
        });
        Press(bar->systemTypeBtn());
        EXPECT_EQ(Take(ZBSDKMsg::SET_KAVIO_3_CAMERA_SUPPORT_MODE, 2), (Ints{{1, c.sent}}));
    }
}

TEST_F(KavioToolBarStandInTest, ASupportModeAnswerDuringTheTypeReadChecksTheBox)
{
    CZBKaviobarWidget* bar = StartBar(139, 3);
    ASSERT_NE(bar, nullptr);
    // The service tells the mode while the dialog still waits for the type.
    m_supportModeFirst = true;
    m_server->ClearRequests();
    bool ran = false;
    panel_dialog_test::WhenModal<CKavioSysTypeDlg>([&](CKavioSysTypeDlg* dialog) {
        ran = true;
        EXPECT_TRUE(Within([&] { return dialog->supportModeBox()->isChecked(); }));
        Click(dialog->buttonBox()->button(QDialogButtonBox::Ok));
    });
    Press(bar->systemTypeBtn());
    ASSERT_TRUE(ran);
    EXPECT_EQ(Take(ZBSDKMsg::SET_KAVIO_3_CAMERA_SUPPORT_MODE, 2), (Ints{{1, 1}}));
}

}  // namespace kavio_bar_stand_in_test
