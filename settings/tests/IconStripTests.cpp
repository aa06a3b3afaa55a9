#include "CBoardIconStrip.h"
#include "CIconStripTool.h"

#include <gtest/gtest.h>

namespace {

boost::shared_ptr<CIconStripTool> Tool(const wchar_t* command)
{
    return boost::shared_ptr<CIconStripTool>(
        new CIconStripTool(command, L"Title", 7, ZB_BOARD_ICON_TOOL, L"<pen/>"));
}

CBoardIconStripPtr StripWith(std::initializer_list<const wchar_t*> commands)
{
    CBoardIconStripPtr strip(new CBoardIconStrip(ZB_ICON_STRIP_CUSTOM, L"Custom Strip 1"));
    strip->setServiceTitle(L"CustomStrip");
    strip->setPosition(CRect(1, 2, 3, 4));
    for (const wchar_t* command : commands)
        strip->getToolsList()->Add(Tool(command));
    return strip;
}

void ExpectEmpty(const CBoardIconStrip& strip, const wchar_t* title)
{
    EXPECT_EQ(ZB_ICON_STRIP_PENTRAY, strip.getType());
    EXPECT_TRUE(strip.getTitle() == title);
    EXPECT_TRUE(strip.getServiceTitle().IsEmpty());
    EXPECT_TRUE(strip.getPosition().IsRectNull());
    ASSERT_TRUE(strip.getToolsList());
    EXPECT_EQ(0u, strip.getToolsList()->GetCount());
}

}  // namespace

TEST(IconStrips, NewStripsHoldOnlyWhatTheyWereGiven)
{
    ExpectEmpty(CBoardIconStrip(), L"");
    ExpectEmpty(CBoardIconStrip(L"Tool Strip"), L"Tool Strip");
    ExpectEmpty(CBoardIconStrip(NULL_CBoardIconStripPtr), L"");
    CBoardIconStrip display(ZB_ICON_STRIP_DISPLAY, L"Display Control Strip");
    EXPECT_EQ(ZB_ICON_STRIP_DISPLAY, display.getType());
    EXPECT_TRUE(display.getServiceTitle().IsEmpty());
}

TEST(IconStrips, CopyFromNullLeavesTheTarget)
{
    CBoardIconStripPtr strip = StripWith({L"WB_PEN"});
    strip->copy(NULL_CBoardIconStripPtr);
    EXPECT_EQ(ZB_ICON_STRIP_CUSTOM, strip->getType());
    EXPECT_EQ(1u, strip->getToolsList()->GetCount());
}

TEST(IconStrips, CopyHasButtonsOfItsOwn)
{
    CBoardIconStripPtr source = StripWith({L"WB_PEN", L"WB_ERASER"});
    CBoardIconStrip copy(source);
    EXPECT_EQ(ZB_ICON_STRIP_CUSTOM, copy.getType());
    EXPECT_TRUE(copy.getServiceTitle() == L"CustomStrip");
    EXPECT_TRUE(copy.getTitle() == L"Custom Strip 1");
    EXPECT_EQ(4, copy.getPosition().bottom);
    ASSERT_EQ(2u, copy.getToolsList()->GetCount());
    EXPECT_NE(source->getToolsList()->GetAt(0), copy.getToolsList()->GetAt(0));

    source->getToolsList()->GetAt(1)->SetTitle(L"Changed");
    source->getToolsList()->Add(Tool(L"WB_KEYBOARD"));
    const boost::shared_ptr<CIconStripTool> eraser = copy.getToolsList()->GetAt(1);
    EXPECT_TRUE(eraser->Title() == L"Title");
    EXPECT_TRUE(eraser->CommandID() == L"WB_ERASER");
    EXPECT_TRUE(eraser->Properties() == L"<pen/>");
    EXPECT_EQ(7u, eraser->IconPath());
    EXPECT_EQ(2u, copy.getToolsList()->GetCount());
}

TEST(IconStrips, CopyRefillsTheListItsHoldersKeep)
{
    CBoardIconStripPtr strip = StripWith({L"A", L"B", L"C"});
    const CIconStripToolList kept = strip->getToolsList();
    strip->copy(StripWith({L"D"}));
    EXPECT_EQ(kept, strip->getToolsList());
    ASSERT_EQ(1u, kept->GetCount());
    EXPECT_TRUE(kept->GetAt(0)->CommandID() == L"D");
}

TEST(IconStrips, DestroyedStripEmptiesItsSharedList)
{
    CIconStripToolList kept;
    {
        CBoardIconStripPtr strip = StripWith({L"A"});
        kept = strip->getToolsList();
    }
    EXPECT_EQ(0u, kept->GetCount());
}

TEST(IconStrips, FileButtonIsTitledWithTheLastPathPart)
{
    const struct {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"/home/user/lesson.zql", L"lesson.zql"},
        {L"lesson.zql", L"lesson.zql"},
        {L"/usr/bin/", L""},
    };
    for (const auto& c : cases) {
        const boost::shared_ptr<CIconStripTool> tool = MakeFileTool(c.path);
        EXPECT_TRUE(tool->Title() == c.title);
        EXPECT_TRUE(tool->CommandID() == c.path);
        EXPECT_EQ(ZB_BOARD_ICON_FILE, tool->IconType());
        EXPECT_EQ(0u, tool->IconPath());
        EXPECT_TRUE(tool->Properties().IsEmpty());
    }
}
