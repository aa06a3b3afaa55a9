#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "ZmlAnnotationModel.h"
#include "ZmlButtonModel.h"
#include "ZmlCheckboxModel.h"
#include "ZmlFlowPanelModel.h"
#include "ZmlImageModel.h"
#include "ZmlMenuModel.h"
#include "ZmlScrollButtonModel.h"
#include "ZmlScrollingToolbarModel.h"
#include "ZmlStateGroupModel.h"
#include "ZmlStateModel.h"
#include "ZmlTextModel.h"
#include "ZmlToolPalettePanelModel.h"
#include "ZmlToolbarCustomizationDialogModel.h"
#include "ZmlToolbarModel.h"
#include "ZmlWindowModel.h"

namespace {

// A model of the element's kind loaded from the text, with its own load's result.
struct FormatLoaded {
    ZmlObjectModelPtr model;
    bool ok = false;
};

FormatLoaded FormatLoad(const char* xml)
{
    TiXmlDocument document;
    document.Parse(xml, nullptr, TIXML_ENCODING_UTF8);
    FormatLoaded loaded;
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return ADD_FAILURE() << "does not parse: " << xml, loaded;
    loaded.model = ZmlObjectModel::CreateZmlObject(root);
    if (loaded.model) {
        // A second model of the same kind, loaded directly, tells the load's result.
        const ZmlObjectModelPtr again = ZmlObjectModel::CreateZmlObject(root);
        loaded.ok = again->Initialize(root);
    }
    return loaded;
}

template <class M>
boost::shared_ptr<M> FormatLoadAs(const char* xml)
{
    const boost::shared_ptr<M> model = boost::dynamic_pointer_cast<M>(FormatLoad(xml).model);
    EXPECT_TRUE(model) << xml;
    return model;
}

// The element as TinyXML's printer writes it (four spaces per level).
std::string FormatPrint(ZmlObjectModel& model)
{
    TiXmlPrinter printer;
    model.GetXmlElement()->Accept(&printer);
    return printer.Str();
}

std::vector<std::string> FormatAttributeNames(ZmlObjectModel& model)
{
    std::vector<std::string> names;
    const boost::shared_ptr<TiXmlElement> element = model.GetXmlElement();
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        names.push_back(a->Name());
    return names;
}

std::vector<std::string> FormatChildNames(const TiXmlElement& element)
{
    std::vector<std::string> names;
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        names.push_back(child->Value());
    return names;
}

TEST(ZmlFormatTest, FactoryKnowsEveryKindWithoutCase)
{
    const char* const names[] = {
        "Trigger",  "Image", "ToggleButton", "Button",     "Annotation",  "Text",      "Separator",
        "Window",   "Toolbar", "ScrollingToolbar", "ZMLDocument", "Panel", "FlowPanel", "ButtonGroup",
        "State",    "StateGroup", "Menu",    "ToolPalettePanel", "ToolbarCustomizationDialog", "Dialog",
        "Checkbox",
    };
    ASSERT_EQ(ZmlFactoryRows().size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(ZmlFactoryRows()[i].name, names[i]);
        std::string lower = names[i];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const ZmlObjectModelPtr model = ZmlObjectModel::CreateZmlObject(CAtlStringA(("<" + lower + "/>").c_str()));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->GetXmlElementName(), CAtlStringA(names[i]));
    }
}

TEST(ZmlFormatTest, LowerCaseToolbarIsSavedWithItsName)
{
    const auto toolbar = FormatLoadAs<ZmlToolbarModel>("<toolbar id=\"t\"><button id=\"b\"/></toolbar>");
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(FormatPrint(*toolbar), "<Toolbar id=\"t\">\n    <Button id=\"b\" />\n</Toolbar>\n");
}

