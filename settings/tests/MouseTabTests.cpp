// The mouse and gesture tab: its check boxes and their couplings, touch recognition, the
// double-click zone with its test area, the factory values and each family's adjustments, on
// hand-built boards.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QUrl>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "BridgeServiceTest.h"
#include "CBoardList.h"
#include "CDefaultManager.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsMouse.h"
#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "ControllerProfiles.h"
#include "Eventually.h"
#include "LauncherTestSupport.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "Tunewell.h"
#include "WidgetTest.h"
#include "XvfbFixture.h"

namespace mouse_tab_test {

constexpr int kBoard = 6;
constexpr int kCeilingMs = 10000;

struct MouseTab {
    explicit MouseTab(int type = 1, int model = 139, const wchar_t* firmware = L"1.0")
        : board(boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(type)))
    {
        zbsettings::RegisterSignalTypes();
        board->setSettings(boost::make_shared<CSettings>());
        board->setBoardNumber(kBoard);
        CSettings& s = *board->getSettings();
        s.setHardwareModelNumber(static_cast<unsigned char>(model));
        s.setHardwareFirmwareVersion(firmware);
        tag_MOUSE_SETTINGS mouse{};
        mouse.EnableTouchAndHold = true;
        mouse.EnablePopupMessages = true;
        mouse.DoubleClickZone = 10;
        mouse.SwitchModeEraserValue = 200;
        mouse.SwitchModePenValue = 600;
        mouse.SwitchModePenFingerThresholdLimit = 800;
        mouse.SwitchModeFingerEraserThresholdLimit = 20;
        mouse.SwitchModePenDefault = 500;
        mouse.SwitchModeEraserDefault = 250;
        s.setMouseSettings(mouse);
        s.setMouseChanged(false);
    }
    // As the page factory makes it and the board page shows it.
    MouseTab& Open()
    {
        tab = std::make_unique<CSettingsMouse>(board, "Mouse", nullptr);
        tab->SetDefaultSettings(CDefaultManager().getDefaultMouseSettings(board));
        tab->AdjustControls(board->getType());
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
        return *this;
    }
    CSettings& settings() { return *board->getSettings(); }
    tag_MOUSE_SETTINGS mouse() { return settings().getMouseSettings(); }
    template <typename T = QCheckBox>
    T* Get(const char* name) const { return tab->findChild<T*>(name); }
    void Click(const char* name)
    {
        QAbstractButton* button = Get<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    bool On(const char* name) const { return Get<QWidget>(name)->isEnabled(); }
    bool Checked(const char* name) const { return Get(name)->isChecked(); }
    QImage Square() const
    {
        const QPixmap* square = Get<QLabel>("clickTest")->pixmap();
        return square ? square->toImage() : QImage();
    }

    boost::shared_ptr<CZentaBoard> board;
    std::unique_ptr<CSettingsMouse> tab;
};

class MouseTabTest : public WidgetTest {};

TEST_F(MouseTabTest, TheFormIsFilledFromTheRecordAndItsDesignerState)
{
    MouseTab m(ZB_BOARD_TYPE_HARDWARE_ONLY, 162);
    tag_MOUSE_SETTINGS mouse = m.mouse();
    mouse.EnableHover = true;
    mouse.EnableTouchAndHold = false;
    mouse.DoubleClickZone = 12;
    m.settings().setMouseSettings(mouse);
    m.settings().setMouseChanged(false);
    m.Open();
    EXPECT_EQ(m.tab->objectName(), "MouseForm");
    EXPECT_TRUE(m.Get("mouseAssistCheckbox")->isHidden());
    EXPECT_TRUE(m.Checked("hoverCheckbox"));
    EXPECT_FALSE(m.Checked("touchAndHoldCheckbox"));
    EXPECT_TRUE(m.Checked("popupMessagesCheckbox"));
    // The slider moves from its designer position while filling.
    EXPECT_EQ(m.Get<QSlider>("sizeSlider")->value(), 12);
    EXPECT_EQ(m.mouse().DoubleClickZone, 12);
    EXPECT_EQ(m.Get<QSlider>("sizeSlider")->maximum(), 40);
    for (const char* off : {"hoverCheckbox", "multipleTouchCheckbox", "mouseGesturesCheckbox",
                            "penFingerEraserCheckbox", "penFingerEraserSettingsBtn"})
        EXPECT_FALSE(m.On(off)) << off;
    EXPECT_EQ(m.Get<QPushButton>("penFingerEraserSettingsBtn")->text(), "Touch Recognition Settings");
    EXPECT_EQ(m.Get<QLabel>("aboutTouchLbl")->text(), "About Touch Recognition");
    EXPECT_EQ(m.Get<QWidget>("stackedWidget")->findChild<QWidget*>("page")->isVisible(), true);
    EXPECT_FALSE(m.settings().mouseChanged()) << "filling stores nothing";
}

TEST_F(MouseTabTest, EachCheckBoxStoresItsFieldAndTheSharedOnesTellTheMainWindow)
{
    const struct {
        const char* box;
        bool tag_MOUSE_SETTINGS::*field;
        int message;
    } cases[] = {
        {"hoverCheckbox", &tag_MOUSE_SETTINGS::EnableHover, 0},
        {"touchAndHoldCheckbox", &tag_MOUSE_SETTINGS::EnableTouchAndHold, 9},
        {"popupMessagesCheckbox", &tag_MOUSE_SETTINGS::EnablePopupMessages, 8},
    };
    for (const auto& c : cases) {
        MouseTab m(ZB_BOARD_TYPE_KAVIO);
        m.Open();
        const bool before = m.mouse().*c.field;
        QSignalSpy changed(m.tab.get(), SIGNAL(SettingsChanged(bool)));
        QSignalSpy told(m.tab.get(), SIGNAL(MessageToMain(UINT, QVariant)));
        m.Click(c.box);
        EXPECT_EQ(m.mouse().*c.field, !before) << c.box;
        EXPECT_TRUE(m.settings().mouseChanged()) << c.box;
        ASSERT_EQ(changed.count(), 1) << c.box;
        EXPECT_FALSE(changed[0][0].toBool());
        if (c.message) {
            ASSERT_EQ(told.count(), 1) << c.box;
            EXPECT_EQ(told[0][0].toUInt(), UINT(c.message));
            EXPECT_EQ(told[0][1].toInt(), kBoard);
        } else {
            EXPECT_EQ(told.count(), 0) << c.box;
        }
    }
}

TEST_F(MouseTabTest, GesturesNeedMultitouchBothWays)
{
    MouseTab m(ZB_BOARD_TYPE_KAVIO);
    m.Open();
    // Gestures on switch multitouch on and tick its box.
    m.Click("mouseGesturesCheckbox");
    EXPECT_TRUE(m.mouse().EnableGestures);
    EXPECT_TRUE(m.mouse().MultipleTouch);
    EXPECT_TRUE(m.Checked("multipleTouchCheckbox"));
    // Multitouch off switches gestures off and clears their box.
    m.Click("multipleTouchCheckbox");
    EXPECT_FALSE(m.mouse().MultipleTouch);
    EXPECT_FALSE(m.mouse().EnableGestures);
    EXPECT_FALSE(m.Checked("mouseGesturesCheckbox"));
    // Gestures off leave multitouch as it is.
    m.Click("multipleTouchCheckbox");
    EXPECT_TRUE(m.mouse().MultipleTouch);
    m.Click("mouseGesturesCheckbox");
    m.Click("mouseGesturesCheckbox");
    EXPECT_FALSE(m.mouse().EnableGestures);
    EXPECT_TRUE(m.mouse().MultipleTouch);
}

TEST_F(MouseTabTest, AFulcraFromFirmware1983OnLetsMultitouchFollowGestures)
{
    const struct {
        const wchar_t* firmware;
        int model;
        bool follows;
    } cases[] = {
        {L"1.9.82", 144, false}, {L"1.9.83", 144, true}, {L"1.10.0", 144, true}, {L"2.0", 144, true},
        {L"1.9.82.7", 144, false}, {L"x.9.83", 144, false}, {L"1.9.82", 155, true}, {L"", 144, false},
    };
    for (const auto& c : cases) {
        MouseTab m(ZB_BOARD_TYPE_FULCRA, c.model, c.firmware);
        m.Open();
        EXPECT_EQ(m.On("multipleTouchCheckbox"), false) << c.firmware;
        EXPECT_EQ(m.On("mouseGesturesCheckbox"), c.follows) << c.firmware;
        if (!c.follows)
            continue;
        // The multitouch box no longer shows the record; multitouch goes with gestures.
        m.settings().setMouseMultipleTouch(true);
        m.tab->SetControlsToSettings();
        EXPECT_FALSE(m.Checked("multipleTouchCheckbox"));
        m.Click("mouseGesturesCheckbox");
        m.Click("mouseGesturesCheckbox");
        EXPECT_FALSE(m.mouse().EnableGestures);
        EXPECT_FALSE(m.mouse().MultipleTouch) << "followed gestures off";
        m.Click("mouseGesturesCheckbox");
        EXPECT_TRUE(m.mouse().MultipleTouch);
        EXPECT_FALSE(m.Checked("multipleTouchCheckbox"));
    }
}

TEST_F(MouseTabTest, TouchRecognitionOnAVelkaBoardTurnsItsSettingsButtonExceptOnModel152)
{
    for (int model : {143, 152}) {
        MouseTab m(ZB_BOARD_TYPE_VELKA, model);
        m.settings().setMouseSwitchModeIsAvailable(true);
        m.Open();
        EXPECT_TRUE(m.On("penFingerEraserCheckbox"));
        EXPECT_FALSE(m.On("penFingerEraserSettingsBtn"));
        QSignalSpy changed(m.tab.get(), SIGNAL(SettingsChanged(bool)));
        m.Click("penFingerEraserCheckbox");
        EXPECT_TRUE(m.mouse().EnableSwitchMode) << model;
        EXPECT_TRUE(m.settings().mouseChanged());
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(m.On("penFingerEraserSettingsBtn"), model != 152) << model;
        // The button asks for the switch mode dialog of the board.
        m.Get<QPushButton>("penFingerEraserSettingsBtn")->setEnabled(true);
        QSignalSpy selected(m.tab.get(), SIGNAL(ControlSelected(UINT, UINT)));
        m.Get<QPushButton>("penFingerEraserSettingsBtn")->click();
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected[0][0].toUInt(), 24u);
        EXPECT_EQ(selected[0][1].toUInt(), UINT(kBoard));
        m.Click("penFingerEraserCheckbox");
        EXPECT_FALSE(m.mouse().EnableSwitchMode);
        EXPECT_EQ(m.On("penFingerEraserSettingsBtn"), model == 152) << model;
    }
}

