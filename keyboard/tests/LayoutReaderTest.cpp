// Reading layout documents from files: the forgiving attribute rules, case-blind element names,
// the stop rules that keep what came before, transposing, and damaged input.

#include "LayoutTestSupport.h"

#include <climits>
#include <random>

namespace {

using kbtest::DescribeLayout;
using kbtest::ReadLayoutText;

struct ReaderCase {
    const char* name;
    const char* xml;
    bool transposed;
    const char* expected;
};

const char kDefaults[] = "name= edit=1 opacity=255 version=1.0";

const ReaderCase kReaderCases[] = {
    {"RootOfAnyName", "<Layout name=\"n\" version=\"2\"><Caption/><RowPanel/></Layout>", false,
     "name=n edit=1 opacity=255 version=2 C(H close=0/0 min=0/0 coll=0/0 rect=0,0,0,0) P(row 0,0 )[]"},
    {"DeclarationAndCommentBeforeRoot",
     "<?xml version=\"1.0\"?><!-- c --><Canvas name=\"a\"/>", false,
     "name=a edit=1 opacity=255 version=1.0"},
    {"EditBarTrueReadsFalse", "<Canvas EditBar=\"true\"/>", false, "name= edit=0 opacity=255 version=1.0"},
    {"EditBarAbsentIsTrue", "<Canvas/>", false, kDefaults},
    {"EditBarEmptyIsAbsent", "<Canvas EditBar=\"\"/>", false, kDefaults},
    {"EditBarNonZero", "<Canvas EditBar=\"-3\"/>", false, kDefaults},
    {"OpacityEmptyIsAbsent", "<Canvas opacity=\"\"/>", false, kDefaults},
    {"OpacityReadLikeStrtol", "<Canvas opacity=\"  +77px\"/>", false, "name= edit=1 opacity=77 version=1.0"},
    {"OpacityWithoutDigitsIsZero", "<Canvas opacity=\"abc\"/>", false, "name= edit=1 opacity=0 version=1.0"},
    {"EmptyVersionIsAText", "<Canvas version=\"\" name=\"\"/>", false, "name= edit=1 opacity=255 version="},
    {"AttributeNamesAreExact", "<Canvas Opacity=\"3\" Name=\"x\"/>", false, kDefaults},
    {"CaptionAttributes",
     "<Canvas><Caption Top=\"5\" Bottom=\"30\" Left=\"1\" Right=\"40\" CloseBox=\"1\" Minimize=\"2\" "
     "Collapse=\"true\" CloseBoxSize=\"22\" MinimizeSize=\"21\" CollapseSize=\"9\" Direction=\"Vertical\"/></Canvas>",
     false, "name= edit=1 opacity=255 version=1.0 C(V close=1/22 min=1/21 coll=0/9 rect=1,5,40,30)"},
    {"DirectionLowerCaseIsVertical", "<Canvas><Caption Direction=\"vertical\"/></Canvas>", false,
     "name= edit=1 opacity=255 version=1.0 C(V close=0/0 min=0/0 coll=0/0 rect=0,0,0,0)"},
    {"DirectionVertIsHorizontal", "<Canvas><Caption Direction=\"Vert\"/></Canvas>", false,
     "name= edit=1 opacity=255 version=1.0 C(H close=0/0 min=0/0 coll=0/0 rect=0,0,0,0)"},
    {"LowerCaseElementNames",
     "<canvas><caption direction=\"Vertical\"/><rowpanel x=\"3\"><flowpanel Size=\"20\"><keytool VK=\"10\" "
     "Size=\"28\"/><SPACE Size=\"4\"/></flowpanel></rowpanel><columnpanel y=\"2\" name=\"side\"/></canvas>",
     false,
     "name= edit=1 opacity=255 version=1.0 C(H close=0/0 min=0/0 coll=0/0 rect=0,0,0,0) "
     "P(row 3,0 )[L20{K10/28 _4}] P(col 0,2 side)[]"},
    {"UnknownRootChildStops",
     "<Canvas><Caption/><Toolbar/><RowPanel/></Canvas>", false,
     "name= edit=1 opacity=255 version=1.0 C(H close=0/0 min=0/0 coll=0/0 rect=0,0,0,0)"},
    {"UnknownThirdToolEndsOnlyItsLevel",
     "<Canvas><RowPanel><FlowPanel Size=\"28\"><KeyTool VK=\"38\"/><Space Size=\"10\"/><Slider/>"
     "<KeyTool VK=\"39\"/></FlowPanel><FlowPanel Size=\"20\"><KeyTool VK=\"40\" Size=\"30\"/></FlowPanel>"
     "</RowPanel><RowPanel name=\"next\"/></Canvas>",
     false, "name= edit=1 opacity=255 version=1.0 P(row 0,0 )[L28{K38/0 _10} L20{K40/30}] P(row 0,0 next)[]"},
    {"EveryPanelChildIsALevel",
     "<Canvas><RowPanel><Row Size=\"5\"><KeyTool VK=\"9\"/></Row><Whatever/><!-- x -->text</RowPanel></Canvas>",
     false, "name= edit=1 opacity=255 version=1.0 P(row 0,0 )[L5{K9/0} L0{}]"},
    {"EveryToolElement",
     "<Canvas><RowPanel><FlowPanel><KeyTool/><RadioKeyTool/><PointerTool/><CommandTool/><CommandTool "
     "ToolID=\"199\"/><StateTool/><DrawTool ToolID=\"104\"/><Space/><MenuTool/></FlowPanel></RowPanel></Canvas>",
     false, "name= edit=1 opacity=255 version=1.0 P(row 0,0 )[L0{K0/0 t5/0 t2/0 t1/0 t6/0 t3/0 t0/0 _0 t9/0}]"},
    {"TransposedSwapsRowsColumnsAndCaption",
     "<Canvas><Caption Direction=\"Vertical\"/><Caption/><RowPanel x=\"1\" y=\"2\"/><ColumnPanel x=\"3\" "
     "y=\"4\"/></Canvas>",
     true,
     "name= edit=1 opacity=255 version=1.0 C(H close=0/0 min=0/0 coll=0/0 rect=0,0,0,0) "
     "C(V close=0/0 min=0/0 coll=0/0 rect=0,0,0,0) P(col 2,1 )[] P(row 4,3 )[]"},
    {"IntegersLikeStrtol",
     "<Canvas><RowPanel x=\" -12\" y=\"7.9\"><FlowPanel Size=\"\"><KeyTool VK=\"0x26\" Size=\"+30 \"/></FlowPanel>"
     "</RowPanel></Canvas>",
     false, "name= edit=1 opacity=255 version=1.0 P(row -12,7 )[L0{K0/30}]"},
};

class LayoutReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LayoutReaderCases, ReadsTheDocument)
{
    const ReaderCase& c = GetParam();
    const auto layout = ReadLayoutText(c.xml, c.transposed);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(DescribeLayout(layout.get()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// The element walk of the root and of a level tells whether it stopped early.
TEST(LayoutReaderWalk, StoppingEarlyAnswersFalse)
{
    TiXmlDocument document;
    document.Parse("<Canvas><Caption/><Other/><RowPanel/></Canvas>");
    CLayoutModel layout;
    EXPECT_FALSE(layout.BuildItemModelsFromNode(document.RootElement(), false));
    EXPECT_NE(layout.GetCaptions(), nullptr);
    EXPECT_EQ(layout.GetPanels(), nullptr);

    TiXmlDocument complete;
    complete.Parse("<Canvas><Caption/><RowPanel/></Canvas>");
    CLayoutModel whole;
    EXPECT_TRUE(whole.BuildItemModelsFromNode(complete.RootElement(), false));
    EXPECT_TRUE(whole.BuildItemModelsFromNode(nullptr, false));

    TiXmlDocument row;
    row.Parse("<FlowPanel><KeyTool/><Other/></FlowPanel>");
    CPanelLevelModel level(0);
    EXPECT_FALSE(level.BuildItemModelsFromNode(row.RootElement(), false));
    EXPECT_EQ(level.m_tools.GetCount(), 1u);
    EXPECT_EQ(CLayoutModel::BuildModelFromNode(nullptr, false), nullptr);
}

TEST(LayoutReaderDamage, MissingFileGivesNull)
{
    EXPECT_EQ(kbtest::ReadLayoutFile(zbtest::SandboxPath("absent.zml")), nullptr);
    EXPECT_EQ(ReadLayoutText(""), nullptr);
    EXPECT_EQ(ReadLayoutText("just text, no element"), nullptr);
}

TEST(LayoutReaderDamage, TruncatedDocumentKeepsWhatParsed)
{
    const auto layout = ReadLayoutText(
        "<Canvas name=\"cut\"><Caption CloseBox=\"1\"/><RowPanel><FlowPanel Size=\"28\"><KeyTool VK=\"38\"/>"
        "<KeyTool VK=\"56\"/></FlowPanel><FlowPanel Size=\"28\"><KeyTool VK=\"5");
    ASSERT_NE(layout, nullptr);
    const std::string description = DescribeLayout(layout.get());
    EXPECT_EQ(description.rfind("name=cut edit=1 opacity=255 version=1.0 C(H close=1/0", 0), 0u) << description;
    EXPECT_NE(description.find("L28{K38/0 K56/0}"), std::string::npos) << description;
}

TEST(LayoutReaderDamage, NumbersPastLongAreClamped)
{
    const auto layout = ReadLayoutText(
        "<Canvas opacity=\"99999999999999999999999\"><Caption CloseBoxSize=\"-99999999999999999999\"/>"
        "<RowPanel x=\"99999999999999999999\"><FlowPanel Size=\"99999999999999999999\"><KeyTool "
        "VK=\"99999999999999999999\" FontSize=\"99999999999999999999\" Icon=\"-99999999999999999999\" "
        "ASCII=\"99999999999999999999\"/></FlowPanel></RowPanel></Canvas>");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->m_opacity, LONG_MAX);
    EXPECT_EQ(layout->m_captions[0]->m_closeBoxSize, LONG_MIN);
    auto* key = dynamic_cast<CKeyToolModel*>(layout->GetPanelLevelModel(0, 0)->m_tools[0]);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->m_text.IsEmpty());
    EXPECT_FALSE(kbtest::XmlOf(*layout).empty());
}

TEST(LayoutReaderDamage, RandomBytesDoNotCrash)
{
    std::mt19937 random(110);
    const std::string pieces[] = {"<Canvas>", "<RowPanel>", "<FlowPanel Size=\"", "<KeyTool VK=\"3\">",
                                  "</FlowPanel>", "<MenuTool>", "<MenuItem Label=\"a\"/>", "<DrawTool>",
                                  "<polyline points=\"1,2 3,4\"/>", "\"", ">", "<", "&", "&amp;", "</"};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            if (random() % 3 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
        }
        const auto layout = ReadLayoutText(text);
        if (layout != nullptr)
            kbtest::SerializedBytes(*layout);
    }
}

}  // namespace
