// The Fulcra pen tray tab: the input options and their transitions, the pencils' battery pictures
// in pen tray order, the tips' colour dots and their pens, the erasers' page, the calligraphic ink
// and Defaults that leave the battery states.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "C2IBufMessage.h"
#include "CAnnProp.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CSettingsFulcraPenTray.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "PenColourDot.h"
#include "PenTabTestSupport.h"
#include "PenTestSupport.h"
#include "QtEventually.h"
#include "SettingsGroups.h"
#include "ZBSDKMessageIds.h"
#include "ZMColorFillWidget.h"

namespace fulcra_pen_tray_test {

using pen_test_support::Colour;
using pen_test_support::Pen;
using pen_test_support::SaveButton;
using pen_test_support::WindowScript;

// The pencils by pen, black, blue, red, green: tip, eraser, battery and the battery's index.
struct Pencil {
    const char* tip;
    const char* eraser;
    const char* battery;
    int batteryIndex;
    const char* tipPicture;
};
const Pencil kPencils[] = {
    {"blackPenBtn", "blackPenEraserBtn", "blackPencilPowerLbl", 0, ":/Pencil/BlackPencilTip"},
    {"bluePenBtn", "bluePenEraserBtn", "bluePencilPowerLbl", 3, ":/Pencil/BluePencilTip"},
    {"redPenBtn", "redPenEraserBtn", "redPencilPowerLbl", 1, ":/Pencil/RedPencilTip"},
    {"greenPenBtn", "greenPenEraserBtn", "greenPencilPowerLbl", 2, ":/Pencil/GreenPencilTip"},
};

// A Fulcra board (type 8, model 144) with the factory pens, the first `count` of them.
boost::shared_ptr<CZentaBoard> Fulcra(int number = 1, unsigned count = 4)
{
    const boost::shared_ptr<CZentaBoard> board = pen_test_support::BoardWithPens(ZB_BOARD_TYPE(8), count);
    board->setBoardNumber(number);
    board->getSettings()->setHardwareModelNumber(144);
    board->getSettings()->setPenAndButtonChanged(false);
    return board;
}

QImage PictureOf(const char* path)
{
    return QPixmap(path).toImage();
}

class FulcraTabTest : public pen_tab_test_support::PenTabTest {
protected:
    static std::unique_ptr<CSettingsFulcraPenTray> Tab(const boost::shared_ptr<CZentaBoard>& board)
    {
        std::unique_ptr<CSettingsFulcraPenTray> tab(new CSettingsFulcraPenTray(board, "Pen and Button Settings", nullptr));
        tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
        return tab;
    }
    static std::unique_ptr<CSettingsFulcraPenTray> Shown(const boost::shared_ptr<CZentaBoard>& board)
    {
        std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(board);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
        return tab;
    }