TEST_F(MouseTabTest, AVelkaBoardOffersTouchRecognitionWhereAvailableOrOnModel154)
{
    const struct {
        int model;
        bool available, on, offered;
    } cases[] = {{143, false, true, false}, {154, false, true, true}, {143, true, true, true}, {143, true, false, true}};
    for (const auto& c : cases) {
        MouseTab m(ZB_BOARD_TYPE_VELKA, c.model);
        m.settings().setMouseSwitchModeIsAvailable(c.available);
        m.settings().setMouseEnableSwitchMode(c.on);
        m.Open();
        EXPECT_EQ(m.On("penFingerEraserCheckbox"), c.offered) << c.model << c.available;
        EXPECT_EQ(m.Checked("penFingerEraserCheckbox"), c.offered && c.on);
        EXPECT_EQ(m.On("penFingerEraserSettingsBtn"), c.offered && c.on);
        EXPECT_EQ(m.Get<QWidget>("aboutTouchLbl")->isVisible(), c.offered);
    }
}

TEST_F(MouseTabTest, AZoneLabelMovesTheSliderStoresTheZoneAndDrawsItsSquare)
{
    MouseTab m;
    m.Open();
    QSignalSpy changed(m.tab.get(), SIGNAL(SettingsChanged(bool)));
    QTest::mouseClick(m.Get<QLabel>("zone3"), Qt::LeftButton);
    EXPECT_EQ(m.Get<QSlider>("sizeSlider")->value(), 17);
    EXPECT_EQ(m.mouse().DoubleClickZone, 17);
    EXPECT_TRUE(m.settings().mouseChanged());
    ASSERT_GE(changed.count(), 1);
    for (const QList<QVariant>& each : changed)
        EXPECT_FALSE(each[0].toBool());
    const QImage square = m.Square();
    ASSERT_EQ(square.size(), QSize(17, 17));
    for (QPoint edge : {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16), QPoint(8, 0), QPoint(0, 8)})
        EXPECT_EQ(square.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();
    for (QPoint inside : {QPoint(1, 1), QPoint(8, 8), QPoint(15, 15)})
        EXPECT_EQ(square.pixelColor(inside), QColor(Qt::darkCyan)) << inside.x() << "," << inside.y();

    const struct {
        const char* zone;
        int value;
    } zones[] = {{"zone1", 5}, {"zone2", 10}, {"zone4", 27}, {"zone5", 40}, {"zone0", 0}};
    for (const auto& z : zones) {
        QTest::mouseClick(m.Get<QLabel>(z.zone), Qt::LeftButton);
        EXPECT_EQ(m.mouse().DoubleClickZone, z.value) << z.zone;
        EXPECT_EQ(m.Square().width(), z.value) << z.zone;
    }
    EXPECT_TRUE(m.Square().isNull()) << "no square for zone 0";
    // The slider moved by the keyboard stores its value too.
    m.Get<QSlider>("sizeSlider")->setFocus();
    QTest::keyClick(m.Get<QSlider>("sizeSlider"), Qt::Key_PageUp);
    EXPECT_EQ(m.mouse().DoubleClickZone, 5);
}

