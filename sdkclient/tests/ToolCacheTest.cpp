// The client's tool caches: tool records by board, tool XML by board or pointer id, filled by
// the tool events and read by the wrappers.

#include <gtest/gtest.h>

#include <string>

#include "CZBSDKToolCache.h"
#include "ClientTestSupport.h"
#include "MessageBytes.h"
#include "NetNamespace.h"
#include "WireFrame.h"

using namespace sdkclienttest;

namespace {

tagZBSDK_TOOL Tool(int board, int type, int width, uint32_t colour, uint32_t fill, float opacity, float fillOpacity)
{
    tagZBSDK_TOOL tool;
    tool.boardNumber = board;
    tool.toolType = type;
    tool.width = width;
    tool.colour = colour;
    tool.fillColour = fill;
    tool.opacity = opacity;
    tool.fillOpacity = fillOpacity;
    return tool;
}

void ExpectTool(const tagZBSDK_TOOL& tool, const tagZBSDK_TOOL& expected)
{
    EXPECT_EQ(tool.boardNumber, expected.boardNumber);
    EXPECT_EQ(tool.toolType, expected.toolType);
    EXPECT_EQ(tool.width, expected.width);
    EXPECT_EQ(tool.colour, expected.colour);
    EXPECT_EQ(tool.fillColour, expected.fillColour);
    EXPECT_FLOAT_EQ(tool.opacity, expected.opacity);
    EXPECT_FLOAT_EQ(tool.fillOpacity, expected.fillOpacity);
}

std::wstring TextOrNull(const wchar_t* text)
{
    return text ? text : L"(null)";
}

const wchar_t* const kContactPen = L"<pen><tool_meta_data pointer_id=\"513\" /></pen>";

}  // namespace

TEST(ToolCache, ABoardWithoutARecordGetsTheDefaultAndAPointerIdFindsItsBoard)
{
    CZBSDKToolCache cache;
    ExpectTool(cache.Find(3), Tool(3, 0, 1, 0, 0, 1.0f, 0.0f));
    {
        SCOPED_TRACE("no match keeps the argument");
        ExpectTool(cache.Find(0x0203), Tool(0x0203, 0, 1, 0, 0, 1.0f, 0.0f));
    }

    cache.Update(Tool(3, 1, 4, 0xFF, 0x10, 0.5f, 0.25f));
    ExpectTool(cache.Find(3), Tool(3, 1, 4, 0xFF, 0x10, 0.5f, 0.25f));
    {
        SCOPED_TRACE("the contact's board, as board 3");
        ExpectTool(cache.Find(0x0203), Tool(3, 1, 4, 0xFF, 0x10, 0.5f, 0.25f));
    }

    cache.Update(Tool(3, 2, 9, 1, 2, 0.75f, 0.5f));  // in place, not appended
    ExpectTool(cache.Find(3), Tool(3, 2, 9, 1, 2, 0.75f, 0.5f));
}

TEST(ToolCache, ATheProgramsOwnToolUpdatesAKnownBoardButNeverAddsOne)
{
    CZBSDKToolCache cache;
    cache.Replace(Tool(5, 1, 3, 7, 7, 0.5f, 0.5f));
    ExpectTool(cache.Find(5), Tool(5, 0, 1, 0, 0, 1.0f, 0.0f));
    cache.Update(Tool(5, 1, 3, 7, 7, 0.5f, 0.5f));
    cache.Replace(Tool(5, 4, 8, 9, 9, 0.25f, 0.125f));
    ExpectTool(cache.Find(5), Tool(5, 4, 8, 9, 9, 0.25f, 0.125f));
}

TEST(ToolCache, PointerIdsAreReadFromTheToolMetadataOnly)
{
    struct Case {
        const wchar_t* xml;
        int pointer;
    } cases[] = {
        {kContactPen, 513},
        {L"<pen><TOOL_META_DATA POINTER_ID=\"1027\"/></pen>", 1027},
        {L"<pen pointer_id=\"513\"><tool_meta_data /></pen>", 0},  // before the metadata
        {L"<pen><tool_meta_data pointer_id=513 /></pen>", 0},      // not quoted
        {L"<pen><tool_meta_data other=\"2\" pointer_id=\"258\"/></pen>", 258},
        {L"<pen />", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(TextOrNull(c.xml)));
        EXPECT_EQ(CZBSDKToolCache::PointerIdFromXML(c.xml), c.pointer);
    }
}

TEST(ToolCache, AContactsToolIsKeptByPointerIdUntilTheBoardsOwnToolReplacesIt)
{
    CZBSDKToolCache cache;
    cache.AddXMLW(1, kContactPen);
    EXPECT_EQ(TextOrNull(cache.GetXMLW(513)), kContactPen);
    cache.AddXMLW(1, L"<eraser />");
    EXPECT_EQ(TextOrNull(cache.GetXMLW(1)), L"<eraser />");
    EXPECT_EQ(TextOrNull(cache.GetXMLW(513)), L"<eraser />") << "the contact's entry is gone: the board's answers";

    cache.AddXMLW(1, kContactPen);
    EXPECT_EQ(TextOrNull(cache.GetXMLW(0x0201)), kContactPen) << "the contact's own text";
    EXPECT_EQ(TextOrNull(cache.GetXMLW(0x0301)), L"<eraser />") << "another contact: the board's text";
}

TEST(ToolCache, ABoardWithoutToolXMLAnswersNoToolAndLosesItsContactsTexts)
{
    CZBSDKToolCache cache;
    cache.AddXMLW(1, kContactPen);  // only a contact's text for board 1
    EXPECT_EQ(TextOrNull(cache.GetXMLW(0x0301)), L"<no_tool />");
    EXPECT_EQ(TextOrNull(cache.GetXMLW(0x0201)), L"<no_tool />") << "the contact's text went with it";
    cache.AddXMLW(2, nullptr);  // a null text counts as none
    EXPECT_EQ(TextOrNull(cache.GetXMLW(2)), L"<no_tool />");
}

TEST(ToolCache, ToolEventsFillTheCoresCachesAlsoWithoutHandlers)
{
    RUN_INSIDE_NET_NAMESPACE();
    auto core = UnconnectedCore();
    const auto deliver = [&](const Frame& frame) {
        core->OnMessageReceived(zbtest::BufferOfBytes(frame.Bytes()));
        core->ProcessData(-1);
    };
    deliver(Frame(11).I32(3).I32(6).U32(0xFF00).F32(0.5f).U32(0x11).F32(0.25f).I32(5));
    ExpectTool(core->FindZBSDKTool(0x0203), Tool(3, 6, 5, 0xFF00, 0x11, 0.5f, 0.25f));
    deliver(Frame(25).I32(3).Text("<pen><tool_meta_data pointer_id=\"515\" /></pen>"));
    EXPECT_EQ(TextOrNull(core->GetXMLToolW(515)), L"<pen><tool_meta_data pointer_id=\"515\" /></pen>");
    EXPECT_STREQ(core->GetXMLToolA(0x0103), "<no_tool />");
    EXPECT_EQ(TextOrNull(core->GetXMLToolW(515)), L"<no_tool />") << "asking for the board dropped the contact's text";
}
