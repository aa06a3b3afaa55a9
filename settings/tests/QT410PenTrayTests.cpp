// The QT410 pen and button tab beyond the slate tab it shares its behaviour with (that is tested
// for both in SlatePenTrayTests.cpp): the tail and middle boxes, the model's factory record with
// the tail's eraser, and its help.

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

#include "CAnnProp.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsQT410PenTray.h"
#include "CZentaBoard.h"
#include "ComboChoice.h"
#include "ConvertUtils.h"
#include "IAnnotation4Base.h"
#include "LauncherTestSupport.h"
#include "PageTestSupport.h"
#include "PenTestSupport.h"
#include "QtTestApplication.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "WidgetTest.h"
#include "ZMColorFillWidget.h"

namespace qt410_pen_tray_test {

typedef tag_PEN_AND_BUTTON_SETTINGS Group;

const unsigned long kBlack = 0x203040;

// A QT410 (model 70), board number 4, with its factory pen and button record and a black pen of
// kBlack, nothing marked changed.
boost::shared_ptr<CZentaBoard> QT410()
{
    const boost::shared_ptr<CZentaBoard> board = pen_test_support::BoardWithPens(ZB_BOARD_TYPE_SKYQUILL);
    board->setBoardNumber(4);
    CSettings& settings = *board->getSettings();
    settings.setHardwareModelNumber(70);
    settings.setPenAndButtonSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
    settings.getPenAndButtonSettings().PenArray->GetAt(0)->PutProperty(CColorProp(0, kBlack));
    settings.setPenAndButtonChanged(false);
    return board;
}

Group Stored(const boost::shared_ptr<CZentaBoard>& board)
{
    return board->getSettings()->getPenAndButtonSettings();
}

class QT410TabTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        zbsettings::RegisterSignalTypes();
    }

    CSettingsQT410PenTray& Open(const boost::shared_ptr<CZentaBoard>& board)
    {
        m_tab.reset(new CSettingsQT410PenTray(board, "Pen and Button Settings", nullptr));
        m_tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        m_tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_tab.get(), 10000));
        return *m_tab;
    }

    std::unique_ptr<CSettingsQT410PenTray> m_tab;
};

TEST_F(QT410TabTest, TheFormHasTheTailAndMiddleBoxesOutsideTheTabChain)
{
    CSettingsQT410PenTray& tab = Open(QT410());
    const Ui_QT410PenTrayForm& ui = tab.form();
    EXPECT_EQ(tab.objectName(), "QT410PenTrayForm");
    EXPECT_EQ(tab.size(), QSize(552, 317));
    EXPECT_EQ(ui.customizeTailCombo->count(), 14);
    EXPECT_EQ(ui.customizeTailCombo->itemText(12), "Pen");
    EXPECT_EQ(ui.middleCombo->count(), 12);
    EXPECT_EQ(ui.middleCombo->itemText(11), "Disabled");
    EXPECT_EQ(ui.customizeTailCombo->accessibleName(), "Customize Tail Pen Button");
    EXPECT_EQ(ui.middleCombo->accessibleName(), "Customize Middle Button");
    EXPECT_EQ(ui.customizeTailButton->text(), "Customize...");
    EXPECT_EQ(ui.middleCombo->font().pixelSize(), 11);
    // Above the top button's row, and the middle box at the left above the left one.
    EXPECT_LT(ui.customizeTailCombo->y(), ui.customizeEraserCombo->y());
    EXPECT_LT(ui.middleCombo->y(), ui.leftCombo->y());
    EXPECT_LT(ui.middleCombo->x(), ui.label->x());
    QStringList chain;
    QWidget* widget = ui.customizeEraserCombo;
    for (int i = 0; i < 7; ++i, widget = widget->nextInFocusChain())
        chain << widget->objectName();
    EXPECT_EQ(chain, QStringList({"customizeEraserCombo", "customizePenCombo", "tipFeelSlider", "leftCombo",
                                  "rightCombo", "calligraphicInkCheckbox", "defaultsButton"}));
}

