// The button customisation controller and dialogs: positions and actions, the group's button
// fields, the boxes filled and read back, OK, Cancel and the one-button variants.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <boost/make_shared.hpp>

#include "CBoardList.h"
#include "CCustomizeButtonsController.h"
#include "CPageManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "ComboChoice.h"
#include "CustomizeButtonsDialog.h"
#include "PageTestSupport.h"
#include "SettingsGroups.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace button_dialog_test {

const char* const kTitles[] = {"Print page",     "Next page",      "Previous page",          "Clear screen",
                               "Right-click",    "Middle-click",   "Floating mouse",         "ZENTA Keyboard",
                               "Hoverdeck",      "ZENTA Quillon software", "Screen Capture toolbar"};

boost::shared_ptr<CZentaBoard> Board(int number, int keyboard, int rightButton)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(number);
    board->getSettings()->setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(keyboard));
    board->getSettings()->setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(rightButton));
    board->getSettings()->setPenAndButtonChanged(false);
    return board;
}

tag_PEN_AND_BUTTON_SETTINGS Group(const boost::shared_ptr<CZentaBoard>& board)
{
    return board->getSettings()->getPenAndButtonSettings();
}

QStringList Titles(const CCustomizeButtonsController& controller)
{
    QStringList titles;
    const boost::shared_ptr<CAtlArray<CAtlString>> list = controller.GetActionTitleList();
    for (unsigned i = 0; i < list->GetCount(); ++i)
        titles << QString((*list)[i]);
    return titles;
}

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList AllTitles()
{
    QStringList titles;
    for (const char* title : kTitles)
        titles << title;
    return titles;
}

TEST(ButtonsController, PositionsAndActionsAreTheTablesBothWays)
{
    CCustomizeButtonsController controller;
    controller.InitializeComboBoxMap();
    EXPECT_EQ(Titles(controller), AllTitles());
    for (int position = 0; position < 11; ++position) {
        EXPECT_EQ(controller.GetActionAtIndex(position), position + 1) << position;
        EXPECT_EQ(controller.GetIndexOfItem(ZBSDK_BUTTON_ACTION(position + 1)), position) << position;
    }
    for (int action : {0, 12, -1, 13, 18})
        EXPECT_EQ(controller.GetIndexOfItem(ZBSDK_BUTTON_ACTION(action)), 11) << action;
    for (int position : {-1, 11, 100})
        EXPECT_EQ(controller.GetActionAtIndex(position), -1) << position;
}

TEST(ButtonsController, TheListIsEmptyBeforeItIsBuiltAndElevenAfterEachBuild)
{
    CCustomizeButtonsController controller;
    EXPECT_TRUE(Titles(controller).isEmpty());
    EXPECT_EQ(controller.GetIndexOfItem(ZBSDK_BUTTON_ACTION(5)), 0);
    EXPECT_EQ(controller.GetActionAtIndex(0), -1);
    controller.InitializeComboBoxMap();
    controller.InitializeComboBoxMap();
    EXPECT_EQ(Titles(controller).size(), 11);
    EXPECT_EQ(controller.GetIndexOfItem(ZBSDK_BUTTON_ACTION(0)), 11);
}

TEST(ButtonsController, WithoutABoardOrRecordGettersGiveMinusOneAndSettersNothing)
{
    CCustomizeButtonsController controller;
    boost::shared_ptr<CZentaBoard> bare = boost::make_shared<CZentaBoard>(1);
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        controller.SetBoard(board);
        controller.SetKeyboardIconAction(8);
        controller.SetRoomControl(CAtlString("/usr/bin/room"));
        controller.SetSettingsChanged(true);
        EXPECT_EQ(controller.GetKeyboardIconAction(), -1);
        EXPECT_EQ(controller.GetRightButtonIconAction(), -1);
        EXPECT_EQ(controller.GetScreenCaptureIconAction(), -1);
        EXPECT_EQ(controller.GetQuillonIconAction(), -1);
        EXPECT_EQ(controller.GetToolIconAction(), -1);
        EXPECT_TRUE(QString(controller.GetRoomControl()).isEmpty());
    }
}

