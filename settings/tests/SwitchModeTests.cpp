// The touch recognition dialog: its slider ranges by family, the released slider tried on the
// board through the main window, OK, Cancel and Defaults, and the framed tool, on hand-built
// boards.

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest/QTest>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

#include "CBoardList.h"
#include "CPageManager.h"
#include "CSettings.h"
#include "CSwitchModeSettings.h"
#include "CZentaBoard.h"
#include "Eventually.h"
#include "NetNamespace.h"
#include "QtTestApplication.h"
#include "RecordingSdkServer.h"
#include "SettingsGroups.h"
#include "SignalWiring.h"
#include "TabHelpTest.h"
#include "Tunewell.h"
#include "WidgetTest.h"
#include "ZBSDKMessageIds.h"

namespace switch_mode_test {

constexpr int kBoard = 3;

boost::shared_ptr<CZentaBoard> Board(int type, int model, int penFingerLimit, int fingerEraserLimit)
{
    boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(ZB_BOARD_TYPE(type));
    board->setSettings(boost::make_shared<CSettings>());
    board->setBoardNumber(kBoard);
    CSettings& s = *board->getSettings();
    s.setHardwareModelNumber(static_cast<unsigned char>(model));
    s.setMouseSwitchModePenFingerThresholdLimit(penFingerLimit);
    s.setMouseSwitchModeFingerEraserThresholdLimit(fingerEraserLimit);
    s.setMouseSwitchModeEraserValue(200);
    s.setMouseSwitchModePenValue(600);
    s.setMouseSwitchModeEraserDefault(150);
    s.setMouseSwitchModePenDefault(450);
    s.setMouseChanged(false);
    return board;
}

// The dialog for a board, opened as the main window opens a modal page.
struct SwitchMode {
    explicit SwitchMode(boost::shared_ptr<CZentaBoard> shown = Board(3, 143, 800, 0)) : board(shown)
    {
        zbsettings::RegisterSignalTypes();
        dialog.SetBoard(board);
        dialog.ResetControls();
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QSlider* Slider(const char* name) { return dialog.findChild<QSlider*>(name); }
    QSlider* Left() { return Slider("eraserToFingerSlider"); }
    QSlider* Right() { return Slider("fingerToPenSlider"); }
    void Press(const char* name) { QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton); }
    // The user drags the handle there and lets go.
    static void Drag(QSlider* slider, int value)
    {
        slider->setSliderDown(true);
        slider->setSliderPosition(value);
        slider->setSliderDown(false);
    }
    CSettings& settings() { return *board->getSettings(); }

    boost::shared_ptr<CZentaBoard> board;
    CSwitchModeSettings dialog{nullptr};
};

QVariantList Sent(int board, int eraser, int pen)
{
    return QVariantList{board, eraser, pen};
}

class SwitchModeTest : public WidgetTest {};

TEST_F(SwitchModeTest, TheDialogIsTheModalPage24WithItsTexts)
{
    SwitchMode s;
    EXPECT_TRUE(s.dialog.IsModal());
    EXPECT_EQ(s.dialog.ResourceID(), 24);
    EXPECT_EQ(s.dialog.objectName(), "CSwitchModeSettingsClass");
    EXPECT_EQ(s.dialog.size(), QSize(751, 517));
    EXPECT_TRUE(s.dialog.autoFillBackground());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
            EXPECT_EQ(s.dialog.palette().color(group, role), QColor(Qt::white)) << group << " " << role;
    EXPECT_EQ(s.dialog.findChild<QPushButton*>("defaultButton")->text(), "Defaults");
    EXPECT_EQ(s.dialog.findChild<QLabel*>("fingerLabel")->text(), "Finger");
    EXPECT_FALSE(s.Left()->hasTracking());
    EXPECT_FALSE(s.Right()->hasTracking());
    EXPECT_EQ(s.Left()->accessibleName(), "Eraser to Finger Sensitivity");
    // Before a board: the whole ranges.
    CSwitchModeSettings empty(nullptr);
    QSlider* left = empty.findChild<QSlider*>("eraserToFingerSlider");
    QSlider* right = empty.findChild<QSlider*>("fingerToPenSlider");
    EXPECT_EQ(std::make_pair(left->minimum(), left->maximum()), std::make_pair(0, 350));
    EXPECT_EQ(std::make_pair(right->minimum(), right->maximum()), std::make_pair(350, 800));
}

TEST_F(SwitchModeTest, TheRangesFollowTheBoardsLimitsByFamily)
{
    const struct {
        int type, model, penFinger, fingerEraser;
        int leftMin, rightMax;
    } cases[] = {
        {3, 143, 800, 0, 0, 800},
        {12, 157, 100, 700, 100, 700},
        {3, 152, 100, 700, 100, 700},
        {3, 154, 800, 40, 40, 800},
    };
    for (const auto& c : cases) {
        SwitchMode s(Board(c.type, c.model, c.penFinger, c.fingerEraser));
        EXPECT_EQ(s.Left()->minimum(), c.leftMin) << c.type << " " << c.model;
        EXPECT_EQ(s.Left()->maximum(), 350);
        EXPECT_EQ(s.Right()->minimum(), 351);
        EXPECT_EQ(s.Right()->maximum(), c.rightMax) << c.type << " " << c.model;
        EXPECT_EQ(s.Left()->value(), 200);
        EXPECT_EQ(s.Right()->value(), std::min(600, c.rightMax));
    }
}

TEST_F(SwitchModeTest, AReleasedSliderIsTriedAtOnceAndTheRecordKeepsItsValue)
{
    SwitchMode s;
    QSignalSpy told(&s.dialog, SIGNAL(MessageToMain(UINT, QVariant)));
    s.Right()->setSliderDown(true);
    s.Right()->setSliderPosition(500);
    EXPECT_EQ(told.count(), 0) << "nothing while dragging";
    s.Right()->setSliderDown(false);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toUInt(), 11u);
    EXPECT_EQ(told[0][1].toList(), Sent(kBoard, 200, 500));
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModePenValue, 600);
    EXPECT_FALSE(s.settings().mouseChanged());
    // The keyboard steps the left one.
    s.Left()->setFocus();
    QTest::keyClick(s.Left(), Qt::Key_Left);
    ASSERT_EQ(told.count(), 2);
    EXPECT_EQ(told[1][1].toList(), Sent(kBoard, 199, 500));
}