TEST(ZmlFormatTest, ScrollButtonAndWidgetAreNotMade)
{
    for (const char* xml : {"<ScrollButton/>", "<Widget/>"}) {
        SCOPED_TRACE(xml);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ZmlObjectModel::CreateZmlObject(CAtlStringA(xml)));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("not recognized"), std::string::npos);
    }
    // Inside a panel it is skipped and fails the panel's load.
    testing::internal::CaptureStdout();
    const FormatLoaded panel = FormatLoad("<Panel><ScrollButton/><Button/></Panel>");
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(panel.ok);
    EXPECT_EQ(boost::dynamic_pointer_cast<ZmlPanelModel>(panel.model)->Widgets()->size(), 1u);
}

TEST(ZmlFormatTest, ScrollButtonIsWrittenAsButton)
{
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>();
    EXPECT_EQ(scrolling->GetButton1()->GetXmlElement()->ValueStr(), "Button");
    // The scrolling toolbar itself writes only its inner toolbar's content.
    scrolling->AddWidget(boost::make_shared<ZmlImageModel>());
    EXPECT_EQ(FormatChildNames(*scrolling->GetXmlElement()), std::vector<std::string>{"Image"});
}

TEST(ZmlFormatTest, EachKindWritesItsAttributesInOrder)
{
    const std::vector<std::string> widget = {"id",       "label",  "fX",      "fY",     "iZOrder",
                                             "iTransparency", "bVisible", "fWidth", "fHeight", "style"};
    const std::string widgetXml = "style=\"s\" fHeight=\"2\" fWidth=\"3\" bVisible=\"false\" iTransparency=\"7\" "
                                  "iZOrder=\"1\" fY=\"4\" fX=\"5\" label=\"l\" id=\"i\"";
    const std::vector<std::string> flow = {"direction", "bStretchHorizontal", "bStretchVertical",
                                           "fMargin",   "fSpacing",           "align"};
    const std::string flowXml =
        "align=\"top\" fSpacing=\"3\" fMargin=\"2\" bStretchVertical=\"true\" bStretchHorizontal=\"true\" "
        "direction=\"up\"";
    const std::vector<std::string> window = {"bNoWindow", "bTopMost", "bCloseButton", "bMaximizeButton",
                                             "bMinimizeButton"};
    const std::string windowXml = "bMinimizeButton=\"false\" bMaximizeButton=\"false\" bCloseButton=\"false\" "
                                  "bTopMost=\"true\" bNoWindow=\"true\"";
    const std::vector<std::string> button = {"normal", "hot", "down", "disabled", "clicked"};
    const std::string buttonXml = "clicked=\"c\" disabled=\"x\" down=\"d\" hot=\"h\" normal=\"n\"";

    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        std::string element;
        std::string attributes;
        std::vector<std::string> expected;
    } cases[] = {
        {"Panel", widgetXml, widget},
        {"Separator", widgetXml, widget},
        {"FlowPanel", flowXml + " " + widgetXml, join({widget, flow})},
        {"Toolbar", flowXml + " " + widgetXml, join({widget, flow})},
        {"ButtonGroup", flowXml + " " + widgetXml, join({widget, flow})},
        {"ScrollingToolbar", "bCloseButton=\"true\" align=\"top\" " + widgetXml,
         join({widget, {"align", "bCloseButton"}})},
        {"ToolPalettePanel", "iItemsPerRow=\"4\" fSpacing=\"0\" " + widgetXml,
         join({widget, {"fSpacing", "iItemsPerRow"}})},
        {"Window", windowXml + " " + widgetXml, join({widget, window})},
        {"Dialog", windowXml + " " + widgetXml, join({widget, window})},
        {"Button", buttonXml + " " + widgetXml, join({widget, button})},
        {"ToggleButton", "bChecked=\"true\" " + buttonXml + " " + widgetXml, join({widget, button, {"bChecked"}})},
        {"Checkbox", "bChecked=\"true\" " + buttonXml + " " + widgetXml, join({widget, button, {"bChecked"}})},
        {"State", "nextState=\"n\" " + widgetXml, join({widget, {"nextState"}})},
        {"StateGroup", "start=\"s\" " + widgetXml, join({widget, {"start"}})},
        {"Image", "source=\"s\" " + widgetXml, join({widget, {"source"}})},
        {"Text", "iSize=\"9\" font=\"Arial\" " + widgetXml, join({widget, {"font", "iSize"}})},
        {"Annotation", widgetXml, widget},
        {"Menu", flowXml + " " + widgetXml, widget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const std::string xml = "<" + c.element + " " + c.attributes + "/>";
        const ZmlObjectModelPtr model = FormatLoad(xml.c_str()).model;
        ASSERT_TRUE(model);
        EXPECT_EQ(FormatAttributeNames(*model), c.expected);
    }
}