    // A click on the box or circle of a check box or radio button.
    static void Tick(QWidget& tab, const char* name)
    {
        QAbstractButton* button = Child<QAbstractButton>(tab, name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static QImage Battery(QWidget& tab, const char* name) { return Child<QLabel>(tab, name)->pixmap()->toImage(); }
    static bool Good(QWidget& tab, const char* name) { return Battery(tab, name) == PictureOf(":/Pencil/GoodPencilPower"); }
    static bool Low(QWidget& tab, const char* name) { return Battery(tab, name) == PictureOf(":/Pencil/BadPencilPower"); }

    // The three input controls: "Pencil" checked, the check box enabled and checked, "Stylus/Finger
    // only" checked.
    struct Shows {
        bool pencil, touchEnabled, touch, touchOnly;
        bool operator==(const Shows& other) const
        {
            return pencil == other.pencil && touchEnabled == other.touchEnabled && touch == other.touch &&
                   touchOnly == other.touchOnly;
        }
    };
    static Shows Options(QWidget& tab)
    {
        QCheckBox* touch = Child<QCheckBox>(tab, "fingerStylusBothChk");
        return {Child<QRadioButton>(tab, "zentaPencilRadio")->isChecked(), touch->isEnabled(), touch->isChecked(),
                Child<QRadioButton>(tab, "fingerStylusOnlyRadio")->isChecked()};
    }
};

TEST_F(FulcraTabTest, TheFormNamesItsControlsTextsAndPictures)
{
    std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(Fulcra());
    EXPECT_EQ(tab->objectName(), "FulcraPenTrayForm");
    EXPECT_EQ(tab->size(), QSize(514, 289));
    EXPECT_EQ(Child<QRadioButton>(*tab, "zentaPencilRadio")->text(), "Pencil");
    EXPECT_EQ(Child<QCheckBox>(*tab, "fingerStylusBothChk")->text(), "Enable Finger/Stylus touch");
    EXPECT_EQ(Child<QCheckBox>(*tab, "fingerStylusBothChk")->width(), 171);
    EXPECT_EQ(Child<QRadioButton>(*tab, "fingerStylusOnlyRadio")->text(), "Stylus/Finger only");
    EXPECT_EQ(Child<QCheckBox>(*tab, "calligraphicInkCheckbox")->text(), "Use Calligraphic Ink");
    EXPECT_EQ(Button(*tab, "defaultsButton")->text(), "Defaults");
    EXPECT_TRUE(Child<QGroupBox>(*tab, "optionGroupBox")->title().isEmpty());
    const char* tips[] = {"Black Pencil Tip", "Blue Pencil Tip", "Red Pencil Tip", "Green Pencil Tip"};
    for (int pen = 0; pen < 4; ++pen) {
        const Pencil& pencil = kPencils[pen];
        EXPECT_EQ(Button(*tab, pencil.tip)->toolTip(), tips[pen]);
        EXPECT_EQ(Button(*tab, pencil.tip)->size(), QSize(64, 64)) << pencil.tip;
        EXPECT_EQ(Button(*tab, pencil.eraser)->size(), QSize(64, 64)) << pencil.eraser;
        EXPECT_FALSE(Button(*tab, pencil.eraser)->icon().isNull()) << pencil.eraser;
        EXPECT_EQ(Child<QLabel>(*tab, pencil.battery)->size(), QSize(6, 75)) << pencil.battery;
        // Before the first filling every pencil shows a good battery.
        EXPECT_TRUE(Good(*tab, pencil.battery)) << pencil.battery;
    }
    EXPECT_NE(PictureOf(":/Pencil/GoodPencilPower"), PictureOf(":/Pencil/BadPencilPower"));
}

TEST_F(FulcraTabTest, TheTouchSettingShowsItsInputOption)
{
    const struct {
        int setting;
        Shows shows;
    } cases[] = {
        {0, {true, true, true, false}},
        {1, {true, true, false, false}},
        {2, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        const boost::shared_ptr<CZentaBoard> board = Fulcra();
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(c.setting);
        std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(board);
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        tab->SetControlsToSettings();
        EXPECT_TRUE(Options(*tab) == c.shows) << c.setting;
        EXPECT_EQ(changed.count(), 0);
        // 3: the check box off and disabled, the radio buttons as they were.
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(3);
        tab->SetControlsToSettings();
        EXPECT_TRUE(Options(*tab) == (Shows{c.shows.pencil, false, false, c.shows.touchOnly})) << c.setting;
        // Any other value leaves all three.
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(c.setting);
        tab->SetControlsToSettings();
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(7);
        tab->SetControlsToSettings();
        EXPECT_TRUE(Options(*tab) == c.shows) << c.setting;
        EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().HalcyraTouchSetting, 7) << "filling writes nothing";
        EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());
    }
}

// Each click, from the option shown before it: the controls shown after it and the option stored.
TEST_F(FulcraTabTest, EachClickStoresItsOptionAndShowsIt)
{
    const struct {
        int from;
        const char* click;
        Shows shows;
        int stored;
    } cases[] = {
        {2, "fingerStylusBothChk", {true, true, true, false}, 0},
        {0, "fingerStylusBothChk", {true, true, false, false}, 1},
        {1, "fingerStylusBothChk", {true, true, true, false}, 0},
        {0, "fingerStylusOnlyRadio", {false, true, false, true}, 2},
        {1, "fingerStylusOnlyRadio", {false, true, false, true}, 2},
        {2, "zentaPencilRadio", {true, true, true, false}, 0},
        {3, "zentaPencilRadio", {true, true, true, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.click) + " from " + std::to_string(c.from));
        const boost::shared_ptr<CZentaBoard> board = Fulcra();
        // Option 3 keeps the radio buttons of the option before it: here "Stylus/Finger only".
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(c.from == 3 ? 2 : c.from);
        std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
        tab->SetControlsToSettings();
        board->getSettings()->setPenAndButtonHalcyraTouchSetting(c.from);
        tab->SetControlsToSettings();
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        Tick(*tab, c.click);
        EXPECT_TRUE(Options(*tab) == c.shows);
        EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().HalcyraTouchSetting, c.stored);
        EXPECT_TRUE(board->getSettings()->penAndButtonSettingsChanged());
        ASSERT_EQ(changed.count(), 1);
        EXPECT_FALSE(changed.at(0).at(0).toBool());
    }
    // A radio button already checked, clicked again, stays and stores nothing more.
    const boost::shared_ptr<CZentaBoard> board = Fulcra();
    board->getSettings()->setPenAndButtonHalcyraTouchSetting(1);
    std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    Tick(*tab, "zentaPencilRadio");
    EXPECT_TRUE(Child<QRadioButton>(*tab, "zentaPencilRadio")->isChecked());
    EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().HalcyraTouchSetting, 0)
        << "a checked click writes option 0";
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FulcraTabTest, BatteryPicturesFollowThePenTrayOrder)
{
    const struct {
        int state;
        bool good;
    } states[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {-2, false}};
    for (const auto& s : states)
        for (const Pencil& pencil : kPencils) {
            const boost::shared_ptr<CZentaBoard> board = Fulcra();
            // The other pencils the opposite way.
            for (int index = 0; index < 4; ++index)
                board->getSettings()->setFulcraPenBatteryStatus(index, s.good ? 0 : 1);
            board->getSettings()->setFulcraPenBatteryStatus(pencil.batteryIndex, s.state);
            std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(board);
            tab->SetControlsToSettings();
            for (const Pencil& each : kPencils) {
                const bool good = (&each == &pencil) == s.good;
                EXPECT_EQ(Good(*tab, each.battery), good) << s.state << " " << pencil.battery << " " << each.battery;
                EXPECT_EQ(Low(*tab, each.battery), !good) << s.state << " " << pencil.battery << " " << each.battery;
            }
        }
    // A pencil the service has not reported yet shows a low battery once filled.
    std::unique_ptr<CSettingsFulcraPenTray> fresh = Tab(Fulcra());
    fresh->SetControlsToSettings();
    for (const Pencil& pencil : kPencils)
        EXPECT_TRUE(Low(*fresh, pencil.battery)) << pencil.battery;
}

