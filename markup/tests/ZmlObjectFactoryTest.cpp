#include <gtest/gtest.h>

#include <string>

#include "ZmlDocumentModel.h"
#include "ZmlPanelModel.h"
#include "ZmlSeparatorModel.h"
#include "ZmlTrigger.h"
#include "ZmlXmlTestSupport.h"

namespace {

struct FactoryNameCase {
    const char* written;
    const char* savedAs;
};

class FactoryNameTest : public testing::TestWithParam<FactoryNameCase> {};

TEST_P(FactoryNameTest, NameInAnyCaseMakesTheKindSavedAsWritten)
{
    const std::string text = std::string("<") + GetParam().written + " />";
    const ZmlObjectModelPtr model = ZmlFromText(text);
    ASSERT_TRUE(model) << text;
    EXPECT_EQ(std::string(model->GetXmlElementName().GetString()), GetParam().savedAs);
    EXPECT_EQ(std::string(model->GetXmlElement()->Value()), GetParam().savedAs);
}

INSTANTIATE_TEST_SUITE_P(Names, FactoryNameTest,
                         testing::Values(FactoryNameCase{"Trigger", "Trigger"},
                                         FactoryNameCase{"TRIGGER", "Trigger"},
                                         FactoryNameCase{"trigger", "Trigger"},
                                         FactoryNameCase{"Image", "Image"},
                                         FactoryNameCase{"IMAGE", "Image"},
                                         FactoryNameCase{"image", "Image"},
                                         FactoryNameCase{"ToggleButton", "ToggleButton"},
                                         FactoryNameCase{"TOGGLEBUTTON", "ToggleButton"},
                                         FactoryNameCase{"togglebutton", "ToggleButton"},
                                         FactoryNameCase{"Button", "Button"},
                                         FactoryNameCase{"BUTTON", "Button"},
                                         FactoryNameCase{"button", "Button"},
                                         FactoryNameCase{"Annotation", "Annotation"},
                                         FactoryNameCase{"ANNOTATION", "Annotation"},
                                         FactoryNameCase{"annotation", "Annotation"},
                                         FactoryNameCase{"Text", "Text"},
                                         FactoryNameCase{"TEXT", "Text"},
                                         FactoryNameCase{"text", "Text"},
                                         FactoryNameCase{"Separator", "Separator"},
                                         FactoryNameCase{"SEPARATOR", "Separator"},
                                         FactoryNameCase{"separator", "Separator"},
                                         FactoryNameCase{"Window", "Window"},
                                         FactoryNameCase{"WINDOW", "Window"},
                                         FactoryNameCase{"window", "Window"},
                                         FactoryNameCase{"Toolbar", "Toolbar"},
                                         FactoryNameCase{"TOOLBAR", "Toolbar"},
                                         FactoryNameCase{"toolbar", "Toolbar"},
                                         FactoryNameCase{"ScrollingToolbar", "ScrollingToolbar"},
                                         FactoryNameCase{"SCROLLINGTOOLBAR", "ScrollingToolbar"},
                                         FactoryNameCase{"scrollingtoolbar", "ScrollingToolbar"},
                                         FactoryNameCase{"ZMLDocument", "ZMLDocument"},
                                         FactoryNameCase{"ZMLDOCUMENT", "ZMLDocument"},
                                         FactoryNameCase{"zmldocument", "ZMLDocument"},
                                         FactoryNameCase{"Panel", "Panel"},
                                         FactoryNameCase{"PANEL", "Panel"},
                                         FactoryNameCase{"panel", "Panel"},
                                         FactoryNameCase{"FlowPanel", "FlowPanel"},
                                         FactoryNameCase{"FLOWPANEL", "FlowPanel"},
                                         FactoryNameCase{"flowpanel", "FlowPanel"},
                                         FactoryNameCase{"ButtonGroup", "ButtonGroup"},
                                         FactoryNameCase{"BUTTONGROUP", "ButtonGroup"},
                                         FactoryNameCase{"buttongroup", "ButtonGroup"},
                                         FactoryNameCase{"State", "State"},
                                         FactoryNameCase{"STATE", "State"},
                                         FactoryNameCase{"state", "State"},
                                         FactoryNameCase{"StateGroup", "StateGroup"},
                                         FactoryNameCase{"STATEGROUP", "StateGroup"},
                                         FactoryNameCase{"stategroup", "StateGroup"},
                                         FactoryNameCase{"Menu", "Menu"},
                                         FactoryNameCase{"MENU", "Menu"},
                                         FactoryNameCase{"menu", "Menu"},
                                         FactoryNameCase{"ToolPalettePanel", "ToolPalettePanel"},
                                         FactoryNameCase{"TOOLPALETTEPANEL", "ToolPalettePanel"},
                                         FactoryNameCase{"toolpalettepanel", "ToolPalettePanel"},
                                         FactoryNameCase{"ToolbarCustomizationDialog", "ToolbarCustomizationDialog"},
                                         FactoryNameCase{"TOOLBARCUSTOMIZATIONDIALOG", "ToolbarCustomizationDialog"},
                                         FactoryNameCase{"toolbarcustomizationdialog", "ToolbarCustomizationDialog"},
                                         FactoryNameCase{"Dialog", "Dialog"},
                                         FactoryNameCase{"DIALOG", "Dialog"},
                                         FactoryNameCase{"dialog", "Dialog"},
                                         FactoryNameCase{"Checkbox", "Checkbox"},
                                         FactoryNameCase{"CHECKBOX", "Checkbox"},
                                         FactoryNameCase{"checkbox", "Checkbox"}));

TEST(ZmlObjectFactoryTest, KindsAreTheirClasses)
{
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlTrigger>(ZmlFromText("<trigger/>")));
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlSeparatorModel>(ZmlFromText("<SEPARATOR/>")));
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlDocumentModel>(ZmlFromText("<ZmlDocument/>")));
    const ZmlObjectModelPtr panel = ZmlFromText("<PaNeL/>");
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlPanelModel>(panel));
    EXPECT_FALSE(boost::dynamic_pointer_cast<ZmlSeparatorModel>(panel));
}

