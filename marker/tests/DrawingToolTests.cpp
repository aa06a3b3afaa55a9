#include <gtest/gtest.h>

#include <string>

#include "CAnnProp.h"
#include "CDrawingTool.h"
#include "IAnnotation4Base.h"
#include "ToolChangeFixtures.h"

namespace drawing_tool_tests {

using namespace tool_change_fixtures;

class DrawingToolPrototype : public ::testing::Test {
protected:
    CTestApplication m_application;
};

struct WidthCase {
    const char* what;
    std::string xml;
    HRESULT result;
    long width;  // the property's value afterwards; it starts at 77
};

TEST(DrawingToolWidth, ReadFromStrokeWidthOrLeftAlone)
{
    const WidthCase cases[] = {
        {"pen", ToolFixture("pen_red").GetString(), S_OK, 3},
        {"eraser", ToolFixture("eraser").GetString(), S_OK, 50},
        {"fancy pen", ToolFixture("fancypen").GetString(), S_OK, 5},
        {"leading digits", "<polyline stroke-width=\"12.5px\"/>", S_OK, 12},
        {"no width", ToolFixture("no_tool").GetString(), E_INVALIDARG, 77},
        {"empty width", "<polyline stroke-width=\"\"/>", E_FAIL, 77},
        {"malformed", ToolFixture("malformed").GetString(), E_FAIL, 77},
        {"empty string", "", E_FAIL, 77},
    };
    for (const WidthCase& c : cases) {
        CDrawingTool tool(CAtlStringA(c.xml.c_str()));
        CLongProp width(2, 77);
        EXPECT_EQ(c.result, tool.GetProperty(&width)) << c.what;
        EXPECT_EQ(c.width, width.m_value) << c.what;
        CLongProp again(2, 77);
        EXPECT_EQ(c.result, tool.GetProperty(&again)) << c.what << ", asked again";
        EXPECT_EQ(c.width, again.m_value) << c.what << ", asked again";
    }
}

TEST(DrawingToolWidth, OtherPropertiesAreNotAnswered)
{
    CDrawingTool tool(ToolFixture("pen_red"));
    CColorProp colour(0, 0x123456);
    EXPECT_EQ(E_NOTIMPL, tool.GetProperty(&colour));
    EXPECT_EQ(0x123456u, colour.m_value);
    CLongProp opacity(3, 9);
    EXPECT_EQ(E_NOTIMPL, tool.GetProperty(&opacity));
    EXPECT_EQ(9, opacity.m_value);
    CColorProp notALong(2, 5);
    EXPECT_EQ(E_INVALIDARG, tool.GetProperty(&notALong));
    EXPECT_EQ(5u, notALong.m_value);
    EXPECT_EQ(E_INVALIDARG, tool.GetProperty(nullptr));
}

struct PrototypeCase {
    const char* fixture;
    ANNOTATION_TYPE type;  // ANNOTATION_TYPE_NONE: no annotation
};

TEST_F(DrawingToolPrototype, EachCallMakesANewAnnotationOfTheTool)
{
    const PrototypeCase cases[] = {
        {"pen_red", ANNOTATION_PEN},
        {"highlighter", ANNOTATION_HILIGHTER},
        {"fancypen", ANNOTATION_FANCYPEN},
        {"eraser", ANNOTATION_TYPE_NONE},
        {"no_tool", ANNOTATION_TYPE_NONE},
        {"malformed", ANNOTATION_TYPE_NONE},
    };
    for (const PrototypeCase& c : cases) {
        const CDrawingTool tool(ToolFixture(c.fixture));
        CComPtr<IAnnotation4Base> first = tool.CreateToolPrototype();
        CComPtr<IAnnotation4Base> second = tool.CreateToolPrototype();
        if (c.type == ANNOTATION_TYPE_NONE) {
            EXPECT_FALSE(first) << c.fixture;
            continue;
        }
        ASSERT_TRUE(first) << c.fixture;
        ASSERT_TRUE(second) << c.fixture;
        EXPECT_NE(first.p, second.p) << c.fixture;
        EXPECT_EQ(c.type, first->GetAnnotationType()) << c.fixture;
    }
}

TEST_F(DrawingToolPrototype, PenPrototypeCarriesTheToolsColourAndWidth)
{
    const CDrawingTool tool(ToolFixture("pen_red"));
    CComPtr<IAnnotation4Base> pen = tool.CreateToolPrototype();
    ASSERT_TRUE(pen);
    CColorProp colour(0);
    ASSERT_EQ(S_OK, pen->GetProperty(&colour));
    EXPECT_EQ(0x0000FFu, colour.m_value & 0xFFFFFF);
    CLongProp width(2);
    ASSERT_EQ(S_OK, pen->GetProperty(&width));
    EXPECT_EQ(3, width.m_value);
}

}  // namespace drawing_tool_tests
