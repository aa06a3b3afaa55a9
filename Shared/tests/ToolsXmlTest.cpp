// Tool descriptions of the pen tray and the floating toolbar: the default texts, texts built from
// tool values, values read from texts, the calligraphic-ink class and the stored descriptions.
#include <gtest/gtest.h>

#include "ServiceWideTestSupport.h"

namespace {

using svcwide::Text;

const char kBluePen[] = "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#0000ff\" opacity=\"1.0\" />";

class ToolsXmlTest : public svcwide::OneBoardTest {
protected:
    void SetTool(int tool, unsigned long colour, unsigned short width, bool transparent, bool filled)
    {
        settings.SetBoardToolColor(1, tool, colour);
        settings.SetBoardToolWidth(1, tool, width);
        settings.SetBoardToolIsTransparent(1, tool, transparent);
        settings.SetBoardToolIsFilled(1, tool, filled);
    }
};

TEST_F(ToolsXmlTest, DefaultDescriptionsAndKeys)
{
    const struct {
        int slot;
        const char* key;
        const char* xml;
    } cases[] = {
        {0, "", "<no_tool />"},
        {1, "EraserToolXML", "<eraser_tool stroke-width=\"50\" auto-size=\"0\" />"},
        {2, "BlackPenToolXML", "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#000000\" opacity=\"1.0\" />"},
        {3, "BluePenToolXML", kBluePen},
        {4, "RedPenToolXML", "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#ff0000\" opacity=\"1.0\" />"},
        {5, "GreenPenToolXML", "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#009300\" opacity=\"1.0\" />"},
        {6, "", "<no_tool />"},
        {16, "", "<no_tool />"},
    };
    for (const auto& c : cases) {
        CAtlString xml;
        CAtlString key = L"stale";
        settings.GetDefaultToolXML(c.slot, xml, key);
        EXPECT_EQ(Text(key), c.key) << c.slot;
        EXPECT_EQ(Text(xml), c.xml) << c.slot;
        // A new record starts with these descriptions.
        EXPECT_EQ(Text(settings.GetToolXML(1, c.slot)), c.xml) << c.slot;
    }
}

TEST_F(ToolsXmlTest, DescriptionsBuiltFromToolValues)
{
    const struct {
        int slot;
        unsigned long colour;
        unsigned short width;
        bool transparent;
        bool filled;
        const char* xml;
    } cases[] = {
        {6, 0x332211, 5, false, false,
         "<polyline fill=\"none\" stroke-width=\"5\" stroke=\"#112233\" opacity=\"1.0\" />"},
        {10, 0x00FFFF, 20, true, false,
         "<polyline fill=\"none\" stroke-width=\"20\" stroke=\"#ffff00\" opacity=\"0.5\" />"},
        {11, 0x000000, 2, false, false,
         "<line stroke-linecap=\"round\" stroke-width=\"2\" stroke=\"#000000\" opacity=\"1.0\" />"},
        {12, 0x0000FF, 4, false, false,
         "<path fill-rule=\"evenodd\" fill=\"none\" stroke-width=\"4\" stroke=\"#ff0000\" opacity=\"1.0\" />"},
        {13, 0x00FF00, 3, true, true,
         "<ellipse fill=\"#00ff00\" stroke-width=\"3\" stroke=\"#00ff00\" opacity=\"0.5\" />"},
        {15, 0x123456, 30, true, true, "<eraser_tool stroke-width=\"30\" auto-size=\"0\" />"},
        {3, 0x0000FF, 9, false, false, "<no_tool />"},
        {7, 0x0000FF, 9, false, false, "<no_tool />"},
    };
    for (const auto& c : cases) {
        SetTool(c.slot, c.colour, c.width, c.transparent, c.filled);
        settings.GenerateXMLFromToolSettings(1, c.slot);
        EXPECT_EQ(Text(settings.GetToolXML(1, c.slot)), c.xml) << c.slot;
    }

    // The pen-tray eraser takes the board's other eraser size and automatic size.
    settings.SetBoardOtherEraserSize(1, 64);
    settings.SetBoardEraserAutoSize(1, true);
    settings.GenerateXMLFromToolSettings(1, 1);
    EXPECT_EQ(Text(settings.GetToolXML(1, 1)), "<eraser_tool stroke-width=\"64\" auto-size=\"1\" />");
}

TEST_F(ToolsXmlTest, ValuesReadFromDescriptions)
{
    // A highlighter pen carrying the calligraphic-ink class: kept without the class.
    settings.SetToolXML(1, 2,
                        L"<polyline fill=\"none\" stroke-width=\"5\" stroke=\"#112233\" opacity=\"0.5\" "
                        L"class=\"calligraphicink\" />");
    EXPECT_EQ(Text(settings.GetToolXML(1, 2)),
              "<polyline fill=\"none\" stroke-width=\"5\" stroke=\"#112233\" opacity=\"0.5\"  />");
    EXPECT_EQ(settings.GetBoardToolColor(1, 2), 0x00332211ul);
    EXPECT_EQ(settings.GetBoardToolWidth(1, 2), 5);
    EXPECT_TRUE(settings.GetBoardToolIsTransparent(1, 2));
    EXPECT_FALSE(settings.GetBoardToolIsFilled(1, 2));

    // Only the pens lose the class.
    const wchar_t* const marked = L"<polyline stroke-width=\"2\" class=\"calligraphicink\" />";
    settings.SetToolXML(1, 6, marked);
    EXPECT_EQ(Text(settings.GetToolXML(1, 6)), Text(marked));

    settings.SetToolXML(1, 13, L"<ellipse fill=\"#00ff00\" stroke-width=\"7\" stroke=\"#0000ff\" opacity=\"1.0\" />");
    EXPECT_TRUE(settings.GetBoardToolIsFilled(1, 13));
    EXPECT_FALSE(settings.GetBoardToolIsTransparent(1, 13));
    EXPECT_EQ(settings.GetBoardToolColor(1, 13), 0x00FF0000ul);

    // The pen-tray eraser: other eraser size from the width, eraser size back to 3.
    settings.SetBoardEraserSize(1, static_cast<ERASERSIZE>(5));
    settings.SetBoardEraserAutoSize(1, true);
    settings.SetToolXML(1, 1, L"<eraser_tool stroke-width=\"80\" />");
    EXPECT_EQ(settings.GetBoardOtherEraserSize(1), 80);
    EXPECT_EQ(settings.GetBoardEraserSize(1), ERASERSIZE_DEFAULT);
    EXPECT_TRUE(settings.GetBoardEraserAutoSize(1));
    settings.SetToolXML(1, 1, L"<eraser_tool stroke-width=\"40\" auto-size=\"0\" />");
    EXPECT_FALSE(settings.GetBoardEraserAutoSize(1));
    EXPECT_EQ(settings.GetBoardOtherEraserSize(1), 40);

    // Unknown boards and slots change nothing.
    settings.SetToolXML(1, 17, L"<line />");
    settings.SetToolXML(2, 2, L"<line />");
    EXPECT_EQ(Text(settings.GetToolXML(1, 17)), "<no_tool />");
}

TEST_F(ToolsXmlTest, CalligraphicPensCarryTheClassOnlyWhenHandedOut)
{
    settings.SetCalligraphicInkDefault(true);
    const std::string calligraphic =
        "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#0000ff\" opacity=\"1.0\"  class=\"calligraphicink\" />";
    EXPECT_EQ(Text(settings.GetToolXML(1, 3)), calligraphic);
    EXPECT_EQ(Text(settings.GetToolXML(1, 1)), "<eraser_tool stroke-width=\"50\" auto-size=\"0\" />");

    // A pen handed back is kept (and stored) without the class.
    settings.SetToolXML(1, 3, CAtlString(calligraphic.c_str()));
    settings.SaveToolXML(1, 3);
    const std::string kept = "<polyline fill=\"none\" stroke-width=\"3\" stroke=\"#0000ff\" opacity=\"1.0\"   />";
    unsigned long status = 0;
    EXPECT_EQ(Text(storage.GetPreferenceString(HKEY_LOCAL_MACHINE, svctest::BoardKey(1), L"BluePenToolXML", L"",
                                               &status)),
              kept);
    settings.SetCalligraphicInkDefault(false);
    EXPECT_EQ(Text(settings.GetToolXML(1, 3)), kept);
}

TEST_F(ToolsXmlTest, StoredPenDescriptionsSetTheToolValuesOnLoad)
{
    settings.SetToolXML(1, 4, L"<polyline fill=\"none\" stroke-width=\"12\" stroke=\"#ffff00\" opacity=\"0.5\" />");
    settings.SaveToolXML(1, 4);
    // Slots without a key are never stored.
    settings.SetToolXML(1, 6, L"<line />");
    settings.SaveToolXML(1, 6);

    CServiceSettings restarted;
    restarted.LoadBoardList();
    restarted.LoadUserSettings();
    EXPECT_EQ(restarted.GetBoardToolColor(1, 4), 0x0000FFFFul);
    EXPECT_EQ(restarted.GetBoardToolWidth(1, 4), 12);
    EXPECT_TRUE(restarted.GetBoardToolIsTransparent(1, 4));
    EXPECT_EQ(Text(restarted.GetToolXML(1, 6)), "<no_tool />");
}

TEST_F(ToolsXmlTest, FloatingToolbarToolDescriptions)
{
    const struct {
        unsigned int tool;
        bool filled;
        const char* xml;
    } cases[] = {
        {10, false, "<polyline fill=\"none\" stroke-width=\"8\" stroke=\"#ff0000\" opacity=\"0.5\" />"},
        {6, false, "<polyline fill=\"none\" stroke-width=\"8\" stroke=\"#ff0000\" opacity=\"0.5\" />"},
        {11, false, "<line stroke-linecap=\"round\" stroke-width=\"8\" stroke=\"#ff0000\" opacity=\"0.5\" />"},
        {12, true,
         "<path fill-rule=\"evenodd\" fill=\"#ff0000\" stroke-width=\"8\" stroke=\"#ff0000\" opacity=\"0.5\" />"},
        {13, false, "<ellipse fill=\"none\" stroke-width=\"8\" stroke=\"#ff0000\" opacity=\"0.5\" />"},
        {1, false, "<eraser_tool stroke-width=\"8\" auto-size=\"0\" />"},
        {15, false, "<eraser_tool stroke-width=\"8\" auto-size=\"0\" />"},
        {7, false, "<no_tool />"},
    };
    settings.SetFTToolColor(0x0000FF);
    settings.SetFTToolWidth(8);
    settings.SetFTToolTransparent(true);
    for (const auto& c : cases) {
        settings.SetFTCurrentTool(c.tool);
        settings.SetFTToolFilled(c.filled);
        settings.GenerateXMLFromFTToolSettings();
        EXPECT_EQ(settings.GetFTCurrentTool(), c.tool);
        EXPECT_EQ(Text(settings.GetFTToolXML()), c.xml) << c.tool;
    }
}

}  // namespace
