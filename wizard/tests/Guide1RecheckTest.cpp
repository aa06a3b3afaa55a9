// The hardware re-check of the instruction pages: what Next finds against the snapshot the intro
// page left, on a stand-in's board lists and with a board the real service adds.

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "CZBSDK2BoardSettings.h"
#include "Guide1TestSupport.h"

namespace guide1rechecktest {

using guide1test::Guide1StandInTest;
using guide1test::TakeSnapshot;
using guide1test::Within;

constexpr ZB_BOARD_STATUS kOpen = ZB_BOARD_OPEN;
constexpr ZB_BOARD_STATUS kAbsent = ZB_BOARD_DEVICE_NOT_PRESENT;
constexpr ZB_BOARD_STATUS kCalibrationNeeded = ZB_BOARD_CALIBRATION_NEEDED;
constexpr ZB_BOARD_STATUS kClosed = ZB_BOARD_CLOSED;

struct RecheckCase {
    const char* what;
    std::vector<ZB_BOARD_STATUS> snapshot;
    std::vector<ZB_BOARD_STATUS> live;
    int next;
    int newBoard;
};

TEST_F(Guide1StandInTest, NextOnThePowerButtonPageGoesToTheNewHardwarePageOnlyForABoardThatCameOrACountThatChanged)
{
    RUN_INSIDE_NET_NAMESPACE();
    const RecheckCase cases[] = {
        {"nothing changed", {kOpen}, {kOpen}, 25, 0},
        {"a second board", {kOpen}, {kOpen, kOpen}, 6, 2},
        {"a listed absent board comes up", {kOpen, kAbsent}, {kOpen, kOpen}, 6, 2},
        {"a present board goes absent", {kOpen, kOpen}, {kOpen, kAbsent}, 25, 0},
        {"the count falls to 0", {kOpen}, {}, 25, 0},
        {"the count falls from 2 to 1", {kOpen, kOpen}, {kOpen}, 6, 1},
        {"two boards come up: the higher", {kAbsent, kAbsent}, {kOpen, kCalibrationNeeded}, 6, 2},
        {"a status change to one not present", {kAbsent}, {kClosed}, 25, 0},
    };
    ASSERT_NO_FATAL_FAILURE(StartStandIn({}));
    for (const RecheckCase& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(Push(row.snapshot));
        TakeSnapshot(Helper());
        Reenter(24);
        ASSERT_EQ(Wizard().currentId(), 24);
        ASSERT_NO_FATAL_FAILURE(Push(row.live));
        // The wizard asks several times per visit; every call reaches the same verdict.
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_EQ(Wizard().nextId(), row.next);
            EXPECT_EQ(Helper().m_newBoardNumber, row.newBoard);
        }
        EXPECT_EQ(Helper().m_boardCount, static_cast<int>(row.snapshot.size())) << "the snapshot stays";
    }
}

TEST_F(Guide1StandInTest, EveryRecheckPageRoutesNewHardwareToPageSixAndOtherwiseOnItsPath)
{
    RUN_INSIDE_NET_NAMESPACE();
    // Page and its route without new hardware, for a product chosen as the generic choice.
    const std::pair<int, int> pages[] = {{3, 5}, {5, 7}, {10, 11}, {19, 7}, {24, 25}, {25, 7}};
    ASSERT_NO_FATAL_FAILURE(StartStandIn({kOpen}));
    Helper().m_chosenModel = 255;
    for (const auto& [page, ordinary] : pages) {
        SCOPED_TRACE(page);
        Reenter(page);
        EXPECT_EQ(Wizard().nextId(), ordinary);
        EXPECT_EQ(Helper().m_newBoardNumber, 0);
    }
    ASSERT_NO_FATAL_FAILURE(Push({kOpen, kOpen}));
    for (const auto& [page, ordinary] : pages) {
        SCOPED_TRACE(page);
        Reenter(page);
        EXPECT_EQ(Wizard().nextId(), 6);
        EXPECT_EQ(Helper().m_newBoardNumber, 2);
    }
}

TEST_F(Guide1StandInTest, BackAndNextAgainComparesWithTheSameSnapshot)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(StartStandIn({kOpen}));
    Helper().m_chosenModel = 153;
    Reenter(5);
    ASSERT_EQ(Next(), 24);
    ASSERT_NO_FATAL_FAILURE(Push({kOpen, kOpen}));
    Wizard().back();
    QApplication::processEvents();
    ASSERT_EQ(Wizard().currentId(), 5);
    EXPECT_EQ(Wizard().nextId(), 6);
    EXPECT_EQ(Helper().m_newBoardNumber, 2);
    ASSERT_NO_FATAL_FAILURE(Push({kOpen}));
    EXPECT_EQ(Wizard().nextId(), 24);
    EXPECT_EQ(Helper().m_newBoardNumber, 0);
}

class Guide1RecheckServiceTest : public linkmedictest::LinkmedicServiceTest {};

TEST_F(Guide1RecheckServiceTest, ABoardAddedWhileThePowerButtonPageShowsLeadsToTheNewHardwarePageWithIt)
{
    RUN_INSIDE_PROGRAM_NAMESPACES_WITHIN(linkmedictest::kNamespaceMs);
    ASSERT_NO_FATAL_FAILURE(StartService({linkmedictest::SimulatedBoard{}}));
    ASSERT_TRUE(Within([&] { return Helper().m_pSDK->ZBSDKGetBoardCount() == 1; })) << Log();
    EnterPage(24, [](CBoardHelper& helper) {
        TakeSnapshot(helper);
        helper.m_chosenModel = 153;
    });
    ASSERT_EQ(Wizard().currentId(), 24);
    EXPECT_EQ(Wizard().nextId(), 25) << "one board as at the scan";

    const std::string folder = std::string(std::getenv("TMPDIR")) + "/board2";
    ::mkdir(folder.c_str(), 0700);
    m_simulators.push_back(
        std::make_unique<zbtest::CControllerSimulator>(zbtest::QuickStandardProtocol2Profile(0x01), folder));
    CZBSDK2BoardSettings settings(nullptr);
    ASSERT_EQ(settings.ZBSDKAddBoardOnComPortA(m_simulators.back()->LinkPath().c_str()), 2) << Log();
    ASSERT_TRUE(Within([&] { return Helper().m_pSDK->ZBSDKGetBoardCount() == 2; })) << Log();

    EXPECT_EQ(Next(), 6);
    EXPECT_EQ(Helper().m_newBoardNumber, 2);
}

}  // namespace guide1rechecktest

namespace guide1rechecktest {

TEST_F(Guide1StandInTest, ABoardBeyondTheSnapshotsStatusesCountsAsChangedWithoutReadingPastThem)
{
    RUN_INSIDE_NET_NAMESPACE();
    ASSERT_NO_FATAL_FAILURE(StartStandIn({kOpen, kOpen}));
    Helper().m_boardStatusList = {kOpen};
    Reenter(25);
    EXPECT_EQ(Wizard().nextId(), 6);
    EXPECT_EQ(Helper().m_newBoardNumber, 2);
}

}  // namespace guide1rechecktest
