// The launch pages: the orientation page's title by the selected board's model (a stand-in's
// models, and one the service derives from its controller), and with the real service and two
// simulated boards, board 2 selected, the programs each button starts (stubs in the drivers
// folder), no second copy while one runs, and Next to support whatever happened.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "CZBSDK2BoardSettings.h"
#include "Guide1TestSupport.h"
#include "QtWizardPage.h"

namespace guide1launchtest {

using guide1test::Guide1StandInTest;
using guide1test::ProgramStubs;
using guide1test::Reenter;
using guide1test::Within;
using launchertest::Call;

class Guide1LaunchServiceTest : public linkmedictest::LinkmedicServiceTest {
protected:
    // Two boards, board 2 selected on the intro page.
    void StartWithTwoBoards()
    {
        ASSERT_NO_FATAL_FAILURE(StartService({linkmedictest::SimulatedBoard{}, linkmedictest::SimulatedBoard{}}));
        ASSERT_TRUE(Within([&] { return Helper().m_pSDK->ZBSDKGetBoardCount() == 2; })) << Log();
        guide1test::TakeSnapshot(Helper());
        Helper().m_selectedBoardNumber = 2;
    }
    QPushButton& Button()
    {
        QList<QPushButton*> buttons = Wizard().currentPage()->findChildren<QPushButton*>();
        EXPECT_EQ(buttons.size(), 1);
        return *buttons.front();
    }
    void Press() { QTest::mouseClick(&Button(), Qt::LeftButton); }
    // The page's second text label (the first is the heading).
    QString Text()
    {
        const QList<QLabel*> labels = Wizard().currentPage()->findChildren<QLabel*>();
        return labels.size() > 1 ? labels[1]->text() : QString();
    }
};

struct TitleCase {
    unsigned char model;
    const char* title;
    const char* text;
};

const char kWhiteboardText[] = "Press Veraze to orient the ZENTA Board interactive whiteboard.";
const char kProjectorText[] = "Press Veraze to orient the projector.";

TEST_F(Guide1StandInTest, TheOrientationPageTakesItsTitleFromTheSelectedBoardsModel)
{
    RUN_INSIDE_NET_NAMESPACE();
    const TitleCase cases[] = {
        {143, "", kWhiteboardText},  // the first entry, a model without a title of its own
        {153, "ZENTA Board 520 Series Interactive Whiteboard", kWhiteboardText},
        {156, "ZENTA Board 520 Series Interactive Whiteboard", kWhiteboardText},
        {157, "ZENTA Board 4200 Series Interactive Display", kWhiteboardText},
        {165, "ZENTA Board 4200 Series Interactive Display", kWhiteboardText},
        {168, "ZENTA Board 4200 Series Interactive Display", kWhiteboardText},
        {167, "Beamora 70xe interactive projector", kProjectorText},
        {150, "Beamora 70xe interactive projector", kProjectorText},  // left as it was
        {153, "ZENTA Board 520 Series Interactive Whiteboard", kProjectorText},
    };
    ASSERT_NO_FATAL_FAILURE(StartStandIn({ZB_BOARD_OPEN}));
    Helper().m_selectedBoardNumber = 1;
    for (const TitleCase& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.model));
        // Once the page has registered itself, the list's updates reach the client only through
        // the drains the page posts to the GUI thread.
        ASSERT_NO_FATAL_FAILURE(Push({ZB_BOARD_OPEN}, row.model));
        Reenter(26);
        EXPECT_EQ(Wizard().currentPage()->title(), row.title);
        const QList<QLabel*> labels = Wizard().currentPage()->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[1]->text(), row.text);
        EXPECT_EQ(Wizard().nextId(), 7);
        if (row.model == 167)
            EXPECT_TRUE(Screenshot("page26-projector"));
    }
}

TEST_F(Guide1LaunchServiceTest, TheOrientationTitleFollowsTheModelTheServiceReportsForTheSelectedBoard)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    linkmedictest::SimulatedBoard pellion;
    pellion.profile = zbtest::QuickStandardProtocol2Profile(0x60);
    ASSERT_NO_FATAL_FAILURE(StartService({linkmedictest::SimulatedBoard{}, pellion}));
    ASSERT_TRUE(Within([&] { return Helper().m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(2) == 153; })) << Log();
    EnterPage(26, [](CBoardHelper& helper) { helper.m_selectedBoardNumber = 1; });
    EXPECT_EQ(Wizard().currentPage()->title(), "");
    EXPECT_EQ(Text(), kWhiteboardText);
    Helper().m_selectedBoardNumber = 2;
    Reenter(Wizard(), 26);
    EXPECT_EQ(Wizard().currentPage()->title(), "ZENTA Board 520 Series Interactive Whiteboard");
    EXPECT_EQ(Next(), 7);
}

TEST_F(Guide1LaunchServiceTest, EachButtonStartsItsProgramForTheSelectedBoardAndNextLeadsToSupport)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwoBoards());
    ProgramStubs stubs;
    const std::string orient = stubs.Stub("Veraze");
    const std::string videoToUsb = stubs.Stub("VideoToUSB");
    const std::pair<int, Call> cases[] = {
        {26, {orient, "0", "2"}},
        {31, {orient, "20", "2"}},
        {32, {orient, "19", "2"}},
        {27, {videoToUsb}},
    };
    for (const auto& [id, call] : cases) {
        SCOPED_TRACE(id);
        Reenter(Wizard(), id);
        Press();
        EXPECT_EQ(stubs.Calls(1), std::vector<Call>{call});
        EXPECT_EQ(Wizard().currentId(), id) << "the page stays";
        EXPECT_TRUE(Button().isEnabled());
        EXPECT_EQ(Next(), 7);
        // A stub has left its record a moment before it ends; while it still runs the launcher
        // would refuse the next case's start of the same program.
        ASSERT_TRUE(stubs.AllEnded());
    }
}

TEST_F(Guide1LaunchServiceTest, ASecondPressWhileTheProgramRunsStartsNothingAndAMissingProgramChangesNothing)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartWithTwoBoards());
    ProgramStubs stubs;
    const std::string orient = stubs.Stub("Veraze");
    stubs.Hold();
    Reenter(Wizard(), 31);
    Press();
    ASSERT_EQ(stubs.Calls(1), (std::vector<Call>{{orient, "20", "2"}}));
    Press();
    stubs.Release();
    ASSERT_TRUE(stubs.AllEnded());
    EXPECT_TRUE(stubs.Calls(0, 0).empty()) << "no second copy";

    // No video-to-USB program in the drivers folder: the page stays as it is, and standard error
    // names the program and where it was looked for.
    Reenter(Wizard(), 27);
    const QString title = Wizard().currentPage()->title();
    testing::internal::CaptureStderr();
    Press();
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string missing = orient.substr(0, orient.rfind('/')) + "/VideoToUSB";
    EXPECT_NE(errors.find("cannot start the video-to-USB setup program: " + missing), std::string::npos) << errors;
    EXPECT_EQ(Wizard().currentId(), 27);
    EXPECT_EQ(Wizard().currentPage()->title(), title);
    EXPECT_EQ(Next(), 7);
}

}  // namespace guide1launchtest