TEST_F(QT410TabTest, TheFactoryRecordHasTheTailEraserOnTheTopOffAndTheBottomPenOnSlotZero)
{
    const boost::shared_ptr<CZentaBoard> board = QT410();
    CSettingsQT410PenTray& tab = Open(board);
    const Ui_QT410PenTrayForm& ui = tab.form();
    EXPECT_EQ(ui.customizeTailCombo->currentText(), "Eraser");
    EXPECT_TRUE(ui.customizeTailButton->isEnabled());
    EXPECT_EQ(ui.customizeEraserCombo->currentText(), "Right-click");
    EXPECT_FALSE(ui.customizeEraserButton->isEnabled());
    EXPECT_EQ(ui.customizePenCombo->currentText(), "Pen");
    EXPECT_TRUE(ui.customizePenButton->isEnabled());
    EXPECT_EQ(ui.leftCombo->currentText(), "Previous page");
    EXPECT_EQ(ui.middleCombo->currentText(), "ZENTA Quillon software");
    EXPECT_EQ(ui.rightCombo->currentText(), "Next page");

    QSignalSpy selected(&tab, &CSettingsPage::ControlSelected);
    QTest::mouseClick(ui.customizeTailButton, Qt::LeftButton);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toUInt(), 13u);
    EXPECT_EQ(selected.at(0).at(1).toUInt(), 4u);

    unsigned long shown = 0;
    pen_test_support::WindowScript script([&](ZMPropertiesTabWindow& window) {
        shown = ConvertUtils::convertQColorToRGB(window.findChild<ZMColorFillWidget*>("ColorFillControl")->currentColor());
    });
    QTest::mouseClick(ui.customizePenButton, Qt::LeftButton);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(shown, kBlack);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_FALSE(Stored(board).Changed);
}

TEST_F(QT410TabTest, TheTailAndMiddleBoxesStoreTheirActions)
{
    const struct {
        const char* box;
        const char* title;
        ZBSDK_BUTTON_ACTION Group::*field;
        int action;
    } cases[] = {
        {"customizeTailCombo", "Pen", &Group::SlateTailPenButton, 14},
        {"customizeTailCombo", "Hoverdeck", &Group::SlateTailPenButton, 9},
        {"middleCombo", "Clear screen", &Group::SlateMiddleButton, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.title);
        const boost::shared_ptr<CZentaBoard> board = QT410();
        CSettingsQT410PenTray& tab = Open(board);
        const Group before = Stored(board);
        QSignalSpy changed(&tab, &CSettingsPage::SettingsChanged);
        combo_choice::Choose(tab.findChild<QComboBox*>(c.box), c.title);
        const Group after = Stored(board);
        EXPECT_EQ(after.*c.field, c.action);
        for (auto field : {&Group::SlateTopPenButton, &Group::SlateBottomPenButton, &Group::SlateLeftButton,
                           &Group::SlateRightButton, &Group::SlateTailPenButton, &Group::SlateMiddleButton})
            if (field != c.field)
                EXPECT_EQ(after.*field, before.*field);
        EXPECT_TRUE(after.Changed);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
        const bool tailEraserOrPen = c.field != &Group::SlateTailPenButton || std::string(c.title) == "Pen";
        EXPECT_EQ(tab.form().customizeTailButton->isEnabled(), tailEraserOrPen);
    }
}

TEST_F(QT410TabTest, EraserOrPenStoredForTheMiddleButtonLeavesNoItem)
{
    for (int action : {13, 14}) {
        const boost::shared_ptr<CZentaBoard> board = QT410();
        board->getSettings()->setPenAndButtonSlateMiddleButton(ZBSDK_BUTTON_ACTION(action));
        board->getSettings()->setPenAndButtonSlateTailPenButton(ZBSDK_BUTTON_ACTION(16));
        CSettingsQT410PenTray& tab = Open(board);
        EXPECT_EQ(tab.form().middleCombo->currentIndex(), -1) << action;
        EXPECT_EQ(tab.form().customizeTailCombo->currentIndex(), -1);
        EXPECT_FALSE(tab.form().customizeTailButton->isEnabled());
        EXPECT_EQ(Stored(board).SlateMiddleButton, action);
    }
}

TEST_F(QT410TabTest, TurningTheControlsOffCoversTheSixBoxesAndThreeButtons)
{
    CSettingsQT410PenTray& tab = Open(QT410());
    tab.EnableAllControls(false);
    const Ui_QT410PenTrayForm& ui = tab.form();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.customizeTailCombo, ui.customizeEraserCombo, ui.customizePenCombo, ui.leftCombo, ui.middleCombo,
             ui.rightCombo, ui.customizeTailButton, ui.customizeEraserButton, ui.customizePenButton, ui.tipFeelSlider,
             ui.defaultsButton, ui.calligraphicInkCheckbox})
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_TRUE(ui.label_5->isEnabled());
}

class QT410HelpTest : public launchertest::LauncherTest {};

TEST_F(QT410HelpTest, HelpOpensTheProgramsTopicOfTheStaticHelp)
{
    QtTestApplication application("minimal", "zbsettings_tests");
    const std::string opener = Stub("path/xdg-open");
    CSettingsQT410PenTray(boost::shared_ptr<CZentaBoard>(), "tab", nullptr).LaunchHelp();
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][0], opener);
    EXPECT_EQ(calls[0][1],
              "http://help.zentatechnologies.com/english/linux/help/quillon/11_0_0/index.htm#TWTunewell.htm");
}

}  // namespace qt410_pen_tray_test
