// The model tree: ownership, the null and bounds rules of the look-ups, and AddTool's places and
// its cap of tools per level.

#include "LayoutTestSupport.h"

#include <exception>

namespace {

// A gap that counts its deletions, to see who frees it.
struct CountedTool : CSpaceModel {
    CountedTool(int size, int& deleted) : CSpaceModel(size, CAtlString(), 0), m_deleted(deleted) {}
    ~CountedTool() override { ++m_deleted; }
    int& m_deleted;
};

std::unique_ptr<CLayoutModel> LayoutWithOneLevel(int tools)
{
    auto layout = std::make_unique<CLayoutModel>();
    auto* panel = new CPanelModel(DIRECTION_ROW, 0, 0, CAtlStringA("main"));
    auto* level = new CPanelLevelModel(28);
    for (int i = 0; i < tools; ++i)
        level->AddTool(new CSpaceModel(i + 1, CAtlString(), 0));
    panel->AddPanelLevel(level);
    layout->AddPanel(panel);
    return layout;
}

std::string Sizes(CPanelLevelModel* level)
{
    std::string text;
    for (unsigned i = 0; i < level->m_tools.GetCount(); ++i)
        text += (i ? "," : "") + std::to_string(level->m_tools[i]->m_size);
    return text;
}

TEST(LayoutModelLookups, EmptyArraysAreNull)
{
    CLayoutModel layout;
    EXPECT_EQ(layout.GetPanels(), nullptr);
    EXPECT_EQ(layout.GetCaptions(), nullptr);
    EXPECT_EQ(layout.GetPanelLevelModel(0, 0), nullptr);
    EXPECT_EQ(layout.GetPanelLevelModel(-1, 7), nullptr);
    layout.AddCaption(new CCaptionModel);
    ASSERT_NE(layout.GetCaptions(), nullptr);
    EXPECT_EQ(layout.GetCaptions()->GetCount(), 1u);
    EXPECT_EQ(layout.m_version, CAtlString(L"1.0"));
    EXPECT_TRUE(layout.m_editBar);
    EXPECT_EQ(layout.m_opacity, 255);
}

TEST(LayoutModelLookups, IndexesOutOfRangeThrow)
{
    const auto layout = LayoutWithOneLevel(2);
    ASSERT_NE(layout->GetPanelLevelModel(0, 0), nullptr);
    EXPECT_THROW(layout->GetPanelLevelModel(1, 0), std::exception);
    EXPECT_THROW(layout->GetPanelLevelModel(-1, 0), std::exception);
    EXPECT_THROW(layout->GetPanelLevelModel(0, 1), std::exception);
    EXPECT_THROW(layout->GetPanelLevelModel(0, -1), std::exception);
    layout->AddPanel(nullptr);
    EXPECT_EQ(layout->GetPanelLevelModel(1, 0), nullptr);
}

TEST(LayoutModelLookups, CaptionRectangleFromItsEdges)
{
    const CCaptionModel caption(true, false, true, 22, 0, 9, 5, 30, 40, 1, true);
    const CRect rect = caption.GetRect();
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(rect.right, 40);
    EXPECT_EQ(rect.bottom, 30);
    EXPECT_TRUE(caption.m_closeBox);
    EXPECT_FALSE(caption.m_minimize);
    EXPECT_TRUE(caption.m_collapse);
    EXPECT_EQ(caption.m_collapseSize, 9);
    EXPECT_TRUE(caption.m_vertical);
}

TEST(LayoutModelOwnership, DeletingTheLayoutDeletesEveryTool)
{
    int deleted = 0;
    {
        auto layout = LayoutWithOneLevel(0);
        layout->GetPanelLevelModel(0, 0)->AddTool(new CountedTool(1, deleted));
        EXPECT_TRUE(layout->AddTool(new CountedTool(2, deleted), 0, 0, 0));
        auto* second = new CPanelModel(DIRECTION_COLUMN, 0, 0, CAtlStringA());
        auto* level = new CPanelLevelModel(3);
        level->AddTool(new CountedTool(3, deleted));
        second->AddPanelLevel(level);
        layout->AddPanel(second);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 3);
}

struct AddCase {
    const char* name;
    int position;
    const char* sizes;
};

const AddCase kAddCases[] = {
    {"First", 0, "9,1,2,3"},
    {"Middle", 2, "1,2,9,3"},
    {"AtTheEnd", 3, "1,2,3,9"},
    {"PastTheEnd", 40, "1,2,3,9"},
    {"MinusOneAppends", -1, "1,2,3,9"},
    {"OtherNegativeAppends", -5, "1,2,3,9"},
};

class LayoutAddToolPlaces : public ::testing::TestWithParam<AddCase> {};

TEST_P(LayoutAddToolPlaces, InsertsAtThePosition)
{
    const auto layout = LayoutWithOneLevel(3);
    EXPECT_TRUE(layout->AddTool(new CSpaceModel(9, CAtlString(), 0), 0, 0, GetParam().position));
    EXPECT_EQ(Sizes(layout->GetPanelLevelModel(0, 0)), GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(Positions, LayoutAddToolPlaces, ::testing::ValuesIn(kAddCases),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(LayoutAddToolRefusals, AThirteenthToolIsFreed)
{
    int deleted = 0;
    const auto layout = LayoutWithOneLevel(11);
    EXPECT_TRUE(layout->AddTool(new CountedTool(12, deleted), 0, 0, -1));
    EXPECT_FALSE(layout->AddTool(new CountedTool(13, deleted), 0, 0, 0));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(layout->GetPanelLevelModel(0, 0)->m_tools.GetCount(), 12u);
    EXPECT_EQ(layout->GetPanelLevelModel(0, 0)->m_tools[0]->m_size, 1);
}

TEST(LayoutAddToolRefusals, NoSuchLevelFreesTheTool)
{
    int deleted = 0;
    CLayoutModel empty;
    EXPECT_FALSE(empty.AddTool(new CountedTool(1, deleted), 0, 0, 0));
    const auto layout = LayoutWithOneLevel(1);
    EXPECT_FALSE(layout->AddTool(new CountedTool(1, deleted), 1, 0, 0));
    EXPECT_FALSE(layout->AddTool(new CountedTool(1, deleted), 0, 5, 0));
    EXPECT_FALSE(layout->AddTool(new CountedTool(1, deleted), -1, 0, 0));
    EXPECT_EQ(deleted, 4);
    EXPECT_FALSE(layout->AddTool(nullptr, 0, 0, 0));
    EXPECT_EQ(layout->GetPanelLevelModel(0, 0)->m_tools.GetCount(), 1u);
}

}  // namespace
