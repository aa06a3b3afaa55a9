#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

#include "ZmlButtonModel.h"
#include "ZmlChangeRecorder.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlTextModel.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"

namespace {

std::vector<ZmlWidgetModelPtr> PaletteTools(int n)
{
    std::vector<ZmlWidgetModelPtr> tools;
    for (int i = 0; i < n; ++i) {
        tools.push_back(boost::make_shared<ZmlButtonModel>());
        tools.back()->SetId(CAtlString(L"tool") + CAtlString(std::to_string(i).c_str()));
    }
    return tools;
}

boost::shared_ptr<ZmlFlowPanelModel> PaletteRow(ZmlPanelModel& palette, size_t i)
{
    return boost::dynamic_pointer_cast<ZmlFlowPanelModel>(palette.Widgets()->at(i));
}

TEST(ZmlToolPaletteModelTest, NewPaletteHasItsDefaults)
{
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    EXPECT_EQ(palette->GetItemsPerRow(), 6u);
    EXPECT_EQ(palette->GetDirection(), DIR_RIGHT);
    EXPECT_EQ(palette->GetSpacing(), 10.0f);
    EXPECT_EQ(palette->GetDefaultSpacing(), 10.0f);
    EXPECT_TRUE(palette->Widgets()->empty());
}

TEST(ZmlToolPaletteModelTest, ToolsFillRowsInOrder)
{
    const struct {
        unsigned int perRow;
        int tools;
        std::vector<size_t> rows;
    } cases[] = {
        {5, 12, {5, 5, 2}},
        {0, 3, {1, 1, 1}},
        {6, 6, {6}},
        {1, 2, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perRow);
        const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
        palette->SetSpacing(7.0f);
        palette->SetItemsPerRow(c.perRow);
        const std::vector<ZmlWidgetModelPtr> tools = PaletteTools(c.tools);
        for (const ZmlWidgetModelPtr& tool : tools)
            palette->AddTool(tool);

        ASSERT_EQ(palette->Widgets()->size(), c.rows.size());
        size_t next = 0;
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const auto row = PaletteRow(*palette, r);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->GetDirection(), DIR_DOWN);
            EXPECT_EQ(row->GetAlign(), ALIGN_CENTER);
            EXPECT_EQ(row->GetSpacing(), 7.0f);
            ASSERT_EQ(row->Widgets()->size(), c.rows[r]);
            for (const ZmlWidgetModelPtr& tool : *row->Widgets())
                EXPECT_EQ(tool, tools[next++]);
        }
    }
}

TEST(ZmlToolPaletteModelTest, OnlyTheRowAnnouncesATool)
{
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    const auto row = palette->AddNewRow();
    const auto tool = PaletteTools(1).front();
    ZmlChangeRecorder recorder;
    recorder.Listen({palette, row});

    palette->AddNewRow();
    palette->Widgets()->pop_back();
    palette->AddTool(tool);

    const std::vector<ZmlChangeRecorder::Child> expected = {{row.get(), tool, 1, CHANGE_ADDED}};
    EXPECT_EQ(recorder.children, expected);
}

TEST(ZmlToolPaletteModelTest, FewerItemsPerRowLeaveFullRowsAlone)
{
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    for (const ZmlWidgetModelPtr& tool : PaletteTools(5))
        palette->AddTool(tool);
    palette->SetItemsPerRow(2);
    palette->AddTool(PaletteTools(1).front());
    ASSERT_EQ(palette->Widgets()->size(), 2u);
    EXPECT_EQ(PaletteRow(*palette, 0)->Widgets()->size(), 5u);
    EXPECT_EQ(PaletteRow(*palette, 1)->Widgets()->size(), 1u);
}

TEST(ZmlToolPaletteModelTest, LastChildNotARowTakesNoTools)
{
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    palette->AddWidget(boost::make_shared<ZmlTextModel>());
    palette->AddTool(PaletteTools(1).front());
    EXPECT_EQ(palette->Widgets()->size(), 1u);

    // An empty last entry opens a new row.
    const auto empty = boost::make_shared<ZmlToolPalettePanelModel>();
    empty->Widgets()->push_back(ZmlWidgetModelPtr());
    empty->AddTool(PaletteTools(1).front());
    ASSERT_EQ(empty->Widgets()->size(), 2u);
    EXPECT_EQ(PaletteRow(*empty, 1)->Widgets()->size(), 1u);
}