TEST_F(MouseTabTest, ADoubleClickInsideTheSquareOpensTheFolderUntilItsTimer)
{
    MouseTab m;
    m.Open();
    QLabel* square = m.Get<QLabel>("clickTest");
    QLabel* folder = m.Get<QLabel>("testFolder");
    const QImage closed = folder->pixmap()->toImage();
    // Zone 10 about the centre (20, 20): 15 to 25 on both axes.
    QTest::mouseDClick(square, Qt::LeftButton, {}, QPoint(14, 20));
    EXPECT_TRUE(square->isVisible()) << "outside";
    QTest::mouseDClick(square, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_FALSE(square->isVisible());
    EXPECT_EQ(folder->pixmap()->toImage(), QPixmap(CResourceManager::LoadImageFromID(181)).toImage());
    EXPECT_TRUE(QTest::qWaitFor([&] { return square->isVisible(); }, kCeilingMs));
    EXPECT_EQ(folder->pixmap()->toImage(), closed);
    EXPECT_EQ(m.Square().width(), 10);
    // Showing the tab again closes an open folder at once.
    QTest::mouseDClick(square, Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_FALSE(square->isVisible());
    m.tab->show();
    EXPECT_TRUE(square->isVisible());
}

TEST_F(MouseTabTest, DefaultsWriteTheFactoryRecordButKeepTheBoardsSwitchModeValues)
{
    const struct {
        int type, model;
        bool switchMode;
        int zone;
    } cases[] = {
        {ZB_BOARD_TYPE_VELKA, 143, false, 20},
        {ZB_BOARD_TYPE_KAVIO, 139, true, 20},
        {ZB_BOARD_TYPE_CORVEX, 150, true, 5},
        {ZB_BOARD_TYPE_RT920, 142, true, 20},
    };
    for (const auto& c : cases) {
        MouseTab m(c.type, c.model);
        m.settings().setMouseSwitchModeIsAvailable(true);
        m.settings().setMouseEnableSwitchMode(!c.switchMode);
        m.Open();
        tag_MOUSE_SETTINGS mouse = m.mouse();
        mouse.EnablePopupMessages = false;
        mouse.SwitchModePenValue = 650;
        m.settings().setMouseSettings(mouse);
        m.settings().setMouseChanged(false);
        QSignalSpy changed(m.tab.get(), SIGNAL(SettingsChanged(bool)));
        m.Get<QPushButton>("defaultsButton")->click();
        const tag_MOUSE_SETTINGS written = m.mouse();
        EXPECT_EQ(written.EnableSwitchMode, c.switchMode) << c.type;
        EXPECT_EQ(written.DoubleClickZone, c.zone) << c.type;
        EXPECT_TRUE(written.EnablePopupMessages);
        EXPECT_TRUE(written.Changed);
        EXPECT_EQ(written.SwitchModePenValue, 650);
        EXPECT_EQ(written.SwitchModeEraserValue, 200);
        EXPECT_EQ(written.SwitchModePenFingerThresholdLimit, 800);
        EXPECT_EQ(written.SwitchModeFingerEraserThresholdLimit, 20);
        EXPECT_EQ(written.SwitchModePenDefault, 500);
        EXPECT_EQ(written.SwitchModeEraserDefault, 250);
        EXPECT_EQ(written.SwitchModeIsAvailable, c.type == ZB_BOARD_TYPE_VELKA) << "kept only by the VELKA adjustment";
        EXPECT_TRUE(m.Checked("popupMessagesCheckbox"));
        EXPECT_EQ(m.Get<QSlider>("sizeSlider")->value(), c.zone);
        EXPECT_EQ(m.Square().width(), c.zone);
        EXPECT_GE(changed.count(), 1);
        if (c.type == ZB_BOARD_TYPE_VELKA)
            EXPECT_FALSE(m.Checked("penFingerEraserCheckbox"));
    }
}

TEST_F(MouseTabTest, DefaultsAdjustAPellionAndATouchBoardAgain)
{
    // The factory record has multitouch off; the Pellion adjustment switches it on again.
    MouseTab pellion(ZB_BOARD_TYPE_PELLION, 157);
    pellion.Open();
    pellion.Get<QPushButton>("defaultsButton")->click();
    EXPECT_TRUE(pellion.mouse().MultipleTouch);
    EXPECT_TRUE(pellion.Checked("multipleTouchCheckbox"));
    EXPECT_TRUE(pellion.Checked("penFingerEraserCheckbox"));
    // Touch recognition comes back on and its box shows it.
    MouseTab touch(ZB_BOARD_TYPE_TOUCH, 146);
    touch.settings().setMouseEnableSwitchMode(false);
    touch.Open();
    ASSERT_FALSE(touch.Checked("penFingerEraserCheckbox"));
    touch.Get<QPushButton>("defaultsButton")->click();
    EXPECT_TRUE(touch.mouse().EnableSwitchMode);
    EXPECT_TRUE(touch.Checked("penFingerEraserCheckbox"));
}

TEST_F(MouseTabTest, APellionBoardOpensWithMultitouchSwitchedOn)
{
    MouseTab m(ZB_BOARD_TYPE_PELLION, 157);
    m.settings().setMouseEnableSwitchMode(true);
    m.settings().setMouseChanged(false);
    auto& tab = m.Open();
    EXPECT_TRUE(tab.mouse().MultipleTouch);
    EXPECT_TRUE(tab.settings().mouseChanged());
    EXPECT_TRUE(m.Checked("multipleTouchCheckbox"));
    EXPECT_FALSE(m.On("multipleTouchCheckbox"));
    EXPECT_FALSE(m.On("hoverCheckbox"));
    EXPECT_TRUE(m.On("mouseGesturesCheckbox"));
    EXPECT_TRUE(m.On("penFingerEraserCheckbox"));
    EXPECT_TRUE(m.Checked("penFingerEraserCheckbox"));
    EXPECT_FALSE(m.On("penFingerEraserSettingsBtn"));
    EXPECT_TRUE(m.Get<QWidget>("aboutTouchLbl")->isVisible());
    // Already on: nothing is marked.
    MouseTab again(ZB_BOARD_TYPE_PELLION, 157);
    again.settings().setMouseMultipleTouch(true);
    again.settings().setMouseChanged(false);
    again.Open();
    EXPECT_FALSE(again.settings().mouseChanged());
}

TEST_F(MouseTabTest, EachFamilyTurnsItsOwnControls)
{
    // hover, multitouch, gestures, touch recognition box in use and ticked, about link shown.
    const struct {
        int type, model;
        bool hover, multi, gestures, recognition, ticked, about;
    } cases[] = {
        {ZB_BOARD_TYPE_TOUCH, 146, false, false, false, true, true, true},
        {ZB_BOARD_TYPE_TOUCH, 147, false, false, false, false, false, true},
        {ZB_BOARD_TYPE_KAVIO, 139, true, true, true, false, false, true},
        {ZB_BOARD_TYPE_SKYQUILL, 64, true, false, false, false, false, true},
        {ZB_BOARD_TYPE_DRAVIUM_LECTERN, 135, true, false, false, false, false, true},
        {ZB_BOARD_TYPE_PEN_DISPLAY, 65, true, false, false, false, false, true},
        {ZB_BOARD_TYPE_RT920, 142, false, false, false, false, false, true},
        {ZB_BOARD_TYPE_CORVEX, 150, false, false, false, false, false, true},
        {ZB_BOARD_TYPE_CALVENNE, 159, false, true, false, false, false, true},
        {ZB_BOARD_TYPE_BEAMORA60, 167, false, false, false, false, false, false},
        {ZB_BOARD_TYPE_ZBR, 171, false, false, true, false, true, true},
        {ZB_BOARD_TYPE_TABLE, 68, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        MouseTab m(c.type, c.model);
        m.settings().setMouseEnableSwitchMode(true);
        m.settings().setMouseMultipleTouch(true);
        m.Open();
        EXPECT_EQ(m.On("hoverCheckbox"), c.hover) << c.type;
        EXPECT_EQ(m.On("multipleTouchCheckbox"), c.multi) << c.type;
        EXPECT_EQ(m.On("mouseGesturesCheckbox"), c.gestures) << c.type;
        EXPECT_EQ(m.On("penFingerEraserCheckbox"), c.recognition) << c.type;
        EXPECT_EQ(m.Checked("penFingerEraserCheckbox"), c.ticked) << c.type;
        EXPECT_FALSE(m.On("penFingerEraserSettingsBtn")) << c.type;
        EXPECT_EQ(m.Get<QWidget>("aboutTouchLbl")->isVisible(), c.about) << c.type;
        EXPECT_EQ(m.On("mouseAssistCheckbox"), c.type != ZB_BOARD_TYPE_BEAMORA60) << c.type;
        // Adjusting twice is the same as once.
        m.tab->AdjustControls(ZB_BOARD_TYPE(c.type));
        EXPECT_EQ(m.On("hoverCheckbox"), c.hover) << c.type;
    }
    // The ZBR multitouch box shows the record but cannot be changed.
    MouseTab zbr(ZB_BOARD_TYPE_ZBR, 171);
    zbr.settings().setMouseMultipleTouch(true);
    zbr.Open();
    EXPECT_TRUE(zbr.Checked("multipleTouchCheckbox"));
}

TEST_F(MouseTabTest, TurnedOffTheValueControlsGoAndTheLinksStay)
{
    MouseTab m(ZB_BOARD_TYPE_KAVIO);
    m.Open();
    m.tab->EnableAllControls(false);
    for (const char* off : {"mouseAssistCheckbox", "hoverCheckbox", "multipleTouchCheckbox", "mouseGesturesCheckbox",
                            "touchAndHoldCheckbox", "popupMessagesCheckbox", "penFingerEraserCheckbox",
                            "penFingerEraserSettingsBtn", "sizeSlider", "zone0", "zone3", "zone5"})
        EXPECT_FALSE(m.On(off)) << off;
    for (const char* on : {"defaultsButton", "aboutTouchLbl", "clickTest"})
        EXPECT_TRUE(m.On(on)) << on;
}

TEST_F(MouseTabTest, WithoutABoardNothingChanges)
{
    zbsettings::RegisterSignalTypes();
    CSettingsMouse tab(boost::shared_ptr<CZentaBoard>(), "Mouse", nullptr);
    tab.AdjustControls(ZB_BOARD_TYPE_VELKA);
    tab.show();
    QSignalSpy changed(&tab, SIGNAL(SettingsChanged(bool)));
    QSignalSpy selected(&tab, SIGNAL(ControlSelected(UINT, UINT)));
    for (const char* box : {"touchAndHoldCheckbox", "popupMessagesCheckbox"})
        tab.findChild<QCheckBox*>(box)->click();
    tab.findChild<QPushButton*>("defaultsButton")->click();
    QTest::mouseClick(tab.findChild<QLabel*>("zone3"), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(selected.count(), 0);
    const QPixmap* square = tab.findChild<QLabel*>("clickTest")->pixmap();
    EXPECT_TRUE(!square || square->isNull());
}

// The browser is the stubbed xdg-open on PATH, which the X platform starts for a web address.
class MouseTabLinkTest : public zbtest::OnXvfb<launchertest::LauncherTest> {
protected:
    void SetUp() override
    {
        zbtest::OnXvfb<launchertest::LauncherTest>::SetUp();
        setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_opener = Stub("path/xdg-open");
        m_application = std::make_unique<QtTestApplication>("xcb", "zbsettings_tests");
    }
    void TearDown() override
    {
        m_application.reset();
        zbtest::OnXvfb<launchertest::LauncherTest>::TearDown();
    }

    std::string m_opener;
    std::unique_ptr<QtTestApplication> m_application;
};

TEST_F(MouseTabLinkTest, AboutTouchRecognitionOpensTheInstalledSupportSitesPageInTheBrowser)
{
    Setting(L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information", L"Support Web Address",
            "https://support.zenta.test/en/");
    MouseTab m(ZB_BOARD_TYPE_PELLION, 157);
    m.Open();
    QTest::mouseClick(m.Get<QLabel>("aboutTouchLbl"), Qt::LeftButton, {}, QPoint(5, 5));
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (launchertest::Call{m_opener, "https://support.zenta.test/support/touchrecognition"}));
}

TEST_F(MouseTabLinkTest, WithoutASupportSiteAboutTouchRecognitionSaysSoAndOpensNothing)
{
    MouseTab m(ZB_BOARD_TYPE_PELLION, 157);
    m.Open();
    testing::internal::CaptureStderr();
    QTest::mouseClick(m.Get<QLabel>("aboutTouchLbl"), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"Support Web Address\""), std::string::npos) << said;
    EXPECT_TRUE(Records().empty()) << "no browser";
    EXPECT_TRUE(m.Get<QWidget>("aboutTouchLbl")->isVisible());
}

class MouseTabHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(MouseTabHelpTest, HelpOpensTheMouseTopic)
{
    EXPECT_EQ(TopicOpened([] {
        CSettingsMouse(boost::shared_ptr<CZentaBoard>(), "Mouse", nullptr).LaunchHelp();
    }), "TWChangingMouseSettings");
}

// The main window with the real service and a Pellion board (model 157) on the simulator.
class MouseTabInTheMainWindow : public BridgeServiceTest {};

void NoExit(int) {}

constexpr int kServiceCeilingMs = 30000;

TEST_F(MouseTabInTheMainWindow, GesturesTickedAndAppliedAreWhatAFreshClientReads)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(120000);
    ASSERT_NO_FATAL_FAILURE(StartWith(zbtest::QuickNewerPenTrayProfile()));
    setenv("DISPLAY", m_x->Display().c_str(), 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    QtTestApplication application("xcb", "Tunewell");
    zbsettings::RegisterSignalTypes();
    SetTunewellExit(&NoExit);
    {
        CZBSDK2 before(true);
        ASSERT_FALSE(CZBSDK2BoardSettings(&before).ZBSDKGetBoardGestureRecognition(1));
    }
    {
        Tunewell window;
        window.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                window.OnZBSDKBoardStatusChange();
                return window.BoardList()->count() == 1;
            },
            kServiceCeilingMs));
        const boost::shared_ptr<CZentaBoard> board = window.BoardList()->objectAtIndex(0);
        ASSERT_EQ(board->getType(), ZB_BOARD_TYPE_PELLION);
        window.onBoardSelected(1, 2);
        CSettingsMouse* tab = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (CSettingsMouse* each : window.findChildren<CSettingsMouse*>())
                    if (each->isVisible())
                        tab = each;
                return tab != nullptr;
            },
            kServiceCeilingMs));
        QCheckBox* gestures = tab->findChild<QCheckBox*>("mouseGesturesCheckbox");
        ASSERT_TRUE(gestures->isEnabled());
        ASSERT_FALSE(gestures->isChecked());
        gestures->click();
        EXPECT_TRUE(board->getSettings()->getMouseSettings().EnableGestures);
        EXPECT_TRUE(window.Form().applyButton->isEnabled());
        window.on_applyButton_clicked();
        EXPECT_FALSE(board->getSettings()->mouseChanged());
    }
    SetTunewellExit(nullptr);
    // The writes are one-way: the fresh client asks once the service has handled them.
    EXPECT_TRUE(zbtest::Eventually(
        [] {
            CZBSDK2 fresh(true);
            return CZBSDK2BoardSettings(&fresh).ZBSDKGetBoardGestureRecognition(1);
        },
        kServiceCeilingMs));
}

}  // namespace mouse_tab_test
