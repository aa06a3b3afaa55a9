// The "Calibrate / Veraze" tab against a stand-in service: the 80-point permission and the
// precision it drops, the wall panel position, the wall calibration started in the orientation
// program, the defaults by model, fine bezel finding, fields without a complete number, and the
// position box's names.

#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>

#include "DiagStandIn.h"
#include "COrientCalWidget.h"
#include "CPositionSpinBox.h"
#include "NetNamespace.h"

namespace orient_cal_tab_test {

using diag_stand_in::DiagStandInTest;
using diag_stand_in::StandInBoard;
using Writes = std::vector<std::string>;

class OrientCalTabTest : public DiagStandInTest {
protected:
    // A fresh stand-in and workbench for the board, and the dialog on the calibration tab.
    COrientCalWidget* OpenFor(const StandInBoard& board)
    {
        delete m_dialog.data();
        m_workbench.reset();
        m_window.reset();
        m_server.reset();
        Start(board);
        if (!m_workbench)
            return nullptr;
        CAdvancedBoardSettingsDlg* dialog = Open();
        dialog->tabWidget()->setCurrentIndex(CAdvancedBoardSettingsDlg::OrientCalTab);
        m_server->ClearRequests();
        return dialog->orientCalWidget();
    }
    void Apply() { Click(DialogButton(m_dialog, QDialogButtonBox::Apply)); }
    static bool Holds(const Writes& writes, const std::string& prefix)
    {
        return std::any_of(writes.begin(), writes.end(), [&](const std::string& w) { return w.rfind(prefix, 0) == 0; });
    }
    // Replaces the field's text as a user does: everything selected, then the keys.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    static QLineEdit* EditOf(QSpinBox* spin) { return spin->findChild<QLineEdit*>(); }
};

RUN_CASES_INSIDE_NET_NAMESPACE(OrientCalTabTest);

TEST_F(OrientCalTabTest, RefusingEightyPointsDropsAPrecisionOfFiveToOne)
{
    const struct {
        int precision;
        Writes expected;
    } cases[] = {
        {5, {"allow80 0", "precision=1"}},
        {2, {"allow80 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("precision " + std::to_string(c.precision));
        StandInBoard board;
        board.allow80 = true;
        board.precision = c.precision;
        COrientCalWidget* page = OpenFor(board);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->allow80PointChk()->isChecked());
        Click(page->allow80PointChk());
        Apply();
        const Writes written = Sent();
        ASSERT_GE(written.size(), c.expected.size());
        EXPECT_EQ(Writes(written.begin(), written.begin() + c.expected.size()), c.expected);
        EXPECT_EQ(Holds(written, "precision="), c.precision == 5);
    }
    // Allowing them again leaves the precision alone.
    Click(m_dialog->orientCalWidget()->allow80PointChk());
    Apply();
    const Writes written = Sent();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "allow80 1");
    EXPECT_FALSE(Holds(written, "precision="));
}

TEST_F(OrientCalTabTest, TheWallPanelPositionIsWrittenOnlyWhenItMoved)
{
    StandInBoard board;
    board.model = 149;
    board.ints = {{42, 5}, {44, 20}, {51, 0}};
    COrientCalWidget* page = OpenFor(board);
    ASSERT_NE(page, nullptr);
    CPositionSpinBox* position = page->positionSpin();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(EditOf(position)->text(), "Left");
    Click(page->overlappedChk());
    Apply();
    EXPECT_EQ(Sent(),
              (Writes{"allow80 0", "int 42=5", "int 44=20", "int 49=1", "int 55=1"}))
        << "the position unchanged";

    position->setFocus();
    QTest::keyClick(position, Qt::Key_Up);
    QTest::keyClick(position, Qt::Key_Up);
    EXPECT_EQ(EditOf(position)->text(), "Right");
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab)) << "a moved position marks the tab";
    Apply();
    EXPECT_EQ(Sent(),
              (Writes{"allow80 0", "int 42=5", "int 44=20", "int 51=2", "int 49=1", "int 55=1"}));
    // Written once: it is the stored position now.
    Click(page->overlappedChk());
    Apply();
    EXPECT_FALSE(Holds(Sent(), "int 51="));
}

