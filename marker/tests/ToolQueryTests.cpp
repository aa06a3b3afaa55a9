#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CToolManager.h"
#include "IAnnotation4Base.h"
#include "RecordingToolManager.h"
#include "ToolChangeFixtures.h"

namespace tool_query_tests {

using namespace tool_change_fixtures;

DrawingToolPtr Tool(const char* fixture)
{
    return boost::make_shared<CDrawingTool>(ToolFixture(fixture));
}

TEST(ToolQueries, AKeyWithoutAToolAnswersNoTool)
{
    CToolManager manager;
    bool found = true;
    EXPECT_EQ(1, manager.GetCurrentTool(7));
    EXPECT_EQ(1, manager.GetCurrentTool(7, found));
    EXPECT_FALSE(found);
    EXPECT_STREQ("<no_tool/>", manager.GetCurrentToolXML(7).GetString());
    EXPECT_FALSE(manager.CreateToolPrototype(7));
    CLongProp width(2, 41);
    EXPECT_EQ(E_UNEXPECTED, manager.GetCurrentToolProperty(7, &width));
    EXPECT_EQ(41, width.m_value);
    EXPECT_TRUE(manager.ShouldSetCurrentTool());
}

TEST(ToolQueries, TheCurrentToolAnswersForItsKeyOnly)
{
    CToolManager manager;
    const DrawingToolPtr eraser = Tool("eraser");
    manager.PutCurrentTool(0x0103, eraser);
    manager.PutCurrentTool(0x0103, NULL_DRAWING_TOOL);
    bool found = false;
    EXPECT_EQ(8, manager.GetCurrentTool(0x0103, found));
    EXPECT_TRUE(found);
    EXPECT_STREQ(ToolFixture("eraser").GetString(), manager.GetCurrentToolXML(0x0103).GetString());
    CLongProp width(2);
    EXPECT_EQ(S_OK, manager.GetCurrentToolProperty(0x0103, &width));
    EXPECT_EQ(50, width.m_value);
    CColorProp colour(0, 9);
    EXPECT_EQ(E_NOTIMPL, manager.GetCurrentToolProperty(0x0103, &colour));
    EXPECT_FALSE(manager.CreateToolPrototype(0x0103)) << "an eraser makes no annotation";
    EXPECT_EQ(1, manager.GetCurrentTool(3));
    EXPECT_EQ(1, manager.GetCurrentTool(0x0203));
}

TEST(ToolQueries, PrototypesAreNewAnnotationsOfTheCurrentTool)
{
    CTestApplication application;
    CToolManager manager;
    manager.PutCurrentTool(1, Tool("pen_red"));
    manager.PutCurrentTool(2, Tool("highlighter"));
    CComPtr<IAnnotation4Base> pen = manager.CreateToolPrototype(1);
    CComPtr<IAnnotation4Base> again = manager.CreateToolPrototype(1);
    CComPtr<IAnnotation4Base> highlighter = manager.CreateToolPrototype(2);
    ASSERT_TRUE(pen);
    ASSERT_TRUE(again);
    ASSERT_TRUE(highlighter);
    EXPECT_NE(pen.p, again.p);
    EXPECT_EQ(ANNOTATION_PEN, pen->GetAnnotationType());
    EXPECT_EQ(ANNOTATION_HILIGHTER, highlighter->GetAnnotationType());
}

struct ToolUpCase {
    const char* what;
    const char* fixture;
    int pointerId;
    bool up3, up4;
};

TEST(ToolQueries, BoardHasToolUpFollowsTheBoardsPointers)
{
    const ToolUpCase cases[] = {
        {"pen of pointer 0x0103", "pen_red", 0x0103, true, false},
        {"no tool of pointer 0x0103", "no_tool", 0x0103, false, false},
        {"pen of pointer 0x0104", "pen_red", 0x0104, false, true},
    };
    for (const ToolUpCase& c : cases) {
        CFakeBoardModels models;
        CToolManager manager;
        manager.SetToolXML(c.pointerId & 0xFF, ToolChange(c.fixture, PenTrayMeta(c.pointerId)), c.pointerId, false);
        EXPECT_EQ(c.up3, manager.BoardHasToolUp(3)) << c.what;
        EXPECT_EQ(c.up4, manager.BoardHasToolUp(4)) << c.what;
    }
}

struct HandOverCase {
    const char* what;
    int from, to;
    bool handedOver;
};

TEST(ToolQueries, AKavioStreamTakesTheToolOfAnother)
{
    const HandOverCase cases[] = {
        {"board to pointer", 1, 0x0101, true},
        {"pointer to pointer", 0x0201, 0x0101, true},
        {"same id", 0x0101, 0x0101, false},
        {"from an id without a tool", 0x0301, 0x0101, false},
    };
    for (const HandOverCase& c : cases) {
        CRecordingToolManager manager;
        manager.PutCurrentTool(1, Tool("highlighter"));
        manager.PutCurrentTool(0x0201, Tool("pen_blue"));
        manager.PutCurrentTool(0x0101, Tool("eraser"));
        manager.TakeCalls();
        const CAtlStringA fromXML = manager.GetCurrentToolXML(c.from);
        manager.PrepareToolsForKavioInputStream(c.from, c.to);
        EXPECT_EQ(c.handedOver, !manager.TakeCalls().empty()) << c.what;
        EXPECT_EQ(c.handedOver ? fromXML : ToolFixture("eraser"), manager.GetCurrentToolXML(c.to)) << c.what;
        EXPECT_EQ(fromXML, manager.GetCurrentToolXML(c.from)) << c.what;
    }
}

struct BoardOrPointerCase {
    const char* what;
    int id;
    int type;
    int usedId;
};

TEST(ToolQueries, APointerWithoutAToolUsesItsBoardsTool)
{
    const BoardOrPointerCase cases[] = {
        {"pointer with a tool", 0x0102, 2, 0x0102},
        {"pointer without one", 0x0202, 8, 2},
        {"board with a tool", 2, 8, 2},
        {"pointer and board without", 0x0103, 1, 3},
        {"board without", 3, 1, 3},
    };
    CToolManager manager;
    manager.PutCurrentTool(0x0102, Tool("pen_red"));
    manager.PutCurrentTool(2, Tool("eraser"));
    for (const BoardOrPointerCase& c : cases) {
        int usedId = -5;
        EXPECT_EQ(c.type, manager.GetToolForBoardOrPointerID(c.id, usedId)) << c.what;
        EXPECT_EQ(c.usedId, usedId) << c.what;
    }
}

}  // namespace tool_query_tests
