// Pen tip switches of the camera boards, driven through device-data reports: presses matched by
// time to the engine's contacts, head filtering, active-pen buttons and the viewer messages.

#include <algorithm>

#include "BellagonTestSupport.h"

namespace bellagontest {
namespace {

const std::string kPen3ToContact0 = "matched pen tip switch tool type 3 to contact 0 in waiting for tool mode.";
const std::string kFinger0 = "MatchPenTipSwitchToContact using finger for contact 0.";
const std::string kHeadFilter0 = "head filtering for contact 0.";

class BellagonPenTipTest : public BellagonTest {
protected:
    // One camera report in which the engine sees contact 0 (and contact 1 when asked).
    void SeeContacts(bool second = false)
    {
        script.Add(ScriptedFrame{TouchAt(1000.0, 2000.0), second ? std::optional<CTouch>(TouchAt(3000.0, 1000.0))
                                                                  : std::nullopt});
        analyzer.Feed(BothCameras());
    }
    void Press(unsigned char toolType) { analyzer.Feed(PenTipSwitch(toolType, false)); }
    void Release(unsigned char toolType) { analyzer.Feed(PenTipSwitch(toolType, true)); }
};

struct WindowCase {
    const char* name;
    int pressAfterFirstSight;  // ms; negative: the press came first
    bool pen;
};

class BellagonPenMatchWindowTest : public BellagonPenTipTest,
                                   public ::testing::WithParamInterface<WindowCase> {};

TEST_P(BellagonPenMatchWindowTest, PressMakesThePenOnlyWithinItsWindow)
{
    const WindowCase& c = GetParam();
    if (c.pressAfterFirstSight < 0) {
        Press(3);
        m_clock.Advance(-c.pressAfterFirstSight);
        SeeContacts();
    } else {
        SeeContacts();
        m_clock.Advance(c.pressAfterFirstSight);
        Press(3);
    }
    // Long enough for an unclaimed contact to become a finger, too short for a stale press.
    m_clock.Advance(130);
    SeeContacts();
    EXPECT_EQ(c.pen ? 1 : 0, Lines(kPen3ToContact0));
    EXPECT_EQ(c.pen ? 0 : 1, Lines(kFinger0));
}

INSTANTIATE_TEST_SUITE_P(Windows, BellagonPenMatchWindowTest,
                         ::testing::Values(WindowCase{"PressSoonAfter", 50, true},
                                           WindowCase{"PressJustInsideWindow", 119, true},
                                           WindowCase{"PressAtWindow", 120, false},
                                           WindowCase{"PressBefore", -150, true},
                                           WindowCase{"PressJustInsideLifetime", -199, true},
                                           WindowCase{"PressTooLongBefore", -200, false}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The finger decision also decides the camera stream: it is not matched to a finger again later.
TEST_F(BellagonPenTipTest, AContactTimedOutAsAFingerReportsTheSensorData)
{
    SeeContacts();
    m_clock.Advance(130);
    SeeContacts();
    ASSERT_EQ(1, Lines(kFinger0));
    m_clock.Advance(50);
    SeeContacts();
    EXPECT_EQ(0, Lines("Camera sensor data matched to finger."));
}

TEST_F(BellagonPenTipTest, PenDecisionWidensTheWindowForTheNextContact)
{
    SeeContacts();
    m_clock.Advance(50);
    Press(3);
    ASSERT_EQ(1, Lines(kPen3ToContact0));
    m_clock.Advance(2000);
    SeeContacts(true);
    m_clock.Advance(150);
    Press(4);
    EXPECT_EQ(1, Lines("matched pen tip switch tool type 4 to contact 1 in waiting for tool mode."));
}

TEST_F(BellagonPenTipTest, OneFittingPressGoesToContactZero)
{
    SeeContacts(true);
    m_clock.Advance(50);
    Press(3);
    EXPECT_EQ(1, Lines(kPen3ToContact0));
    m_clock.Advance(250);  // past the pen decision's wider window
    SeeContacts(true);
    EXPECT_EQ(1, Lines("using finger for contact 1."));
}

TEST_F(BellagonPenTipTest, StalePressesAreOfferedToAFingerContactBeforeTheyGo)
{
    SeeContacts();
    m_clock.Advance(130);
    SeeContacts();
    ASSERT_EQ(1, Lines(kFinger0));
    Press(3);
    Press(4);
    Press(5);  // the queue keeps the two newest
    m_clock.Advance(201);
    SeeContacts();
    EXPECT_EQ(2, Lines("pop the old pen tip switch command from the queue."));
    EXPECT_EQ(1, Lines("matched pen tip switch tool type 4 to contact 0 in reporting mode."));
    EXPECT_EQ(0, Lines("tool type 5 to contact 0 in reporting mode."));
    EXPECT_EQ(0, Lines("tool type 3 to contact 0 in reporting mode."));
}

TEST_F(BellagonPenTipTest, ReleaseIgnoresTheOnlyContactOfItsToolAndAPressBringsItBack)
{
    SeeContacts();
    Press(3);
    Release(3);
    EXPECT_EQ(1, Lines("ProcessPenTipSwitchUp ignoring contact 0."));
    analyzer.TakeLists();
    SeeContacts();
    EXPECT_LE(1, Lines("Process waiting touches, ignoring contact 0"));
    for (const std::string& list : analyzer.TakeLists())
        EXPECT_EQ(0u, list.find("list[]")) << list;
    Press(3);
    EXPECT_EQ(1, Lines("re-matched pen tip switch tool type 3 to contact 0."));
}

TEST_F(BellagonPenTipTest, ReleaseOfAToolTwoContactsShareChangesNothing)
{
    SeeContacts(true);
    Press(3);
    Press(3);
    ASSERT_EQ(1, Lines("matched pen tip switch tool type 3 to contact 1 in waiting for tool mode."));
    Release(3);
    EXPECT_EQ(0, Lines("ProcessPenTipSwitchUp ignoring contact 0."));
    EXPECT_EQ(0, Lines("ProcessPenTipSwitchUp ignoring contact 1."));
}

TEST_F(BellagonPenTipTest, ActivePenButtonsFollowEachToolTypesTipSwitch)
{
    Press(3);
    Press(3);
    Release(3);
    Press(0);
    Release(0);
    Press(11);
    Press(7);
    Release(1);
    EXPECT_EQ((std::vector<std::string>{"down 22", "up 22", "down 23"}), analyzer.buttons);
}

TEST_F(BellagonPenTipTest, ToolModeChangesOnlyInMultiPointerMode)
{
    SeeContacts();
    Press(4);
    std::vector<std::string> events = analyzer.TakeEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const std::string& e) { return e.find("contact 1 mode") != std::string::npos; }))
        << ::testing::PrintToString(events);