class FactoryUnknownTest : public testing::TestWithParam<const char*> {};

TEST_P(FactoryUnknownTest, UnknownNameIsReportedAndGivesNothing)
{
    const std::string name = GetParam();
    testing::internal::CaptureStdout();
    const ZmlObjectModelPtr model = ZmlFromText("<" + name + " id=\"x\"><Trigger/></" + name + ">");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(model);
    EXPECT_EQ(printed, "ZmlObjectModel::CreateZmlObect: " + name + " not recognized\n");
}

INSTANTIATE_TEST_SUITE_P(Names, FactoryUnknownTest,
                         testing::Values("ScrollButton", "Widget", "widget", "Panels", "Pan",
                                         "Panel.Extra"));

class FactoryNoElementTest : public testing::TestWithParam<const char*> {};

TEST_P(FactoryNoElementTest, TextWithoutElementGivesNothingSilently)
{
    testing::internal::CaptureStdout();
    const ZmlObjectModelPtr model = ZmlFromText(GetParam());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(model);
}

INSTANTIATE_TEST_SUITE_P(Texts, FactoryNoElementTest,
                         testing::Values("", "   \n", "<!-- only a comment -->",
                                         "<?xml version=\"1.0\"?>", "plain text"));

TEST(ZmlObjectFactoryTest, NullElementGivesNothing)
{
    EXPECT_FALSE(ZmlObjectModel::CreateZmlObject(static_cast<const TiXmlElement*>(nullptr)));
}

TEST(ZmlObjectFactoryTest, PanelTextComesBackWithChildAndTrigger)
{
    const ZmlPanelModelPtr panel = boost::dynamic_pointer_cast<ZmlPanelModel>(ZmlFromText(
        "<Panel id=\"p\"><Separator id=\"s\"/>"
        "<Trigger type=\"button.click\" target=\"com.x\" command=\"pens\"/></Panel>"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsId(L"p"));
    ASSERT_EQ(panel->Widgets()->size(), 1u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ZmlSeparatorModel>(panel->Widgets()->at(0)));
    ASSERT_EQ(panel->Triggers()->size(), 1u);
    EXPECT_TRUE(panel->Triggers()->at(0)->CompareCommand(L"pens"));
}

TEST(ZmlObjectFactoryTest, FailedLoadStillGivesTheModel)
{
    const ZmlObjectModelPtr trigger = ZmlFromText("<Trigger type=\"mouse.up\" target=\"app\"/>");
    ASSERT_TRUE(boost::dynamic_pointer_cast<ZmlTrigger>(trigger));
    EXPECT_EQ(boost::dynamic_pointer_cast<ZmlTrigger>(trigger)->GetCommand(), CAtlString(L""));
}

TEST(ZmlObjectFactoryTest, FreshPanelWritesBareElement)
{
    const boost::shared_ptr<ZmlPanelModel> panel(new ZmlPanelModel());
    const std::string text = panel->GetXmlElementString().GetString();
    ZmlParsedElement parsed(text);
    ASSERT_TRUE(parsed.Get()) << text;
    EXPECT_STREQ(parsed.Get()->Value(), "Panel");
    EXPECT_EQ(parsed.Get()->FirstAttribute(), nullptr);
    EXPECT_EQ(parsed.Get()->FirstChild(), nullptr);
}

TEST(ZmlObjectFactoryTest, ElementTextRoundTripsThroughTheFactory)
{
    const char* text =
        "<Panel id=\"outer\" label=\"L\" fX=\"1.500000\" style=\"flat\">"
        "<Trigger type=\"mouse.down\" target=\"app\" command=\"go\" />"
        "<Panel id=\"inner\"><Separator /></Panel></Panel>";
    const ZmlObjectModelPtr first = ZmlFromText(text);
    ASSERT_TRUE(first);
    const ZmlObjectModelPtr second = ZmlFromText(first->GetXmlElementString().GetString());
    ASSERT_TRUE(second);
    EXPECT_EQ(ZmlPrinted(*second->GetXmlElement()), ZmlPrinted(*first->GetXmlElement()));
    EXPECT_EQ(ZmlPrinted(*first->GetXmlElement()), ZmlPrinted(*ZmlParsedElement(text).Get()));
}

}  // namespace