TEST(ZmlToolPaletteModelTest, LoadLaysOutItsToolsAfresh)
{
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    for (const ZmlWidgetModelPtr& tool : PaletteTools(4))
        palette->AddTool(tool);
    TiXmlDocument document;
    document.Parse("<ToolPalettePanel iItemsPerRow=\"2\"><Button id=\"a\"/><Button id=\"b\"/><Text id=\"c\"/>"
                   "</ToolPalettePanel>");

    ASSERT_TRUE(palette->Initialize(document.RootElement()));

    ASSERT_EQ(palette->Widgets()->size(), 2u);
    EXPECT_EQ(PaletteRow(*palette, 0)->Widgets()->size(), 2u);
    ASSERT_EQ(PaletteRow(*palette, 1)->Widgets()->size(), 1u);
    EXPECT_EQ(PaletteRow(*palette, 1)->Widgets()->front()->GetId(), CAtlString(L"c"));
}

struct DialogTree {
    boost::shared_ptr<ZmlFlowPanelModel> content;
    boost::shared_ptr<ZmlTextModel> description;
    boost::shared_ptr<ZmlFlowPanelModel> customRow;
    boost::shared_ptr<ZmlButtonModel> done;
    boost::shared_ptr<ZmlTextModel> doneText;
};

// Checks the repacked tree of a dialog with its palette and custom panel, and returns its parts.
DialogTree CheckDialogTree(ZmlToolbarCustomizationDialogModel& dialog, const ZmlWidgetModelPtr& palette,
                           const ZmlWidgetModelPtr& custom)
{
    DialogTree tree;
    const CAtlString id = dialog.GetId();
    EXPECT_EQ(dialog.Widgets()->size(), 1u);
    tree.content = boost::dynamic_pointer_cast<ZmlFlowPanelModel>(dialog.Widgets()->front());
    if (!tree.content)
        return ADD_FAILURE() << "no content", tree;
    EXPECT_EQ(tree.content->GetId(), id + L".contentpanel");
    EXPECT_EQ(tree.content->GetDirection(), DIR_DOWN);
    EXPECT_EQ(tree.content->GetSpacing(), 32.0f);
    EXPECT_EQ(tree.content->GetMargin(), 20.0f);

    const ZmlWidgetModelList& level2 = *tree.content->Widgets();
    const size_t rowAt = palette ? 2 : 1;
    EXPECT_EQ(level2.size(), rowAt + 1);
    if (level2.size() != rowAt + 1)
        return tree;
    tree.description = boost::dynamic_pointer_cast<ZmlTextModel>(level2[0]);
    EXPECT_TRUE(tree.description);
    if (tree.description) {
        EXPECT_EQ(tree.description->GetText(), CAtlStringA("Add or remove items by dragging them to or from the toolbar"));
        EXPECT_TRUE(tree.description->GetId().IsEmpty());
    }
    if (palette)
        EXPECT_EQ(level2[1], palette);
    tree.customRow = boost::dynamic_pointer_cast<ZmlFlowPanelModel>(level2[rowAt]);
    if (!tree.customRow)
        return ADD_FAILURE() << "no custom row", tree;
    EXPECT_EQ(tree.customRow->GetId(), id + L".custom row");
    EXPECT_EQ(tree.customRow->GetDirection(), DIR_RIGHT);
    EXPECT_EQ(tree.customRow->GetSpacing(), 0.0f);
    EXPECT_EQ(tree.customRow->GetMargin(), 0.0f);

    const ZmlWidgetModelList& level3 = *tree.customRow->Widgets();
    const size_t doneAt = custom ? 1 : 0;
    EXPECT_EQ(level3.size(), doneAt + 1);
    if (level3.size() != doneAt + 1)
        return tree;
    if (custom)
        EXPECT_EQ(level3[0], custom);
    tree.done = boost::dynamic_pointer_cast<ZmlButtonModel>(level3[doneAt]);
    if (!tree.done)
        return ADD_FAILURE() << "no done button", tree;
    EXPECT_TRUE(tree.done->GetId().IsEmpty());
    EXPECT_EQ(tree.done->GetStyle(), CAtlString(L"nebulo"));
    const float x = tree.done->GetX();
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    EXPECT_EQ(bits, 0x3F7FBE77u);
    EXPECT_EQ(tree.done->GetWidth(), 5.0f);
    EXPECT_EQ(tree.done->GetHeight(), 22.0f);
    EXPECT_EQ(tree.done->Triggers()->size(), 1u);
    if (tree.done->Triggers()->size() == 1) {
        const ZmlTrigger& close = *tree.done->Triggers()->front();
        EXPECT_EQ(close.GetType(), TRIGGER_BUTTON_CLICK);
        EXPECT_EQ(close.GetTarget(), id);
        EXPECT_EQ(close.GetCommand(), CAtlString(L"close"));
    }
    EXPECT_EQ(tree.done->Widgets()->size(), 1u);
    if (tree.done->Widgets()->size() == 1) {
        tree.doneText = boost::dynamic_pointer_cast<ZmlTextModel>(tree.done->Widgets()->front());
        EXPECT_TRUE(tree.doneText);
        if (tree.doneText)
            EXPECT_EQ(tree.doneText->GetText(), CAtlStringA("Done"));
    }
    return tree;
}