TEST_F(OrientCalTabTest, TheWallCalibrationStartsTheOrientationProgramWithTheControlsStates)
{
    const std::string orient = Stub("drivers/bin/Veraze");
    const struct {
        int model;
        int overlapped;
        int position;
        launchertest::Call expected;
    } cases[] = {
        {149, 1, -1, {orient, "13", "1", "-Resizable"}},
        {149, 1, 1, {orient, "13", "-HorizontalOverridex1", "1"}},
        {149, 0, 2, {orient, "13", "-HorizontalOverridex2", "1"}},
        {149, 0, 0, {orient, "13", "1"}},
        {147, 1, -1, {orient, "13", "1", "-Resizable"}},
        {148, 0, -1, {orient, "13", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model) + " overlapped " + std::to_string(c.overlapped) +
                     " position " + std::to_string(c.position));
        StandInBoard board;
        board.model = c.model;
        board.ints = {{49, c.overlapped}, {51, c.position}};
        COrientCalWidget* page = OpenFor(board);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->wallWizardBtn()->isEnabled());
        Click(page->wallCalibrationBtn());
        EXPECT_EQ(Calls(1), std::vector<launchertest::Call>{c.expected});
        EXPECT_FALSE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab));
    }
    // The controls' states count, not what is stored, and nothing is applied first.
    Click(m_dialog->orientCalWidget()->overlappedChk());
    Click(m_dialog->orientCalWidget()->wallCalibrationBtn());
    EXPECT_EQ(Calls(1), (std::vector<launchertest::Call>{{orient, "13", "1", "-Resizable"}}));
    EXPECT_TRUE(Sent().empty());
    // The wall wizard has nothing to start here.
    Click(m_dialog->orientCalWidget()->wallWizardBtn());
    Settle(300);
    EXPECT_TRUE(Records().empty());
}

TEST_F(OrientCalTabTest, DefaultsShowTheModelsValuesAndWriteNothingUntilApply)
{
    StandInBoard camera;
    camera.model = 155;
    camera.allow80 = true;
    camera.ints = {{42, 10}, {44, 7}, {49, 1}};
    COrientCalWidget* page = OpenFor(camera);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->stablePointsEdit()->text(), "10");
    EXPECT_EQ(page->changePointsEdit()->text(), "7");
    EXPECT_TRUE(page->overlappedChk()->isChecked());
    EXPECT_EQ(page->fineBezelChk(), nullptr);
    EXPECT_EQ(page->positionSpin(), nullptr);
    EXPECT_FALSE(page->wallCalibrationBtn()->isEnabled());
    EXPECT_FALSE(page->wallWizardBtn()->isEnabled());
    Click(page->defaultsBtn());
    EXPECT_EQ(page->stablePointsEdit()->text(), "40");
    EXPECT_EQ(page->changePointsEdit()->text(), "2");
    EXPECT_FALSE(page->allow80PointChk()->isChecked());
    EXPECT_FALSE(page->overlappedChk()->isChecked());
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab));
    EXPECT_TRUE(Sent().empty());

    StandInBoard twoCamera;
    twoCamera.model = 150;
    twoCamera.ints = {{43, 7}, {42, 9}, {44, 9}};
    page = OpenFor(twoCamera);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->fineBezelChk(), nullptr);
    EXPECT_TRUE(page->fineBezelChk()->isChecked()) << "7 bezel points";
    Click(page->defaultsBtn());
    EXPECT_FALSE(page->fineBezelChk()->isChecked());
    EXPECT_EQ(page->stablePointsEdit()->text(), "5");
    EXPECT_EQ(page->changePointsEdit()->text(), "20");
    EXPECT_TRUE(Sent().empty());
    Apply();
    EXPECT_EQ(Sent(),
              (Writes{"allow80 0", "int 43=3", "int 42=5", "int 44=20", "int 49=0", "int 55=0"}));
}

