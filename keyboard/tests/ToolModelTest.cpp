// Reading every tool element into its model and writing it back: keys, gaps, radio keys,
// command, state, pointer and drawing tools, menus and their entries.

#include "LayoutTestSupport.h"

#include "CommandToolModel.h"
#include "DrawToolModel.h"
#include "MenuToolModel.h"
#include "PointerToolModel.h"
#include "RadioKeyToolModel.h"
#include "StateToolModel.h"

namespace {

using kbtest::Utf8;
using kbtest::XmlOf;

// One parsed element, kept alive for the model read from it.
class Element {
public:
    explicit Element(const char* xml) { m_document.Parse(xml); }
    TiXmlElement* get() { return m_document.RootElement(); }

private:
    TiXmlDocument m_document;
};

template <class Model>
std::unique_ptr<Model> Read(const char* xml)
{
    Element element(xml);
    return std::unique_ptr<Model>(Model::BuildModelFromNode(element.get()));
}

struct KeyCase {
    const char* name;
    const char* xml;
    int vk;
    int scanCode;
    bool useScanCode;
    const char* text;
    uint32_t colour;
    unsigned icon;
};

const uint32_t kUnsetColour = 0xFF000001u;

const KeyCase kKeyCases[] = {
    {"ScanCodeOverKeyCode", "<KeyTool VK=\"38\" SC=\"30\"/>", 0, 30, true, "", kUnsetColour, 0},
    {"KeyCodeAlone", "<KeyTool VK=\"38\"/>", 38, 0, false, "", kUnsetColour, 0},
    {"ZeroScanCode", "<KeyTool VK=\"38\" SC=\"0\"/>", 38, 0, false, "", kUnsetColour, 0},
    {"AsciiGivesItsCharacter", "<KeyTool ASCII=\"65\">x</KeyTool>", 0, 0, false, "A", kUnsetColour, 0},
    {"IconWinsOverAscii", "<KeyTool ASCII=\"65\" Icon=\"3\"/>", 0, 0, false, "", kUnsetColour, 3},
    {"AsciiAbove127GivesNoText", "<KeyTool ASCII=\"200\">x</KeyTool>", 0, 0, false, "", kUnsetColour, 0},
    {"Ascii128GivesNoText", "<KeyTool ASCII=\"128\">x</KeyTool>", 0, 0, false, "", kUnsetColour, 0},
    {"Ascii127IsItsCharacter", "<KeyTool ASCII=\"127\">x</KeyTool>", 0, 0, false, "\x7f", kUnsetColour, 0},
    {"Ascii1IsItsCharacter", "<KeyTool ASCII=\"1\">x</KeyTool>", 0, 0, false, "\x01", kUnsetColour, 0},
    {"TextDecodedFromUtf8", "<KeyTool>\xc3\xa9</KeyTool>", 0, 0, false, "\xc3\xa9", kUnsetColour, 0},
    {"NegativeAsciiGivesNoText", "<KeyTool ASCII=\"-5\">x</KeyTool>", 0, 0, false, "", kUnsetColour, 0},
    {"TextContent", "<KeyTool>Q &amp; R</KeyTool>", 0, 0, false, "Q & R", kUnsetColour, 0},
    {"ChildContentIsItsXml", "<KeyTool><b>bold</b></KeyTool>", 0, 0, false, "<b>bold</b>", kUnsetColour, 0},
    {"HexColour", "<KeyTool TextColor=\"#1A2b3C\"/>", 0, 0, false, "", 0xFF1A2B3Cu, 0},
    {"NoneColour", "<KeyTool TextColor=\"none\"/>", 0, 0, false, "", 0xFFFFFFFFu, 0},
    {"EmptyColourIsAbsent", "<KeyTool TextColor=\"\"/>", 0, 0, false, "", kUnsetColour, 0},
};

class KeyToolReading : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyToolReading, ReadsCodesTextAndColour)
{
    const KeyCase& c = GetParam();
    const auto key = Read<CKeyToolModel>(c.xml);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->m_type, CToolModel::TYPE_KEY);
    EXPECT_EQ(key->m_vk, c.vk);
    EXPECT_EQ(key->m_scanCode, c.scanCode);
    EXPECT_EQ(key->m_useScanCode, c.useScanCode);
    EXPECT_EQ(Utf8(key->m_text), c.text);
    EXPECT_EQ(key->m_textColor.GetValue(), c.colour);
    EXPECT_EQ(key->m_icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyToolReading, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The common reading starts from nothing: size, tint and content are reset before reading.
TEST(ToolCommonReading, StartsFromNothing)
{
    Element element("<Space><!-- no text --></Space>");
    int size = 5;
    long tint = 6;
    CAtlString content(L"old");
    CToolModel::GetPropertiesFromNode(element.get(), &size, &tint, &content);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(tint, 0);
    EXPECT_TRUE(content.IsEmpty());
    CToolModel::GetPropertiesFromNode(element.get(), nullptr, nullptr, nullptr);
}

TEST(KeyToolFields, CarriesWhatTheKeyboardDoesNotUse)
{
    const auto key = Read<CKeyToolModel>(
        "<KeyTool Size=\"30\" Tint=\"5\" FontSize=\"70007\" Modifier=\"2\" ShowTwo=\"1\" VK=\"10\"/>");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->m_size, 30);
    EXPECT_EQ(key->m_tint, 5);
    EXPECT_EQ(key->m_fontSize, 70007 & 0xFFFF);
    EXPECT_EQ(key->m_modifier, 2);
    EXPECT_TRUE(key->m_showTwo);
    EXPECT_EQ(XmlOf(*key), "<KeyTool Size=\"30\" Tint=\"5\" SC=\"0\" Modifier=\"2\"></KeyTool>\n");
}

