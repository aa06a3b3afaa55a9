// The RT920 wireless pen's pages: the button dialog with its room-control program chosen through
// the file dialog, and the pen dialog's default output and touch setting; each board keeps its own.

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <utility>

#include "ButtonDialogSupport.h"
#include "CDialogs.h"
#include "ComboChoice.h"
#include "HalcyraButtonSettings.h"
#include "HalcyraPenSettings.h"
#include "PageTestSupport.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"

namespace wireless_pen_dialog_test {

using button_dialog_support::Actions;
using button_dialog_support::ExpectClosedOnce;
using button_dialog_support::Group;
using button_dialog_support::Stored;

const Actions kStored = {8, 5, 11, 10, 9};
const char* const kProgram = "/opt/room/start";

boost::shared_ptr<CZentaBoard> Rt920(int number, const Actions& actions = kStored, const char* program = kProgram,
                                     int penDefault = 0, int touch = 0)
{
    boost::shared_ptr<CZentaBoard> board =
        button_dialog_support::Board(number, ZB_BOARD_TYPE_RT920, 142, actions);
    CSettings& settings = *board->getSettings();
    settings.setPenAndButtonHalcyraRoomControl(CAtlString(program));
    settings.setPenAndButtonHalcyraPenDefault(ZBSDK_HALCYRA_PEN_ACTION(penDefault));
    settings.setPenAndButtonHalcyraTouchSetting(touch);
    return board;
}

QString RoomControl(const boost::shared_ptr<CZentaBoard>& board)
{
    return QString(Group(board).HalcyraRoomControl);
}

// The file dialog answered with `answer`; what it was asked is kept.
class FileAnswer : public CDialogs {
public:
    explicit FileAnswer(QString answer) : m_answer(std::move(answer)) { SetCurrent(this); }
    ~FileAnswer() override { SetCurrent(nullptr); }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        parents << parent;
        asked << caption << folder << filter;
        return m_answer;
    }
    QList<QWidget*> parents;
    QStringList asked;

private:
    QString m_answer;
};

void ResetAndShow(CPage& page)
{
    page.ResetControls();
    button_dialog_support::Show(page);
}

class WirelessButtonsTest : public WidgetTest {};

TEST_F(WirelessButtonsTest, TheFormPlacesTheBoxesTheProgramLineAndBrowseAtAFixedSize)
{
    HalcyraButtonSettings dialog(nullptr);
    const Ui_HalcyraButtonsDialog& ui = dialog.form();
    button_dialog_support::ExpectFixedButtonPage(dialog, "HalcyraButtonsDialog", ui.helpButton, ui.okButton,
                                                 ui.cancelButton, ui.frame);
    const struct {
        QWidget* widget;
        QRect place;
    } places[] = {{ui.keyboardCombo, {150, 70, 181, 26}},  {ui.screenCaptureCombo, {150, 110, 181, 26}},
                  {ui.quillonCombo, {420, 70, 181, 26}},   {ui.hoverdeckCombo, {420, 110, 181, 26}},
                  {ui.rightClickCombo, {430, 270, 181, 26}}, {ui.roomControlAppLineEdit, {140, 270, 211, 25}},
                  {ui.label, {60, 40, 231, 18}},           {ui.label_2, {240, 150, 398, 80}},
                  {ui.label_3, {140, 250, 321, 17}},       {ui.browseButton, {140, 300, 87, 29}}};
    for (const auto& p : places)
        EXPECT_EQ(p.widget->geometry(), p.place) << p.widget->objectName().toStdString();
    EXPECT_EQ(ui.label->text(), "Button Actions:");
    EXPECT_FALSE(ui.label->font().bold());
    EXPECT_EQ(ui.label_3->text(), "Launch room control application:");
    EXPECT_EQ(ui.browseButton->text(), "Browse...");
    EXPECT_EQ(ui.browseButton->font().pixelSize(), 11);
    ASSERT_TRUE(ui.label_2->pixmap());
    EXPECT_FALSE(ui.label_2->pixmap()->isNull());
    for (const char* name : {"line", "line_2", "line_5", "line_10"})
        EXPECT_TRUE(dialog.findChild<QFrame*>(name)) << name;
    for (QComboBox* box :
         {ui.keyboardCombo, ui.screenCaptureCombo, ui.quillonCombo, ui.hoverdeckCombo, ui.rightClickCombo}) {
        EXPECT_EQ(button_dialog_support::Items(*box), button_dialog_support::ActionTitles());
        EXPECT_EQ(box->font().pixelSize(), 11);
    }
    EXPECT_EQ(button_dialog_support::FocusChain(ui.keyboardCombo, 7),
              (QList<QWidget*>{ui.keyboardCombo, ui.screenCaptureCombo, ui.quillonCombo, ui.hoverdeckCombo,
                               ui.roomControlAppLineEdit, ui.browseButton, ui.rightClickCombo}));
}

