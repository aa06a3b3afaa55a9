// The RK315 pen tray tab: the three rows' actions and their Customize... buttons, the tip feel,
// the pens' colour dots and their properties, the eraser and buttons pages, the calligraphic ink
// and Defaults by the board's mode.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

#include "CAnnProp.h"
#include "CDefaultManager.h"
#include "CPage.h"
#include "CSettings.h"
#include "CSettingsRK315PenTray.h"
#include "CZentaBoard.h"
#include "ComboChoice.h"
#include "NetNamespace.h"
#include "PenColourDot.h"
#include "PenTabTestSupport.h"
#include "PenTestSupport.h"
#include "SettingsGroups.h"
#include "ZMColorFillWidget.h"

namespace rk315_pen_tray_test {

using pen_test_support::Colour;
using pen_test_support::Pen;
using pen_test_support::SaveButton;
using pen_test_support::WindowScript;

// The fourteen actions in the order of their values, 1 to 11, 13, 14 and 18.
const QStringList kTitles = {"Print page", "Next page", "Previous page", "Clear screen", "Right-click",
                             "Middle-click", "Floating mouse", "ZENTA Keyboard", "Hoverdeck",
                             "ZENTA Quillon software", "Screen Capture toolbar", "Eraser", "Pen", "Disabled"};

// The rows: drop-down, its Customize... button and the field it stands for.
struct Row {
    const char* combo;
    const char* button;
    ZBSDK_BUTTON_ACTION tag_PEN_AND_BUTTON_SETTINGS::*field;
    void (CSettings::*store)(ZBSDK_BUTTON_ACTION);
};
const Row kRows[] = {
    {"customizeTailCombo", "customizeTailButton", &tag_PEN_AND_BUTTON_SETTINGS::SlateTailPenButton,
     &CSettings::setPenAndButtonSlateTailPenButton},
    {"customizeEraserCombo", "customizeEraserButton", &tag_PEN_AND_BUTTON_SETTINGS::SlateTopPenButton,
     &CSettings::setPenAndButtonSlateTopPenButton},
    {"customizePenCombo", "customizePenButton", &tag_PEN_AND_BUTTON_SETTINGS::SlateBottomPenButton,
     &CSettings::setPenAndButtonSlateBottomPenButton},
};

// An RK315 display (type 5, model 69) with the factory pens, the first `count` of them.
boost::shared_ptr<CZentaBoard> Display(int number = 1, unsigned count = 4)
{
    const boost::shared_ptr<CZentaBoard> board = pen_test_support::BoardWithPens(ZB_BOARD_TYPE(5), count);
    board->setBoardNumber(number);
    board->getSettings()->setHardwareModelNumber(69);
    board->getSettings()->setPenAndButtonChanged(false);
    return board;
}

void SetRows(const boost::shared_ptr<CZentaBoard>& board, int tail, int top, int bottom)
{
    CSettings& settings = *board->getSettings();
    settings.setPenAndButtonSlateTailPenButton(ZBSDK_BUTTON_ACTION(tail));
    settings.setPenAndButtonSlateTopPenButton(ZBSDK_BUTTON_ACTION(top));
    settings.setPenAndButtonSlateBottomPenButton(ZBSDK_BUTTON_ACTION(bottom));
}

class RK315TabTest : public pen_tab_test_support::PenTabTest {
protected:
    // The tab as the page factory makes it, shown as the board page shows it.
    static std::unique_ptr<CSettingsRK315PenTray> Tab(const boost::shared_ptr<CZentaBoard>& board)
    {
        std::unique_ptr<CSettingsRK315PenTray> tab(new CSettingsRK315PenTray(board, "Pen and Button Settings", nullptr));
        tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        return tab;
    }
    static std::unique_ptr<CSettingsRK315PenTray> Shown(const boost::shared_ptr<CZentaBoard>& board)
    {
        std::unique_ptr<CSettingsRK315PenTray> tab = Tab(board);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
        return tab;
    }

