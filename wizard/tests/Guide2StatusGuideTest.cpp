// The status guides as a user meets them with the real service: the selected board's status as
// an icon, a sentence and a prompt with or without the issues, the title by model, and Next
// routed by status and issue; the field a calibration page reads. Statuses the controller
// simulators cannot bring about come from a stand-in server's board list.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <vector>

#include "Artwork.h"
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
            return std::vector<zbtest::SimulatorReply>{{0x00, {deviceType, bits}}};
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
        ExpectDisplay(guide, {Shown::Ok, "The ZENTA Board interactive whiteboard is working properly.", kIssuePrompt,
                              true});
        EXPECT_EQ(guide.findChild<QButtonGroup*>()->checkedId(), 4) << "first-time setup checked when built";
        ASSERT_TRUE(Screenshot("page22-working"));
        EXPECT_EQ(RoutesByIssue(guide), (std::vector<int>{20, 26, 23, 17, 17, 7}));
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
        ExpectDisplay(guide, {Shown::Bad, "Please calibrate the interactive screen.",
                              "Press Next to go to the calibration page.", false});
        EXPECT_EQ(guide.nextId(), 17);
    }
    {
        SCOPED_TRACE("ZBID 4240i of limited functionality");
        QtWizardPage& guide = EnterGuide(22, 3);
        EXPECT_EQ(guide.title(), "ZENTA Board 4200 Series Interactive Display");
        ExpectDisplay(guide, {Shown::Warning, "This ZENTA Board interactive whiteboard has limited functionality.",
                              "Press Next to go to the system test page.", false});
        ASSERT_TRUE(Screenshot("page22-limited"));
        EXPECT_EQ(guide.nextId(), 21);
    }
    {
        SCOPED_TRACE("a board number the service does not list, then a working board");
        QtWizardPage& guide = EnterGuide(22, 9);
        ExpectDisplay(guide, {Shown::Bad, "The ZENTA Board interactive whiteboard is unplugged or not available.",
                              nullptr, false});
        ASSERT_EQ(PressNext(Wizard()), 7);
        Helper().m_selectedBoardNumber = 1;
        ASSERT_EQ(PressBack(Wizard()), 22);
        ExpectDisplay(guide, {Shown::Ok, "The ZENTA Board interactive whiteboard is working properly.", kIssuePrompt,
                              true});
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
        EXPECT_EQ(RoutesByIssue(guide), (std::vector<int>{29, 26, 26, 31, 31, 32, 7}));
    }
}

}  // namespace guide2statusguidetest
