#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestSourceDir.h"
#include "ZmlAnnotationModel.h"
#include "ZmlButtonModel.h"
#include "ZmlDocumentModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlImageModel.h"
#include "ZmlMenuModel.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateModel.h"
#include "ZmlTextModel.h"
#include "ZmlToggleButtonModel.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarModel.h"
#include "ZmlWindowModel.h"

namespace {

std::string RoundTripData(const char* name)
{
    return std::string(zbtest::TestSourceDir()) + "/data/" + name;
}

std::string RoundTripTemp(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

std::string RoundTripBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CZentaFilePath RoundTripPath(const std::string& path)
{
    return CZentaFilePath(CAtlString(path.c_str()));
}

// Every value a document carries for the pair, then their children and triggers, recursively.
void ExpectSameModel(ZmlObjectModel& a, ZmlObjectModel& b, const std::string& where);

template <class M, class F>
void ExpectSameKind(ZmlObjectModel& a, ZmlObjectModel& b, F compare)
{
    M* ma = dynamic_cast<M*>(&a);
    M* mb = dynamic_cast<M*>(&b);
    ASSERT_EQ(ma == nullptr, mb == nullptr);
    if (ma)
        compare(*ma, *mb);
}

void ExpectSameTriggers(ZmlTriggerList& a, ZmlTriggerList& b, const std::string& where)
{
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i)
        ExpectSameModel(*a[i], *b[i], where + "/trigger" + std::to_string(i));
}

void ExpectSameChildren(ZmlPanelModel& a, ZmlPanelModel& b, const std::string& where)
{
    ExpectSameTriggers(*a.Triggers(), *b.Triggers(), where);
    ASSERT_EQ(a.Widgets()->size(), b.Widgets()->size()) << where;
    for (size_t i = 0; i < a.Widgets()->size(); ++i)
        ExpectSameModel(*a.Widgets()->at(i), *b.Widgets()->at(i), where + "/" + std::to_string(i));
}

void ExpectSameModel(ZmlObjectModel& a, ZmlObjectModel& b, const std::string& where0)
{
    const std::string where = where0 + ":" + a.GetXmlElementName().GetString();
    SCOPED_TRACE(where);
    ASSERT_EQ(a.GetXmlElementName(), b.GetXmlElementName());
    ExpectSameKind<ZmlTrigger>(a, b, [](ZmlTrigger& x, ZmlTrigger& y) {
        EXPECT_EQ(x.GetType(), y.GetType());
        EXPECT_EQ(x.GetTarget(), y.GetTarget());
        EXPECT_EQ(x.GetCommand(), y.GetCommand());
    });
    ExpectSameKind<ZmlWidgetModel>(a, b, [](ZmlWidgetModel& x, ZmlWidgetModel& y) {
        EXPECT_EQ(x.GetId(), y.GetId());
        EXPECT_EQ(x.GetLabel(), y.GetLabel());
        EXPECT_EQ(x.GetX(), y.GetX());
        EXPECT_EQ(x.GetY(), y.GetY());
        EXPECT_EQ(x.GetZOrder(), y.GetZOrder());
        EXPECT_EQ(x.GetTransparency(), y.GetTransparency());
        EXPECT_EQ(x.IsVisible(), y.IsVisible());
        EXPECT_EQ(x.GetWidth(), y.GetWidth());
        EXPECT_EQ(x.GetHeight(), y.GetHeight());
        EXPECT_EQ(x.GetStyle(), y.GetStyle());
    });
    ExpectSameKind<ZmlFlowPanelModel>(a, b, [](ZmlFlowPanelModel& x, ZmlFlowPanelModel& y) {
        EXPECT_EQ(x.GetDirection(), y.GetDirection());
        EXPECT_EQ(x.GetStretchHorizontal(), y.GetStretchHorizontal());
        EXPECT_EQ(x.GetStretchVertical(), y.GetStretchVertical());
        EXPECT_EQ(x.GetMargin(), y.GetMargin());
        EXPECT_EQ(x.GetSpacing(), y.GetSpacing());
        EXPECT_EQ(x.GetAlign(), y.GetAlign());
    });
    ExpectSameKind<ZmlButtonModel>(a, b, [](ZmlButtonModel& x, ZmlButtonModel& y) {
        EXPECT_EQ(x.GetImageNormal(), y.GetImageNormal());
        EXPECT_EQ(x.GetImageHot(), y.GetImageHot());
        EXPECT_EQ(x.GetImageDown(), y.GetImageDown());
        EXPECT_EQ(x.GetImageDisabled(), y.GetImageDisabled());
        EXPECT_EQ(x.GetImageClicked(), y.GetImageClicked());
    });
    ExpectSameKind<ZmlToggleButtonModel>(
        a, b, [](ZmlToggleButtonModel& x, ZmlToggleButtonModel& y) { EXPECT_EQ(x.IsChecked(), y.IsChecked()); });
    ExpectSameKind<ZmlWindowModel>(a, b, [](ZmlWindowModel& x, ZmlWindowModel& y) {
        EXPECT_EQ(x.IsFrameLess(), y.IsFrameLess());
        EXPECT_EQ(x.IsTopmost(), y.IsTopmost());
        EXPECT_EQ(x.CanClose(), y.CanClose());
        EXPECT_EQ(x.CanMaximize(), y.CanMaximize());
        EXPECT_EQ(x.CanMinimize(), y.CanMinimize());
    });
    ExpectSameKind<ZmlScrollingToolbarModel>(a, b, [&](ZmlScrollingToolbarModel& x, ZmlScrollingToolbarModel& y) {
        EXPECT_EQ(x.IsClosable(), y.IsClosable());
        ExpectSameChildren(*x.GetToolbar(), *y.GetToolbar(), where + "/toolbar");
    });
    ExpectSameKind<ZmlToolPalettePanelModel>(
        a, b, [](ZmlToolPalettePanelModel& x, ZmlToolPalettePanelModel& y) {
            EXPECT_EQ(x.GetItemsPerRow(), y.GetItemsPerRow());
        });
    ExpectSameKind<ZmlStateModel>(
        a, b, [](ZmlStateModel& x, ZmlStateModel& y) { EXPECT_EQ(x.GetNextStateId(), y.GetNextStateId()); });
    ExpectSameKind<ZmlStateGroupModel>(
        a, b, [](ZmlStateGroupModel& x, ZmlStateGroupModel& y) { EXPECT_EQ(x.GetStart(), y.GetStart()); });
    ExpectSameKind<ZmlImageModel>(
        a, b, [](ZmlImageModel& x, ZmlImageModel& y) { EXPECT_EQ(x.GetSource(), y.GetSource()); });
    ExpectSameKind<ZmlTextModel>(a, b, [](ZmlTextModel& x, ZmlTextModel& y) {
        EXPECT_EQ(x.GetFont(), y.GetFont());
        EXPECT_EQ(x.GetFontSize(), y.GetFontSize());
        EXPECT_EQ(x.GetText(), y.GetText());
    });
    ExpectSameKind<ZmlAnnotationModel>(a, b, [](ZmlAnnotationModel& x, ZmlAnnotationModel& y) {
        EXPECT_EQ(x.GetAnnotationXml(), y.GetAnnotationXml());
    });
    // A menu keeps only its widget set: its content panel's own values are not in the document.
    ExpectSameKind<ZmlMenuModel>(a, b, [&](ZmlMenuModel& x, ZmlMenuModel& y) {
        ExpectSameChildren(*x.ContentPanelModel(), *y.ContentPanelModel(), where + "/content");
    });
    ExpectSameKind<ZmlToolbarCustomizationDialogModel>(
        a, b, [&](ZmlToolbarCustomizationDialogModel& x, ZmlToolbarCustomizationDialogModel& y) {
            ASSERT_TRUE(x.GetToolPaletteModel() && y.GetToolPaletteModel());
            ExpectSameModel(*x.GetToolPaletteModel(), *y.GetToolPaletteModel(), where + "/palette");
            ASSERT_EQ(!x.GetCustomPanel(), !y.GetCustomPanel());
            if (x.GetCustomPanel())
                ExpectSameModel(*x.GetCustomPanel(), *y.GetCustomPanel(), where + "/custom");
        });
    ExpectSameKind<ZmlPanelModel>(a, b, [&](ZmlPanelModel& x, ZmlPanelModel& y) {
        if (!dynamic_cast<ZmlScrollingToolbarModel*>(&x))
            ExpectSameChildren(x, y, where);
    });
}

TEST(ZmlRoundTripTest, EveryKindSurvivesTwoRoundTrips)
{
    ZmlDocumentModel first;
    ASSERT_TRUE(first.InitializeFromFile(RoundTripPath(RoundTripData("EveryKind.xml"))));
    ASSERT_EQ(first.Objects()->size(), 4u);
    const std::string savedA = RoundTripTemp("every-kind-a.xml");
    const std::string savedB = RoundTripTemp("every-kind-b.xml");
    ASSERT_TRUE(first.SaveToFile(RoundTripPath(savedA)));

    ZmlDocumentModel second;
    ASSERT_TRUE(second.InitializeFromFile(RoundTripPath(savedA)));
    ASSERT_TRUE(second.SaveToFile(RoundTripPath(savedB)));

    const std::string bytesA = RoundTripBytes(savedA);
    EXPECT_FALSE(bytesA.empty());
    EXPECT_EQ(bytesA, RoundTripBytes(savedB));
    EXPECT_EQ(bytesA, RoundTripBytes(RoundTripData("EveryKindSaved.xml")));

    EXPECT_EQ(first.GetVersion(), second.GetVersion());
    EXPECT_EQ(first.GetInfo(), second.GetInfo());
    ASSERT_EQ(first.Objects()->size(), second.Objects()->size());
    for (size_t i = 0; i < first.Objects()->size(); ++i)
        ExpectSameModel(*first.Objects()->at(i), *second.Objects()->at(i), "object" + std::to_string(i));
}

TEST(ZmlRoundTripTest, LoadedValuesReachTheModels)
{
    ZmlDocumentModel document;
    ASSERT_TRUE(document.InitializeFromFile(RoundTripPath(RoundTripData("EveryKind.xml"))));
    const auto window = boost::dynamic_pointer_cast<ZmlWindowModel>(document.GetWidgetWithId(L"main"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsTopmost());
    EXPECT_FALSE(window->CanMinimize());
    const auto toolbar = boost::dynamic_pointer_cast<ZmlToolbarModel>(window->GetWidgetWithId(L"tb"));
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->GetDirection(), DIR_LEFT);
    const auto pen = boost::dynamic_pointer_cast<ZmlButtonModel>(toolbar->GetWidgetWithId(L"b1"));
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->GetImageClicked(), CAtlString(L"pen.c"));
    EXPECT_EQ(pen->Triggers()->size(), 1u);
    const auto scrolling = boost::dynamic_pointer_cast<ZmlScrollingToolbarModel>(window->GetWidgetWithId(L"st"));
    ASSERT_TRUE(scrolling);
    EXPECT_TRUE(scrolling->IsClosable());
    EXPECT_EQ(scrolling->GetToolbar()->Widgets()->size(), 1u);
    const auto dialog = boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(
        document.GetWidgetWithId(L"ToolCustDiag"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->GetToolPaletteModel());
    EXPECT_EQ(dialog->GetToolPaletteModel()->Widgets()->size(), 2u);  // rows of 2 and 1
    EXPECT_EQ(dialog->GetCustomPanel()->GetId(), CAtlString(L"custom"));
}

}  // namespace