    static QComboBox* Combo(QWidget& tab, const char* name) { return Child<QComboBox>(tab, name); }
    static QStringList Items(QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

TEST_F(RK315TabTest, TheFormNamesItsControlsTextsAndTheFourteenActions)
{
    std::unique_ptr<CSettingsRK315PenTray> tab = Tab(Display());
    EXPECT_EQ(tab->objectName(), "RK315PenTrayForm");
    EXPECT_EQ(tab->size(), QSize(525, 315));
    const std::pair<const char*, const char*> texts[] = {
        {"label_5", "Tip Feel:"}, {"label_3", "Soft"}, {"label_4", "Firm"}, {"label", "Select a tool to modify:"}};
    for (const auto& text : texts)
        EXPECT_EQ(Child<QLabel>(*tab, text.first)->text(), text.second);
    EXPECT_EQ(Child<QLabel>(*tab, "label_2")->size(), QSize(29, 119));
    EXPECT_FALSE(Child<QLabel>(*tab, "label_2")->pixmap()->isNull());
    EXPECT_EQ(Child<QCheckBox>(*tab, "calligraphicInkCheckbox")->text(), "Use Calligraphic Ink");
    EXPECT_EQ(Button(*tab, "defaultsButton")->text(), "Defaults");
    const std::pair<const char*, const char*> rows[] = {{"customizeTailCombo", "Customize Tail Pen Button"},
                                                        {"customizeEraserCombo", "Customize Top Pen Button"},
                                                        {"customizePenCombo", "Customize bottom pen button"}};
    for (const auto& row : rows) {
        EXPECT_EQ(Combo(*tab, row.first)->accessibleName(), row.second);
        EXPECT_EQ(Items(Combo(*tab, row.first)), kTitles) << row.first;
    }
    for (const Row& row : kRows)
        EXPECT_EQ(Button(*tab, row.button)->text(), "Customize...");
    const std::pair<const char*, const char*> tools[] = {{"blackPenButton", "Customize Black Pen"},
                                                         {"bluePenButton", "Customize Blue Pen"},
                                                         {"redPenButton", "Customize Red Pen"},
                                                         {"eraserButton", "Customize Eraser"},
                                                         {"customizeButton", "Customize Buttons"}};
    for (const auto& tool : tools) {
        EXPECT_EQ(Button(*tab, tool.first)->accessibleName(), tool.second);
        EXPECT_EQ(Button(*tab, tool.first)->size(), QSize(86, 52)) << tool.first;
    }
    const QSlider* slider = Child<QSlider>(*tab, "tipFeelSlider");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
}

// Each row shows its stored action by title; only "Eraser" and "Pen" can be customised, and an
// action outside the list shows no item.
TEST_F(RK315TabTest, EachRowShowsItsStoredActionAndItsButtonState)
{
    const struct {
        int action;
        const char* shown;
        bool customize;
    } cases[] = {{13, "Eraser", true}, {14, "Pen", true}, {18, "Disabled", false}, {1, "Print page", false},
                 {8, "ZENTA Keyboard", false}, {11, "Screen Capture toolbar", false}, {12, "", false},
                 {15, "", false}, {16, "", false}, {17, "", false}, {0, "", false}};
    const boost::shared_ptr<CZentaBoard> board = Display();
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    for (const auto& c : cases) {
        for (const Row& row : kRows) {
            SetRows(board, 18, 18, 18);
            (board->getSettings().get()->*row.store)(ZBSDK_BUTTON_ACTION(c.action));
            tab->SetControlsToSettings();
            QComboBox* combo = Combo(*tab, row.combo);
            EXPECT_EQ(combo->currentText(), c.shown) << c.action << " " << row.combo;
            EXPECT_EQ(combo->currentIndex() < 0, QString(c.shown).isEmpty()) << c.action << " " << row.combo;
            EXPECT_EQ(Button(*tab, row.button)->isEnabled(), c.customize) << c.action << " " << row.combo;
            // The stored value stays until the user picks.
            EXPECT_EQ(int(board->getSettings()->getPenAndButtonSettings().*row.field), c.action);
        }
    }
    EXPECT_EQ(changed.count(), 0) << "filling writes nothing";
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());
}

TEST_F(RK315TabTest, AChoiceWritesItsRowsFieldAndTheCustomizeButtonFollows)
{
    const boost::shared_ptr<CZentaBoard> board = Display();
    SetRows(board, 12, 5, 14);
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.combo);
        for (const auto& pick : {std::make_pair("Eraser", 13), std::make_pair("Floating mouse", 7),
                                 std::make_pair("Pen", 14), std::make_pair("Disabled", 18)}) {
            const tag_PEN_AND_BUTTON_SETTINGS before = board->getSettings()->getPenAndButtonSettings();
            board->getSettings()->setPenAndButtonChanged(false);
            QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
            combo_choice::Choose(Combo(*tab, row.combo), pick.first);
            const tag_PEN_AND_BUTTON_SETTINGS after = board->getSettings()->getPenAndButtonSettings();
            EXPECT_EQ(int(after.*row.field), pick.second) << pick.first;
            for (const Row& other : kRows)
                if (other.field != row.field)
                    EXPECT_EQ(after.*other.field, before.*other.field) << other.combo;
            EXPECT_EQ(after.SlateTipFeel, before.SlateTipFeel);
            EXPECT_TRUE(after.Changed);
            ASSERT_EQ(changed.count(), 1) << pick.first;
            EXPECT_FALSE(changed.at(0).at(0).toBool());
            EXPECT_EQ(Button(*tab, row.button)->isEnabled(), pick.second == 13 || pick.second == 14) << pick.first;
        }
    }
}