TEST(ButtonsController, EachSetterWritesItsOneFieldAndLeavesTheMark)
{
    using Set = void (CCustomizeButtonsController::*)(int);
    using Get = int (CCustomizeButtonsController::*)() const;
    const struct {
        const char* name;
        Set set;
        Get get;
        ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
    } cases[] = {
        {"keyboard", &CCustomizeButtonsController::SetKeyboardIconAction,
         &CCustomizeButtonsController::GetKeyboardIconAction, &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction},
        {"right button", &CCustomizeButtonsController::SetRightButtonIconAction,
         &CCustomizeButtonsController::GetRightButtonIconAction, &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction},
        {"screen capture", &CCustomizeButtonsController::SetScreenCaptureIconAction,
         &CCustomizeButtonsController::GetScreenCaptureIconAction,
         &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction},
        {"Quillon", &CCustomizeButtonsController::SetQuillonIconAction,
         &CCustomizeButtonsController::GetQuillonIconAction, &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction},
        {"tool", &CCustomizeButtonsController::SetToolIconAction, &CCustomizeButtonsController::GetToolIconAction,
         &tag_PEN_AND_BUTTON_SETTINGS::ToolIconAction},
    };
    const ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*fields[] = {
        &tag_PEN_AND_BUTTON_SETTINGS::KeyboardIconAction, &tag_PEN_AND_BUTTON_SETTINGS::RightButtonIconAction,
        &tag_PEN_AND_BUTTON_SETTINGS::ScreenCaptureIconAction, &tag_PEN_AND_BUTTON_SETTINGS::QuillonIconAction,
        &tag_PEN_AND_BUTTON_SETTINGS::ToolIconAction};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boost::shared_ptr<CZentaBoard> board = Board(1, 8, 5);
        const tag_PEN_AND_BUTTON_SETTINGS before = Group(board);
        CCustomizeButtonsController controller;
        controller.SetBoard(board);
        (controller.*c.set)(6);
        EXPECT_EQ((controller.*c.get)(), 6);
        const tag_PEN_AND_BUTTON_SETTINGS after = Group(board);
        for (auto field : fields)
            EXPECT_EQ(after.*field, field == c.field ? ZBSDK_BUTTON_ACTION(6) : before.*field);
        EXPECT_FALSE(after.Changed);
        controller.SetSettingsChanged(true);
        EXPECT_TRUE(Group(board).Changed);
    }
}

TEST(ButtonsController, TheRoomControlProgramIsWrittenAndRead)
{
    boost::shared_ptr<CZentaBoard> board = Board(1, 8, 5);
    CCustomizeButtonsController controller;
    controller.SetBoard(board);
    controller.SetRoomControl(CAtlString("/opt/room/start"));
    EXPECT_EQ(QString(controller.GetRoomControl()), "/opt/room/start");
    EXPECT_EQ(QString(Group(board).HalcyraRoomControl), "/opt/room/start");
    EXPECT_FALSE(Group(board).Changed);
}

class ButtonDialogTest : public WidgetTest {
protected:
    static void Choose(QComboBox* box, const QString& title) { combo_choice::Choose(box, title); }

    static void Show(QWidget& dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 10000));
    }
};

TEST_F(ButtonDialogTest, TheFormListsTheElevenActionsUnderItsTexts)
{
    CustomizeButtonsDialog dialog(nullptr);
    const Ui_CustomizeButtons& ui = dialog.form();
    EXPECT_EQ(dialog.objectName(), "CustomizeButtons");
    EXPECT_EQ(dialog.size(), QSize(751, 517));
    EXPECT_EQ(dialog.windowTitle(), "Customize Buttons");
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(dialog.ResourceID(), 14);
    EXPECT_EQ(ui.label_3->text(), "Button Actions:");
    EXPECT_TRUE(ui.label_4->text().isEmpty());
    EXPECT_EQ(ui.helpButton->text(), "Help");
    EXPECT_EQ(ui.okButton->text(), "OK");
    EXPECT_EQ(ui.cancelButton->text(), "Cancel");
    EXPECT_EQ(ui.label->size(), QSize(32, 32));
    ASSERT_TRUE(ui.label->pixmap());
    EXPECT_FALSE(ui.label->pixmap()->isNull());
    EXPECT_EQ(ui.frame->geometry(), QRect(0, 484, 750, 33));
    for (QComboBox* box : {ui.keyboardCombo, ui.rightButtonCombo}) {
        EXPECT_EQ(Items(*box), AllTitles());
        EXPECT_EQ(box->font().pixelSize(), 11);
        EXPECT_EQ(box->currentIndex(), -1) << "no board yet";
    }
}

TEST_F(ButtonDialogTest, TheBoxesShowTheStoredActionsAndOneOutsideTheListShowsNothing)
{
    CustomizeButtonsDialog dialog(nullptr);
    boost::shared_ptr<CZentaBoard> board = Board(1, 0, 11);
    dialog.SetBoard(board);
    EXPECT_EQ(dialog.GetBoard(), board);
    EXPECT_EQ(dialog.form().keyboardCombo->currentIndex(), -1);
    EXPECT_TRUE(dialog.form().keyboardCombo->currentText().isEmpty());
    EXPECT_EQ(dialog.form().rightButtonCombo->currentText(), "Screen Capture toolbar");

    Show(dialog);
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).KeyboardIconAction, 0) << "kept, not -1";
    EXPECT_EQ(Group(board).RightButtonIconAction, 11);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}

TEST_F(ButtonDialogTest, CancelLeavesTheRecordAndShowsTheStoredActionAgain)
{
    CustomizeButtonsDialog dialog(nullptr);
    boost::shared_ptr<CZentaBoard> board = Board(1, 8, 5);
    dialog.SetBoard(board);
    Show(dialog);
    Choose(dialog.form().keyboardCombo, "Hoverdeck");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().cancelButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).KeyboardIconAction, 8);
    EXPECT_FALSE(Group(board).Changed);
    EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "ZENTA Keyboard");
    ASSERT_EQ(closed.count(), 1);
    EXPECT_FALSE(closed.at(0).at(0).toBool());
}