TEST_F(WirelessButtonsTest, OkStoresEachBoxsActionAndTheProgram)
{
    HalcyraButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1);
    dialog.SetBoard(board);
    ResetAndShow(dialog);
    const Ui_HalcyraButtonsDialog& ui = dialog.form();
    EXPECT_EQ(ui.roomControlAppLineEdit->text(), kProgram);
    EXPECT_EQ(ui.hoverdeckCombo->currentText(), "Hoverdeck");
    combo_choice::Choose(ui.keyboardCombo, "Print page");
    combo_choice::Choose(ui.rightClickCombo, "Next page");
    combo_choice::Choose(ui.screenCaptureCombo, "Previous page");
    combo_choice::Choose(ui.quillonCombo, "Clear screen");
    combo_choice::Choose(ui.hoverdeckCombo, "Middle-click");
    page_test_support::SaveScreenshot(dialog, "HalcyraButtonSettings");
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(ui.okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), (Actions{1, 2, 3, 4, 6}));
    EXPECT_EQ(RoomControl(board), kProgram);
    EXPECT_TRUE(Group(board).Changed);
    ExpectClosedOnce(closed, true);
}

TEST_F(WirelessButtonsTest, AnEmptiedProgramLineStoresTheEmptyText)
{
    HalcyraButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1);
    dialog.SetBoard(board);
    ResetAndShow(dialog);
    QLineEdit* edit = dialog.form().roomControlAppLineEdit;
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(edit->text().isEmpty());
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_TRUE(RoomControl(board).isEmpty());
    EXPECT_EQ(Stored(board), kStored);
}

TEST_F(WirelessButtonsTest, BrowseShowsTheChosenFileAndOkStoresIt)
{
    HalcyraButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1);
    dialog.SetBoard(board);
    ResetAndShow(dialog);
    FileAnswer answer("/usr/local/bin/room control");
    QTest::mouseClick(dialog.form().browseButton, Qt::LeftButton);
    EXPECT_EQ(answer.parents, (QList<QWidget*>{&dialog}));
    EXPECT_EQ(answer.asked, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(dialog.form().roomControlAppLineEdit->text(), "/usr/local/bin/room control");
    EXPECT_EQ(RoomControl(board), kProgram) << "nothing stored before OK";
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(RoomControl(board), "/usr/local/bin/room control");
}

TEST_F(WirelessButtonsTest, ACancelledFileDialogLeavesTheLine)
{
    HalcyraButtonSettings dialog(nullptr);
    dialog.SetBoard(Rt920(1));
    ResetAndShow(dialog);
    FileAnswer answer{QString()};
    QTest::mouseClick(dialog.form().browseButton, Qt::LeftButton);
    EXPECT_EQ(answer.parents.size(), 1);
    EXPECT_EQ(dialog.form().roomControlAppLineEdit->text(), kProgram);
}

TEST_F(WirelessButtonsTest, CancelAfterBrowsingRestoresTheStoredProgramAndActions)
{
    HalcyraButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1);
    dialog.SetBoard(board);
    ResetAndShow(dialog);
    combo_choice::Choose(dialog.form().rightClickCombo, "Hoverdeck");
    FileAnswer answer("/usr/bin/other");
    QTest::mouseClick(dialog.form().browseButton, Qt::LeftButton);
    QSignalSpy closed(&dialog, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(dialog.form().cancelButton, Qt::LeftButton);
    EXPECT_EQ(dialog.form().roomControlAppLineEdit->text(), kProgram);
    EXPECT_EQ(dialog.form().rightClickCombo->currentText(), "Right-click");
    EXPECT_EQ(RoomControl(board), kProgram);
    EXPECT_EQ(Stored(board), kStored);
    EXPECT_FALSE(Group(board).Changed);
    ExpectClosedOnce(closed, false);
}

