#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include "CToolState.h"
#include "ToolChangeFixtures.h"

namespace tool_state_tests {

using namespace tool_change_fixtures;

struct Slot {
    const char* name;
    DrawingToolPtr (CToolState::*get)(int) const;
    void (CToolState::*put)(int, const DrawingToolPtr&);
    void (CToolState::*remove)(int);
};

const Slot kSlots[] = {
    {"current", &CToolState::GetCurrentTool, &CToolState::PutCurrentTool, &CToolState::RemoveCurrentTool},
    {"cached", &CToolState::GetCachedTool, &CToolState::PutCachedTool, &CToolState::RemoveCachedTool},
    {"Bellagon", &CToolState::GetBellagonTool, &CToolState::PutBellagonTool, &CToolState::RemoveBellagonTool},
    {"Bellagon cached", &CToolState::GetBellagonCachedTool, &CToolState::PutBellagonCachedTool,
     &CToolState::RemoveBellagonCachedTool},
    {"touch pen", &CToolState::GetTouchRecognitionPenTool, &CToolState::PutTouchRecognitionPenTool,
     &CToolState::RemoveTouchRecognitionPenTool},
    {"touch finger", &CToolState::GetTouchRecognitionFingerTool, &CToolState::PutTouchRecognitionFingerTool,
     &CToolState::RemoveTouchRecognitionFingerTool},
    {"touch software", &CToolState::GetTouchRecognitionSoftwareTool, &CToolState::PutTouchRecognitionSoftwareTool,
     &CToolState::RemoveTouchRecognitionSoftwareTool},
};

TEST(ToolStateSlots, EachSlotKeepsItsOwnToolsByKey)
{
    const DrawingToolPtr pen = boost::make_shared<CDrawingTool>(ToolFixture("pen_red"));
    const DrawingToolPtr eraser = boost::make_shared<CDrawingTool>(ToolFixture("eraser"));
    for (const Slot& slot : kSlots) {
        CToolState state;
        EXPECT_EQ(NULL_DRAWING_TOOL, (state.*slot.get)(0x0102)) << slot.name;
        (state.*slot.put)(0x0102, pen);
        (state.*slot.put)(0, eraser);
        EXPECT_EQ(pen, (state.*slot.get)(0x0102)) << slot.name;
        EXPECT_EQ(eraser, (state.*slot.get)(0)) << slot.name;
        EXPECT_EQ(NULL_DRAWING_TOOL, (state.*slot.get)(2)) << slot.name << ": keys are not boards";
        for (const Slot& other : kSlots) {
            if (&other != &slot)
                EXPECT_EQ(NULL_DRAWING_TOOL, (state.*other.get)(0x0102)) << slot.name << " in " << other.name;
        }

        (state.*slot.put)(0x0102, NULL_DRAWING_TOOL);
        EXPECT_EQ(pen, (state.*slot.get)(0x0102)) << slot.name << ": an empty pointer changes nothing";
        (state.*slot.put)(0x0102, eraser);
        EXPECT_EQ(eraser, (state.*slot.get)(0x0102)) << slot.name;

        (state.*slot.remove)(0x0102);
        (state.*slot.remove)(77);
        EXPECT_EQ(NULL_DRAWING_TOOL, (state.*slot.get)(0x0102)) << slot.name;
        EXPECT_EQ(eraser, (state.*slot.get)(0)) << slot.name;
    }
}

TEST(ToolStateSlots, ToolsLiveAsLongAsASlotHoldsThem)
{
    DrawingToolPtr pen = boost::make_shared<CDrawingTool>(ToolFixture("pen_red"));
    const boost::weak_ptr<CDrawingTool> watch = pen;
    {
        CToolState state;
        state.PutCurrentTool(1, pen);
        state.PutTouchRecognitionPenTool(1, pen);
        pen.reset();
        state.RemoveTouchRecognitionPenTool(1);
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

struct ToolUpCase {
    const char* what;
    int key;
    const char* fixture;
    bool up;  // BoardHasToolUp(3)
};

TEST(ToolStateSlots, BoardHasToolUpByLowByteOfTheKeys)
{
    const ToolUpCase cases[] = {
        {"pen of pointer 0x0103", 0x0103, "pen_red", true},
        {"eraser of pointer 0x0103", 0x0103, "eraser", true},
        {"no tool of pointer 0x0103", 0x0103, "no_tool", false},
        {"malformed tool of board 3", 3, "malformed", false},
        {"pen of board 3", 3, "pen_red", true},
        {"Bellagon pen id of board 3", 0x20003, "highlighter", true},
        {"pen of pointer 0x0104", 0x0104, "pen_red", false},
        {"pen of pointer 0x0301", 0x0301, "pen_red", false},
    };
    for (const ToolUpCase& c : cases) {
        CToolState state;
        state.PutCurrentTool(c.key, boost::make_shared<CDrawingTool>(ToolFixture(c.fixture)));
        EXPECT_EQ(c.up, state.BoardHasToolUp(3)) << c.what;
    }
}

TEST(ToolStateSlots, OnlyCurrentToolsPutABoardsToolUp)
{
    const DrawingToolPtr pen = boost::make_shared<CDrawingTool>(ToolFixture("pen_red"));
    CToolState state;
    state.PutCurrentTool(0x0103, boost::make_shared<CDrawingTool>(ToolFixture("no_tool")));
    state.PutCurrentTool(3, boost::make_shared<CDrawingTool>(ToolFixture("no_tool")));
    state.PutCachedTool(3, pen);
    state.PutBellagonTool(0x0103, pen);
    state.PutTouchRecognitionPenTool(0x0203, pen);
    EXPECT_FALSE(state.BoardHasToolUp(3));
    state.PutCurrentTool(0x0203, pen);
    EXPECT_TRUE(state.BoardHasToolUp(3));
}

}  // namespace tool_state_tests
