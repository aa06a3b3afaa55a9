#include <gtest/gtest.h>

#include <string>

#include "CDrawingTool.h"
#include "CToolManagerHelper.h"
#include "ToolChangeFixtures.h"

namespace tool_change_helper_tests {

using namespace tool_change_fixtures;

struct ClassificationCase {
    const char* what;
    std::string xml;
    int type;
    bool drawing;
};

TEST(ToolChangeClassification, TypeOfEveryRootAndPolylineAttribute)
{
    const ClassificationCase cases[] = {
        {"pen fixture", ToolFixture("pen_red").GetString(), DTT_PEN, true},
        {"highlighter fixture", ToolFixture("highlighter").GetString(), DTT_HIGHLIGHTER, true},
        {"fancy pen fixture", ToolFixture("fancypen").GetString(), DTT_FANCY_PEN, true},
        {"eraser fixture", ToolFixture("eraser").GetString(), DTT_ERASER, false},
        {"no tool fixture", ToolFixture("no_tool").GetString(), DTT_NONE, false},
        {"malformed fixture", ToolFixture("malformed").GetString(), DTT_NONE, false},
        {"hilighter 0", "<polyline hilighter=\"0\"/>", DTT_PEN, true},
        {"hilighter 1 beats shaperecognition", "<polyline hilighter=\"1\" shaperecognition=\"1\"/>",
         DTT_HIGHLIGHTER, true},
        {"shaperecognition beats glintpen", "<polyline shaperecognition=\"1\" glintpen=\"1\"/>",
         DTT_SHAPE_RECOGNITION_PEN, true},
        {"glintpen alone", "<polyline glintpen=\"1\"/>", DTT_GLINT_PEN, true},
        {"shaperecognition 0 is present", "<polyline shaperecognition=\"0\" glintpen=\"1\"/>",
         DTT_SHAPE_RECOGNITION_PEN, true},
        {"glintpen 0 is present", "<polyline glintpen=\"0\"/>", DTT_GLINT_PEN, true},
        {"plain polyline", "<polyline stroke=\"#000000\"/>", DTT_PEN, true},
        {"empty hilighter is absent", "<polyline hilighter=\"\" glintpen=\"1\"/>", DTT_GLINT_PEN, true},
        {"hilighter without digits reads 0", "<polyline hilighter=\"yes\"/>", DTT_PEN, true},
        {"rect", "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>", DTT_SHAPE, true},
        {"rect with fancypen in another value", "<rect class=\"fancypen\" width=\"3\"/>", DTT_FANCY_PEN, true},
        {"fancypen after the root", "<line x1=\"0\"/><tool_meta_data mode=\"fancypen\"/>", DTT_FANCY_PEN, true},
        {"ellipse", "<ellipse rx=\"2\"/>", DTT_SHAPE, true},
        {"polygon", "<polygon/>", DTT_SHAPE, true},
        {"path", "<path d=\"M0 0\"/>", DTT_SHAPE, true},
        {"g", "<g/>", DTT_SHAPE, true},
        {"line", "<line/>", DTT_SHAPE, true},
        {"defs", "<defs/>", DTT_SHAPE, true},
        {"names compare with case", "<Rect/>", DTT_NONE, false},
        {"unlisted root", "<circle r=\"4\"/>", DTT_NONE, false},
        {"empty string", "", DTT_NONE, false},
        {"plain text", "pen", DTT_NONE, false},
        {"unclosed element", "<rect width=\"3\"><g>", DTT_NONE, false},
    };
    for (const ClassificationCase& c : cases) {
        const CDrawingTool tool(CAtlStringA(c.xml.c_str()));
        EXPECT_EQ(c.type, tool.GetCurrentToolType()) << c.what;
        EXPECT_EQ(c.drawing, tool.IsDrawingTool()) << c.what;
        EXPECT_STREQ(c.xml.c_str(), tool.GetToolXML().GetString()) << c.what;
    }
}

struct RootCase {
    const char* what;
    std::string xml;
    bool marker, eraser, noTool, pen;
    unsigned long colour;
};

TEST(ToolChangeHelper, QuestionsOverTheRoot)
{
    const RootCase cases[] = {
        {"pen", ToolFixture("pen_red").GetString(), false, false, false, true, 0x0000FF},
        {"blue pen", ToolFixture("pen_blue").GetString(), false, false, false, true, 0xFF0000},
        {"eraser", ToolFixture("eraser").GetString(), false, true, false, false, 0},
        {"no tool", ToolFixture("no_tool").GetString(), false, false, true, false, 0},
        {"marker's own change", "<polyline source=\"Marker\" stroke=\"#102030\"/>", true, false, false, true,
         0x302010},
        {"source compares with case", "<polyline source=\"marker\"/>", false, false, false, true, 0},
        {"source of the meta data only", "<no_tool/><tool_meta_data source=\"Marker\"/>", false, false, true,
         false, 0},
        {"stroke none", "<rect stroke=\"none\"/>", false, false, false, false, 0xFFFFFFFF},
        {"empty stroke", "<polyline stroke=\"\"/>", false, false, false, true, 0},
        {"eraser after another root", "<no_tool/><eraser_tool/>", false, false, true, false, 0},
        {"malformed", ToolFixture("malformed").GetString(), false, false, false, false, 0},
        {"empty string", "", false, false, false, false, 0},
    };
    for (const RootCase& c : cases) {
        const CAtlStringA xml(c.xml.c_str());
        EXPECT_EQ(c.marker, CToolManagerHelper::IsMarkerToolchange(xml)) << c.what;
        EXPECT_EQ(c.eraser, CToolManagerHelper::IsEraserToolchange(xml)) << c.what;
        EXPECT_EQ(c.noTool, CToolManagerHelper::IsNoToolToolchange(xml)) << c.what;
        EXPECT_EQ(c.pen, CToolManagerHelper::IsPenToolchange(xml)) << c.what;
        EXPECT_EQ(c.colour, CToolManagerHelper::GetColorFromToolchange(xml)) << c.what;
    }
}

struct MetaCase {
    const char* what;
    std::string xml;
    bool contact, software, midstream;
    int pointerId;
    const char* mode;
};

TEST(ToolChangeHelper, QuestionsOverTheMetaData)
{
    const MetaCase cases[] = {
        {"contact", ToolChange("pen_red", ContactMeta(258)).GetString(), true, false, false, 258, "pen"},
        {"software", ToolChange("pen_red", SoftwareMeta(770)).GetString(), false, true, false, 770, ""},
        {"pen tray", ToolChange("eraser", PenTrayMeta(3)).GetString(), false, false, false, 3, ""},
        {"mid stream finger", ToolChange("no_tool", "source=\"tool contact\" mode=\"finger\" mid_stream=\"yes\"")
                                  .GetString(),
         true, false, true, -1, "finger"},
        {"second meta data: found by the tests, not by the getters", ToolFixture("two_meta_data").GetString(),
         false, true, true, -1, "pen"},
        {"no meta data", ToolFixture("pen_red").GetString(), false, false, false, -1, ""},
        {"attributes of the root are not meta data",
         "<polyline source=\"software\" pointer_id=\"5\" mid_stream=\"yes\" mode=\"pen\"/>", false, false, false,
         -1, ""},
        {"values compare exactly", "<no_tool/><tool_meta_data source=\"Tool Contact\" mid_stream=\"Yes\"/>", false,
         false, false, -1, ""},
        {"empty pointer id", "<no_tool/><tool_meta_data pointer_id=\"\"/>", false, false, false, -1, ""},
        {"pointer id without digits", "<no_tool/><tool_meta_data pointer_id=\"x\"/>", false, false, false, 0, ""},
        {"malformed", (ToolFixture("malformed") + " <tool_meta_data source=\"software\" pointer_id=\"4\"/>")
                          .GetString(),
         false, false, false, -1, ""},
    };
    for (const MetaCase& c : cases) {
        const CAtlStringA xml(c.xml.c_str());
        EXPECT_EQ(c.contact, CToolManagerHelper::IsToolContactToolchange(xml)) << c.what;
        EXPECT_EQ(c.software, CToolManagerHelper::IsSoftwareToolchange(xml)) << c.what;
        EXPECT_EQ(c.midstream, CToolManagerHelper::IsMidstreamToolchange(xml)) << c.what;
        EXPECT_EQ(c.pointerId, CToolManagerHelper::GetPointerIDFromToolchange(xml)) << c.what;
        EXPECT_STREQ(c.mode, CToolManagerHelper::GetModeFromToolchange(xml).GetString()) << c.what;
    }
}

TEST(ToolChangeHelper, StreamsAndPointerIds)
{
    EXPECT_TRUE(CToolManagerHelper::IsMouseStreamToolchange(0));
    EXPECT_FALSE(CToolManagerHelper::IsMouseStreamToolchange(1));
    EXPECT_FALSE(CToolManagerHelper::IsMouseStreamToolchange(-1));
    EXPECT_EQ(3, CToolManagerHelper::GetBoardNumberFromPointerID(0x0103));
    EXPECT_EQ(2, CToolManagerHelper::GetBoardNumberFromPointerID(0x10002));
    EXPECT_EQ(0, CToolManagerHelper::GetBoardNumberFromPointerID(0x0300));
}

struct FamilyCase {
    unsigned char model;
    bool bellagon, pellion, zbid, vp7;
};

TEST(ToolChangeHelper, BoardFamiliesByModelNumber)
{
    const FamilyCase cases[] = {
        {155, true, false, false, false},  {144, true, false, false, false},  {153, false, true, false, false},
        {165, false, false, true, false},  {157, false, false, true, false},  {160, false, false, false, true},
        {161, false, false, false, true},  {163, false, false, false, true},  {164, false, false, false, true},
        {162, false, false, false, false}, {154, false, false, false, false}, {0, false, false, false, false},
    };
    CFakeBoardModels models;
    for (const FamilyCase& c : cases) {
        models.Set(4, c.model);
        EXPECT_EQ(c.bellagon, CToolManagerHelper::IsToolChangeFromBellagon(4)) << int(c.model);
        EXPECT_EQ(c.pellion, CToolManagerHelper::IsToolChangeFromPellion(4)) << int(c.model);
        EXPECT_EQ(c.zbid, CToolManagerHelper::IsToolChangeFromZBID(4)) << int(c.model);
        EXPECT_EQ(c.vp7, CToolManagerHelper::IsToolChangeFromVP7(4)) << int(c.model);
        EXPECT_FALSE(CToolManagerHelper::IsToolChangeFromBellagon(5)) << "another board";
    }
}

TEST(ToolChangeHelper, BoardModelSourcesNest)
{
    CFakeBoardModels outer;
    outer.Set(1, 155);
    {
        CFakeBoardModels inner;
        inner.Set(1, 153);
        EXPECT_TRUE(CToolManagerHelper::IsToolChangeFromPellion(1));
    }
    EXPECT_TRUE(CToolManagerHelper::IsToolChangeFromBellagon(1));
}

}  // namespace tool_change_helper_tests