TEST(ZmlFormatTest, DefaultsAreLeftOutAndRequiredAttributesWrittenEmpty)
{
    const struct {
        const char* in;
        const char* out;
        bool ok;
    } cases[] = {
        {"<Image/>", "<Image source=\"\" />\n", false},
        {"<State/>", "<State nextState=\"\" />\n", false},
        {"<StateGroup/>", "<StateGroup start=\"\" />\n", false},
        {"<Image source=\"\"/>", "<Image source=\"\" />\n", true},
        {"<FlowPanel direction=\"RIGHT\" align=\"None\" fSpacing=\"0\"/>", "<FlowPanel />\n", true},
        {"<FlowPanel direction=\"sideways\" align=\"centre\"/>", "<FlowPanel />\n", true},
        {"<FlowPanel direction=\"Down\" align=\"CENTER\"/>", "<FlowPanel direction=\"down\" align=\"center\" />\n",
         true},
        {"<ToolPalettePanel fSpacing=\"10\" iItemsPerRow=\"6\"/>", "<ToolPalettePanel />\n", true},
        {"<ToolPalettePanel/>", "<ToolPalettePanel />\n", true},
        {"<ToolPalettePanel fSpacing=\"0\"/>", "<ToolPalettePanel fSpacing=\"0.000000\" />\n", true},
        {"<Text font=\"TAHOMA\" iSize=\"12\">a</Text>", "<Text>a</Text>\n", true},
        {"<Text font=\"Arial\" iSize=\"30\">a</Text>", "<Text font=\"Arial\" iSize=\"30\">a</Text>\n", true},
        {"<ScrollingToolbar bCloseButton=\"TRUE\"/>", "<ScrollingToolbar bCloseButton=\"true\" />\n", true},
        {"<Window bCloseButton=\"no\" bTopMost=\"yes\"/>", "<Window />\n", true},
        {"<ToggleButton bChecked=\"True\"/>", "<ToggleButton bChecked=\"true\" />\n", true},
        {"<ToolbarCustomizationDialog id=\"ZML.DIALOG\"><ToolPalettePanel/></ToolbarCustomizationDialog>",
         "<ToolbarCustomizationDialog>\n    <ToolPalettePanel />\n</ToolbarCustomizationDialog>\n", true},
        {"<ToolbarCustomizationDialog><ToolPalettePanel/></ToolbarCustomizationDialog>",
         "<ToolbarCustomizationDialog>\n    <ToolPalettePanel />\n</ToolbarCustomizationDialog>\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const FormatLoaded loaded = FormatLoad(c.in);
        ASSERT_TRUE(loaded.model);
        EXPECT_EQ(loaded.ok, c.ok);
        EXPECT_EQ(FormatPrint(*loaded.model), c.out);
    }
}

TEST(ZmlFormatTest, PaletteToolsAreWrittenWithoutRows)
{
    std::string xml = "<ToolPalettePanel iItemsPerRow=\"5\">";
    for (int i = 0; i < 8; ++i)
        xml += "<Button id=\"t" + std::to_string(i) + "\"/>";
    xml += "<Trigger type=\"button.click\" target=\"a\" command=\"b\"/></ToolPalettePanel>";
    const auto palette = FormatLoadAs<ZmlToolPalettePanelModel>(xml.c_str());
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->Widgets()->size(), 2u);
    EXPECT_TRUE(palette->Triggers()->empty());

    const boost::shared_ptr<TiXmlElement> element = palette->GetXmlElement();
    EXPECT_EQ(FormatChildNames(*element), std::vector<std::string>(8, "Button"));
    int i = 0;
    for (const TiXmlElement* tool = element->FirstChildElement(); tool; tool = tool->NextSiblingElement())
        EXPECT_EQ(std::string(tool->Attribute("id")), "t" + std::to_string(i++));
}

