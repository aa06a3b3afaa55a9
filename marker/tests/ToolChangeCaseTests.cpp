#include <gtest/gtest.h>

#include <string>

#include "RecordingToolManager.h"
#include "ToolChangeFixtures.h"

namespace tool_change_case_tests {

using namespace tool_change_fixtures;

const int kBoard = 2;
const int kPointer = 0x0102;

struct ChangeCase {
    const char* name;
    CAtlStringA xml;
    int type;                      // the announced tool's type
    std::string touchRecognition;  // the slot changes on a board with touch recognition
};

std::vector<ChangeCase> Changes()
{
    return {
        {"B contact pen", ToolChange("pen_red", ContactMeta(kPointer)), 2,
         "PutTouchRecognitionPenTool 258 2; RemoveTouchRecognitionFingerTool 258; PutCurrentTool 258 2"},
        {"B contact fancy pen", ToolChange("fancypen", ContactMeta(kPointer)), 4,
         "PutTouchRecognitionPenTool 258 4; RemoveTouchRecognitionFingerTool 258; PutCurrentTool 258 4"},
        {"C contact eraser", ToolChange("eraser", ContactMeta(kPointer)), 8, "PutCurrentTool 258 8"},
        {"D contact no tool", ToolChange("no_tool", ContactMeta(kPointer)), 1,
         "PutTouchRecognitionFingerTool 258 1; PutCurrentTool 258 1"},
        {"E contact of another tool", ToolChange("unlisted_root", ContactMeta(kPointer)), 1, "PutCurrentTool 258 1"},
        {"F software pen", ToolChange("highlighter", SoftwareMeta(kPointer)), 3,
         "PutTouchRecognitionSoftwareTool 258 3; PutCurrentTool 258 3"},
        {"G pen tray pen", ToolChange("pen_blue", PenTrayMeta(kPointer)), 2,
         "RemoveTouchRecognitionPenTool 258; RemoveTouchRecognitionFingerTool 258; "
         "RemoveTouchRecognitionSoftwareTool 258; PutCurrentTool 258 2"},
        {"G change that does not parse", ToolChange("malformed", ContactMeta(kPointer)), 1,
         "RemoveTouchRecognitionPenTool 258; RemoveTouchRecognitionFingerTool 258; "
         "RemoveTouchRecognitionSoftwareTool 258; PutCurrentTool 258 1"},
        {"G plain eraser", ToolFixture("eraser") + " <tool_meta_data pointer_id=\"258\" />", 8,
         "RemoveTouchRecognitionPenTool 258; RemoveTouchRecognitionFingerTool 258; "
         "RemoveTouchRecognitionSoftwareTool 258; PutCurrentTool 258 8"},
    };
}

struct Family {
    const char* name;
    unsigned char model;
    bool touchRecognition;  // false: every change is made current as it comes
};

const Family kFamilies[] = {
    {"Pellion 153", 153, false},
    {"ZBID 157", 157, false},
    {"ZBID 165", 165, false},
    {"Bellagon 155 without the Bellagon flag", 155, true},
    {"VP7 160", 160, true},
    {"unknown model", 0, true},
};

TEST(ToolChangeCases, EachFamilyAndKindOfChangeOnAFreshManager)
{
    for (const Family& family : kFamilies) {
        for (const ChangeCase& change : Changes()) {
            CFakeBoardModels models;
            models.Set(kBoard, family.model);
            CRecordingToolManager manager;
            manager.SetToolXML(kBoard, change.xml, kPointer, false);
            const std::string where = std::string(family.name) + ", " + change.name;
            EXPECT_EQ(family.touchRecognition ? change.touchRecognition : "PutCurrentTool 258 " +
                                                                              std::to_string(change.type),
                      manager.TakeCalls())
                << where;
            EXPECT_EQ(change.type, manager.GetCurrentTool(kPointer)) << where;
            EXPECT_STREQ(change.xml.GetString(), manager.GetCurrentToolXML(kPointer).GetString()) << where;
            EXPECT_TRUE(manager.ShouldSetCurrentTool()) << where;
            EXPECT_EQ(1, manager.GetCurrentTool(kBoard)) << where << ": the pointer's change stays with it";
        }
    }
}

TEST(ToolChangeCases, TheMouseStreamTakesEveryChangeAsItComes)
{
    CFakeBoardModels models;
    models.Set(0, 160);
    for (const ChangeCase& change : Changes()) {
        CRecordingToolManager manager;
        manager.SetToolXML(0, change.xml, -1, false);
        EXPECT_EQ("PutCurrentTool 0 " + std::to_string(change.type), manager.TakeCalls()) << change.name;
    }
}

TEST(ToolChangeCases, WithoutAPointerTheBoardTakesTheChange)
{
    CFakeBoardModels models;
    CRecordingToolManager manager;
    manager.SetToolXML(kBoard, ToolChange("pen_red", PenTrayMeta(-1)), -1, false);
    EXPECT_EQ("RemoveTouchRecognitionPenTool 2; RemoveTouchRecognitionFingerTool 2; "
              "RemoveTouchRecognitionSoftwareTool 2; PutCurrentTool 2 2",
              manager.TakeCalls());
    EXPECT_EQ(2, manager.GetCurrentTool(kBoard));
}

TEST(ToolChangeCases, TheMarkersOwnChangesChangeNothing)
{
    CFakeBoardModels models;
    models.Set(kBoard, 155);
    CRecordingToolManager manager;
    // An eraser put up by contact, then a pen-tray pen kept aside: the flag stands false.
    manager.SetToolXML(kBoard, ToolChange("eraser", ContactMeta(kPointer)), kPointer, false);
    manager.SetToolXML(kBoard, ToolChange("pen_blue", PenTrayMeta(kPointer)), kPointer, false);
    manager.TakeCalls();
    ASSERT_FALSE(manager.ShouldSetCurrentTool());

    for (const std::string& meta : {ContactMeta(kPointer), SoftwareMeta(kPointer), PenTrayMeta(kPointer)}) {
        for (bool bellagonBoard : {false, true}) {
            manager.SetToolXML(kBoard, ToolChange("own_pen", meta), kPointer, bellagonBoard);
            EXPECT_EQ("", manager.TakeCalls()) << meta << (bellagonBoard ? ", Bellagon" : "");
            EXPECT_FALSE(manager.ShouldSetCurrentTool()) << meta;
            EXPECT_EQ(8, manager.GetCurrentTool(kPointer)) << meta;
        }
    }
    // The eraser contact still holds: the next plain change is kept aside again.
    manager.SetToolXML(kBoard, ToolChange("pen_red", PenTrayMeta(kPointer)), kPointer, false);
    EXPECT_EQ(8, manager.GetCurrentTool(kPointer));
    EXPECT_FALSE(manager.ShouldSetCurrentTool());
}

class TouchRecognition : public ::testing::Test {
protected:
    TouchRecognition() { m_models.Set(kBoard, 160); }

