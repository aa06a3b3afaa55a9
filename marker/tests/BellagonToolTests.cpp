#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

#include "CToolManagerHelper.h"
#include "RecordingToolManager.h"
#include "ToolChangeFixtures.h"

namespace bellagon_tool_tests {

using namespace tool_change_fixtures;

const int kBoard = 2;
const int kRedPen = 0x0102;
const int kBluePen = 0x0202;

// A change for the board as a whole (software or pen tray), as the marker passes it on.
void BoardChange(CToolManager& manager, const char* fixture)
{
    manager.SetToolXML(kBoard, ToolChange(fixture, SoftwareMeta(-1)), -1, true);
}

// A pen announcing its own tool by touching the board.
void PenContact(CToolManager& manager, const char* fixture, int pointerId)
{
    manager.SetToolXML(kBoard, ToolChange(fixture, ContactMeta(pointerId)), pointerId, true);
}

bool CurrentIs(CToolManager& manager, int pointerId, const char* fixture)
{
    return manager.GetCurrentToolXML(pointerId).Find(ToolFixture(fixture)) == 0;
}

int PenId(const char* fixture)
{
    return CToolManager::GetBellagonPenId(kBoard, CToolManagerHelper::GetColorFromToolchange(ToolFixture(fixture)));
}

class BellagonBoard : public ::testing::Test {
protected:
    BellagonBoard() { m_models.Set(kBoard, 155); }

    CFakeBoardModels m_models;
    CRecordingToolManager m_manager;
};

TEST_F(BellagonBoard, ChangesWaitForTheNextInputStream)
{
    BoardChange(m_manager, "highlighter");
    EXPECT_EQ("PutCachedTool 2 3", m_manager.TakeCalls());
    PenContact(m_manager, "pen_red", kRedPen);
    EXPECT_EQ("PutBellagonTool 258 2", m_manager.TakeCalls());
    EXPECT_EQ(1, m_manager.GetCurrentTool(kBoard));
    EXPECT_EQ(1, m_manager.GetCurrentTool(kRedPen));
    EXPECT_FALSE(m_manager.BoardHasToolUp(kBoard));
}

TEST_F(BellagonBoard, TheChosenToolGoesToTheNextPenAndStaysWithItsColour)
{
    BoardChange(m_manager, "highlighter");
    PenContact(m_manager, "pen_red", kRedPen);
    m_manager.TakeCalls();
    const int redPenId = PenId("pen_red");

    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 3; PutBellagonCachedTool " + std::to_string(redPenId) + " 3; RemoveCachedTool 2",
              m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs(m_manager, kRedPen, "highlighter"));

    // The red pen's next stroke still highlights; a blue pen draws with its own tool.
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 3", m_manager.TakeCalls());
    PenContact(m_manager, "pen_blue", kBluePen);
    m_manager.PrepareToolsForInputStream(kBoard, kBluePen);
    EXPECT_EQ("PutBellagonTool 514 2; PutCurrentTool 514 2", m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs(m_manager, kBluePen, "pen_blue"));
    EXPECT_TRUE(CurrentIs(m_manager, kRedPen, "highlighter"));
    EXPECT_TRUE(m_manager.BoardHasToolUp(kBoard));
}

TEST_F(BellagonBoard, AnEraserPenKeepsErasing)
{
    BoardChange(m_manager, "pen_red");
    PenContact(m_manager, "eraser", kRedPen);
    m_manager.TakeCalls();
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 8; RemoveCachedTool 2", m_manager.TakeCalls());
    EXPECT_EQ(8, m_manager.GetCurrentTool(kRedPen));
}

