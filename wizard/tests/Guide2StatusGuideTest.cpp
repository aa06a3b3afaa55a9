// The status guides as a user meets them with the real service: the selected board's status as
// an icon, a sentence and a prompt with or without the issues, the title by model, and Next
// routed by status and issue; the field a calibration page reads. Statuses the controller
// simulators cannot bring about come from a stand-in server's board list.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Artwork.h"
#include "BoardHelperStandIn.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "ControllerProfiles.h"
#include "Guide2TestSupport.h"
#include "LinkmedicTestSupport.h"
#include "ProjectorAnswers.h"
#include "WidgetChecks.h"

namespace guide2statusguidetest {

using guide2test::PressBack;
using guide2test::PressNext;

enum class Shown { Ok, Bad, Warning, Unknown };

// What a guide shows for a status.
struct Display {
    Shown icon;
    const char* sentence;
    const char* prompt;  // null: hidden
    bool issues;
};

const char kIssuePrompt[] = "<b>Select your troubleshooting issue:</b>";

QIcon IconOf(Shown shown)
{
    switch (shown) {
    case Shown::Ok:
        return artwork::Icon(":/Resources/statusOK.png");
    case Shown::Bad:
        return artwork::Icon(":/Resources/statusBad.png");
    case Shown::Warning:
        return artwork::Icon(":/Resources/warning_triangle_32x32.png");
    case Shown::Unknown:
        break;
    }
    return artwork::Icon(":/Resources/statusQuestion.png");
}

// The guide page shows `display`.
void ExpectDisplay(QtWizardPage& page, const Display& display)
{
    auto* icon = page.findChild<QLabel*>("statusIcon");
    auto* sentence = page.findChild<QLabel*>("statusText");
    auto* prompt = page.findChild<QLabel*>("issuePrompt");
    auto* issues = page.findChild<QButtonGroup*>();
    ASSERT_TRUE(icon && sentence && prompt && issues);
    EXPECT_TRUE(guide2test::ShowsIcon(*icon, IconOf(display.icon), QSize(30, 30)));
    EXPECT_EQ(sentence->text().toStdString(), display.sentence);
    EXPECT_TRUE(sentence->isVisible());
    EXPECT_EQ(prompt->isVisible(), display.prompt != nullptr);
    if (display.prompt)
        EXPECT_EQ(prompt->text().toStdString(), display.prompt);
    for (QAbstractButton* issue : issues->buttons())
        EXPECT_EQ(issue->isVisible(), display.issues) << issue->text().toStdString();
    EXPECT_TRUE(zbtest::CutOffTexts(page, true).isEmpty()) << zbtest::CutOffTexts(page, true).join("\n").toStdString();
}

// The page Next leads to with each issue checked in turn, by issue id.
std::vector<int> RoutesByIssue(QtWizardPage& page)
{
    std::vector<int> routes;
    auto* issues = page.findChild<QButtonGroup*>();
    for (QAbstractButton* issue : issues->buttons()) {
        guide2test::Click(*issue);
        routes.push_back(issue->isChecked() ? page.nextId() : -100);
    }
    return routes;
}

// The real service with simulated boards of the large camera-board family and the projector.
class Guide2GuideServiceTest : public linkmedictest::LinkmedicServiceTest {
protected:
    static linkmedictest::SimulatedBoard Board(const zbtest::Protocol2Profile& profile)
    {
        linkmedictest::SimulatedBoard board;
        board.profile = profile;
        return board;
    }

    // From now on board `board` (from 1) answers the service's status requests with `bits`, as a
    // controller that comes to need calibration (0x10) or loses functions (0x40).
    void ReportStatusBits(int board, uint8_t deviceType, uint8_t bits)
    {
        m_simulators.at(board - 1)->SetHandler(0x00, [deviceType, bits](const zbtest::LoggedFrame&) {
            return std::vector<zbtest::SimulatorReply> {{0x00, {deviceType, bits}}};
        });
    }

    // Whether the service reports the board's status within the time.
    bool StatusWithin(int board, ZB_BOARD_STATUS status)
    {
        return linkmedictest::Within([&] { return Helper().m_pSDKAdvanced->ZBSDKGetBoardStatus(board) == status; });
    }