    void Change(const char* fixture, const std::string& meta)
    {
        m_manager.SetToolXML(kBoard, ToolChange(fixture, meta), kPointer, false);
    }
    std::string CurrentStroke() { return std::to_string(m_manager.GetCurrentTool(kPointer)); }
    bool CurrentIs(const char* fixture)
    {
        return m_manager.GetCurrentToolXML(kPointer).Find(ToolFixture(fixture)) == 0;
    }

    CFakeBoardModels m_models;
    CRecordingToolManager m_manager;
};

TEST_F(TouchRecognition, ASoftwareToolIsTakenOnceByTheNextContact)
{
    Change("highlighter", SoftwareMeta(kPointer));
    m_manager.TakeCalls();

    Change("pen_red", ContactMeta(kPointer));
    EXPECT_EQ("RemoveTouchRecognitionSoftwareTool 258; PutTouchRecognitionPenTool 258 3; "
              "RemoveTouchRecognitionFingerTool 258; PutCurrentTool 258 3",
              m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs("highlighter"));
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    // The pen keeps it as its own tool; the waiting slot is empty now.
    Change("pen_blue", ContactMeta(kPointer));
    EXPECT_EQ("PutTouchRecognitionPenTool 258 3; RemoveTouchRecognitionFingerTool 258; PutCurrentTool 258 3",
              m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs("highlighter"));
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    // A finger does not get it: it draws with what it announces.
    Change("no_tool", ContactMeta(kPointer));
    EXPECT_EQ("PutTouchRecognitionFingerTool 258 1; PutCurrentTool 258 1", m_manager.TakeCalls());
    EXPECT_TRUE(m_manager.ShouldSetCurrentTool());
}

TEST_F(TouchRecognition, AFingerKeepsItsOwnToolAndTakesAWaitingOne)
{
    Change("no_tool", ContactMeta(kPointer));
    Change("pen_red", SoftwareMeta(kPointer));
    m_manager.TakeCalls();
    Change("no_tool", ContactMeta(kPointer));
    EXPECT_EQ("RemoveTouchRecognitionSoftwareTool 258; PutTouchRecognitionFingerTool 258 2; PutCurrentTool 258 2",
              m_manager.TakeCalls());
    EXPECT_TRUE(CurrentIs("pen_red"));
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    Change("no_tool", ContactMeta(kPointer));
    EXPECT_TRUE(CurrentIs("pen_red"));
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    // A pen contact empties the finger's slot.
    Change("pen_blue", ContactMeta(kPointer));
    Change("no_tool", ContactMeta(kPointer));
    EXPECT_TRUE(CurrentIs("no_tool"));
    EXPECT_TRUE(m_manager.ShouldSetCurrentTool());
}

TEST_F(TouchRecognition, AContactEraserStaysUpThroughAPenTrayChange)
{
    Change("pen_red", ContactMeta(kPointer));
    Change("eraser", ContactMeta(kPointer));
    m_manager.TakeCalls();

    Change("pen_blue", PenTrayMeta(kPointer));
    EXPECT_EQ("RemoveTouchRecognitionPenTool 258; RemoveTouchRecognitionFingerTool 258; "
              "RemoveTouchRecognitionSoftwareTool 258; PutTouchRecognitionPenTool 258 2",
              m_manager.TakeCalls());
    EXPECT_EQ("8", CurrentStroke());
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    // The next pen contact draws with the tray's pen, not with the one it announces.
    Change("pen_red", ContactMeta(kPointer));
    EXPECT_TRUE(CurrentIs("pen_blue"));
    EXPECT_FALSE(m_manager.ShouldSetCurrentTool());

    // The eraser is down: plain changes are current again.
    Change("highlighter", PenTrayMeta(kPointer));
    EXPECT_TRUE(CurrentIs("highlighter"));
    EXPECT_TRUE(m_manager.ShouldSetCurrentTool());
}

TEST_F(TouchRecognition, SoftwareAndOtherContactsPutTheEraserDown)
{
    for (const char* lowering : {"software", "contact of another tool", "finger"}) {
        CRecordingToolManager manager;
        manager.SetToolXML(kBoard, ToolChange("eraser", ContactMeta(kPointer)), kPointer, false);
        if (std::string(lowering) == "software")
            manager.SetToolXML(kBoard, ToolChange("highlighter", SoftwareMeta(kPointer)), kPointer, false);
        else if (std::string(lowering) == "finger")
            manager.SetToolXML(kBoard, ToolChange("no_tool", ContactMeta(kPointer)), kPointer, false);
        else
            manager.SetToolXML(kBoard, ToolChange("unlisted_root", ContactMeta(kPointer)), kPointer, false);
        manager.SetToolXML(kBoard, ToolChange("pen_blue", PenTrayMeta(kPointer)), kPointer, false);
        EXPECT_EQ(2, manager.GetCurrentTool(kPointer)) << lowering;
        EXPECT_TRUE(manager.ShouldSetCurrentTool()) << lowering;
    }
}

TEST_F(TouchRecognition, APenTrayChangeClearsThePointersTouchSlots)
{
    Change("highlighter", SoftwareMeta(kPointer));
    Change("pen_red", PenTrayMeta(kPointer));
    Change("pen_blue", ContactMeta(kPointer));
    EXPECT_TRUE(CurrentIs("pen_blue")) << "the software tool was dropped";
    EXPECT_TRUE(m_manager.ShouldSetCurrentTool());
}

}  // namespace tool_change_case_tests
