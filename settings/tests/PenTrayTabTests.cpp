// The pen tray tab: the colour dots of its pen slots, the slot each button edits through the
// properties window, the dialog pages it asks for, the calligraphic ink and the factory values.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <set>

#include <boost/make_shared.hpp>

#include "BridgeServiceTest.h"
#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CBoardSettingsHelper.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsPenTray.h"
#include "CZentaBoard.h"
#include "CZBSDK2Advanced.h"
#include "ConvertUtils.h"
#include "Eventually.h"
#include "IAnnotation4Base.h"
#include "NetNamespace.h"
#include "PenColourDot.h"
#include "PenTabTestSupport.h"
#include "PenTestSupport.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "WidgetTest.h"
#include "ZMColorFillWidget.h"

namespace pen_tray_tab_test {

using pen_test_support::BoardWithPens;
using pen_test_support::Colour;
using pen_test_support::Pen;
using pen_test_support::SaveButton;
using pen_test_support::WindowScript;

void SetPenColour(const boost::shared_ptr<CZentaBoard>& board, ZB_BOARD_PEN pen, unsigned long colour)
{
    board->getSettings()->getPenAndButtonSettings().PenArray->GetAt(pen)->PutProperty(CColorProp(0, colour));
}

class PenColourDotTest : public WidgetTest {};

TEST_F(PenColourDotTest, ColourReferencesReadRedFromTheLowByte)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(3));
    SetPenColour(board, ZB_PEN_BLUE, 0xFF0000);
    EXPECT_EQ(QColor(0, 0, 0), PenSlotColour(board, ZB_PEN_BLACK));
    EXPECT_EQ(QColor(0, 0, 255), PenSlotColour(board, ZB_PEN_BLUE));
    EXPECT_EQ(QColor(255, 0, 0), PenSlotColour(board, ZB_PEN_RED));
    EXPECT_EQ(QColor(0, 147, 0), PenSlotColour(board, ZB_PEN_GREEN));
    EXPECT_EQ(255, PenSlotColour(board, ZB_PEN_GREEN).alpha());
}

TEST_F(PenColourDotTest, MissingPenBoardOrRecordGivesBlack)
{
    const boost::shared_ptr<CZentaBoard> twoPens = BoardWithPens(ZB_BOARD_TYPE(3), 2);
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(twoPens, ZB_PEN_RED));
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(boost::shared_ptr<CZentaBoard>(), ZB_PEN_BLUE));
    const boost::shared_ptr<CZentaBoard> bare = BoardWithPens(ZB_BOARD_TYPE(3));
    bare->setSettings(boost::shared_ptr<CSettings>());
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(bare, ZB_PEN_BLUE));
}

TEST_F(PenColourDotTest, DotSitsTenPixelsInOnHalfTheButtonHeight)
{
    QPixmap white(86, 52);
    white.fill(Qt::white);
    const QImage painted = PaintPenColourDot(white, QColor(0, 147, 0), 40).toImage();
    // The circle fills the rectangle 10, 15, 10 x 10.
    EXPECT_EQ(QColor(0, 147, 0), painted.pixelColor(15, 20));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(8, 20));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(15, 12));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(15, 27));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(22, 20));
    // The picture handed in keeps no dot.
    EXPECT_EQ(QColor(Qt::white), white.toImage().pixelColor(15, 20));
}

class PenTrayTabTest : public pen_tab_test_support::PenTabTest {
protected:

    // The tab as the page factory makes it for the board.
    static std::unique_ptr<CSettingsPenTray> Tab(const boost::shared_ptr<CZentaBoard>& board)
    {
        std::unique_ptr<CSettingsPenTray> tab(new CSettingsPenTray(board, "Pen and Button Settings", nullptr));
        tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        if (board)
            tab->AdjustControls(board->getType());
        return tab;
    }