TEST_F(RK315TabTest, CustomizeOpensTheEraserPageOrTheBlackPen)
{
    const boost::shared_ptr<CZentaBoard> board = Display(3);
    SetRows(board, 13, 14, 13);
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
    // "Eraser": the customise-eraser page of this board.
    for (const char* button : {"customizeTailButton", "customizePenButton"}) {
        QTest::mouseClick(Button(*tab, button), Qt::LeftButton);
        ASSERT_EQ(selected.count(), 1) << button;
        EXPECT_EQ(selected.at(0).at(0).toUInt(), 13u);
        EXPECT_EQ(selected.at(0).at(1).toUInt(), 3u);
        selected.clear();
    }
    // "Pen": the black pen's properties; no pen button is repainted on this path.
    const QImage black = Icon(Button(*tab, "blackPenButton"));
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    WindowScript script([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    QTest::mouseClick(Button(*tab, "customizeEraserButton"), Qt::LeftButton);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLACK)), 0x71b33cu);
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0xFF0000u);
    EXPECT_EQ(Icon(Button(*tab, "blackPenButton")), black);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool()) << "applied at once";
    EXPECT_EQ(selected.count(), 0);
    // The next filling shows the new colour.
    tab->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*tab, "blackPenButton")), QColor(0x3c, 0xb3, 0x71));
}

TEST_F(RK315TabTest, TheSliderWritesEveryValueItPasses)
{
    const boost::shared_ptr<CZentaBoard> board = Display();
    board->getSettings()->setPenAndButtonSlateTipFeel(40);
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    QSlider* slider = Child<QSlider>(*tab, "tipFeelSlider");
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    tab->SetControlsToSettings();
    EXPECT_EQ(slider->value(), 40);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());
    slider->setFocus();
    std::vector<int> written;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(slider, Qt::Key_Right);
        written.push_back(board->getSettings()->getPenAndButtonSettings().SlateTipFeel);
    }
    EXPECT_EQ(written, (std::vector<int>{41, 42, 43}));
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().SlateTipFeel, 100);
    ASSERT_EQ(changed.count(), 4);
    for (const QList<QVariant>& signal : changed)
        EXPECT_FALSE(signal.at(0).toBool());
    EXPECT_TRUE(board->getSettings()->penAndButtonSettingsChanged());
}

TEST_F(RK315TabTest, ThePenButtonsShowSlotsZeroToTwo)
{
    const boost::shared_ptr<CZentaBoard> board = Display();
    Pen(board, ZB_PEN_GREEN)->PutProperty(CColorProp(0, 0x00FFFF));
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*tab, "blackPenButton")), QColor(0, 0, 0));
    EXPECT_EQ(Dot(Button(*tab, "bluePenButton")), QColor(0, 0, 255)) << "0xFF0000 is blue";
    EXPECT_EQ(Dot(Button(*tab, "redPenButton")), QColor(255, 0, 0));
    EXPECT_EQ(Icon(Button(*tab, "redPenButton")),
              PaintPenColourDot(QPixmap(":/Pen/RedPen"), QColor(255, 0, 0), 52).toImage());
    // A pen the board lacks shows black.
    const boost::shared_ptr<CZentaBoard> twoPens = Display(2, 2);
    std::unique_ptr<CSettingsRK315PenTray> fewer = Shown(twoPens);
    fewer->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*fewer, "bluePenButton")), QColor(0, 0, 255));
    EXPECT_EQ(Dot(Button(*fewer, "redPenButton")), QColor(0, 0, 0));
}