TEST_F(BellagonBoard, TheFingerHoldsItsToolUnderPenIdZero)
{
    BoardChange(m_manager, "pen_red");
    PenContact(m_manager, "no_tool", kRedPen);
    m_manager.TakeCalls();
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 2; PutBellagonCachedTool 0 2; RemoveCachedTool 2", m_manager.TakeCalls());
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 2", m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs(m_manager, kRedPen, "pen_red"));

    // Another finger announcing no tool finds it too.
    PenContact(m_manager, "no_tool", kBluePen);
    m_manager.PrepareToolsForInputStream(kBoard, kBluePen);
    EXPECT_TRUE(CurrentIs(m_manager, kBluePen, "pen_red"));
    m_manager.TakeCalls();

    // A pen announcing a tool takes the finger's tool away (directly, not through the slot setters).
    PenContact(m_manager, "pen_blue", kBluePen);
    EXPECT_EQ("PutBellagonTool 514 2", m_manager.TakeCalls());
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_TRUE(CurrentIs(m_manager, kRedPen, "no_tool"));
}

TEST_F(BellagonBoard, ANonDrawingChoiceIsKeptForEveryStream)
{
    BoardChange(m_manager, "eraser");
    m_manager.TakeCalls();
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 8", m_manager.TakeCalls());
    m_manager.PrepareToolsForInputStream(kBoard, kBluePen);
    EXPECT_EQ("PutCurrentTool 514 8", m_manager.TakeCalls());
    // A stream that already has a tool is left alone until the next change.
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("", m_manager.TakeCalls());
}

struct RechoiceCase {
    const char* what;
    const char* choice;      // chosen for the board twice, the red pen drawing in between
    const char* announced;   // then announced by the red pen
    const char* calls;
    const char* current;     // the red pen's tool at its next stream
};

TEST_F(BellagonBoard, APenAnnouncingAnotherToolDropsAnEraserChoiceItHadTaken)
{
    const RechoiceCase cases[] = {
        {"eraser choice, same pen tool", "eraser", "pen_red", "PutBellagonTool 258 2", "eraser"},
        {"eraser choice, another pen tool", "eraser", "pen_blue", "RemoveCachedTool 2; PutBellagonTool 258 2",
         "pen_blue"},
        {"drawing choice, another pen tool", "highlighter", "pen_blue", "PutBellagonTool 258 2", "highlighter"},
    };
    for (const RechoiceCase& c : cases) {
        CRecordingToolManager manager;
        BoardChange(manager, c.choice);
        PenContact(manager, "pen_red", kRedPen);
        manager.PrepareToolsForInputStream(kBoard, kRedPen);
        BoardChange(manager, c.choice);
        manager.TakeCalls();
        PenContact(manager, c.announced, kRedPen);
        EXPECT_EQ(c.calls, manager.TakeCalls()) << c.what;
        manager.PrepareToolsForInputStream(kBoard, kRedPen);
        EXPECT_TRUE(CurrentIs(manager, kRedPen, c.current)) << c.what;
    }
}

TEST_F(BellagonBoard, AFirstAnnouncementKeepsAnEraserChoice)
{
    BoardChange(m_manager, "eraser");
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    BoardChange(m_manager, "eraser");
    m_manager.TakeCalls();
    PenContact(m_manager, "pen_red", kRedPen);
    EXPECT_EQ("PutBellagonTool 258 2", m_manager.TakeCalls());
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 8", m_manager.TakeCalls());
}

TEST_F(BellagonBoard, ChangesLeaveTheTouchRecognitionFlagsAlone)
{
    // An eraser put up by contact, then a pen-tray pen kept aside, with the board not yet known
    // as a Bellagon board.
    m_manager.SetToolXML(kBoard, ToolChange("eraser", ContactMeta(kRedPen)), kRedPen, false);
    m_manager.SetToolXML(kBoard, ToolChange("pen_blue", PenTrayMeta(kRedPen)), kRedPen, false);
    ASSERT_FALSE(m_manager.ShouldSetCurrentTool());

    BoardChange(m_manager, "highlighter");
    PenContact(m_manager, "pen_red", kRedPen);
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());
    m_manager.TakeCalls();
    // The eraser contact still holds for the next plain change.
    m_manager.SetToolXML(kBoard, ToolChange("pen_red", PenTrayMeta(kRedPen)), kRedPen, false);
    EXPECT_EQ("RemoveTouchRecognitionPenTool 258; RemoveTouchRecognitionFingerTool 258; "
              "RemoveTouchRecognitionSoftwareTool 258; PutTouchRecognitionPenTool 258 2",
              m_manager.TakeCalls());
}