TEST_F(SwitchModeTest, CancelSendsTheStoredPairBackAndMarksNothing)
{
    SwitchMode s;
    SwitchMode::Drag(s.Left(), 300);
    SwitchMode::Drag(s.Right(), 700);
    QSignalSpy told(&s.dialog, SIGNAL(MessageToMain(UINT, QVariant)));
    QSignalSpy closed(&s.dialog, SIGNAL(CloseChildModalPage(bool)));
    s.Press("cancelButton");
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][1].toList(), Sent(kBoard, 200, 600));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_FALSE(closed[0][0].toBool());
    EXPECT_FALSE(s.settings().mouseChanged());
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModeEraserValue, 200);
}

TEST_F(SwitchModeTest, OkStoresTheTriedPairAndDefaultsThenOkTheBoardsDefaults)
{
    SwitchMode s;
    SwitchMode::Drag(s.Right(), 500);
    QSignalSpy closed(&s.dialog, SIGNAL(CloseChildModalPage(bool)));
    s.Press("okButton");
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModePenValue, 500);
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModeEraserValue, 200);
    EXPECT_TRUE(s.settings().mouseChanged());
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed[0][0].toBool());

    s.settings().setMouseChanged(false);
    QSignalSpy told(&s.dialog, SIGNAL(MessageToMain(UINT, QVariant)));
    s.Press("defaultButton");
    ASSERT_EQ(told.count(), 1) << "the sliders moved in code tell nothing more";
    EXPECT_EQ(told[0][1].toList(), Sent(kBoard, 150, 450));
    EXPECT_EQ(s.Left()->value(), 150);
    EXPECT_EQ(s.Right()->value(), 450);
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModePenValue, 500) << "only OK stores";
    s.Press("okButton");
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModeEraserValue, 150);
    EXPECT_EQ(s.settings().getMouseSettings().SwitchModePenValue, 450);
    EXPECT_TRUE(s.settings().mouseChanged());
}

TEST_F(SwitchModeTest, WithoutABoardNothingIsStoredAndBoardZeroIsTold)
{
    zbsettings::RegisterSignalTypes();
    CSwitchModeSettings dialog(nullptr);
    dialog.ResetControls();
    dialog.show();
    QSignalSpy told(&dialog, SIGNAL(MessageToMain(UINT, QVariant)));
    QSignalSpy closed(&dialog, SIGNAL(CloseChildModalPage(bool)));
    dialog.findChild<QPushButton*>("defaultButton")->click();
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(told.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    dialog.findChild<QPushButton*>("cancelButton")->click();
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][1].toList(), Sent(0, 0, 0));
    ASSERT_EQ(closed.count(), 1);
}

