// Writing a model back as a layout document: exact bytes, what is dropped, escaping of special
// characters, and that a written document reads back to the same bytes.

#include "LayoutTestSupport.h"

#include "CommandToolModel.h"
#include "DrawToolModel.h"
#include "MenuToolModel.h"
#include "PointerToolModel.h"
#include "RadioKeyToolModel.h"
#include "StateToolModel.h"

namespace {

using kbtest::ReadLayoutText;
using kbtest::SerializedBytes;
using kbtest::Utf8;

const char kRootStart[] = "<Canvas\n\tname=\"kb\"\n\tEditBar=\"1\"\n\topacity=\"255\"\n"
                          "\txmlns=\"http://schemas.microsoft.com/2003/xaml\"\n\tversion=\"1.3\">";

TEST(LayoutWriterBytes, OneCaptionAndAnEmptyPanel)
{
    const auto layout = ReadLayoutText(
        "<Canvas name=\"kb\" version=\"1.3\"><Caption Top=\"5\" Left=\"2\" Direction=\"Vertical\" Minimize=\"1\" "
        "CloseBox=\"1\" CloseBoxSize=\"22\" MinimizeSize=\"21\"/><RowPanel x=\"0\" y=\"0\" name=\"main\"/></Canvas>");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(SerializedBytes(*layout),
              std::string(kRootStart) +
                  "\n<Caption CloseBox=\"1\" CloseBoxSize=\"22\" Minimize=\"1\" MinimizeSize=\"21\" "
                  "Direction=\"Vertical\"></Caption>\n<RowPanel x=\"0\" y=\"0\" name=\"main\"></RowPanel>\n</Canvas>\n");
}

TEST(LayoutWriterBytes, CaptionsWithoutPanels)
{
    const auto layout = ReadLayoutText(
        "<Canvas name=\"kb\" version=\"1.3\"><Caption Collapse=\"1\" CollapseSize=\"9\" CloseBoxSize=\"4\"/>"
        "<Caption/></Canvas>");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(SerializedBytes(*layout),
              std::string(kRootStart) +
                  "<Caption Collapse=\"1\" CollapseSize=\"9\" Direction=\"Horizontal\"></Caption>\n"
                  "<Caption Direction=\"Horizontal\"></Caption>\n</Canvas>\n");
}

TEST(LayoutWriterBytes, LevelsAndToolsEachOnTheirLine)
{
    const auto layout = ReadLayoutText(
        "<Canvas EditBar=\"0\" opacity=\"200\"><ColumnPanel x=\"1\" y=\"2\"><FlowPanel Size=\"28\"><KeyTool "
        "Size=\"28\" VK=\"38\"/><Space Size=\"10\"/></FlowPanel><FlowPanel/></ColumnPanel></Canvas>");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(SerializedBytes(*layout),
              "<Canvas\n\tname=\"\"\n\tEditBar=\"0\"\n\topacity=\"200\"\n"
              "\txmlns=\"http://schemas.microsoft.com/2003/xaml\"\n\tversion=\"1.0\">\n"
              "<ColumnPanel x=\"1\" y=\"2\" name=\"\">\n<FlowPanel Size=\"28\">\n"
              "<KeyTool Size=\"28\" SC=\"0\"></KeyTool>\n<Space Size=\"10\"></Space>\n</FlowPanel>\n"
              "<FlowPanel Size=\"0\"></FlowPanel>\n</ColumnPanel>\n</Canvas>\n");
}

TEST(LayoutWriterBytes, CaptionRectangleIsNotWritten)
{
    const auto layout = ReadLayoutText("<Canvas><Caption Top=\"5\" Bottom=\"6\" Left=\"7\" Right=\"8\"/></Canvas>");
    ASSERT_NE(layout, nullptr);
    const std::string written = SerializedBytes(*layout);
    EXPECT_EQ(written.find("Top"), std::string::npos) << written;
    const auto reread = ReadLayoutText(written);
    ASSERT_NE(reread, nullptr);
    const CRect rect = reread->m_captions[0]->GetRect();
    EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0);
}

