// The lectern's button dialog: its form, the five stored actions shown, OK writing each box back,
// an action the list lacks kept, Cancel, and one dialog serving every lectern through the pages.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ButtonDialogSupport.h"
#include "ComboChoice.h"
#include "DraviumButtonSettings.h"
#include "PageTestSupport.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace lectern_dialog_test {

using button_dialog_support::Actions;
using button_dialog_support::ExpectClosedOnce;
using button_dialog_support::Open;
using button_dialog_support::Stored;

const Actions kStored = {8, 5, 11, 10, 9};

boost::shared_ptr<CZentaBoard> Lectern(int number, const Actions& actions = kStored)
{
    return button_dialog_support::Board(number, ZB_BOARD_TYPE_PEN_DISPLAY, 65, actions);
}

class LecternDialogTest : public WidgetTest {};

TEST_F(LecternDialogTest, TheFormPlacesFiveBoxesByThePictureAtAFixedSize)
{
    DraviumButtonSettings dialog(nullptr);
    const Ui_DraviumSettings& ui = dialog.form();
    button_dialog_support::ExpectFixedButtonPage(dialog, "DraviumSettings", ui.helpButton, ui.okButton, ui.cancelButton,
                                                 ui.frame);
    EXPECT_EQ(ui.label_2->text(), "Button Actions:");
    EXPECT_EQ(ui.label_2->font().pixelSize(), 11);
    EXPECT_FALSE(ui.label_2->font().bold());
    ASSERT_TRUE(ui.label->pixmap());
    EXPECT_FALSE(ui.label->pixmap()->isNull());
    EXPECT_EQ(ui.label->geometry(), QRect(130, 120, 203, 70));
    const struct {
        QComboBox* box;
        QRect place;
    } boxes[] = {{ui.rightClickCombo, {290, 60, 191, 26}},
                 {ui.quillonCombo, {390, 110, 191, 26}},
                 {ui.hoverdeckCombo, {390, 140, 191, 26}},
                 {ui.screenCaptureCombo, {390, 170, 191, 26}},
                 {ui.keyboardCombo, {290, 220, 191, 26}}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        EXPECT_EQ(b.box->geometry(), b.place);
        EXPECT_EQ(button_dialog_support::Items(*b.box), button_dialog_support::ActionTitles());
        EXPECT_EQ(b.box->currentIndex(), -1) << "no board yet";
        EXPECT_EQ(b.box->font().pixelSize(), 11);
    }
    const struct {
        QFrame* line;
        QFrame::Shape shape;
        QRect place;
    } lines[] = {{ui.line, QFrame::HLine, {300, 150, 90, 3}},   {ui.line_2, QFrame::VLine, {220, 170, 3, 64}},
                 {ui.line_3, QFrame::HLine, {220, 232, 72, 3}}, {ui.line_4, QFrame::HLine, {170, 70, 120, 3}},
                 {ui.line_5, QFrame::HLine, {270, 130, 127, 3}}, {ui.line_6, QFrame::HLine, {270, 170, 127, 3}},
                 {ui.line_7, QFrame::VLine, {170, 70, 3, 74}}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line->objectName().toStdString());
        EXPECT_EQ(l.line->frameShape(), l.shape);
        EXPECT_EQ(l.line->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(l.line->geometry(), l.place);
    }
    EXPECT_EQ(button_dialog_support::FocusChain(ui.rightClickCombo, 5),
              (QList<QWidget*>{ui.rightClickCombo, ui.quillonCombo, ui.hoverdeckCombo, ui.screenCaptureCombo,
                               ui.keyboardCombo}));
}

TEST_F(LecternDialogTest, TheFiveBoxesShowTheStoredActions)
{
    DraviumButtonSettings dialog(nullptr);
    Open(dialog, Lectern(1, {2, 3, 4, 6, 1}));
    const Ui_DraviumSettings& ui = dialog.form();
    EXPECT_EQ(ui.keyboardCombo->currentText(), "Next page");
    EXPECT_EQ(ui.rightClickCombo->currentText(), "Previous page");
    EXPECT_EQ(ui.screenCaptureCombo->currentText(), "Clear screen");
    EXPECT_EQ(ui.quillonCombo->currentText(), "Middle-click");
    EXPECT_EQ(ui.hoverdeckCombo->currentText(), "Print page");
}