    // A new wizard, connected, shown at the guide `id` for `board`.
    QtWizardPage& EnterGuide(int id, int board)
    {
        CloseWizard();
        MakeWizard();
        EXPECT_TRUE(Connected());
        EnterPage(id, [&](CBoardHelper& helper) { helper.m_selectedBoardNumber = board; });
        EXPECT_EQ(Wizard().currentId(), id);
        return *Wizard().page(id);
    }
};

TEST_F(Guide2GuideServiceTest, GuidesShowTheStatusOfTheSelectedBoardAndRouteByIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    using zbtest::QuickStandardProtocol2Profile;
    ASSERT_NO_FATAL_FAILURE(StartService({
        Board(QuickStandardProtocol2Profile(0x60)),  // 1: ZBX520, working
        Board(QuickStandardProtocol2Profile(0x60)),  // 2: ZBX520, to need calibration
        Board(QuickStandardProtocol2Profile(0x64)),  // 3: ZBID 4240i, to lose functions
        Board(QuickStandardProtocol2Profile(0x63)),  // 4: ZBID 4260i, working
        Board(zbtest::QuickProjectorProfile()),      // 5: Beamora 70xe, working
    }));
    ReportStatusBits(2, 0x60, 0x10);
    ReportStatusBits(3, 0x64, 0x40);
    ASSERT_TRUE(StatusWithin(1, ZB_BOARD_OPEN));
    ASSERT_TRUE(StatusWithin(2, ZB_BOARD_CALIBRATION_NEEDED)) << Log();
    ASSERT_TRUE(StatusWithin(3, ZB_BOARD_LIMITED_FUNCTIONALITY)) << Log();
    ASSERT_TRUE(StatusWithin(4, ZB_BOARD_OPEN));
    ASSERT_TRUE(StatusWithin(5, ZB_BOARD_OPEN));
    CZBSDK2BoardSettings& settings = *Helper().m_pSDKBoardSettings;
    ASSERT_EQ(settings.ZBSDKGetBoardModelNumber(1), 153);
    ASSERT_EQ(settings.ZBSDKGetBoardModelNumber(3), 165);
    ASSERT_EQ(settings.ZBSDKGetBoardModelNumber(4), 157);
    ASSERT_EQ(settings.ZBSDKGetBoardModelNumber(5), 167);

    {
        SCOPED_TRACE("ZBX520 working");
        QtWizardPage& guide = EnterGuide(22, 1);
        EXPECT_EQ(guide.title(), "ZENTA Board 520 Series Interactive Whiteboard");
        ExpectDisplay(
            guide, {Shown::Ok, "The ZENTA Board interactive whiteboard is working properly.", kIssuePrompt, true});
        EXPECT_EQ(guide.findChild<QButtonGroup*>()->checkedId(), 4) << "first-time setup checked when built";
        ASSERT_TRUE(Screenshot("page22-working"));
        EXPECT_EQ(RoutesByIssue(guide), (std::vector<int> {20, 26, 23, 17, 17, 7}));
        guide2test::Click(*guide.findChild<QButtonGroup*>()->button(0));
        EXPECT_EQ(PressNext(Wizard()), 20) << "issue 0 on a ZBX520: the light chooser";
    }
    {
        SCOPED_TRACE("ZBID 4260i working");
        QtWizardPage& guide = EnterGuide(22, 4);
        EXPECT_EQ(guide.title(), "ZENTA Board 4200 Series Interactive Display");
        guide2test::Click(*guide.findChild<QButtonGroup*>()->button(0));
        EXPECT_EQ(guide.nextId(), 21) << "issue 0 on a ZBID 4260i: the system test";
    }
    {
        SCOPED_TRACE("ZBX520 needing calibration");
        QtWizardPage& guide = EnterGuide(22, 2);
        ExpectDisplay(guide,
            {Shown::Bad, "Please calibrate the interactive screen.", "Press Next to go to the calibration page.",
                false});
        EXPECT_EQ(guide.nextId(), 17);
    }
    {
        SCOPED_TRACE("ZBID 4240i of limited functionality");
        QtWizardPage& guide = EnterGuide(22, 3);
        EXPECT_EQ(guide.title(), "ZENTA Board 4200 Series Interactive Display");
        ExpectDisplay(guide,
            {Shown::Warning, "This ZENTA Board interactive whiteboard has limited functionality.",
                "Press Next to go to the system test page.", false});
        ASSERT_TRUE(Screenshot("page22-limited"));
        EXPECT_EQ(guide.nextId(), 21);
    }
    {
        SCOPED_TRACE("a board number the service does not list, then a working board");
        QtWizardPage& guide = EnterGuide(22, 9);
        ExpectDisplay(guide,
            {Shown::Bad, "The ZENTA Board interactive whiteboard is unplugged or not available.", nullptr, false});
        ASSERT_EQ(PressNext(Wizard()), 7);
        Helper().m_selectedBoardNumber = 1;
        ASSERT_EQ(PressBack(Wizard()), 22);
        ExpectDisplay(
            guide, {Shown::Ok, "The ZENTA Board interactive whiteboard is working properly.", kIssuePrompt, true});
    }
    {
        SCOPED_TRACE("Beamora 70xe working");
        QtWizardPage& guide = EnterGuide(28, 5);
        EXPECT_EQ(guide.title(), "Beamora 70xe interactive projector");
        ExpectDisplay(guide, {Shown::Ok, "The projector is working properly.", kIssuePrompt, true});
        auto* issues = guide.findChild<QButtonGroup*>();
        ASSERT_EQ(issues->buttons().size(), 7);
        EXPECT_EQ(issues->checkedId(), 5) << "first-time setup checked when built";
        ASSERT_TRUE(Screenshot("page28-working"));
        EXPECT_EQ(RoutesByIssue(guide), (std::vector<int> {29, 26, 26, 31, 31, 32, 7}));
    }
}

}  // namespace guide2statusguidetest