TEST_F(WirelessButtonsTest, AnActionOutsideTheListShowsNoItemAndOkKeepsIt)
{
    HalcyraButtonSettings dialog(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1, {8, 18, 11, 10, 9});
    dialog.SetBoard(board);
    ResetAndShow(dialog);
    EXPECT_EQ(dialog.form().rightClickCombo->currentIndex(), -1);
    QTest::mouseClick(dialog.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Stored(board), (Actions{8, 18, 11, 10, 9}));
}

TEST_F(WirelessButtonsTest, WithoutABoardOkStoresNothingAndStillCloses)
{
    HalcyraButtonSettings dialog(nullptr);
    button_dialog_support::ExpectOkWithoutABoardCloses(dialog, dialog.form().okButton);
}

class WirelessPenTest : public WidgetTest {
protected:
    static QList<QRadioButton*> PenUp(const Ui_DraviumPenSettings& ui)
    {
        return {ui.lastPenToolRadio, ui.blackPenRadio, ui.bluePenRadio,
                ui.redPenRadio,      ui.greenPenRadio, ui.mousePointerRadio};
    }
    static QList<QRadioButton*> Touch(const Ui_DraviumPenSettings& ui)
    {
        return {ui.autoSwitchTouchRadio, ui.penTouchRadio, ui.fingerTouchRadio};
    }
    // Clicked on its circle, as a wide button takes clicks only there and on its text.
    static void Click(QRadioButton* radio) { QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2)); }
    static QString Checked(const QList<QRadioButton*>& list)
    {
        QStringList checked;
        for (QRadioButton* radio : list)
            if (radio->isChecked())
                checked << radio->text();
        return checked.join('|');
    }
};

TEST_F(WirelessPenTest, TheFormListsBothSettingsInValueOrder)
{
    HalcyraPenSettings page(nullptr);
    const Ui_DraviumPenSettings& ui = page.form();
    EXPECT_EQ(page.objectName(), "DraviumPenSettings");
    EXPECT_EQ(page.windowTitle(), "Customize the RT920 Tethered Pen");
    EXPECT_TRUE(page.IsModal());
    EXPECT_EQ(page.ResourceID(), 19);
    EXPECT_EQ(page.size(), QSize(751, 517));
    button_dialog_support::ExpectWhiteForm(page);
    EXPECT_EQ(ui.horizontalLayout->geometry(), QRect(10, 10, 731, 401));
    EXPECT_EQ(ui.groupBox->title(), "When the pen is activated, its default output will be:");
    EXPECT_EQ(ui.groupBox_2->title(), "Pen/Finger touch setting:");
    // The form's heights, or taller where the buttons' texts need it.
    for (const auto& group : {std::make_pair(ui.groupBox, 147), std::make_pair(ui.groupBox_2, 84)}) {
        EXPECT_EQ(group.first->height(), std::max(group.second, group.first->sizeHint().height()));
        for (const QWidget* button : group.first->findChildren<QRadioButton*>())
            EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
    }
    ASSERT_TRUE(ui.label->pixmap());
    EXPECT_FALSE(ui.label->pixmap()->isNull());
    EXPECT_EQ(ui.frame->geometry(), QRect(0, 484, 750, 33));
    QStringList texts;
    for (QRadioButton* radio : PenUp(ui) + Touch(ui)) {
        texts << radio->text();
        EXPECT_EQ(radio->font().pixelSize(), 11);
        EXPECT_FALSE(radio->isChecked()) << "no board yet";
    }
    EXPECT_EQ(texts, (QStringList{"Last selected pen tool button", "Black pen", "Blue pen", "Red pen", "Green pen",
                                  "Select", "Automatically switch between pen and finger", "Pen touch only",
                                  "Finger touch only"}));
}

TEST_F(WirelessPenTest, SelectShownForFiveAndGreenPenAndOkStoreFour)
{
    HalcyraPenSettings page(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1, kStored, kProgram, 5, 1);
    page.SetBoard(board);
    ResetAndShow(page);
    EXPECT_EQ(Checked(PenUp(page.form())), "Select");
    EXPECT_EQ(Checked(Touch(page.form())), "Pen touch only");
    Click(page.form().greenPenRadio);
    EXPECT_EQ(Checked(PenUp(page.form())), "Green pen");
    EXPECT_EQ(Checked(Touch(page.form())), "Pen touch only") << "the other list keeps its button";
    page_test_support::SaveScreenshot(page, "HalcyraPenSettings");
    QSignalSpy closed(&page, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(page.form().okButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).HalcyraPenDefault, 4);
    EXPECT_EQ(Group(board).HalcyraTouchSetting, 1);
    EXPECT_TRUE(Group(board).Changed);
    ExpectClosedOnce(closed, true);
}