    Settings().SetMultiPointerModeSetting(static_cast<unsigned short>(m_board), false);
    m_clock.Advance(1000);
    SeeContacts(true);
    Press(5);
    events = analyzer.TakeEvents();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(),
                             [](const std::string& e) { return e.find("mode") != std::string::npos; }))
        << ::testing::PrintToString(events);
}

struct HeadCase {
    const char* name;
    int positionedTouches;  // before the decision frame
    bool endsWithoutPosition;  // the decision: the contact ends (else it times out as a finger)
    int dropped;
    int restored;
};

class BellagonHeadRejectionTest : public BellagonPenTipTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(BellagonHeadRejectionTest, FingerDecisionDropsLeadingTouchesButNeverTheLast)
{
    const HeadCase& c = GetParam();
    Settings().SetBoardHeadRejection(m_board, 3);
    for (int i = 0; i < c.positionedTouches; ++i) {
        SeeContacts();
        m_clock.Advance(20);
    }
    if (c.endsWithoutPosition) {
        script.AddNoPosition();
        analyzer.Feed(BothCameras());
    } else {
        m_clock.Advance(130);
        SeeContacts();
    }
    EXPECT_EQ(c.dropped, Lines(kHeadFilter0));
    EXPECT_EQ(c.restored, Lines("after head filtering for contact 0 we have an empty touch."));
    if (c.restored) {
        const std::vector<std::string> lists = analyzer.TakeLists();
        EXPECT_NE(lists.end(), std::find(lists.begin(), lists.end(), "list[1 1000 2000 m3=1.5 m4=-2.5 m5=10 m6=20]/1,1"))
            << ::testing::PrintToString(lists);
    }
}

INSTANTIATE_TEST_SUITE_P(Queues, BellagonHeadRejectionTest,
                         ::testing::Values(HeadCase{"FiveKeepTwo", 4, false, 3, 0},
                                           HeadCase{"TwoKeepOne", 1, false, 1, 0},
                                           HeadCase{"EmptyFrontGetsTheDroppedPositionBack", 1, true, 1, 1}),
                         [](const ::testing::TestParamInfo<HeadCase>& info) { return info.param.name; });

// The tracker messages among the events.
std::vector<std::string> TrackerMessages(std::vector<std::string> events)
{
    events.erase(std::remove_if(events.begin(), events.end(),
                                [](const std::string& e) { return e.rfind("tracker ", 0) != 0; }),
                 events.end());
    return events;
}

TEST_F(BellagonPenTipTest, ViewerGetsBothCamerasLinesOfSightToTheContactsBox)
{
    Settings().SetBoardBellagonAspectRatio(m_board, 0.0f);
    // Box corners (500, 500) to (1000, 1000) in the viewer's axes, whose y points up.
    script.Add(ScriptedFrame{TouchAt(750.0, 4095.0 - 750.0, 500.0, 500.0), std::nullopt});
    analyzer.TakeEvents();
    analyzer.Feed(BothCameras());
    const std::vector<std::string> messages = TrackerMessages(analyzer.TakeEvents());
    ASSERT_EQ(4u, messages.size()) << ::testing::PrintToString(messages);
    EXPECT_EQ("tracker 77 234 171", messages[0]);  // 0x4D: camera 0, first edge; -5461
    EXPECT_EQ("tracker 93 21 85", messages[1]);    // 0x5D: second edge; 5461
    EXPECT_EQ(0u, messages[2].find("tracker 76 "));  // 0x4C: camera 1
    EXPECT_EQ(0u, messages[3].find("tracker 80 "));  // 0x50: the last target of camera 1
}

TEST_F(BellagonPenTipTest, ViewerEdgeOfAContactInLineWithTheCameraIsBounded)
{
    Settings().SetBoardBellagonAspectRatio(m_board, 0.0f);
    // A zero-sized box at the camera's own corner: no slope.
    script.Add(ScriptedFrame{TouchAt(0.0, 4095.0, 0.0, 0.0), std::nullopt});
    analyzer.TakeEvents();
    analyzer.Feed(BothCameras());
    EXPECT_EQ(4u, TrackerMessages(analyzer.TakeEvents()).size());
}

}  // namespace
}  // namespace bellagontest