namespace guide2statusguidetest {

using boardhelperstandin::Board;

// A stand-in server's board list, for statuses and models the simulators never reach; the
// wizard on a private X server.
class Guide2GuideStandInTest : public zbtest::ServiceProgramTest, public linkmedictest::WizardDriver {
protected:
    void StartStandIn(const std::list<tagZBSDK_BOARD_SETTINGS>& boards)
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        setenv("DISPLAY", m_x->Display().c_str(), 1);
        m_application = linkmedictest::WizardApplication();
        m_standIn = std::make_unique<boardhelperstandin::StandInServer>();
        m_standIn->Serve(boards, L"USB");
        m_boardCount = static_cast<int>(boards.size());
    }

    // A new wizard holding the stand-in's boards, shown at page `id` for `board`.
    QtWizardPage& EnterFor(int id, int board)
    {
        CloseWizard();
        MakeWizard();
        EXPECT_TRUE(boardhelperstandin::HoldsBoards(Helper(), m_boardCount));
        EnterPage(id, [&](CBoardHelper& helper) { helper.m_selectedBoardNumber = board; });
        EXPECT_EQ(Wizard().currentId(), id);
        return *Wizard().page(id);
    }

    void TearDown() override
    {
        CloseWizard();
        m_application.reset();
        m_standIn.reset();
    }

    std::unique_ptr<QtTestApplication> m_application;
    std::unique_ptr<boardhelperstandin::StandInServer> m_standIn;
    int m_boardCount = 0;
};