TEST(ZmlFormatTest, CustomisationDialogNeedsAPaletteFirst)
{
    testing::internal::CaptureStdout();
    const FormatLoaded panelFirst =
        FormatLoad("<ToolbarCustomizationDialog><Panel/><ToolPalettePanel/></ToolbarCustomizationDialog>");
    const FormatLoaded empty = FormatLoad("<ToolbarCustomizationDialog/>");
    testing::internal::GetCapturedStdout();
    for (const FormatLoaded* loaded : {&panelFirst, &empty}) {
        const auto dialog = boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(loaded->model);
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(loaded->ok);
        EXPECT_FALSE(dialog->GetToolPaletteModel());
        EXPECT_FALSE(dialog->GetCustomPanel());
        EXPECT_TRUE(dialog->Widgets()->empty());
    }
}

TEST(ZmlFormatTest, CustomisationDialogTakesPaletteAndPanel)
{
    const struct {
        const char* second;
        const char* customName;  // null: no custom panel
    } cases[] = {
        {"<Button id=\"extra\"/><Panel id=\"ignored\"/>", "Button"},
        {"<FlowPanel/><Panel id=\"ignored\"/>", "FlowPanel"},
        {"<Image/><Panel id=\"ignored\"/>", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const std::string xml = std::string("<ToolbarCustomizationDialog id=\"cd\"><ToolPalettePanel id=\"p\"><Image/>"
                                            "</ToolPalettePanel>") +
                                c.second + "</ToolbarCustomizationDialog>";
        const FormatLoaded loaded = FormatLoad(xml.c_str());
        const auto dialog = boost::dynamic_pointer_cast<ZmlToolbarCustomizationDialogModel>(loaded.model);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(loaded.ok);
        ASSERT_TRUE(dialog->GetToolPaletteModel());
        EXPECT_EQ(dialog->GetToolPaletteModel()->GetId(), CAtlString(L"p"));
        std::vector<std::string> children = {"ToolPalettePanel"};
        if (c.customName) {
            ASSERT_TRUE(dialog->GetCustomPanel());
            children.push_back(c.customName);
        } else {
            EXPECT_FALSE(dialog->GetCustomPanel());
        }
        // The content was built around them; the save writes them alone.
        ASSERT_EQ(dialog->Widgets()->size(), 1u);
        EXPECT_EQ(dialog->Widgets()->front()->GetId(), CAtlString(L"cd.contentpanel"));
        EXPECT_EQ(FormatChildNames(*dialog->GetXmlElement()), children);
    }
}

TEST(ZmlFormatTest, AnnotationKeepsItsElementsAsText)
{
    const char* xml = "<Annotation id=\"ink\">\n"
                      "  <polyline points=\"1,2 3,4\">\n    <pen width=\"2\"/>\n  </polyline>\n"
                      "  <Trigger type=\"mouse.click\" target=\"app\" command=\"pens\"/>\n"
                      "  <polyline points=\"5,6\"/>\n"
                      "</Annotation>";
    const auto annotation = FormatLoadAs<ZmlAnnotationModel>(xml);
    ASSERT_TRUE(annotation);
    EXPECT_TRUE(annotation->Triggers()->empty());
    EXPECT_EQ(annotation->GetAnnotationXml(),
              CAtlStringA("<polyline points=\"1,2 3,4\"><pen width=\"2\" /></polyline>"
                          "<Trigger type=\"mouse.click\" target=\"app\" command=\"pens\" />"
                          "<polyline points=\"5,6\" />"));

    annotation->SetAnnotation("<polyline a=\"1\"/><polyline a=\"2\"/>");
    annotation->AddTrigger(TRIGGER_MOUSE_CLICK, L"app", L"pens");
    EXPECT_EQ(FormatPrint(*annotation), "<Annotation id=\"ink\">\n"
                                        "    <Trigger type=\"mouse.click\" target=\"app\" command=\"pens\" />\n"
                                        "    <polyline a=\"1\" />\n"
                                        "    <polyline a=\"2\" />\n"
                                        "</Annotation>\n");

    // Text that does not parse writes the triggers only.
    annotation->SetAnnotation("<polyline a=");
    EXPECT_EQ(FormatChildNames(*annotation->GetXmlElement()), std::vector<std::string>{"Trigger"});
}

TEST(ZmlFormatTest, TriggersUnderAnImageAreNotReadBack)
{
    const auto image = boost::make_shared<ZmlImageModel>();
    image->SetSource(L"pen.png");
    image->AddTrigger(TRIGGER_MOUSE_DOWN, L"app", L"pick");
    const CAtlStringA xml = image->GetXmlElementString();
    EXPECT_NE(xml.Find("<Trigger"), -1);
    const auto again = boost::dynamic_pointer_cast<ZmlImageModel>(ZmlObjectModel::CreateZmlObject(xml));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetSource(), CAtlString(L"pen.png"));
    EXPECT_TRUE(again->Triggers()->empty());
}