TEST(KeyToolWriting, WrittenFromTheScanCode)
{
    EXPECT_EQ(XmlOf(*Read<CKeyToolModel>("<KeyTool Size=\"28\" VK=\"38\"/>")),
              "<KeyTool Size=\"28\" SC=\"0\"></KeyTool>\n");
    EXPECT_EQ(XmlOf(*Read<CKeyToolModel>("<KeyTool VK=\"38\" SC=\"30\" Icon=\"9\">z</KeyTool>")),
              "<KeyTool Size=\"0\" SC=\"30\" Icon=\"9\"></KeyTool>\n");
    EXPECT_EQ(XmlOf(*Read<CKeyToolModel>("<KeyTool ASCII=\"60\"/>")),
              "<KeyTool Size=\"0\" SC=\"0\">&lt;</KeyTool>\n");
}

TEST(ToolTints, OnlyKeysKeepTheirTint)
{
    const auto space = Read<CSpaceModel>("<Space Size=\"10\" Tint=\"5\" ID=\"4\">gap</Space>");
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->m_type, CToolModel::TYPE_SPACE);
    EXPECT_EQ(space->m_tint, 0);
    EXPECT_EQ(space->m_id, 4u);
    EXPECT_EQ(XmlOf(*space), "<Space Size=\"10\">gap</Space>\n");

    const auto radio = Read<CRadioKeyToolModel>("<RadioKeyTool Size=\"8\" Tint=\"5\" ID=\"2\">r</RadioKeyTool>");
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->m_type, CToolModel::TYPE_RADIO_KEY);
    EXPECT_EQ(radio->m_tint, -1);
    EXPECT_EQ(radio->m_id, 2u);
    EXPECT_EQ(XmlOf(*radio), "<RadioKeyTool Size=\"8\" Tint=\"-1\">r</RadioKeyTool>\n");

    const auto state = Read<CStateToolModel>("<StateTool Size=\"3\" Tint=\"5\" ToolID=\"108\">s</StateTool>");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->m_type, CToolModel::TYPE_STATE);
    EXPECT_EQ(state->m_toolID, 108);
    EXPECT_EQ(Utf8(state->m_text), "s");
    EXPECT_EQ(XmlOf(*state), "<StateTool Size=\"3\" ToolID=\"108\"></StateTool>\n");
    EXPECT_EQ(XmlOf(*Read<CStateToolModel>("<StateTool/>")), "<StateTool Size=\"0\" ToolID=\"0\"></StateTool>\n");
}

TEST(PointerTools, ToolIdAndPointerNumber)
{
    const auto pointer = Read<CPointerToolModel>("<PointerTool Size=\"4\" ToolID=\"7\" Tint=\"1\">p</PointerTool>");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->m_type, CToolModel::TYPE_POINTER);
    EXPECT_EQ(pointer->m_pointerNum, 0);
    EXPECT_EQ(XmlOf(*pointer), "<PointerTool Size=\"4\" ToolID=\"7\" PointerNum=\"0\"></PointerTool>\n");
    const CPointerToolModel unnumbered(5, 0, -1, CAtlString());
    EXPECT_EQ(XmlOf(const_cast<CPointerToolModel&>(unnumbered)), "<PointerTool Size=\"5\"></PointerTool>\n");
}