TEST_F(Guide2GuideStandInTest, StatusesBeyondTheSimulatorsShowAndRouteAsTabled)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartStandIn({
        Board(1, ZB_BOARD_ANALYZING_DATA, 153),
        Board(2, ZB_BOARD_USB_UNPLUGGED, 156),
        Board(3, ZB_BOARD_CALIBRATION_NEEDED, 167),
        Board(4, ZB_BOARD_LIMITED_FUNCTIONALITY, 167),
        Board(5, ZB_BOARD_ANALYZING_DATA, 167),
        Board(6, ZB_BOARD_OPEN_PRIVATE, 153),
        Board(7, ZB_BOARD_DEVICE_IN_USE, 150),
        Board(8, ZB_BOARD_NOT_RESPONDING, 168),
        Board(9, ZB_BOARD_CLOSED, 153),
        Board(10, ZB_BOARD_DEVICE_NOT_FOUND, 157),
        Board(11, ZB_BOARD_NO_DATA, 165),
        Board(12, ZB_BOARD_DISABLED, 168),
        Board(13, ZB_BOARD_DISABLED, 167),
        Board(14, ZB_BOARD_ERROR, 167),
        Board(15, ZB_BOARD_USB_UNPLUGGED, 167),
    }));
    struct Case {
        int page;
        int board;
        const char* title;  // "": the title stays empty
        Display display;
        std::vector<int> routes;  // by issue, when the issues decide
        int next;                 // when they do not
    };
    const Case cases[] = {
        {22, 1, "ZENTA Board 520 Series Interactive Whiteboard",
            {Shown::Bad,
                "Analyzing incoming data to determine if the source is a ZENTA Board interactive whiteboard...",
                kIssuePrompt, true},
            {20, 26, 23, 17, 17, 7}, 0},
        {22, 2, "ZENTA Board 520 Series Interactive Whiteboard",
            {Shown::Bad, "The ZENTA Board interactive whiteboard is not connected to the ZENTA USB Adapter.",
                kIssuePrompt, true},
            {20, 26, 23, 17, 17, 7}, 0},
        {22, 6, "ZENTA Board 520 Series Interactive Whiteboard",
            {Shown::Unknown, "Unable to determine the status of this ZENTA Board interactive whiteboard.", nullptr,
                false},
            {}, 7},
        {22, 7, "", {Shown::Bad, "The port for this device is in use by another application.", kIssuePrompt, true},
            {7, 26, 23, 17, 17, 7}, 0},
        {22, 8, "ZENTA Board 4200 Series Interactive Display",
            {Shown::Bad,
                "Data is being received, but communication to the interactive whiteboard is not working correctly. The "
                "LEDs will not function properly.",
                kIssuePrompt, true},
            {21, 26, 23, 17, 17, 7}, 0},
        {22, 9, "ZENTA Board 520 Series Interactive Whiteboard",
            {Shown::Bad, "The ZENTA Board interactive whiteboard is inactive.", nullptr, false}, {}, 7},
        {22, 10, "ZENTA Board 4200 Series Interactive Display",
            {Shown::Bad, "The port for this device could not be found.", nullptr, false}, {}, 7},
        {22, 11, "ZENTA Board 4200 Series Interactive Display",
            {Shown::Bad, "No data is being received on this port.", nullptr, false}, {}, 7},
        {22, 12, "ZENTA Board 4200 Series Interactive Display",
            {Shown::Bad, "This ZENTA Board interactive whiteboard is disabled.", nullptr, false}, {}, 7},
        {28, 13, "Beamora 70xe interactive projector", {Shown::Bad, "The projector is disabled.", nullptr, false}, {},
            7},
        {28, 14, "Beamora 70xe interactive projector",
            {Shown::Unknown, "Unable to determine the status of the projector.", nullptr, false}, {}, 7},
        {28, 15, "Beamora 70xe interactive projector",
            {Shown::Bad, "The projector is not connected to the USB adapter.", kIssuePrompt, true},
            {29, 26, 26, 31, 31, 32, 7}, 0},
        {28, 3, "Beamora 70xe interactive projector",
            {Shown::Unknown, "Unable to determine the status of the projector.", nullptr, false}, {}, 7},
        {28, 4, "Beamora 70xe interactive projector",
            {Shown::Unknown, "Unable to determine the status of the projector.", nullptr, false}, {}, 29},
        {28, 5, "Beamora 70xe interactive projector",
            {Shown::Bad,
                "Analyzing incoming data to determine if the source is a Beamora 70xe interactive projector...",
                kIssuePrompt, true},
            {29, 26, 26, 31, 31, 32, 7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", board " + std::to_string(c.board));
        QtWizardPage& guide = EnterFor(c.page, c.board);
        EXPECT_EQ(guide.title().toStdString(), c.title);
        ExpectDisplay(guide, c.display);
        if (c.routes.empty())
            EXPECT_EQ(guide.nextId(), c.next);
        else
            EXPECT_EQ(RoutesByIssue(guide), c.routes);
    }
}

TEST_F(Guide2GuideStandInTest, TheFlippedFieldIsTrueOnlyWithTheOppositeSideIssue)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartStandIn({Board(1, ZB_BOARD_OPEN, 157)}));
    QtWizardPage& guide = EnterFor(22, 1);
    QtWizardPage& calibration = *Wizard().page(17);
    auto* issues = guide.findChild<QButtonGroup*>();
    EXPECT_FALSE(calibration.field("PellionCamreraFlipped").toBool()) << "first-time setup checked when built";
    for (int issue = 0; issue < 6; ++issue) {
        SCOPED_TRACE(issue);
        guide2test::Click(*issues->button(issue));
        EXPECT_EQ(calibration.field("PellionCamreraFlipped").toBool(), issue == 3);
    }
    guide2test::Click(*issues->button(3));
    EXPECT_TRUE(calibration.field("PellionCamreraFlipped").toBool());
    EXPECT_EQ(guide.nextId(), 17);
}