TEST(LayoutWriterBytes, NullTargetsAreIgnored)
{
    CLayoutModel layout;
    layout.ConvertToXML(nullptr);
    layout.Serialize(nullptr);
    layout.GetBlockDesc(nullptr);
    layout.Print();
    CAtlString text(L"kept");
    CXMLItemBase base;
    base.ConvertToXML(&text);
    EXPECT_EQ(Utf8(text), "<></>\n");
}

// Every class leaves a null text alone, whichever writing step it is asked for.
TEST(LayoutWriterBytes, EveryClassIgnoresNullTargets)
{
    auto* items = new CAtlArray<CMenuItemModel*>;
    items->Add(new CMenuItemModel(4));
    std::unique_ptr<CXMLItemBase> models[] = {
        std::make_unique<CLayoutModel>(),
        std::make_unique<CCaptionModel>(true, true, true),
        std::make_unique<CPanelModel>(DIRECTION_COLUMN, 1, 2, CAtlStringA("p")),
        std::make_unique<CPanelLevelModel>(28),
        std::make_unique<CKeyToolModel>(28, 0, 38, 2, CAtlString(L"k"), false, Color(), 3, 1, 7),
        std::make_unique<CRadioKeyToolModel>(2, CAtlString(L"r"), 1),
        std::make_unique<CSpaceModel>(3, CAtlString(L"s"), 1),
        std::make_unique<CStateToolModel>(4, 108, CAtlString(L"t")),
        std::make_unique<CPointerToolModel>(5, 3, 2, CAtlString(L"p")),
        std::make_unique<CCommandToolModel>(6, 199, CAtlString(L"c"), CAtlString(L"/a"), CAtlString(L"/i")),
        std::make_unique<CDrawToolModel>(7, 104, CAtlString(L"<polyline/>")),
        std::make_unique<CMenuToolModel>(8, true, items),
        std::make_unique<CMenuItemModel>(CAtlString(L"l"), CAtlString(L"c")),
    };
    for (auto& model : models) {
        model->ConvertToXML(nullptr);
        model->AddPropertiesToXML(nullptr);
        model->GetBlockDesc(nullptr);
        model->AddItemsToXML(nullptr);
        model->Serialize(nullptr);
        model->Print();
        EXPECT_FALSE(kbtest::XmlOf(*model).empty());
    }
}

// One element read by its class's reader and written back: which attributes are written, in
// which order, and when.
struct ElementCase {
    const char* name;
    CXMLItemBase* (*read)(TiXmlElement*);
    const char* xml;
    const char* written;
};

template <class Model>
CXMLItemBase* ReadTool(TiXmlElement* element)
{
    return Model::BuildModelFromNode(element);
}

CXMLItemBase* ReadCaption(TiXmlElement* element)
{
    return CCaptionModel::BuildModelFromNode(element, false);
}

