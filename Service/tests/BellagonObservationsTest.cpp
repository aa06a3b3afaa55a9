// Camera observations of the camera boards, driven through device-data reports: the observation
// stream's states, waiting touches reported frame by frame, frame skipping, and the Pellion
// target records for the viewer.

#include <algorithm>

#include "BellagonTestSupport.h"

namespace bellagontest {
namespace {

class BellagonObservationsTest : public BellagonTest {
protected:
    // Contact 0 (and 1) seen in one report of both cameras.
    void SeeContacts(double x0 = 1000.0, bool second = false)
    {
        script.Add(ScriptedFrame{TouchAt(x0, 2000.0), second ? std::optional<CTouch>(TouchAt(3000.0, 1000.0))
                                                              : std::nullopt});
        analyzer.Feed(BothCameras());
    }
};

TEST_F(BellagonObservationsTest, StartedStreamHoldsItsObservationsBack)
{
    analyzer.Feed(BothCameras());
    analyzer.Feed(BothCameras());
    EXPECT_EQ(1, Lines("Camera sensor data has started."));
    EXPECT_EQ((std::vector<std::string>{"list[]/0,0", "list[]/0,0"}), analyzer.TakeLists());
    ASSERT_EQ(2u, script.Steps().size());
    EXPECT_EQ((BellagonCameraView{{100.0, 110.0}}), script.Steps()[0].camera0);
    EXPECT_EQ((BellagonCameraView{{200.0, 210.0}}), script.Steps()[0].camera1);
}

TEST_F(BellagonObservationsTest, StreamEndingUndecidedCatchesUpFrameByFrame)
{
    analyzer.Feed(BothCameras());
    analyzer.Feed(BothCameras());
    analyzer.Feed(BothCameras());
    analyzer.TakeLists();
    analyzer.Feed(NoCamera());
    EXPECT_EQ(1, Lines("Camera sensor data matched to finger."));
    // Four frames queued, each reported by its own call without skipping.
    for (int i = 0; i < 3; ++i)
        analyzer.Feed(NoCamera());
    EXPECT_EQ((std::vector<std::string>{"list[]/1,1", "list[]/1,1", "list[]/1,1", "list[]/0,0"}),
              analyzer.TakeLists());
    EXPECT_EQ(1, Lines("Camera sensor data has stopped."));
    EXPECT_EQ(0, Lines("Skipping frame 1"));
}

TEST_F(BellagonObservationsTest, OneCameraAloneIsIgnored)
{
    analyzer.Feed(OneCamera());
    analyzer.Feed(OneCamera());
    EXPECT_EQ(1, Lines("Camera sensor data from one camera, ignoring."));
    EXPECT_EQ((std::vector<std::string>{"list[]/0,0", "list[]/0,0"}), analyzer.TakeLists());
}

TEST_F(BellagonObservationsTest, WithoutContactsEveryReportGivesOneList)
{
    for (int i = 0; i < 3; ++i)
        analyzer.Feed(NoCamera());
    EXPECT_EQ(3u, analyzer.TakeLists().size());
}

TEST_F(BellagonObservationsTest, QueuingContactsTouchesWaitThenComeOutInOrder)
{
    SeeContacts(1000.0);
    m_clock.Advance(20);
    SeeContacts(1010.0);
    m_clock.Advance(20);
    SeeContacts(1020.0);
    EXPECT_EQ(3, Lines("Process waiting touches, queuing contact 0"));
    EXPECT_EQ((std::vector<std::string>{"list[]/0,0", "list[]/0,0", "list[]/0,0"}), analyzer.TakeLists());
    m_clock.Advance(10);
    analyzer.Feed(PenTipSwitch(3, false));  // pen: the waiting touches are trimmed to the newest
    SeeContacts(1030.0);
    SeeContacts(1040.0);
    const std::vector<std::string> lists = analyzer.TakeLists();
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(0u, lists.front().find("list[1 1020 2000")) << ::testing::PrintToString(lists);
    EXPECT_EQ(0u, lists.back().find("list[1 1040 2000")) << ::testing::PrintToString(lists);
}

TEST_F(BellagonObservationsTest, BacklogReportsASecondFrameOnlyWhenContactsChange)
{
    // A finger decided, with a backlog of its touches: the second frame of a call has the same
    // contact, so it is skipped.
    Settings().SetBoardHeadRejection(m_board, 0);
    for (int i = 0; i < 5; ++i) {
        SeeContacts(1000.0 + i);
        m_clock.Advance(40);
    }
    ASSERT_EQ(1, Lines("using finger for contact 0."));
    analyzer.TakeLists();
    SeeContacts(2000.0);
    SeeContacts(2001.0);
    SeeContacts(2002.0);
    EXPECT_LE(1, Lines("Skipping frame 1"));
}

TEST_F(BellagonObservationsTest, SingleTouchBoardGetsTheMeanOfTwoContacts)
{
    Settings().SetBoardReportMultipleTouches(m_board, false);
    SeeContacts(1000.0, true);
    m_clock.Advance(130);
    analyzer.TakeLists();
    SeeContacts(1000.0, true);
    ASSERT_FALSE(analyzer.points_.empty());
    const std::vector<CContactPoint>& last = analyzer.points_.back();
    ASSERT_EQ(1u, last.size());
    EXPECT_EQ(1, last[0].Id());
    EXPECT_FLOAT_EQ(2000.0f, last[0].X());
    EXPECT_FLOAT_EQ(1500.0f, last[0].Y());
}

TEST_F(BellagonObservationsTest, ThrowingTrackerEndsBothContacts)
{
    SeeContacts(1000.0, true);
    script.Add(ScriptedFrame{std::nullopt, std::nullopt, true});
    analyzer.Feed(BothCameras());
    EXPECT_EQ(1, Lines("Exception thrown by multitouch tracking."));
    EXPECT_EQ(1, Lines("EndBellagonContact using finger for contact 0."));
    EXPECT_EQ(1, Lines("EndBellagonContact using finger for contact 1."));
}

TEST_F(BellagonObservationsTest, UninitialisedEngineEndsContactsAndStillReports)
{
    CameraAnalyzer fresh(m_board);
    fresh.Identify(sp2tools::kType144);
    fresh.Feed(NoCamera());
    fresh.Feed(BothCameras());
    EXPECT_EQ(2u, fresh.lists.size());
    EXPECT_TRUE(script.Steps().empty());
}

TEST_F(BellagonObservationsTest, HeldBackContactEventsStayQueued)
{
    theApp_G.m_oldWndSDK.SetScreenCapture(true);
    analyzer.Feed(NoCamera());
    analyzer.Feed(NoCamera());
    theApp_G.m_oldWndSDK.SetScreenCapture(false);
    EXPECT_EQ(2, Lines("Waiting to process frames"));
    EXPECT_TRUE(analyzer.TakeLists().empty());
    analyzer.Feed(NoCamera());
    EXPECT_EQ(1u, analyzer.TakeLists().size()) << "one frame per call, the rest wait";
}

// A report of Pellion target records: per camera, (valid, first, second) raw words.
sp2test::Bytes PellionTargetRecords(int cameras)
{
    sp2test::Bytes payload;
    for (int c = 0; c < cameras; ++c)
        payload.insert(payload.end(), {0xFB, static_cast<unsigned char>(c), 0x12, 0x02, 0x01, 0x12, 0x34, 0xFF, 0xFE,
                                       0x00, 0x00, 0x10, 0x40, 0x00});
    return sp2test::Frame(0x04, payload);
}

TEST(BellagonPellionTargetsTest, TrackerModeSendsEachCamerasRawTargets)
{
    CameraAnalyzer analyzer(-1);
    analyzer.Identify(sp2tools::kType153);
    analyzer.StartTrackerMode2(0);
    analyzer.Feed(PellionTargetRecords(4));
    ASSERT_EQ(1u, analyzer.targetLists.size());
    const std::string camera = " 0/4660/-2/1 1/16/16384/0;";
    EXPECT_EQ("4:" + camera + camera + camera + camera, analyzer.targetLists[0]);
    analyzer.Feed(PellionTargetRecords(5));
    EXPECT_EQ(1u, analyzer.targetLists.size()) << "five cameras are not a Pellion board";
}

}  // namespace
}  // namespace bellagontest