TEST_F(RK315TabTest, APenButtonEditsItsPenAndACancelledEditLeavesTheButton)
{
    const boost::shared_ptr<CZentaBoard> board = Display();
    std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    QPushButton* blue = Button(*tab, "bluePenButton");
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    const QImage before = Icon(blue);
    WindowScript cancelled([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(1, 2, 3));
        window.close();
    });
    QTest::mouseClick(blue, Qt::LeftButton);
    ASSERT_TRUE(cancelled.Ran());
    EXPECT_EQ(Icon(blue), before);
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0xFF0000u);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());

    WindowScript saved([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    QTest::mouseClick(blue, Qt::LeftButton);
    ASSERT_TRUE(saved.Ran());
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0x71b33cu);
    EXPECT_EQ(Icon(blue), PaintPenColourDot(QPixmap(":/Pen/BluePen"), QColor(0x3c, 0xb3, 0x71), 52).toImage());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_F(RK315TabTest, TheEraserAndButtonsAskForTheirPagesOfTheBoard)
{
    std::unique_ptr<CSettingsRK315PenTray> tab = Tab(Display(4));
    QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
    for (const auto& page : {std::make_pair("eraserButton", 13u), std::make_pair("customizeButton", 14u)}) {
        Button(*tab, page.first)->click();
        ASSERT_EQ(selected.count(), 1) << page.first;
        EXPECT_EQ(selected.at(0).at(0).toUInt(), page.second);
        EXPECT_EQ(selected.at(0).at(1).toUInt(), 4u);
        selected.clear();
    }
}

TEST_F(RK315TabTest, DefaultsTakeTheButtonsOfTheBoardsMode)
{
    const struct {
        bool projected;
        int rightClick, keyboard;
    } cases[] = {{true, 5, 8}, {false, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projected);
        const boost::shared_ptr<CZentaBoard> board = Display();
        // The factory record was made before the mode changed.
        board->getSettings()->setHardwareIsProjected(!c.projected);
        std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
        CSettings& settings = *board->getSettings();
        settings.setHardwareIsProjected(c.projected);
        SetRows(board, 7, 8, 9);
        settings.setPenAndButtonSlateTipFeel(77);
        settings.setPenAndButtonEraserThickness(75);
        settings.setPenAndButtonRightButtonIconAction(ZBSDK_BUTTON_ACTION(3));
        settings.setPenAndButtonKeyboardIconAction(ZBSDK_BUTTON_ACTION(4));
        settings.setPenAndButtonCalligraphicInkDefault(true);
        Pen(board, ZB_PEN_RED)->PutProperty(CColorProp(0, 0x123456));
        tab->SetControlsToSettings();
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        QTest::mouseClick(Button(*tab, "defaultsButton"), Qt::LeftButton);
        const tag_PEN_AND_BUTTON_SETTINGS group = settings.getPenAndButtonSettings();
        EXPECT_EQ(int(group.RightButtonIconAction), c.rightClick);
        EXPECT_EQ(int(group.KeyboardIconAction), c.keyboard);
        // The rest is the factory record's: tail 13, top 5, bottom 14, tip feel 10.
        EXPECT_EQ(int(group.SlateTailPenButton), 13);
        EXPECT_EQ(int(group.SlateTopPenButton), 5);
        EXPECT_EQ(int(group.SlateBottomPenButton), 14);
        EXPECT_EQ(group.SlateTipFeel, 10);
        EXPECT_EQ(group.EraserThickness, 50);
        EXPECT_FALSE(group.CalligraphicInkDefault);
        EXPECT_EQ(Colour(Pen(board, ZB_PEN_RED)), 0x0000FFu);
        EXPECT_TRUE(group.Changed);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
        // The tab shows what was written.
        EXPECT_EQ(Combo(*tab, "customizeTailCombo")->currentText(), "Eraser");
        EXPECT_EQ(Combo(*tab, "customizeEraserCombo")->currentText(), "Right-click");
        EXPECT_EQ(Combo(*tab, "customizePenCombo")->currentText(), "Pen");
        EXPECT_EQ(Child<QSlider>(*tab, "tipFeelSlider")->value(), 10);
        EXPECT_FALSE(Child<QCheckBox>(*tab, "calligraphicInkCheckbox")->isChecked());
        EXPECT_EQ(Dot(Button(*tab, "redPenButton")), QColor(255, 0, 0));
    }
}

TEST_F(RK315TabTest, CalligraphicInkIsOneValueForEveryBoard)
{
    const boost::shared_ptr<CZentaBoard> first = Display(1);
    const boost::shared_ptr<CZentaBoard> second = Display(2);
    ExpectOneCalligraphicInk(*Tab(first), first, *Tab(second), second);
}

// Every handler and Defaults check the board and its record: nothing is asked or written.
TEST_F(RK315TabTest, WithoutABoardOrItsRecordNothingIsAskedOrWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = Display();
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        std::unique_ptr<CSettingsRK315PenTray> tab = Shown(board);
        QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        WindowScript script([](ZMPropertiesTabWindow&) {});
        tab->SetControlsToSettings();
        combo_choice::Choose(Combo(*tab, "customizeTailCombo"), "Eraser");
        combo_choice::Choose(Combo(*tab, "customizePenCombo"), "Pen");
        Child<QSlider>(*tab, "tipFeelSlider")->setValue(60);
        // The row's Customize... with "Pen" opens no pen; with "Eraser" it would ask the board's page.
        for (const char* name : {"blackPenButton", "bluePenButton", "redPenButton", "eraserButton", "customizeButton",
                                 "customizeEraserButton", "customizePenButton", "defaultsButton"}) {
            Button(*tab, name)->setEnabled(true);
            Button(*tab, name)->click();
        }
        Child<QCheckBox>(*tab, "calligraphicInkCheckbox")->click();
        EXPECT_FALSE(script.Ran());
        EXPECT_EQ(selected.count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(CSettings::m_bCalligraphicInkDefault);
    }
}

TEST_F(RK315TabTest, TurningTheControlsOffLeavesTheLabelsAndThePicture)
{
    std::unique_ptr<CSettingsRK315PenTray> tab = Tab(Display());
    tab->EnableAllControls(false);
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(widget))
            EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                 qobject_cast<QSlider*>(widget))
            EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    }
    tab->EnableAllControls(true);
    EXPECT_TRUE(Button(*tab, "defaultsButton")->isEnabled());
    EXPECT_TRUE(Combo(*tab, "customizePenCombo")->isEnabled());
}