    static QPushButton* Button(QWidget& tab, const char* name) { return tab.findChild<QPushButton*>(name); }
    static QImage Icon(QPushButton* button) { return button->icon().pixmap(QSize(86, 52)).toImage(); }
    // The colour in the middle of the button's dot.
    static QColor Dot(QPushButton* button) { return Icon(button).pixelColor(15, button->height() / 2); }
    // What the button shows for that picture and colour.
    static QImage Painted(QPushButton* button, const char* picture, const QColor& colour)
    {
        return PaintPenColourDot(QPixmap(picture), colour, button->height()).toImage();
    }
};

TEST_F(PenTrayTabTest, TheFormNamesItsControlsAndTheirTexts)
{
    std::unique_ptr<CSettingsPenTray> tab = Tab(BoardWithPens(ZB_BOARD_TYPE(1)));
    EXPECT_EQ(tab->objectName(), "PenTrayForm");
    EXPECT_EQ(tab->size(), QSize(525, 315));
    EXPECT_EQ(tab->findChild<QLabel*>("label")->text(), "Select a tool to modify:");
    EXPECT_EQ(tab->findChild<QCheckBox*>("calligraphicInkCheckbox")->text(), "Use Calligraphic Ink");
    EXPECT_EQ(Button(*tab, "defaultsButton")->text(), "Defaults");
    for (QWidget* text : std::initializer_list<QWidget*>{tab->findChild<QLabel*>("label"),
                                                         tab->findChild<QCheckBox*>("calligraphicInkCheckbox"),
                                                         Button(*tab, "defaultsButton")}) {
        EXPECT_EQ(text->font().pixelSize(), 11) << text->objectName().toStdString();
        EXPECT_FALSE(text->font().bold() || text->font().underline()) << text->objectName().toStdString();
    }
    const std::pair<const char*, const char*> names[] = {{"blackPenButton", "Customize Black Pen"},
                                                         {"bluePenButton", "Customize Blue Pen"},
                                                         {"redPenButton", "Customize Red Pen"},
                                                         {"greenPenButton", "Customize Green Pen"},
                                                         {"eraserButton", "Customize Eraser"},
                                                         {"customizeButton", "Customize Buttons"},
                                                         {"halcyraPenButton", "Halcyra Pen Button Settings"}};
    for (const auto& name : names) {
        QPushButton* button = Button(*tab, name.first);
        ASSERT_TRUE(button) << name.first;
        EXPECT_EQ(button->accessibleName(), name.second);
        EXPECT_TRUE(button->text().isEmpty()) << name.first;
        EXPECT_EQ(button->maximumSize(), QSize(86, 52)) << name.first;
    }
    EXPECT_EQ(Button(*tab, "redPenButton")->palette().color(QPalette::Disabled, QPalette::Highlight),
              QColor(213, 0, 0));
}

TEST_F(PenTrayTabTest, TheButtonsShowTheirSlotsPenColours)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(1));
    std::unique_ptr<CSettingsPenTray> tab = Tab(board);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    tab->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*tab, "blackPenButton")), QColor(0, 0, 0));
    EXPECT_EQ(Dot(Button(*tab, "bluePenButton")), QColor(0, 0, 255)) << "0xFF0000 is blue";
    EXPECT_EQ(Dot(Button(*tab, "redPenButton")), QColor(255, 0, 0));
    EXPECT_EQ(Dot(Button(*tab, "greenPenButton")), QColor(0, 147, 0)) << "0x009300";
    EXPECT_EQ(Icon(Button(*tab, "greenPenButton")),
              Painted(Button(*tab, "greenPenButton"), ":/Pen/GreenPen", QColor(0, 147, 0)));
    // A slot the board has no pen for shows black.
    const boost::shared_ptr<CZentaBoard> twoPens = BoardWithPens(ZB_BOARD_TYPE(1), 2);
    std::unique_ptr<CSettingsPenTray> fewer = Tab(twoPens);
    fewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fewer.get()));
    fewer->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*fewer, "redPenButton")), QColor(0, 0, 0));
}

