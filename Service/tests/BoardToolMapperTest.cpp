// The two tool maps a board keeps for pen trays and pens that report only which tool is in use.

#include <gtest/gtest.h>

#include <memory>

#include "IToolMapper.h"
#include "WinTime.h"

namespace {

CToolMapperTool Key(_TOOL_MODE mode, unsigned long tool, int contact = 0)
{
    CToolMapperTool key;
    key.m_eToolMode = mode;
    key.m_dwTool = tool;
    key.m_nContact = contact;
    return key;
}

CToolMapperTool Value(unsigned long tool, const wchar_t* xml)
{
    CToolMapperTool value;
    value.m_dwTool = tool;
    value.m_strToolXML = xml;
    return value;
}

// The tool found for the key, or 0xDEAD when none (the output is left as it was).
unsigned long Mapped(IToolMapper& mapper, const CToolMapperTool& key)
{
    CToolMapperTool value = Value(0xDEAD, L"untouched");
    const bool found = mapper.MapTool(key, value);
    EXPECT_EQ(found, value.m_dwTool != 0xDEAD);
    if (!found)
        EXPECT_STREQ(L"untouched", value.m_strToolXML.GetString());
    return value.m_dwTool;
}

TEST(BoardToolMapperTest, ANewRecordIsTheWildcardMadeNow)
{
    const DWORD before = GetTickCount();
    const CToolMapperTool record;
    const DWORD after = GetTickCount();
    EXPECT_EQ(CToolMapperTool::kAnyTool, record.m_dwTool);
    EXPECT_EQ(TM_UNKNOWN, record.m_eToolMode);
    EXPECT_TRUE(record.m_strToolXML.IsEmpty());
    EXPECT_EQ(0, record.m_nContact);
    EXPECT_LE(before, record.m_dwTime);
    EXPECT_GE(after, record.m_dwTime);

    CToolMapperTool original = Value(4, L"<tool/>");
    original.m_dwTime = before - 1000;  // made a second ago
    const CToolMapperTool copy(original);
    EXPECT_EQ(before - 1000, copy.m_dwTime);
    EXPECT_STREQ(L"<tool/>", copy.m_strToolXML.GetString());
}

TEST(BoardToolMapperTest, ToolModeMapFallsBackToTheWildcardOfItsMode)
{
    CToolModeToolMapper mapper;
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_PEN, 7))) << "nothing stored for the mode";

    mapper.SetToolMap(Key(TM_PEN, CToolMapperTool::kAnyTool), Value(100, L"A"));
    EXPECT_EQ(100u, Mapped(mapper, Key(TM_PEN, 7)));
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_ERASER, 7))) << "the wildcard serves its own mode only";

    EXPECT_TRUE(mapper.SetToolMap(Key(TM_PEN, 7), Value(200, L"B")));
    EXPECT_EQ(200u, Mapped(mapper, Key(TM_PEN, 7)));
    EXPECT_EQ(100u, Mapped(mapper, Key(TM_PEN, 5)));

    // The same key again replaces the record, XML and time included.
    CToolMapperTool replacement = Value(300, L"C");
    replacement.m_dwTime = 42;
    mapper.SetToolMap(Key(TM_PEN, 7), replacement);
    CToolMapperTool found;
    ASSERT_TRUE(mapper.MapTool(Key(TM_PEN, 7), found));
    EXPECT_EQ(300u, found.m_dwTool);
    EXPECT_STREQ(L"C", found.m_strToolXML.GetString());
    EXPECT_EQ(42u, found.m_dwTime);

    mapper.Clear();
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_PEN, 7)));
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_PEN, 5)));
}

TEST(BoardToolMapperTest, ModeContactMapAnswersExactlyItsModeAndContact)
{
    CModeContactToolMapper mapper;
    EXPECT_TRUE(mapper.SetToolMap(Key(TM_UNKNOWN, 9, 1), Value(10, L"C")));
    EXPECT_EQ(10u, Mapped(mapper, Key(TM_UNKNOWN, 3, 1))) << "the key's tool plays no part";
    EXPECT_EQ(10u, Mapped(mapper, Key(TM_UNKNOWN, CToolMapperTool::kAnyTool, 1)));
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_UNKNOWN, 9, 2)));
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_PEN, 9, 1)));

    mapper.SetToolMap(Key(TM_UNKNOWN, 0, 1), Value(11, L"D"));
    EXPECT_EQ(11u, Mapped(mapper, Key(TM_UNKNOWN, 9, 1)));
    mapper.Clear();
    EXPECT_EQ(0xDEADu, Mapped(mapper, Key(TM_UNKNOWN, 9, 1)));
}

}  // namespace