TEST(CommandTools, PathsOnlyForApplications)
{
    const auto command = Read<CCommandToolModel>(
        "<CommandTool Size=\"6\" ToolID=\"12\" Path=\"/bin/x\" IconPath=\"/i.png\">c</CommandTool>");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->m_type, CToolModel::TYPE_COMMAND);
    EXPECT_TRUE(command->m_applicationPath.IsEmpty());
    EXPECT_TRUE(command->m_iconPath.IsEmpty());
    EXPECT_EQ(XmlOf(*command), "<CommandTool Size=\"6\" ToolID=\"12\"></CommandTool>\n");
    command->SetApplicationPath(CAtlString(L"/bin/y"));
    command->SetIconPath(CAtlString(L"/j.png"));
    EXPECT_EQ(XmlOf(*command), "<CommandTool Size=\"6\" ToolID=\"12\" Path=\"/bin/y\"></CommandTool>\n");

    const auto application = Read<CCommandToolModel>(
        "<CommandTool Size=\"6\" ToolID=\"199\" Path=\"/bin/x\" IconPath=\"/i.png\">c</CommandTool>");
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->m_type, CToolModel::TYPE_APPLICATION);
    EXPECT_EQ(Utf8(application->m_text), "c");
    EXPECT_EQ(XmlOf(*application),
              "<CommandTool Size=\"6\" ToolID=\"199\" Path=\"/bin/x\" IconPath=\"/i.png\"></CommandTool>\n");

    const CCommandToolModel pathOnly(1, 199, CAtlString(L"t"), CAtlString(L"/p"));
    EXPECT_EQ(pathOnly.m_type, CToolModel::TYPE_APPLICATION);
    EXPECT_TRUE(pathOnly.m_text.IsEmpty());
    EXPECT_EQ(Utf8(pathOnly.m_applicationPath), "/p");
}

TEST(MenuTools, EntriesWithoutBothTextsAreSkipped)
{
    const auto menu = Read<CMenuToolModel>(
        "<MenuTool Size=\"20\" Tint=\"3\"><MenuItem StringID=\"7\"/><Entry Label=\"only\"/>"
        "<x Label=\"Calc\" CommandLine=\"calc -a\"/></MenuTool>");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_type, CToolModel::TYPE_MENU);
    EXPECT_TRUE(menu->m_hasButton);
    EXPECT_EQ(menu->m_tint, 0);
    ASSERT_EQ(menu->m_items->GetCount(), 2u);
    EXPECT_EQ(menu->m_items->GetAt(0)->m_stringID, 7);
    EXPECT_EQ(menu->m_items->GetAt(1)->m_stringID, -1);
    EXPECT_STREQ(menu->m_items->GetAt(1)->m_label.GetString(), "Calc");
    EXPECT_STREQ(menu->m_items->GetAt(1)->m_commandLine.GetString(), "calc -a");
    EXPECT_EQ(XmlOf(*menu), "<MenuTool Size=\"20\" HasButton=\"1\">\n<MenuItem StringID=\"7\"></MenuItem>\n"
                            "<MenuItem Label=\"Calc\" CommandLine=\"calc -a\"></MenuItem>\n</MenuTool>\n");
    EXPECT_FALSE(Read<CMenuToolModel>("<MenuTool HasButton=\"0\"/>")->m_hasButton);
    EXPECT_EQ(Read<CMenuItemModel>("<MenuItem StringID=\"\" CommandLine=\"c\"/>"), nullptr);
    EXPECT_EQ(Read<CMenuItemModel>("<MenuItem StringID=\"\" Label=\"\" CommandLine=\"\"/>")->m_stringID, -1);
}

const char kPenStroke[] =
    "<polyline points=\"1.5,2.0 30.0,40.0 \" stroke=\"#ff0000\" stroke-width=\"3\"/>";
const char kHighlighterStroke[] =
    "<polyline hilighter=\"1\" points=\"1.5,2.0 30.0,40.0 \" stroke=\"#00ff00\" stroke-width=\"8\"/>";

std::unique_ptr<CDrawToolModel> DrawTool(int toolID, const char* child)
{
    const std::string xml = "<DrawTool Size=\"40\" Tint=\"2\" ToolID=\"" + std::to_string(toolID) + "\">" + child +
                            "</DrawTool>";
    return Read<CDrawToolModel>(xml.c_str());
}