const ElementCase kElementCases[] = {
    {"CaptionButtonsInTheirOrder", ReadCaption,
     "<Caption Minimize=\"1\" MinimizeSize=\"21\" Collapse=\"1\" CollapseSize=\"9\" CloseBox=\"1\" "
     "CloseBoxSize=\"22\" Top=\"5\" Direction=\"VERTICAL\"/>",
     "<Caption CloseBox=\"1\" CloseBoxSize=\"22\" Collapse=\"1\" CollapseSize=\"9\" Minimize=\"1\" "
     "MinimizeSize=\"21\" Direction=\"Vertical\"></Caption>\n"},
    {"CaptionSizesOfButtonsThatAreOff", ReadCaption,
     "<Caption CloseBoxSize=\"22\" MinimizeSize=\"21\" CollapseSize=\"9\" Minimize=\"0\"/>",
     "<Caption Direction=\"Horizontal\"></Caption>\n"},
    {"DrawToolIdZeroIsWritten", ReadTool<CDrawToolModel>, "<DrawTool Size=\"4\" Tint=\"2\"/>",
     "<DrawTool Size=\"4\" ToolID=\"0\">\n\n</DrawTool>\n"},
    {"CommandToolIdZeroIsNot", ReadTool<CCommandToolModel>, "<CommandTool Size=\"4\" Path=\"/p\">c</CommandTool>",
     "<CommandTool Size=\"4\"></CommandTool>\n"},
    {"ApplicationWithoutIconPath", ReadTool<CCommandToolModel>,
     "<CommandTool ToolID=\"199\" Path=\"/p\" IconPath=\"\"/>",
     "<CommandTool Size=\"0\" ToolID=\"199\" Path=\"/p\"></CommandTool>\n"},
    {"StateToolContentIsNotWritten", ReadTool<CStateToolModel>, "<StateTool Size=\"2\">on</StateTool>",
     "<StateTool Size=\"2\" ToolID=\"0\"></StateTool>\n"},
    {"KeyToolDropsWhatTheWriterDoesNotKnow", ReadTool<CKeyToolModel>,
     "<KeyTool Size=\"28\" VK=\"38\" FontSize=\"7\" ShowTwo=\"1\" TextColor=\"#102030\" Modifier=\"-1\">a</KeyTool>",
     "<KeyTool Size=\"28\" SC=\"0\" Modifier=\"-1\">a</KeyTool>\n"},
    {"StringIdWinsOverLabel", ReadTool<CMenuItemModel>,
     "<MenuItem StringID=\"7\" Label=\"a\" CommandLine=\"b\" Size=\"3\"/>", "<MenuItem StringID=\"7\"></MenuItem>\n"},
    {"EmptyStringIdCountsAsAbsent", ReadTool<CMenuItemModel>,
     "<MenuItem StringID=\"\" Label=\"a\" CommandLine=\"\"/>",
     "<MenuItem Label=\"a\" CommandLine=\"\"></MenuItem>\n"},
    {"MenuKeepsNoTint", ReadTool<CMenuToolModel>, "<MenuTool Size=\"3\" Tint=\"4\" HasButton=\"true\"/>",
     "<MenuTool Size=\"3\" HasButton=\"0\">\n</MenuTool>\n"},
};

class ElementWriting : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementWriting, WritesTheAttributesItKeeps)
{
    TiXmlDocument document;
    document.Parse(GetParam().xml);
    ASSERT_NE(document.RootElement(), nullptr);
    const std::unique_ptr<CXMLItemBase> model(GetParam().read(document.RootElement()));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(kbtest::XmlOf(*model), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Elements, ElementWriting, ::testing::ValuesIn(kElementCases),
                         [](const ::testing::TestParamInfo<ElementCase>& info) { return info.param.name; });

// Every text that reaches the document, with each character that would break it.
TEST(LayoutWriterEscaping, SpecialCharactersReadBackUnchanged)
{
    const CAtlString special(L"a&b<c>d\"e'f &amp; \u00e9\u20ac");
    CLayoutModel layout;
    layout.m_name = special;
    layout.m_version = special;
    auto* panel = new CPanelModel(DIRECTION_ROW, 0, 0, CAtlStringA(special));
    auto* level = new CPanelLevelModel(28);
    level->AddTool(new CKeyToolModel(28, 0, 38, 0, special, false, Color(), 0, 0, 0));
    level->AddTool(new CSpaceModel(3, special, 0));
    level->AddTool(new CCommandToolModel(4, 199, CAtlString(), special, special));
    auto* items = new CAtlArray<CMenuItemModel*>;
    items->Add(new CMenuItemModel(special, special));
    level->AddTool(new CMenuToolModel(5, true, items));
    panel->AddPanelLevel(level);
    layout.AddPanel(panel);

    const std::string written = SerializedBytes(layout);
    const auto reread = ReadLayoutText(written);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(Utf8(reread->m_name), Utf8(special));
    EXPECT_EQ(Utf8(reread->m_version), Utf8(special));
    EXPECT_EQ(Utf8(reread->m_panels[0]->m_name), Utf8(special));
    CPanelLevelModel* read = reread->GetPanelLevelModel(0, 0);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_tools.GetCount(), 4u) << written;
    EXPECT_EQ(Utf8(dynamic_cast<CKeyToolModel*>(read->m_tools[0])->m_text), Utf8(special));
    EXPECT_EQ(Utf8(dynamic_cast<CSpaceModel*>(read->m_tools[1])->m_text), Utf8(special));
    auto* command = dynamic_cast<CCommandToolModel*>(read->m_tools[2]);
    EXPECT_EQ(Utf8(command->m_applicationPath), Utf8(special));
    EXPECT_EQ(Utf8(command->m_iconPath), Utf8(special));
    CMenuItemModel* item = dynamic_cast<CMenuToolModel*>(read->m_tools[3])->m_items->GetAt(0);
    EXPECT_EQ(item->m_label.GetString(), Utf8(special));
    EXPECT_EQ(item->m_commandLine.GetString(), Utf8(special));
    EXPECT_EQ(SerializedBytes(*reread), written);
}