TEST_F(Guide2GuideStandInTest, BezelPageTitlesByModelAndLeadsToTheSystemTest)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartStandIn({Board(1, ZB_BOARD_OPEN, 168), Board(2, ZB_BOARD_OPEN, 156),
        Board(3, ZB_BOARD_OPEN, 165), Board(4, ZB_BOARD_OPEN, 150)}));
    const std::pair<int, const char*> titles[] = {
        {1, "ZENTA Board 4200 Series Interactive Display"},
        {2, "ZENTA Board 520 Series Interactive Whiteboard"},
        {3, "ZENTA Board 4200 Series Interactive Display"},
        {4, ""},
    };
    for (const auto& [board, title] : titles) {
        SCOPED_TRACE(board);
        QtWizardPage& bezel = EnterFor(23, board);
        EXPECT_EQ(bezel.title().toStdString(), title);
        EXPECT_NE(guide2test::LabelWithText(bezel,
                      "<b>Remove any objects that can block the camera views, such as "
                      "adhesive notes or decorations.</b>"),
            nullptr);
        const QList<QLabel*> pictures = zbtest::PictureLabels(bezel);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(guide2test::ShownPictureSize(*pictures[0]), QSize(250, 250));
        EXPECT_EQ(guide2test::PictureFaults({":/Resources/PellionDontStickToMe.png"}), QStringList());
        EXPECT_EQ(bezel.nextId(), 21);
        if (board == 1)
            ASSERT_TRUE(Screenshot("page23"));
    }
}

TEST_F(Guide2GuideStandInTest, NoTextIsCutOffAtTwiceTheScale)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    setenv("QT_SCALE_FACTOR", "2", 1);
    ASSERT_NO_FATAL_FAILURE(StartStandIn({Board(1, ZB_BOARD_OPEN, 153), Board(2, ZB_BOARD_OPEN, 167)}));
    // Page and board; the guides show their issues for a working board.
    const std::pair<int, int> pages[] = {{22, 1}, {28, 2}, {20, 1}, {23, 1}, {30, 2}, {33, 2}, {34, 2}, {35, 2},
        {36, 2}, {37, 2}, {38, 2}};
    for (const auto& [id, board] : pages) {
        SCOPED_TRACE(id);
        QtWizardPage& page = EnterFor(id, board);
        const QStringList cutOff = zbtest::CutOffTexts(page, true);
        EXPECT_TRUE(cutOff.isEmpty()) << cutOff.join("\n").toStdString();
        if (id == 22 || id == 36)
            ASSERT_TRUE(Screenshot("page" + std::to_string(id) + "-scale-2"));
    }
    // The light chooser's longest explanation.
    QtWizardPage& chooser = EnterFor(20, 1);
    guide2test::Click(*chooser.findChild<QButtonGroup*>()->button(5));
    const QStringList cutOff = zbtest::CutOffTexts(chooser, true);
    EXPECT_TRUE(cutOff.isEmpty()) << cutOff.join("\n").toStdString();
    ASSERT_TRUE(Screenshot("page20-state5-scale-2"));
}

// No service: every board reads as unplugged.
class Guide2GuideNoServiceTest : public linkmedictest::LinkmedicStubTest { };

TEST_F(Guide2GuideNoServiceTest, WithTheServiceGoneTheGuidesShowUnpluggedAndLeadToSupport)
{
    struct Case {
        int page;
        const char* sentence;
    };
    const Case cases[] = {
        {22, "The ZENTA Board interactive whiteboard is unplugged or not available."},
        {28, "The projector is disconnected or unavailable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        MakeWizard();
        EnterPage(c.page, [](CBoardHelper& helper) { helper.m_selectedBoardNumber = 1; });
        ASSERT_EQ(Wizard().currentId(), c.page);
        ExpectDisplay(*Wizard().page(c.page), {Shown::Bad, c.sentence, nullptr, false});
        ASSERT_TRUE(Screenshot("page" + std::to_string(c.page) + "-no-service"));
        EXPECT_EQ(PressNext(Wizard()), 7);
        CloseWizard();
    }
}

}  // namespace guide2statusguidetest