TEST_F(FulcraTabTest, TheTipsShowTheirPensColoursAndABlackDotBeyondThePens)
{
    const boost::shared_ptr<CZentaBoard> board = Fulcra();
    std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    const QColor colours[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 147, 0)};
    for (int pen = 0; pen < 4; ++pen) {
        QPushButton* tip = Button(*tab, kPencils[pen].tip);
        EXPECT_EQ(Icon(tip), PaintPenColourDot(QPixmap(kPencils[pen].tipPicture), colours[pen], 64).toImage())
            << kPencils[pen].tip;
    }
    const boost::shared_ptr<CZentaBoard> twoPens = Fulcra(2, 2);
    std::unique_ptr<CSettingsFulcraPenTray> fewer = Shown(twoPens);
    fewer->SetControlsToSettings();
    EXPECT_EQ(Dot(Button(*fewer, "bluePenBtn")), QColor(0, 0, 255));
    EXPECT_EQ(Dot(Button(*fewer, "redPenBtn")), QColor(0, 0, 0));
    EXPECT_EQ(Dot(Button(*fewer, "greenPenBtn")), QColor(0, 0, 0));
}

TEST_F(FulcraTabTest, ATipEditsItsPenAndACancelledEditLeavesIt)
{
    const boost::shared_ptr<CZentaBoard> board = Fulcra();
    std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
    tab->SetControlsToSettings();
    QPushButton* green = Button(*tab, "greenPenBtn");
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    const QImage before = Icon(green);
    WindowScript cancelled([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(1, 2, 3));
        window.close();
    });
    QTest::mouseClick(green, Qt::LeftButton);
    ASSERT_TRUE(cancelled.Ran());
    EXPECT_EQ(Icon(green), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(board->getSettings()->penAndButtonSettingsChanged());

    WindowScript saved([](ZMPropertiesTabWindow& window) {
        Q_EMIT window.findChild<ZMColorFillWidget*>("ColorFillControl")->colorChanged(QColor(0x3c, 0xb3, 0x71));
        QTest::mouseClick(SaveButton(window), Qt::LeftButton);
    });
    QTest::mouseClick(green, Qt::LeftButton);
    ASSERT_TRUE(saved.Ran());
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_GREEN)), 0x71b33cu);
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_RED)), 0x0000FFu);
    EXPECT_EQ(Icon(green), PaintPenColourDot(QPixmap(":/Pencil/GreenPencilTip"), QColor(0x3c, 0xb3, 0x71), 64).toImage());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
}