TEST_F(WirelessPenTest, FingerTouchOnlyThenCancelKeepsTheSetting)
{
    HalcyraPenSettings page(nullptr);
    const boost::shared_ptr<CZentaBoard> board = Rt920(1, kStored, kProgram, 2, 0);
    page.SetBoard(board);
    ResetAndShow(page);
    Click(page.form().fingerTouchRadio);
    ASSERT_EQ(Checked(Touch(page.form())), "Finger touch only");
    QSignalSpy closed(&page, &CModalBoardPage::CloseChildModalPage);
    QTest::mouseClick(page.form().cancelButton, Qt::LeftButton);
    EXPECT_EQ(Group(board).HalcyraTouchSetting, 0);
    EXPECT_FALSE(Group(board).Changed);
    EXPECT_EQ(Checked(Touch(page.form())), "Automatically switch between pen and finger");
    ExpectClosedOnce(closed, false);
    page.SetBoard(board);
    page.ResetControls();
    EXPECT_EQ(Checked(Touch(page.form())), "Automatically switch between pen and finger");
}

TEST_F(WirelessPenTest, AValueOutsideItsListShowsTheFirstButtonAndOkStoresZero)
{
    const struct {
        int penDefault, touch;
    } cases[] = {{6, 3}, {-1, -1}, {100, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.penDefault);
        HalcyraPenSettings page(nullptr);
        const boost::shared_ptr<CZentaBoard> board = Rt920(1, kStored, kProgram, c.penDefault, c.touch);
        page.SetBoard(board);
        ResetAndShow(page);
        EXPECT_EQ(Checked(PenUp(page.form())), "Last selected pen tool button");
        QTest::mouseClick(page.form().okButton, Qt::LeftButton);
        EXPECT_EQ(Group(board).HalcyraPenDefault, 0);
        EXPECT_EQ(Group(board).HalcyraTouchSetting, c.touch == 2 ? 2 : 0);
    }
}

TEST_F(WirelessPenTest, WithoutABoardOkStoresNothingAndStillCloses)
{
    HalcyraPenSettings page(nullptr);
    button_dialog_support::ExpectOkWithoutABoardCloses(page, page.form().okButton);
}

TEST_F(WirelessPenTest, ThePagesKeepEachRt920sOwnValues)
{
    button_dialog_support::Pages pages(
        {Rt920(1, kStored, kProgram, 3, 2), Rt920(2, {1, 2, 3, 4, 6}, "/usr/bin/second", 1, 1)});
    const struct {
        int board;
        const char* keyboard;
        const char* program;
        const char* penUp;
        const char* touch;
    } cases[] = {{1, "ZENTA Keyboard", kProgram, "Red pen", "Finger touch only"},
                 {2, "Print page", "/usr/bin/second", "Black pen", "Pen touch only"},
                 {1, "ZENTA Keyboard", kProgram, "Red pen", "Finger touch only"}};
    const boost::shared_ptr<CPage> buttons = pages.Open(14, 1);
    const boost::shared_ptr<CPage> pen = pages.Open(19, 1);
    ASSERT_TRUE(buttons && pen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(pages.Open(14, c.board), buttons);
        const HalcyraButtonSettings& dialog = dynamic_cast<HalcyraButtonSettings&>(*buttons);
        EXPECT_EQ(dialog.form().keyboardCombo->currentText(), c.keyboard);
        EXPECT_EQ(dialog.form().roomControlAppLineEdit->text(), c.program);
        EXPECT_EQ(pages.Open(19, c.board), pen);
        const HalcyraPenSettings& page = dynamic_cast<HalcyraPenSettings&>(*pen);
        EXPECT_EQ(page.GetBoard(), pages.Board(c.board));
        EXPECT_EQ(Checked(PenUp(page.form())), c.penUp);
        EXPECT_EQ(Checked(Touch(page.form())), c.touch);
    }
}

class WirelessPenHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(WirelessPenHelpTest, TheButtonDialogOpensTheProgramsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        HalcyraButtonSettings dialog(nullptr);
        dialog.form().helpButton->click();
    }), "TWTunewell");
}

TEST_F(WirelessPenHelpTest, ThePenDialogOpensTheProgramsTopic)
{
    EXPECT_EQ(TopicOpened([] {
        HalcyraPenSettings page(nullptr);
        page.form().helpButton->click();
    }), "TWTunewell");
}

}  // namespace wireless_pen_dialog_test