TEST(ZmlToolPaletteModelTest, RepackBuildsTheDialogTree)
{
    const auto dialog = boost::make_shared<ZmlToolbarCustomizationDialogModel>();
    dialog->SetId(L"ToolCustDiag");
    const auto palette = boost::make_shared<ZmlToolPalettePanelModel>();
    const auto custom = boost::make_shared<ZmlPanelModel>();
    dialog->SetToolPalette(palette);
    dialog->SetCustomPanel(custom);

    ZmlChangeRecorder recorder;
    recorder.Listen({dialog});
    dialog->RepackModel();
    const DialogTree first = CheckDialogTree(*dialog, palette, custom);
    const std::vector<ZmlChangeRecorder::Child> added = {{dialog.get(), first.content, 1, CHANGE_ADDED}};
    EXPECT_EQ(recorder.children, added);

    // A second repack: an equal tree of new parts around the same palette and custom panel.
    dialog->RepackModel();
    const DialogTree second = CheckDialogTree(*dialog, palette, custom);
    EXPECT_NE(second.content, first.content);
    EXPECT_NE(second.description, first.description);
    EXPECT_NE(second.customRow, first.customRow);
    EXPECT_NE(second.done, first.done);
    EXPECT_NE(second.doneText, first.doneText);
    EXPECT_EQ(dialog->GetToolPaletteModel(), palette);
    EXPECT_EQ(dialog->GetCustomPanel(), custom);
}

TEST(ZmlToolPaletteModelTest, RepackWithoutPalette)
{
    const auto dialog = boost::make_shared<ZmlToolbarCustomizationDialogModel>();
    dialog->SetId(L"ToolCustDiag");
    dialog->RepackModel();
    CheckDialogTree(*dialog, nullptr, nullptr);
}

TEST(ZmlToolPaletteModelTest, DialogAddToolMakesItsPalette)
{
    const auto dialog = boost::make_shared<ZmlToolbarCustomizationDialogModel>();
    dialog->SetId(L"ToolCustDiag");
    const auto tool = PaletteTools(1).front();
    dialog->AddTool(tool);

    const auto palette = dialog->GetToolPaletteModel();
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->GetId(), CAtlString(L"ToolCustDiag.toolpalette"));
    ASSERT_EQ(palette->Widgets()->size(), 1u);
    EXPECT_EQ(PaletteRow(*palette, 0)->Widgets()->front(), tool);
    EXPECT_TRUE(dialog->Widgets()->empty());  // no repack
    EXPECT_EQ(dialog->GetDefaultId(), CAtlString(L"zml.dialog"));
    EXPECT_TRUE(boost::make_shared<ZmlToolbarCustomizationDialogModel>()->GetId().IsEmpty());
}

}  // namespace