TEST_F(FulcraTabTest, EveryEraserAsksForTheEraserPageOfTheBoard)
{
    std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(Fulcra(5));
    QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    for (const Pencil& pencil : kPencils) {
        Button(*tab, pencil.eraser)->click();
        ASSERT_EQ(selected.count(), 1) << pencil.eraser;
        EXPECT_EQ(selected.at(0).at(0).toUInt(), 13u);
        EXPECT_EQ(selected.at(0).at(1).toUInt(), 5u);
        selected.clear();
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FulcraTabTest, DefaultsWriteTheFactoryRecordAndLeaveTheBatteries)
{
    const boost::shared_ptr<CZentaBoard> board = Fulcra();
    board->getSettings()->setHardwareIsProjected(false);
    std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
    CSettings& settings = *board->getSettings();
    settings.setHardwareIsProjected(true);
    settings.setPenAndButtonHalcyraTouchSetting(2);
    settings.setPenAndButtonCalligraphicInkDefault(true);
    settings.setPenAndButtonEraserThickness(75);
    Pen(board, ZB_PEN_BLUE)->PutProperty(CColorProp(0, 0x123456));
    const int batteries[] = {1, 0, -1, 1};
    for (int index = 0; index < 4; ++index)
        settings.setFulcraPenBatteryStatus(index, batteries[index]);
    tab->SetControlsToSettings();
    QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
    QTest::mouseClick(Button(*tab, "defaultsButton"), Qt::LeftButton);
    const tag_PEN_AND_BUTTON_SETTINGS group = settings.getPenAndButtonSettings();
    EXPECT_EQ(group.HalcyraTouchSetting, 0);
    EXPECT_FALSE(group.CalligraphicInkDefault);
    EXPECT_EQ(group.EraserThickness, 50);
    EXPECT_EQ(Colour(Pen(board, ZB_PEN_BLUE)), 0xFF0000u);
    // The factory record was made off projection, and is not adjusted.
    EXPECT_EQ(int(group.RightButtonIconAction), 1);
    EXPECT_EQ(int(group.KeyboardIconAction), 2);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(group.FulcraPenBatteryStatus[index], batteries[index]) << index;
    EXPECT_TRUE(group.Changed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(Options(*tab) == (Shows{true, true, true, false}));
    EXPECT_FALSE(Child<QCheckBox>(*tab, "calligraphicInkCheckbox")->isChecked());
    EXPECT_EQ(Dot(Button(*tab, "bluePenBtn")), QColor(0, 0, 255));
    EXPECT_TRUE(Good(*tab, "blackPencilPowerLbl"));
    EXPECT_TRUE(Low(*tab, "redPencilPowerLbl"));
    EXPECT_TRUE(Low(*tab, "greenPencilPowerLbl"));
    EXPECT_TRUE(Good(*tab, "bluePencilPowerLbl"));
}

TEST_F(FulcraTabTest, CalligraphicInkIsOneValueForEveryBoard)
{
    const boost::shared_ptr<CZentaBoard> first = Fulcra(1);
    const boost::shared_ptr<CZentaBoard> second = Fulcra(2);
    ExpectOneCalligraphicInk(*Tab(first), first, *Tab(second), second);
}

// Every handler and Defaults check the board and its record: nothing is asked or written, and the
// form keeps its first pictures.
TEST_F(FulcraTabTest, WithoutABoardOrItsRecordNothingIsAskedOrWritten)
{
    const boost::shared_ptr<CZentaBoard> bare = Fulcra();
    bare->setSettings(boost::shared_ptr<CSettings>());
    for (const boost::shared_ptr<CZentaBoard>& board : {boost::shared_ptr<CZentaBoard>(), bare}) {
        std::unique_ptr<CSettingsFulcraPenTray> tab = Shown(board);
        QSignalSpy selected(tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
        QSignalSpy changed(tab.get(), SIGNAL(SettingsChanged(bool)));
        WindowScript script([](ZMPropertiesTabWindow&) {});
        tab->SetControlsToSettings();
        for (const Pencil& pencil : kPencils) {
            Button(*tab, pencil.tip)->click();
            Button(*tab, pencil.eraser)->click();
            EXPECT_TRUE(Good(*tab, pencil.battery)) << pencil.battery;
        }
        for (const char* name : {"fingerStylusOnlyRadio", "zentaPencilRadio", "fingerStylusBothChk",
                                 "calligraphicInkCheckbox", "defaultsButton"})
            Tick(*tab, name);
        EXPECT_FALSE(script.Ran());
        EXPECT_EQ(selected.count(), 0);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(CSettings::m_bCalligraphicInkDefault);
    }
}

TEST_F(FulcraTabTest, TurningTheControlsOffLeavesThePencils)
{
    std::unique_ptr<CSettingsFulcraPenTray> tab = Tab(Fulcra());
    tab->EnableAllControls(false);
    for (const char* name :
         {"zentaPencilRadio", "fingerStylusBothChk", "fingerStylusOnlyRadio", "defaultsButton", "calligraphicInkCheckbox"})
        EXPECT_FALSE(Child<QWidget>(*tab, name)->isEnabled()) << name;
    for (const Pencil& pencil : kPencils) {
        EXPECT_TRUE(Button(*tab, pencil.tip)->isEnabled()) << pencil.tip;
        EXPECT_TRUE(Button(*tab, pencil.eraser)->isEnabled()) << pencil.eraser;
    }
    tab->EnableAllControls(true);
    EXPECT_TRUE(Button(*tab, "defaultsButton")->isEnabled());
}

class FulcraHelpTest : public pen_tab_test_support::PenTabHelpTest {};

TEST_F(FulcraHelpTest, HelpOpensTheProgramsTopic)
{
    const std::string address =
        AddressOpened([] { CSettingsFulcraPenTray(Fulcra(), "Pen and Button Settings", nullptr).LaunchHelp(); });
    EXPECT_NE(address.find("&context=TWTunewell"), std::string::npos) << address;
}

bool GoodIn(CSettingsFulcraPenTray* tab, const char* battery)
{
    const QLabel* label = tab ? tab->findChild<QLabel*>(battery) : nullptr;
    return label && label->pixmap() && label->pixmap()->toImage() == PictureOf(":/Pencil/GoodPencilPower");
}

// The service's raw controller data of id 171 for the red pencil (pen tray index 1, the top bit of
// the fourth byte set) with the battery bit of the fifth clear: the pencil's picture turns good.
TEST(FulcraInTheMainWindow, ARawBatteryReportTurnsThePencilsPictureGoodWhenTheTabShowsAgain)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    const boost::shared_ptr<CZentaBoard> board = Fulcra(1);
    pen_tab_test_support::MainWindowOnStandIn main(board);
    ASSERT_TRUE(main.ShownTab<CSettingsFulcraPenTray>());
    for (const Pencil& pencil : kPencils)
        EXPECT_FALSE(GoodIn(main.ShownTab<CSettingsFulcraPenTray>(), pencil.battery))
            << pencil.battery << ": not reported yet";

    const unsigned char report[] = {3, 0, 0, 0x81, 0x05};
    CSmartPointer<MessageIntf> raw;
    C2IBufMessage::Create(&raw, ZBSDKMsg::RAW_DATA, 1, 171, report, int(sizeof report));
    main.Server().SendToClients(raw);
    ASSERT_TRUE(zbtest::EventuallyHandlingEvents(
        [&] { return GoodIn(main.ShownTab<CSettingsFulcraPenTray>(), "redPencilPowerLbl"); },
        20000));
    EXPECT_EQ(board->getSettings()->getPenAndButtonSettings().FulcraPenBatteryStatus[1], 1);
    for (const char* other : {"blackPencilPowerLbl", "bluePencilPowerLbl", "greenPencilPowerLbl"})
        EXPECT_FALSE(GoodIn(main.ShownTab<CSettingsFulcraPenTray>(), other)) << other;
}

}  // namespace fulcra_pen_tray_test