TEST_F(PenTrayTabTest, OnAPellionBoardTheSecondButtonEditsTheRedPen)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(12));
    std::unique_ptr<CSettingsPenTray> tab = Tab(board);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    tab->SetControlsToSettings();
    QPushButton* second = Button(*tab, "bluePenButton");
    EXPECT_EQ(Dot(second), QColor(255, 0, 0)) << "slot 2's own colour";
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    WindowScript script([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_RED)), 0x71b33cu);
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0xFF0000u);
    EXPECT_EQ(Icon(second), Painted(second, ":/Pen/RedPen", QColor(0x3c, 0xb3, 0x71)));
    EXPECT_EQ(Dot(second), QColor(0x3c, 0xb3, 0x71));
    // An accepted edit is applied at once.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(board->getSettings()->penAndButtonSettingsChanged());
    // The row's other places on this board.
    const std::pair<const char*, ZB_BOARD_PEN> others[] = {{"redPenButton", ZB_PEN_GREEN},
                                                           {"greenPenButton", ZB_PEN_BLUE}};
    for (const auto& other : others) {
        unsigned long before = 0;
        WindowScript look([&](ZMPropertiesTabWindow& window) {
            before = ConvertUtils::convertQColorToRGB(
                window.findChild<ZMColorFillWidget*>("ColorFillControl")->currentColor());
        });
        QTest::mouseClick(Button(*tab, other.first), Qt::LeftButton);
        EXPECT_EQ(before, Colour(Pen(board, other.second))) << other.first;
    }
}

TEST_F(PenTrayTabTest, ACancelledEditOrAMissingPenLeavesTheButton)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(1), 2);
    std::unique_ptr<CSettingsPenTray> tab = Tab(board);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    for (const char* name : {"bluePenButton", "redPenButton"}) {
        QPushButton* button = Button(*tab, name);
        const QImage before = Icon(button);
        WindowScript script([](ZMPropertiesTabWindow& window) {
            Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(1, 2, 3));
            window.close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(script.Ran(), std::string(name) == "bluePenButton") << "no window for a pen the board lacks";
        EXPECT_EQ(Icon(button), before) << name;
    }
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0xFF0000u);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());
}

TEST_F(PenTrayTabTest, EachFamilyShowsItsOwnSlotsAndButtons)
{
    const std::set<std::string> all = {"blackPenButton", "bluePenButton",   "redPenButton",    "greenPenButton",
                                       "eraserButton",   "customizeButton", "halcyraPenButton"};
    const struct {
        int type;
        std::set<std::string> hidden;
    } cases[] = {
        {1, {"halcyraPenButton"}},
        {3, {"halcyraPenButton"}},
        {5, {"greenPenButton", "halcyraPenButton"}},
        {15, {"greenPenButton", "halcyraPenButton"}},
        {6, {}},
        {17,
         {"bluePenButton", "redPenButton", "greenPenButton", "eraserButton", "customizeButton", "halcyraPenButton"}},
        {20, {"halcyraPenButton"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSettingsPenTray> tab = Tab(BoardWithPens(ZB_BOARD_TYPE(c.type)));
        // Type-3 boards are adjusted again on every showing.
        tab->AdjustControls(ZB_BOARD_TYPE(c.type));
        std::set<std::string> hidden;
        for (const std::string& name : all)
            if (Button(*tab, name.c_str())->isHidden())
                hidden.insert(name);
        EXPECT_EQ(hidden, c.hidden) << c.type;
    }
    std::unique_ptr<CSettingsPenTray> noBoard = Tab(boost::shared_ptr<CZentaBoard>());
    noBoard->AdjustControlsForRT920();
    noBoard->AdjustControlsForNoBoard();
    EXPECT_TRUE(Button(*noBoard, "halcyraPenButton")->isHidden());
}

TEST_F(PenTrayTabTest, TheDialogButtonsAskForTheirPagesOfTheBoard)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(6));
    board->setBoardNumber(4);
    std::unique_ptr<CSettingsPenTray> tab = Tab(board);
    QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
    const std::pair<const char*, UINT> pages[] = {
        {"eraserButton", 13}, {"customizeButton", 14}, {"halcyraPenButton", 19}};
    for (const auto& page : pages) {
        Button(*tab, page.first)->click();
        ASSERT_EQ(selected.count(), 1) << page.first;
        EXPECT_EQ(selected.at(0).at(0).toUInt(), page.second);
        EXPECT_EQ(selected.at(0).at(1).toUInt(), 4u);
        selected.clear();
    }
}