TEST_F(SwitchModeTest, TheReportedToolIsFramedAlsoOneReportedWhileHidden)
{
    const struct {
        int tool;
        const char* framed;
    } cases[] = {{12, "fingerImageLabel"}, {13, "eraserImageLabel"}, {14, "penImageLabel"}, {18, ""}};
    SwitchMode s;
    for (const auto& c : cases) {
        s.dialog.ToolChange(ZBSDK_BUTTON_ACTION(c.tool));
        for (const char* picture : {"fingerImageLabel", "eraserImageLabel", "penImageLabel"}) {
            const QFrame* label = s.dialog.findChild<QFrame*>(picture);
            EXPECT_EQ(label->frameShape(), std::string(picture) == c.framed ? QFrame::Box : QFrame::NoFrame)
                << c.tool << " " << picture;
            EXPECT_EQ(label->lineWidth(), 1);
        }
    }
    // The page manager keeps a tool reported before the dialog is asked for.
    QWidget area;
    CPageManager manager;
    manager.SetPageParent(&area);
    boost::shared_ptr<CBoardList> boards = boost::make_shared<CBoardList>();
    boards->addObject(Board(3, 143, 800, 0));
    manager.SetBoardList(boards);
    manager.ToolChange(ZBSDK_BUTTON_ACTION(13));
    const boost::shared_ptr<CPage> page = manager.RetrievePage(24, kBoard, 0);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isHidden());
    page->ResetControls();
    page->show();
    EXPECT_EQ(page->findChild<QFrame*>("eraserImageLabel")->frameShape(), QFrame::Box);
    EXPECT_EQ(page->findChild<QFrame*>("fingerImageLabel")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(page->findChild<QSlider*>("eraserToFingerSlider")->value(), 200);
}

class SwitchModeHelpTest : public tab_help_test::TabHelpTest {};

TEST_F(SwitchModeHelpTest, HelpOpensTheProgramsHelpAtItsTopic)
{
    QtTestApplication application("minimal", "zbsettings_tests");
    const std::string opener = Stub("path/xdg-open");
    CSwitchModeSettings dialog(nullptr);
    dialog.findChild<QPushButton*>("helpButton")->click();
    const std::vector<launchertest::Call> calls = Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 2u);
    EXPECT_EQ(calls[0][0], opener);
    const std::string& address = calls[0][1];
    const std::string topic = "/index.htm#TWTunewell.htm";
    ASSERT_GE(address.size(), topic.size());
    EXPECT_EQ(address.substr(address.size() - topic.size()), topic) << address;
}

void NoExit(int) {}

// The threshold requests the stand-in received, each as "board pen eraser": the last three
// numbers of its message, most significant byte first.
std::vector<std::string> Thresholds(RecordingSdkServer& server)
{
    std::vector<std::string> thresholds;
    for (const std::string& bytes : server.RawRequests()) {
        if (RequestIdOf(bytes) != ZBSDKMsg::TOOL_MODE_SWITCH_THRESHOLD || bytes.size() < 12)
            continue;
        std::string line;
        for (size_t at = bytes.size() - 12; at < bytes.size(); at += 4) {
            uint32_t value = 0;
            for (size_t i = at; i < at + 4; ++i)
                value = value << 8 | static_cast<unsigned char>(bytes[i]);
            line += (line.empty() ? "" : " ") + std::to_string(static_cast<int>(value));
        }
        thresholds.push_back(line);
    }
    return thresholds;
}

TEST(SwitchModeInTheMainWindow, TriedPairsReachTheServiceAsThresholdsAndCancelSendsTheStoredPair)
{
    RUN_INSIDE_NET_NAMESPACE_WITHIN(60000);
    QtTestApplication application("minimal", "Tunewell");
    zbsettings::RegisterSignalTypes();
    RecordingSdkServer server;
    server.SetBoardList({});
    server.Start();
    SetTunewellExit(&NoExit);
    {
        Tunewell window;
        window.show();
        const boost::shared_ptr<CZentaBoard> board = Board(12, 157, 100, 700);
        window.BoardList()->addObject(board);
        window.onCustomizeBoardPageSelected(24, kBoard, 0);
        auto* dialog = dynamic_cast<CSwitchModeSettings*>(window.PageManager().RetrievePage(24, kBoard, 0).get());
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isVisible());
        QSlider* right = dialog->findChild<QSlider*>("fingerToPenSlider");
        ASSERT_EQ(right->value(), 600);
        SwitchMode::Drag(right, 500);
        SwitchMode::Drag(dialog->findChild<QSlider*>("eraserToFingerSlider"), 300);
        EXPECT_TRUE(zbtest::Eventually([&] { return Thresholds(server).size() == 2; }, 20000));
        EXPECT_EQ(Thresholds(server), (std::vector<std::string>{"3 500 200", "3 500 300"}));
        EXPECT_EQ(board->getPreviousEraserValue(), 200);
        EXPECT_EQ(board->getPreviousPenValue(), 600);
        QTest::mouseClick(dialog->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        ASSERT_TRUE(zbtest::Eventually([&] { return Thresholds(server).size() == 3; }, 20000));
        EXPECT_EQ(Thresholds(server).back(), "3 600 200");
        EXPECT_FALSE(board->getSettings()->mouseChanged());
        EXPECT_FALSE(window.Form().applyButton->isEnabled());
    }
    SetTunewellExit(nullptr);
}

}  // namespace switch_mode_test