TEST_F(OrientCalTabTest, FineBezelFindingWritesThreeUntickedAndKeepsOrMakesAFineNumberTicked)
{
    const struct {
        int stored;
        bool click;
        bool shownTicked;
        int written;
    } cases[] = {
        {3, true, false, 7},   // ticked over the default: the fine number
        {5, false, true, 5},   // left ticked: the stored number stays
        {7, true, true, 3},    // unticked: the default
        {3, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.click ? " clicked" : ""));
        StandInBoard board;
        board.model = 150;
        board.ints = {{43, c.stored}};
        COrientCalWidget* page = OpenFor(board);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->fineBezelChk(), nullptr);
        EXPECT_EQ(page->fineBezelChk()->isChecked(), c.shownTicked);
        if (c.click) {
            Click(page->fineBezelChk());
            EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab));
        } else {
            Click(page->overlappedChk());
        }
        Apply();
        const Writes written = Sent();
        ASSERT_GE(written.size(), 2u);
        EXPECT_EQ(written[1], "int 43=" + std::to_string(c.written));
    }
}

TEST_F(OrientCalTabTest, AFieldWithoutACompleteNumberKeepsItsStoredSetting)
{
    StandInBoard board;
    board.model = 144;
    board.ints = {{42, 40}, {44, 2}};
    COrientCalWidget* page = OpenFor(board);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->stablePointsEdit()->isEnabled());
    Type(page->stablePointsEdit(), "");
    Type(page->changePointsEdit(), "-");
    EXPECT_EQ(page->changePointsEdit()->text(), "-") << "the validator lets a lone sign through";
    EXPECT_TRUE(m_dialog->isTabChanged(CAdvancedBoardSettingsDlg::OrientCalTab));
    Apply();
    EXPECT_EQ(Sent(), (Writes{"allow80 0", "int 49=0", "int 55=0"}));

    Type(page->stablePointsEdit(), "12x");
    EXPECT_EQ(page->stablePointsEdit()->text(), "12") << "no letters";
    Type(page->changePointsEdit(), "-3");
    Apply();
    EXPECT_EQ(Sent(),
              (Writes{"allow80 0", "int 42=12", "int 44=-3", "int 49=0", "int 55=0"}));
}

TEST_F(OrientCalTabTest, OffTheirModelsTheFieldsAreDisabledAndApplyWritesBackTheStoredValues)
{
    StandInBoard board;
    board.model = 143;
    board.ints = {{42, 8}, {44, 15}};
    COrientCalWidget* page = OpenFor(board);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->stablePointsEdit()->isEnabled());
    EXPECT_FALSE(page->changePointsEdit()->isEnabled());
    EXPECT_EQ(page->stablePointsEdit()->text(), "8");
    EXPECT_FALSE(page->wallCalibrationBtn()->isEnabled());
    Click(page->overlappedChk());
    Apply();
    EXPECT_EQ(Sent(),
              (Writes{"allow80 0", "int 42=8", "int 44=15", "int 49=1", "int 55=1"}));
    SaveScreenshot(*m_dialog, "calibration-tab-143");
}

TEST_F(OrientCalTabTest, ThePositionBoxShowsNamesAndRefusesPartOfOne)
{
    StandInBoard board;
    board.model = 149;
    board.ints = {{51, 7}};
    COrientCalWidget* page = OpenFor(board);
    ASSERT_NE(page, nullptr);
    CPositionSpinBox* position = page->positionSpin();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(EditOf(position)->text(), "Single") << "a stored index out of range";
    EXPECT_EQ(position->value(), -1);
    EXPECT_EQ(position->minimum(), -1);
    EXPECT_EQ(position->maximum(), 2);

    position->setFocus();
    position->selectAll();
    QTest::keyClicks(position, "Mid");
    EXPECT_EQ(EditOf(position)->text(), "Single") << "\"Mid\" is refused";
    EXPECT_EQ(position->value(), -1);

    const char* names[] = {"Left", "Middle", "Right"};
    for (int value = 0; value < 3; ++value) {
        QTest::keyClick(position, Qt::Key_Up);
        EXPECT_EQ(EditOf(position)->text(), names[value]);
        EXPECT_EQ(position->value(), value);
    }
    SaveScreenshot(*m_dialog, "calibration-tab-149");
}

}  // namespace orient_cal_tab_test