TEST_F(LecternDialogTest, FloatingMouseAndOkStoreToolSevenAndWriteTheOthersBack)
{
    DraviumButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Lectern(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    combo_choice::Choose(dialog.form().hoverdeckCombo, "Floating mouse");
    page_test_support::SaveScreenshot(dialog, "DraviumButtonSettings");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), (Actions{8, 5, 11, 10, 7}));
    EXPECT_TRUE(button_dialog_support::Group(board).Changed);
    ExpectClosedOnce(closed, true);
}

TEST_F(LecternDialogTest, OkWritesEveryBoxBackOverActionsStoredSinceTheShowing)
{
    DraviumButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Lectern(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    CSettings& settings = *board->getSettings();
    for (void (CSettings::*set)(ZBSDK_BUTTON_ACTION) :
         {&CSettings::setPenAndButtonKeyboardIconAction, &CSettings::setPenAndButtonRightButtonIconAction,
          &CSettings::setPenAndButtonScreenCaptureIconAction, &CSettings::setPenAndButtonQuillonIconAction,
          &CSettings::setPenAndButtonToolIconAction})
        (settings.*set)(ZBSDK_BUTTON_ACTION(1));
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), kStored);
}

TEST_F(LecternDialogTest, AQuillonActionOutsideTheListShowsNoItemAndOkKeepsIt)
{
    DraviumButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Lectern(1, {8, 5, 11, 13, 9});
    Open(dialog, board);
    EXPECT_EQ(dialog.form().quillonCombo->currentIndex(), -1);
    EXPECT_TRUE(dialog.form().quillonCombo->currentText().isEmpty());
    button_dialog_support::Show(dialog);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), (Actions{8, 5, 11, 13, 9}));
    EXPECT_TRUE(button_dialog_support::Group(board).Changed);
}

TEST_F(LecternDialogTest, CancelLeavesAllFiveAndShowsThemAgain)
{
    DraviumButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Lectern(1);
    Open(dialog, board);
    button_dialog_support::Show(dialog);
    const Ui_DraviumSettings& ui = dialog.form();
    for (QComboBox* box :
         {ui.keyboardCombo, ui.rightClickCombo, ui.screenCaptureCombo, ui.quillonCombo, ui.hoverdeckCombo})
        combo_choice::Choose(box, "Clear screen");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(ui.cancelButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), kStored);
    EXPECT_FALSE(button_dialog_support::Group(board).Changed);
    EXPECT_EQ(ui.keyboardCombo->currentText(), "ZENTA Keyboard");
    EXPECT_EQ(ui.rightClickCombo->currentText(), "Right-click");
    EXPECT_EQ(ui.screenCaptureCombo->currentText(), "Screen Capture toolbar");
    EXPECT_EQ(ui.quillonCombo->currentText(), "ZENTA Quillon software");
    EXPECT_EQ(ui.hoverdeckCombo->currentText(), "Hoverdeck");
    ExpectClosedOnce(closed, false);
}

TEST_F(LecternDialogTest, WithoutABoardOkWritesNothingAndStillCloses)
{
    DraviumButtonSettings dialog(nullptr);
    button_dialog_support::ExpectOkWithoutABoardCloses(dialog, dialog.form().okButton);
}

TEST_F(LecternDialogTest, ThePagesServeEveryLecternWithTheOneDialog)
{
    button_dialog_support::Pages pages({Lectern(1), Lectern(2, {4, 3, 2, 1, 6})});
    const boost::shared_ptr<CPage> first = pages.Open(14, 1);
    ASSERT_TRUE(first);
    const DraviumButtonSettings& dialog = dynamic_cast<DraviumButtonSettings&>(*first);
    EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "ZENTA Keyboard");
    EXPECT_EQ(pages.Open(14, 2), first);
    EXPECT_EQ(dialog.GetBoard(), pages.Board(2));
    EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "Clear screen");
    EXPECT_EQ(dialog.form().hoverdeckCombo->currentText(), "Middle-click");
}

class LecternDialogHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(LecternDialogHelpTest, HelpOpensThePenTopic)
{
    EXPECT_EQ(TopicOpened([] {
        DraviumButtonSettings dialog(nullptr);
        dialog.form().helpButton->click();
    }), "TWChangingPenSettings");
}

}  // namespace lectern_dialog_test