TEST(ZmlFormatTest, TextContentTravelsWithFontAndSize)
{
    const auto text = FormatLoadAs<ZmlTextModel>(
        "<Text font=\"Arial\" iSize=\"14\">Gr\xc3\xb6\xc3\x9f" "e &amp; more<Trigger type=\"mouse.click\" target=\"a\" "
        "command=\"b\"/></Text>");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), CAtlStringA("Gr\xc3\xb6\xc3\x9f" "e & more"));
    EXPECT_EQ(text->GetFont(), CAtlString(L"Arial"));
    EXPECT_EQ(text->GetFontSize(), 14);
    EXPECT_TRUE(text->Triggers()->empty());
    text->AddTrigger(TRIGGER_MOUSE_CLICK, L"a", L"b");
    EXPECT_EQ(FormatPrint(*text), "<Text font=\"Arial\" iSize=\"14\">Gr\xc3\xb6\xc3\x9f" "e &amp; more</Text>\n");

    // A first child that is no text keeps the content; colour and the styles are not read.
    const auto kept = boost::make_shared<ZmlTextModel>();
    kept->SetText("kept");
    TiXmlDocument document;
    document.Parse("<Text color=\"#ff0000\" bBold=\"true\" bItalic=\"true\" bUnderline=\"true\"><b/>x</Text>");
    kept->Initialize(document.RootElement());
    EXPECT_EQ(kept->GetText(), CAtlStringA("kept"));
    EXPECT_EQ(kept->GetColor(), CAtlString(L"#000000"));
    EXPECT_FALSE(kept->IsBold());
    EXPECT_FALSE(kept->IsItalic());
    EXPECT_FALSE(kept->IsUnderline());
    EXPECT_EQ(FormatAttributeNames(*kept), std::vector<std::string>{});
}