TEST(DrawTools, AnnotationFromTheFirstChild)
{
    const auto pen = DrawTool(111, kPenStroke);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_type, CToolModel::TYPE_DRAW);
    EXPECT_EQ(pen->m_tint, 0);
    ASSERT_TRUE(pen->m_annotation);
    EXPECT_EQ(pen->m_annotation->GetAnnotationType(), ANNOTATION_PEN);
    EXPECT_FALSE(pen->IsHighlighter());
    EXPECT_EQ(Utf8(pen->GetCAtlStringFromToolModel()).find("<polyline"), 0u);
    EXPECT_EQ(XmlOf(*pen), "<DrawTool Size=\"40\" ToolID=\"111\">\n" + Utf8(pen->m_annotationXML) + "\n</DrawTool>\n");

    EXPECT_TRUE(DrawTool(111, kHighlighterStroke)->IsHighlighter());
    EXPECT_FALSE(DrawTool(115, kHighlighterStroke)->IsHighlighter());
}

TEST(DrawTools, NoAnnotationFor104And106)
{
    for (int id : {104, 106}) {
        const auto tool = DrawTool(id, kPenStroke);
        EXPECT_FALSE(tool->m_annotation) << id;
        EXPECT_FALSE(tool->m_annotationXML.IsEmpty()) << id;
    }
    const auto empty = Read<CDrawToolModel>("<DrawTool ToolID=\"111\">text only</DrawTool>");
    EXPECT_TRUE(empty->m_annotationXML.IsEmpty());
    EXPECT_FALSE(empty->m_annotation);
    EXPECT_EQ(XmlOf(*empty), "<DrawTool Size=\"0\" ToolID=\"111\">\n\n</DrawTool>\n");
}

TEST(DrawTools, LayoutNamespaceIsDropped)
{
    const auto tool = DrawTool(
        111, "<polyline xmlns=\"http://schemas.microsoft.com/2003/xaml\" points=\"1.5,2.0 3.0,4.0 \"/>");
    const std::string xml = Utf8(tool->m_annotationXML);
    EXPECT_EQ(xml.find("xmlns"), std::string::npos) << xml;
    EXPECT_NE(xml.find("points="), std::string::npos) << xml;
    EXPECT_TRUE(tool->m_annotation);
}

TEST(DrawTools, AnnotationSetters)
{
    const auto tool = DrawTool(111, kPenStroke);
    EXPECT_LT(tool->SetToolAnnotationFromCAtlString(CAtlString(L"<nothing-drawable/>")), 0);
    EXPECT_FALSE(tool->m_annotation);
    EXPECT_EQ(Utf8(tool->m_annotationXML), "<nothing-drawable/>");
    tool->UpdateAnnotDescription();
    EXPECT_EQ(Utf8(tool->m_annotationXML), "<nothing-drawable/>");
    EXPECT_FALSE(tool->SetToolAnnotation(CComPtr<IAnnotation4Base>()));

    EXPECT_EQ(tool->SetToolAnnotationFromCAtlString(CAtlString(kHighlighterStroke)), 0);
    ASSERT_TRUE(tool->m_annotation);
    EXPECT_TRUE(tool->IsHighlighter());
    const CComPtr<IAnnotation4Base> highlighter = tool->m_annotation;
    tool->m_annotationXML = CAtlString(L"stale");
    tool->UpdateAnnotDescription();
    EXPECT_NE(Utf8(tool->m_annotationXML).find("hilighter"), std::string::npos);

    const auto other = DrawTool(104, "");
    EXPECT_TRUE(other->SetToolAnnotation(highlighter));
    EXPECT_NE(Utf8(other->m_annotationXML).find("polyline"), std::string::npos);
    EXPECT_FALSE(other->IsHighlighter());
}

TEST(ToolReaders, NullElementGivesNull)
{
    EXPECT_EQ(CKeyToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CRadioKeyToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CSpaceModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CStateToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CPointerToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CCommandToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CDrawToolModel::BuildModelFromNode(nullptr), nullptr);
    EXPECT_EQ(CMenuItemModel::BuildModelFromNode(nullptr), nullptr);
}

// The menu reader never answers null: a null element is an empty menu with its button.
TEST(ToolReaders, MenuReaderNeverGivesNull)
{
    const std::unique_ptr<CMenuToolModel> menu(CMenuToolModel::BuildModelFromNode(nullptr));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_type, CToolModel::TYPE_MENU);
    EXPECT_EQ(menu->m_size, 0);
    EXPECT_TRUE(menu->m_hasButton);
    ASSERT_NE(menu->m_items, nullptr);
    EXPECT_EQ(menu->m_items->GetCount(), 0u);
    EXPECT_EQ(XmlOf(*menu), "<MenuTool Size=\"0\" HasButton=\"1\">\n</MenuTool>\n");
}

}  // namespace