TEST_F(PenTrayTabTest, WithoutABoardOrItsRecordNothingIsAskedOrWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = BoardWithPens(ZB_BOARD_TYPE(6));
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        std::unique_ptr<CSettingsPenTray> tab = Tab(board);
        tab->AdjustControlsForRT920();
        QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        WindowScript script([](ZMPropertiesTabWindow&) {});
        for (const char* name : {"blackPenButton", "bluePenButton", "redPenButton", "greenPenButton", "eraserButton",
                                 "customizeButton", "halcyraPenButton", "defaultsButton"})
            Button(*tab, name)->click();
        tab->findChild<QCheckBox*>("calligraphicInkCheckbox")->click();
        tab->SetControlsToSettings();
        EXPECT_FALSE(script.Ran());
        EXPECT_EQ(selected.count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(CSettings::m_bCalligraphicInkDefault);
    }
}

TEST_F(PenTrayTabTest, CalligraphicInkIsOneValueForEveryBoard)
{
    const boost::shared_ptr<CZentaBoard> first = BoardWithPens(ZB_BOARD_TYPE(1));
    const boost::shared_ptr<CZentaBoard> second = BoardWithPens(ZB_BOARD_TYPE(3));
    std::unique_ptr<CSettingsPenTray> tab = Tab(first);
    std::unique_ptr<CSettingsPenTray> other = Tab(second);
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    tab->findChild<QCheckBox*>("calligraphicInkCheckbox")->click();
    EXPECT_TRUE(second->getSettings()->getPenAndButtonSettings().CalligraphicInkDefault);
    EXPECT_TRUE(first->getSettings()->penAndButtonSettingsChanged());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool()) << "waits for Apply";
    other->SetControlsToSettings();
    EXPECT_TRUE(other->findChild<QCheckBox*>("calligraphicInkCheckbox")->isChecked());
}

TEST_F(PenTrayTabTest, DefaultsTakeTheButtonsOfTheBoardsModeAndKeepTheRoomControlProgram)
{
    const struct {
        bool projected;
        const wchar_t* roomControl;
        int rightClick, keyboard;
        const char* keptRoomControl;
    } cases[] = {{true, L"", 5, 8, ""}, {false, L"", 1, 2, ""}, {false, L"/usr/bin/room", 1, 2, "/usr/bin/room"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keptRoomControl);
        const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(1));
        // The factory record was made before the mode changed.
        std::unique_ptr<CSettingsPenTray> tab = Tab(board);
        const boost::shared_ptr<CSettings> settings = board->getSettings();
        settings->setHardwareIsProjected(c.projected);
        settings->setPenAndButtonHalcyraRoomControl(CAtlString(c.roomControl));
        settings->setPenAndButtonEraserThickness(75);
        settings->setPenAndButtonCalligraphicInkDefault(true);
        Pen(board, ZB_PEN_GREEN)->PutProperty(CColorProp(0, 0x123456));
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        Button(*tab, "defaultsButton")->click();
        const tag_PEN_AND_BUTTON_SETTINGS group = settings->getPenAndButtonSettings();
        EXPECT_EQ(int(group.RightButtonIconAction), c.rightClick);
        EXPECT_EQ(int(group.KeyboardIconAction), c.keyboard);
        EXPECT_EQ(QString(group.HalcyraRoomControl), c.keptRoomControl);
        EXPECT_EQ(group.EraserThickness, 50);
        EXPECT_FALSE(group.CalligraphicInkDefault);
        EXPECT_FALSE(tab->findChild<QCheckBox*>("calligraphicInkCheckbox")->isChecked());
        EXPECT_EQ(Colour(Pen(board, ZB_PEN_GREEN)), 0x009300u);
        EXPECT_TRUE(settings->penAndButtonSettingsChanged());
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
    }
}