TEST(LayoutWriterEscaping, AnnotationXmlStaysRaw)
{
    const auto layout = ReadLayoutText(
        "<Canvas><RowPanel><FlowPanel><DrawTool ToolID=\"104\"><text>a &amp; b</text></DrawTool></FlowPanel>"
        "</RowPanel></Canvas>");
    ASSERT_NE(layout, nullptr);
    const std::string written = SerializedBytes(*layout);
    EXPECT_NE(written.find("<text>a &amp; b</text>"), std::string::npos) << written;
    EXPECT_EQ(written.find("&amp;amp;"), std::string::npos) << written;
}

const char kEveryTool[] =
    "<Canvas name=\"all\" EditBar=\"0\" opacity=\"128\" version=\"1.3\"><Caption CloseBox=\"1\" "
    "CloseBoxSize=\"22\" Collapse=\"1\" CollapseSize=\"8\" Minimize=\"1\" MinimizeSize=\"20\" Direction=\"Vertical\"/>"
    "<RowPanel x=\"5\" y=\"6\" name=\"keys\"><FlowPanel Size=\"28\"><KeyTool Size=\"28\" SC=\"30\" Modifier=\"2\" "
    "Icon=\"9\" Tint=\"3\"/><KeyTool Size=\"30\">A</KeyTool><Space Size=\"10\" Tint=\"5\">g</Space>"
    "<RadioKeyTool Size=\"20\">r</RadioKeyTool></FlowPanel></RowPanel><ColumnPanel name=\"tools\"><FlowPanel "
    "Size=\"48\"><PointerTool Size=\"48\" ToolID=\"3\"/><CommandTool Size=\"48\" ToolID=\"12\"/><CommandTool "
    "Size=\"48\" ToolID=\"199\" Path=\"/usr/bin/calc\" IconPath=\"/usr/share/calc.png\"/><StateTool Size=\"48\" "
    "ToolID=\"108\"/><DrawTool Size=\"48\" ToolID=\"111\"><polyline hilighter=\"1\" points=\"1.5,2.0 30.0,40.0 \" "
    "stroke=\"#00ff00\" stroke-width=\"8\"/></DrawTool><MenuTool Size=\"48\" HasButton=\"0\"><MenuItem "
    "StringID=\"401\"/><MenuItem Label=\"Calc\" CommandLine=\"calc\"/></MenuTool></FlowPanel></ColumnPanel></Canvas>";

TEST(LayoutWriterRoundTrip, WriteReadWriteGivesTheSameBytes)
{
    const auto layout = ReadLayoutText(kEveryTool);
    ASSERT_NE(layout, nullptr);
    const std::string first = SerializedBytes(*layout);
    const auto reread = ReadLayoutText(first);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(kbtest::DescribeLayout(reread.get()), kbtest::DescribeLayout(layout.get()));
    EXPECT_EQ(SerializedBytes(*reread), first);
    EXPECT_NE(first.find("<DrawTool Size=\"48\" ToolID=\"111\">\n<polyline"), std::string::npos) << first;
    EXPECT_NE(first.find("<KeyTool Size=\"28\" Tint=\"3\" SC=\"30\" Modifier=\"2\" Icon=\"9\"></KeyTool>"),
              std::string::npos)
        << first;
}

}  // namespace