TEST_F(BellagonBoard, AMouseStreamChangeLetsTheNextStreamTakeTheBoardsChoiceAgain)
{
    BoardChange(m_manager, "eraser");
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    m_manager.PutCurrentTool(kRedPen, boost::make_shared<CDrawingTool>(ToolFixture("pen_red")));
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    m_manager.TakeCalls();
    ASSERT_TRUE(CurrentIs(m_manager, kRedPen, "pen_red"));

    m_manager.SetToolXML(0, ToolChange("highlighter", SoftwareMeta(-1)), -1, true);
    m_manager.PrepareToolsForInputStream(kBoard, kRedPen);
    EXPECT_EQ("PutCurrentTool 258 8", m_manager.TakeCalls());
}

TEST_F(BellagonBoard, BoardZeroCachesNothing)
{
    m_models.Set(0, 155);
    m_manager.SetToolXML(0, ToolChange("pen_red", SoftwareMeta(-1)), -1, true);
    m_manager.SetToolXML(0, ToolChange("pen_red", ContactMeta(0x0100)), 0x0100, true);
    m_manager.SetToolXML(0, ToolChange("pen_red", ContactMeta(0x0100)), 0x0100, false);
    EXPECT_EQ("", m_manager.TakeCalls());
    m_manager.PutCachedTool(0, boost::make_shared<CDrawingTool>(ToolFixture("pen_red")));
    m_manager.PrepareToolsForInputStream(0, 5);
    EXPECT_EQ("PutCachedTool 0 2", m_manager.TakeCalls());
    EXPECT_EQ(1, m_manager.GetCurrentTool(5));
}

TEST_F(BellagonBoard, WithoutAPointerTheBoardTakesTheCachedTool)
{
    m_manager.PutCachedTool(1, boost::make_shared<CDrawingTool>(ToolFixture("pen_red")));
    m_manager.TakeCalls();
    m_manager.PrepareToolsForInputStream(1, -1);
    EXPECT_EQ("PutCurrentTool 1 2; RemoveCachedTool 1", m_manager.TakeCalls());
}

TEST(BellagonPenIds, ModifiersCountColoursInOrderOfFirstUse)
{
    CBellagonPenIdModifiers modifiers;
    EXPECT_EQ(0x10000u, modifiers.Get(0x0000FF));
    EXPECT_EQ(0x20000u, modifiers.Get(0xFF0000));
    EXPECT_EQ(0x10000u, modifiers.Get(0x0000FF));
    EXPECT_EQ(0x30000u, modifiers.Get(0));
}

TEST(BellagonPenIds, TheCountStopsSoThatPenIdsStayPositive)
{
    CBellagonPenIdModifiers modifiers;
    for (unsigned long colour = 1; colour <= CBellagonPenIdModifiers::MAX_PEN_COUNTER; ++colour)
        ASSERT_EQ(colour << 16, modifiers.Get(colour));
    EXPECT_EQ(0x7FFF0000u, modifiers.Get(0x1000000));
    EXPECT_EQ(0x7FFF0000u, modifiers.Get(0x2000000));
    EXPECT_EQ(0x10000u, modifiers.Get(1));
    EXPECT_GT(static_cast<int>(modifiers.Get(0x2000000)) | 0xFF, 0);
}

TEST(BellagonPenIds, EveryToolManagerOfTheProcessSharesThem)
{
    CToolManager first;
    CToolManager second;
    const unsigned long colour = 0x00A1B2C3;
    const unsigned long modifier = first.GetBellagonPenIdModifier(colour);
    EXPECT_EQ(0u, modifier & 0xFFFF);
    EXPECT_NE(0u, modifier);
    EXPECT_EQ(modifier, second.GetBellagonPenIdModifier(colour));
    EXPECT_EQ(modifier + 0x10000, second.GetBellagonPenIdModifier(colour + 1));
    EXPECT_EQ(static_cast<int>(modifier | 2), first.GetBellagonPenId(2, colour));
    EXPECT_EQ(static_cast<int>(modifier | 5), second.GetBellagonPenId(5, colour));
}

}  // namespace bellagon_tool_tests