TEST_F(PenTrayTabTest, TurningTheControlsOffLeavesTheLabel)
{
    std::unique_ptr<CSettingsPenTray> tab = Tab(BoardWithPens(ZB_BOARD_TYPE(1)));
    tab->EnableAllControls(false);
    for (const char* name : {"blackPenButton", "bluePenButton", "redPenButton", "greenPenButton", "eraserButton",
                             "customizeButton", "halcyraPenButton", "defaultsButton"})
        EXPECT_FALSE(Button(*tab, name)->isEnabled()) << name;
    EXPECT_FALSE(tab->findChild<QCheckBox*>("calligraphicInkCheckbox")->isEnabled());
    EXPECT_TRUE(tab->findChild<QLabel*>("label")->isEnabled());
    tab->EnableAllControls(true);
    EXPECT_TRUE(Button(*tab, "defaultsButton")->isEnabled());
}

class PenTrayHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(PenTrayHelpTest, HelpOpensThePenTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsPenTray tab(BoardWithPens(ZB_BOARD_TYPE(1)), "Pen and Button Settings", nullptr);
        tab.LaunchHelp();
    }), "TWChangingPenSettings");
}

class PenTrayWithService : public BridgeServiceTest {};

// The main window's part: an edit applied at once is sent to the service.
TEST_F(PenTrayWithService, APenColourSavedInTheDialogReachesTheServicesTraySlot)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    // Board1 on a protocol-2 controller of device type 0x01, model 143.
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickStandardProtocol2Profile(0x01)));
    const std::unique_ptr<QApplication> application = ServiceDisplayApplication();

    CBoardSettingsHelper bridge(false);
    ASSERT_TRUE(bridge.getZBSDKAdvanced()->ZBSDKIsConnected());
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(3));
    board->setBoardNumber(1);
    bridge.SetBoard(board);
    ASSERT_EQ(bridge.getBoardModelNumber(), 143);
    int applied = 0;
    {
        CSettingsPenTray tab(board, "Pen and Button Settings", nullptr);
        QObject::connect(&tab, &CSettingsPage::SettingsChanged, [&](bool now) {
            if (now && bridge.saveBoardSettingsToService())
                ++applied;
        });
        tab.show();
        WindowScript script([](ZMPropertiesTabWindow& window) {
            Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
            QTest::mouseClick(SaveButton(window), Qt::LeftButton);
        });
        // On a VELKA board the last button is the blue pen's.
        QTest::mouseClick(tab.findChild<QPushButton*>("greenPenButton"), Qt::LeftButton);
        ASSERT_TRUE(script.Ran());
    }
    ASSERT_EQ(applied, 1);
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged()) << "sent";

    CBoardSettingsHelper reader(false);
    reader.SetBoard(boost::make_shared<CZentaBoard>(1));
    boost::shared_ptr<CAnnotationArray> read(new CAnnotationArray);
    ASSERT_TRUE(zbtest::Eventually(
        [&] {
            read->RemoveAll();
            reader.getPenAndButtonPenArray(read);
            return read->GetCount() == 4u && Colour((*read)[1]) == 0x71b33cu;
        },
        30000))
        << read->GetCount();
    EXPECT_EQ(Colour((*read)[0]), 0x000000u);
    EXPECT_EQ(Colour((*read)[2]), 0x0000FFu);
}

}  // namespace pen_tray_tab_test
