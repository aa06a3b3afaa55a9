// The RK315 display's button dialog: its form, the four stored actions shown, one the list lacks
// shown by no item and kept, OK marking the group even unchanged, Cancel, and the pages' choice.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ButtonDialogSupport.h"
#include "ComboChoice.h"
#include "PageTestSupport.h"
#include "RK315ButtonSettings.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace rk315_dialog_test {

using button_dialog_support::Actions;
using button_dialog_support::ExpectClosedOnce;
using button_dialog_support::Open;
using button_dialog_support::Stored;

const Actions kStored = {8, 5, 11, 10, 9};

boost::shared_ptr<CZentaBoard> Display(int number, const Actions& actions = kStored)
{
    return button_dialog_support::Board(number, ZB_BOARD_TYPE_PEN_DISPLAY, 69, actions);
}

class RK315DialogTest : public WidgetTest {};

TEST_F(RK315DialogTest, TheFormLinesUpFourBoxesBesideThePictureAtAFixedSize)
{
    RK315ButtonSettings dialog(nullptr);
    const Ui_RK315Settings& ui = dialog.form();
    button_dialog_support::ExpectFixedButtonPage(dialog, "RK315Settings", ui.helpButton, ui.okButton, ui.cancelButton,
                                                 ui.frame);
    EXPECT_EQ(ui.label_2->text(), "Button Actions:");
    EXPECT_EQ(ui.label_2->size(), QSize(201, 18));
    EXPECT_FALSE(ui.label_2->font().bold());
    EXPECT_EQ(ui.label_2->font().pixelSize(), 11);
    EXPECT_EQ(ui.label->size(), QSize(283, 70));
    EXPECT_TRUE(ui.label->text().isEmpty());
    ASSERT_TRUE(ui.label->pixmap());
    EXPECT_FALSE(ui.label->pixmap()->isNull());
    int top = -1;
    for (QComboBox* box : {ui.screenCaptureCombo, ui.quillonCombo, ui.rightClickCombo, ui.keyboardCombo}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->size(), QSize(191, 26));
        EXPECT_EQ(box->x(), ui.screenCaptureCombo->x());
        EXPECT_GT(box->y(), top) << "top to bottom";
        top = box->y();
        EXPECT_EQ(button_dialog_support::Items(*box), button_dialog_support::ActionTitles());
        EXPECT_EQ(box->currentIndex(), -1) << "no board yet";
        EXPECT_EQ(box->font().pixelSize(), 11);
    }
    EXPECT_GT(ui.label->x() + ui.label->width(), 0);
    EXPECT_LT(ui.label->x() + ui.label->width(), ui.screenCaptureCombo->x()) << "the picture left of the boxes";
    for (QFrame* line : {ui.line_2, ui.line_3, ui.line_4, ui.line_5, ui.line_6, ui.line_7, ui.line_8, ui.line_9})
        EXPECT_EQ(line->frameShadow(), QFrame::Sunken) << line->objectName().toStdString();
    EXPECT_EQ(button_dialog_support::FocusChain(ui.rightClickCombo, 4),
              (QList<QWidget*>{ui.rightClickCombo, ui.quillonCombo, ui.screenCaptureCombo, ui.keyboardCombo}));
}

TEST_F(RK315DialogTest, TheBoxesShowTheStoredActions)
{
    RK315ButtonSettings dialog(nullptr);
    Open(dialog, Display(1, {8, 1, 2, 3, 9}));
    const Ui_RK315Settings& ui = dialog.form();
    EXPECT_EQ(ui.keyboardCombo->currentText(), "ZENTA Keyboard");
    EXPECT_EQ(ui.rightClickCombo->currentText(), "Print page");
    EXPECT_EQ(ui.screenCaptureCombo->currentText(), "Next page");
    EXPECT_EQ(ui.quillonCombo->currentText(), "Previous page");
}

TEST_F(RK315DialogTest, AStoredActionThePenListsOfferShowsNoItemAndOkKeepsIt)
{
    for (int action : {13, 18, 0}) {
        SCOPED_TRACE(action);
        RK315ButtonSettings dialog(nullptr);
        const boost::shared_ptr<CZentaBoard> board = Display(1, {action, 5, 11, 10, 9});
        Open(dialog, board);
        EXPECT_EQ(dialog.form().keyboardCombo->currentIndex(), -1);
        EXPECT_TRUE(dialog.form().keyboardCombo->currentText().isEmpty());
        button_dialog_support::Show(dialog);
        QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
        EXPECT_EQ(Stored(board), (Actions{action, 5, 11, 10, 9}));
    }
}

TEST_F(RK315DialogTest, OkMarksTheGroupChangedWithNothingChanged)
{
    RK315ButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Display(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), kStored);
    EXPECT_TRUE(button_dialog_support::Group(board).Changed);
    ExpectClosedOnce(closed, true);
}

TEST_F(RK315DialogTest, OkWritesEachBoxAndLeavesTheToolButton)
{
    RK315ButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Display(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    const Ui_RK315Settings& ui = dialog.form();
    combo_choice::Choose(ui.keyboardCombo, "Print page");
    combo_choice::Choose(ui.rightClickCombo, "Next page");
    combo_choice::Choose(ui.screenCaptureCombo, "Previous page");
    combo_choice::Choose(ui.quillonCombo, "Floating mouse");
    page_test_support::SaveScreenshot(dialog, "RK315ButtonSettings");
    QTest::mouseClick(ui.okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), (Actions{1, 2, 3, 7, 9}));
}

TEST_F(RK315DialogTest, CancelLeavesTheRecordAndTheNextOpeningShowsIt)
{
    RK315ButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Display(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    combo_choice::Choose(dialog.form().quillonCombo, "Hoverdeck");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().cancelButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), kStored);
    EXPECT_FALSE(button_dialog_support::Group(board).Changed);
    EXPECT_EQ(dialog.form().quillonCombo->currentText(), "ZENTA Quillon software");
    ExpectClosedOnce(closed, false);
    Open(dialog, board);
    EXPECT_EQ(dialog.form().quillonCombo->currentText(), "ZENTA Quillon software");
}

TEST_F(RK315DialogTest, WithoutABoardOkWritesNothingAndStillCloses)
{
    RK315ButtonSettings dialog(nullptr);
    button_dialog_support::ExpectOkWithoutABoardCloses(dialog, dialog.form().okButton);
}

TEST_F(RK315DialogTest, ThePagesServeEveryModel69DisplayWithTheOneDialog)
{
    button_dialog_support::Pages pages({Display(1), Display(2, {4, 5, 11, 10, 9})});
    const boost::shared_ptr<CPage> first = pages.Open(14, 1);
    ASSERT_TRUE(first);
    const RK315ButtonSettings& dialog = dynamic_cast<RK315ButtonSettings&>(*first);
    EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "ZENTA Keyboard");
    EXPECT_EQ(pages.Open(14, 2), first);
    EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "Clear screen");
}

class RK315DialogHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(RK315DialogHelpTest, HelpOpensThePenTopicOfTheStaticHelp)
{
    QtTestApplication application("minimal", "zbsettings_tests");
    const std::string opener = Stub("path/xdg-open");
    RK315ButtonSettings dialog(nullptr);
    dialog.form().helpButton->click();
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][0], opener);
    EXPECT_EQ(calls[0][1],
              "http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/index.htm#TWChangingPenSettings.htm");
}

}  // namespace rk315_dialog_test