TEST_F(ButtonDialogTest, OkStoresTheChosenActionAndMarksTheGroup)
{
    CustomizeButtonsDialog dialog(nullptr);
    boost::shared_ptr<CZentaBoard> board = Board(1, 8, 5);
    dialog.SetBoard(board);
    Show(dialog);
    Choose(dialog.form().keyboardCombo, "Middle-click");
    page_test_support::SaveScreenshot(dialog, "CustomizeButtonsDialog");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).KeyboardIconAction, 6);
    EXPECT_EQ(Group(board).RightButtonIconAction, 5);
    EXPECT_TRUE(Group(board).Changed);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}

TEST_F(ButtonDialogTest, ResetShowsWhatWasStoredElsewhereSinceTheBoard)
{
    CustomizeButtonsDialog dialog(nullptr);
    boost::shared_ptr<CZentaBoard> board = Board(1, 8, 5);
    dialog.SetBoard(board);
    board->getSettings()->setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(3));
    dialog.ResetControls();
    EXPECT_EQ(dialog.form().rightButtonCombo->currentText(), "Previous page");
}

TEST_F(ButtonDialogTest, WithoutABoardOkWritesNothingAndStillCloses)
{
    CustomizeButtonsDialog dialog(nullptr);
    Show(dialog);
    Choose(dialog.form().keyboardCombo, "Middle-click");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}

TEST_F(ButtonDialogTest, AOneButtonVariantHidesTheOtherBoxAndWritesItBack)
{
    CustomizeKeyboardButtonsDialog keyboard(nullptr);
    CustomizeRightClickButtonsDialog rightClick(nullptr);
    const struct {
        const char* name;
        CustomizeButtonsDialog* dialog;
        int id;
        QComboBox* shown;
        QComboBox* hidden;
        QLabel* hiddenPicture;
        int keyboard, rightButton;  // stored after Middle-click and OK
    } cases[] = {
        {"keyboard", &keyboard, 26, keyboard.form().keyboardCombo, keyboard.form().rightButtonCombo,
         keyboard.form().label_2, 6, 3},
        {"right-click", &rightClick, 27, rightClick.form().rightButtonCombo, rightClick.form().keyboardCombo,
         rightClick.form().label, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boost::shared_ptr<CZentaBoard> board = Board(1, 2, 3);
        c.dialog->SetBoard(board);
        Show(*c.dialog);
        EXPECT_EQ(c.dialog->ResourceID(), c.id);
        EXPECT_TRUE(c.dialog->IsModal());
        EXPECT_TRUE(c.shown->isVisible());
        EXPECT_FALSE(c.hidden->isVisible());
        EXPECT_FALSE(c.hiddenPicture->isVisible());
        Choose(c.shown, "Middle-click");
        QTest::mouseClick(c.dialog->form().okButton, Qt::LeftButton);
        EXPECT_EQ(Group(board).KeyboardIconAction, c.keyboard);
        EXPECT_EQ(Group(board).RightButtonIconAction, c.rightButton);
        EXPECT_TRUE(Group(board).Changed);
        c.dialog->hide();
    }
}

TEST_F(ButtonDialogTest, OkWritesTheHiddenBoxsActionOverOneStoredSinceTheShowing)
{
    CustomizeKeyboardButtonsDialog dialog(nullptr);
    boost::shared_ptr<CZentaBoard> board = Board(1, 2, 3);
    dialog.SetBoard(board);
    Show(dialog);
    board->getSettings()->setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(4));
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).RightButtonIconAction, 3) << "the action the hidden box was shown with";
    EXPECT_EQ(Group(board).KeyboardIconAction, 2);
}

TEST_F(ButtonDialogTest, ThePageManagerKeepsOneDialogForEveryBoard)
{
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(1, 8, 5));
    boards->addObject(Board(2, 4, 5));
    QWidget window;
    CPageManager manager;
    manager.SetPageParent(&window);
    manager.SetBoardList(boards);
    for (unsigned int page : {26u, 27u}) {
        SCOPED_TRACE(page);
        const boost::shared_ptr<CPage> first = manager.RetrievePage(page, 1, 0);
        ASSERT_TRUE(first);
        CustomizeButtonsDialog& dialog = dynamic_cast<CustomizeButtonsDialog&>(*first);
        EXPECT_EQ(dialog.ResourceID(), static_cast<int>(page));
        EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "ZENTA Keyboard");
        EXPECT_EQ(manager.RetrievePage(page, 2, 0), first);
        EXPECT_EQ(dialog.GetBoard(), boards->objectWithIdentifier(2));
        EXPECT_EQ(dialog.form().keyboardCombo->currentText(), "Clear screen");
    }
}

class ButtonDialogHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(ButtonDialogHelpTest, HelpOpensTheButtonTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CustomizeButtonsDialog dialog(nullptr);
        dialog.form().helpButton->click();
    }), "TWChangingButtonSettings");
}

}  // namespace button_dialog_test