class RK315HelpTest : public pen_tab_test_support::PenTabHelpTest {};

TEST_F(RK315HelpTest, HelpOpensThePenTopicOfTheStaticHelp)
{
    EXPECT_EQ(AddressOpened([] { CSettingsRK315PenTray(Display(), "Pen and Button Settings", nullptr).LaunchHelp(); }),
              "http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/index.htm#TWChangingPenSettings.htm");
}

// The class of the page the main window shows now, and its board.
std::pair<std::string, int> ShownPage(const Tunewell& window)
{
    if (window.HistoryIndex() < 0 || window.HistoryIndex() >= window.PageHistory().size())
        return {"", -1};
    const tag_BOARD_TO_PAGE_MAP& shown = window.PageHistory().at(window.HistoryIndex());
    return {shown.page ? shown.page->metaObject()->className() : "", shown.boardID};
}

// Through the main window the customise-buttons button opens this display's own button dialog,
// the eraser button the customise-eraser dialog, each for the tab's board.
TEST(RK315InTheMainWindow, TheButtonsAndEraserButtonsOpenTheDisplaysDialogs)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    pen_tab_test_support::MainWindowOnStandIn main(Display(2));
    ASSERT_TRUE(main.ShownTab<CSettingsRK315PenTray>());
    const std::pair<const char*, const char*> dialogs[] = {{"customizeButton", "RK315ButtonSettings"},
                                                           {"eraserButton", "CustomizeEraserDialog"}};
    for (const auto& dialog : dialogs) {
        QTest::mouseClick(main.ShownTab<CSettingsRK315PenTray>()->findChild<QPushButton*>(dialog.first),
                          Qt::LeftButton);
        EXPECT_EQ(ShownPage(main.Window()), std::make_pair(std::string(dialog.second), 2)) << dialog.first;
        main.Window().onChildModalPageExited(false);
        ASSERT_TRUE(main.ShownTab<CSettingsRK315PenTray>()) << "back on the tab";
    }
}

}  // namespace rk315_pen_tray_test