TEST(ZmlFormatTest, MenuContentTakesTheElement)
{
    const struct {
        const char* xml;
        DirectionType direction;
    } cases[] = {
        {"<Menu id=\"m\" fX=\"5\" fY=\"6\" direction=\"down\" fSpacing=\"2\">", DIR_DOWN},
        {"<Menu id=\"m\" fX=\"5\" fY=\"6\" fSpacing=\"2\">", DIR_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const std::string xml = std::string(c.xml) +
                                "<Trigger type=\"mouse.click\" target=\"a\" command=\"b\"/><Text>item</Text></Menu>";
        const auto menu = FormatLoadAs<ZmlMenuModel>(xml.c_str());
        ASSERT_TRUE(menu);
        const auto content = menu->ContentPanelModel();
        EXPECT_EQ(menu->GetX(), 5.0f);
        EXPECT_EQ(content->GetId(), CAtlString(L"m"));
        EXPECT_EQ(content->GetX(), 0.0f);
        EXPECT_EQ(content->GetY(), 0.0f);
        EXPECT_EQ(content->GetDirection(), c.direction);
        EXPECT_EQ(content->GetSpacing(), 2.0f);
        EXPECT_EQ(content->Widgets()->size(), 1u);
        EXPECT_EQ(content->Triggers()->size(), 1u);
        EXPECT_TRUE(menu->Triggers()->empty());
        EXPECT_EQ(FormatPrint(*menu), "<Menu id=\"m\" fX=\"5.000000\" fY=\"6.000000\">\n"
                                      "    <Trigger type=\"mouse.click\" target=\"a\" command=\"b\" />\n"
                                      "    <Text>item</Text>\n"
                                      "</Menu>\n");
    }
}

TEST(ZmlFormatTest, ScrollingToolbarLoadsIntoItsToolbar)
{
    TiXmlDocument document;
    document.Parse("<ScrollingToolbar id=\"st\"><Trigger type=\"mouse.click\" target=\"a\" command=\"b\"/>"
                   "<Button/><Image/></ScrollingToolbar>");
    const auto scrolling = boost::make_shared<ZmlScrollingToolbarModel>();
    ASSERT_TRUE(scrolling->Initialize(document.RootElement()));
    EXPECT_EQ(scrolling->Widgets()->size(), 3u);
    EXPECT_EQ(scrolling->GetToolbar()->Widgets()->size(), 2u);
    EXPECT_EQ(scrolling->GetToolbar()->Triggers()->size(), 1u);
    EXPECT_TRUE(scrolling->Triggers()->empty());
    const struct {
        boost::shared_ptr<ZmlScrollButtonModel> button;
        const wchar_t* command;
    } buttons[] = {{scrolling->GetButton1(), L"scroll back"}, {scrolling->GetButton2(), L"scroll forward"}};
    for (const auto& b : buttons) {
        ASSERT_EQ(b.button->Triggers()->size(), 1u);
        EXPECT_EQ(b.button->Triggers()->front()->GetTarget(), CAtlString(L"st"));
        EXPECT_EQ(b.button->Triggers()->front()->GetCommand(), CAtlString(b.command));
    }
    EXPECT_EQ(FormatChildNames(*scrolling->GetXmlElement()), (std::vector<std::string>{"Trigger", "Button", "Image"}));

    // Every load adds the pair again.
    scrolling->Initialize(document.RootElement());
    EXPECT_EQ(scrolling->GetButton1()->Triggers()->size(), 2u);
    EXPECT_EQ(scrolling->GetButton2()->Triggers()->size(), 2u);
}

TEST(ZmlFormatTest, CheckboxAppliesItsLoadedLabel)
{
    const auto checkbox = FormatLoadAs<ZmlCheckboxModel>("<CHECKBOX label=\"Grid\" bChecked=\"true\"/>");
    ASSERT_TRUE(checkbox);
    EXPECT_EQ(checkbox->GetText()->GetText(), CAtlStringA("Grid"));
    EXPECT_TRUE(checkbox->IsChecked());
    EXPECT_TRUE(checkbox->GetBox()->IsChecked());
    EXPECT_EQ(checkbox->GetXmlElementName(), CAtlStringA("Checkbox"));
}

}  // namespace
