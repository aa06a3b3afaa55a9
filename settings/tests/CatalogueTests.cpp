#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CXmlManager.h"
#include "CAnnotationArray.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "QtTestApplication.h"
#include "SettingsStore.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"
#include "WindowMessages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

const char kCatalogue[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tools>
  <Tool name="WB_PEN" imageID="123" titleID="1119">
    <Category>TOOLS_TAB</Category>
    <Properties string="&lt;pen/&gt;"/>
  </Tool>
  <Tool name="WB_FLOURISH_PEN" imageID="123" titleID="1120">
    <Category>TOOLS_TAB</Category>
    <Category>TOOLS_TAB</Category>
  </Tool>
  <Tool name="WB_ERASER" imageID="124" titleID="1097">
    <Category>tools_tab</Category>
    <Category> TOOLS_TAB</Category>
    <Properties string="&lt;eraser/&gt;"/>
  </Tool>
  <Tool name="BARE">
    <Category>LAUNCH_TAB</Category>
  </Tool>
</Tools>
)";

const char kDefaults[] = R"(<Strips>
  <Strip title="DisplayStrip"><Tool name="WB_ERASER"/></Strip>
  <Strip title="PenTrayStrip">
    <Tool name="WB_ERASER"><Properties string="wide"/></Tool>
    <Tool name="NOT_IN_CATALOGUE"/>
    <Tool name="WB_PEN"/>
  </Strip>
  <Strip title="PenTrayStrip"><Tool name="BARE"/></Strip>
</Strips>
)";

class Catalogues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = QString::fromStdString(zbtest::SandboxPath("drivers"));
        // The catalogues an earlier case wrote are not this one's.
        zbtest::RemoveTree(m_folder.toStdString());
        WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Install Information",
                              L"Drivers Directory", CAtlString(m_folder), L"");
    }
    void Write(const char* name, const std::string& text)
    {
        ASSERT_TRUE(zbtest::WriteText((m_folder + "/Default Profiles and Layouts/" + name).toStdString(), text));
    }
    static std::vector<std::string> Names(const ToolSettingsList& tools)
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < tools->GetCount(); ++i)
            names.push_back(QString(tools->GetAt(i).commandName).toStdString());
        return names;
    }

    QtTestApplication m_application{"minimal", "Tunewell"};
    QString m_folder;
};

}  // namespace

TEST_F(Catalogues, PathIsBelowTheDriversFolder)
{
    EXPECT_EQ(m_folder + "/Default Profiles and Layouts/x.xml", QString(CXmlManager::getDocumentationPath(L"x.xml")));
}

TEST_F(Catalogues, ToolsOfACategory)
{
    EXPECT_FALSE(CXmlManager::LoadTools(L"TOOLS_TAB"));
    Write("IconStripTools-linux.xml", "<Tools/>");
    ASSERT_TRUE(CXmlManager::LoadTools(L"TOOLS_TAB"));
    EXPECT_EQ(0u, CXmlManager::LoadTools(L"TOOLS_TAB")->GetCount());

    Write("IconStripTools-linux.xml", kCatalogue);
    const ToolSettingsList tools = CXmlManager::LoadTools(L"TOOLS_TAB");
    EXPECT_EQ((std::vector<std::string>{"WB_PEN", "WB_FLOURISH_PEN", "WB_FLOURISH_PEN"}), Names(tools));
    EXPECT_EQ(123, tools->GetAt(0).imageID);
    EXPECT_EQ(QStringLiteral("Pen"), QString(tools->GetAt(0).title));
    EXPECT_EQ(QStringLiteral("<pen/>"), QString(tools->GetAt(0).properties));
    // Elements without text after the first category, such as the properties, match the empty one.
    EXPECT_EQ((std::vector<std::string>{"WB_PEN", "WB_ERASER"}), Names(CXmlManager::LoadTools(L"")));

    const ToolSettingsList bare = CXmlManager::LoadTools(L"LAUNCH_TAB");
    ASSERT_EQ(1u, bare->GetCount());
    EXPECT_EQ(0, bare->GetAt(0).imageID);
    EXPECT_TRUE(bare->GetAt(0).title.IsEmpty());
}

TEST_F(Catalogues, ToolsForServiceCommands)
{
    unsigned long read = 7;
    EXPECT_FALSE(CXmlManager::createToolFromCommand(L"WB_PEN", L"", NULL_CZentaBoardPtr, read));
    EXPECT_EQ(0u, read);
    EXPECT_FALSE(CXmlManager::GetToolWithCommandName(L"WB_PEN"));
    Write("IconStripTools-linux.xml", std::string(kCatalogue).substr(0, 200));
    EXPECT_FALSE(CXmlManager::createToolFromCommand(L"WB_PEN", L"", NULL_CZentaBoardPtr, read));
    EXPECT_EQ(0u, read);

    Write("IconStripTools-linux.xml", kCatalogue);
    const struct {
        const wchar_t* command;
        const wchar_t* properties;
        const char* found; // null: no tool
    } cases[] = {
        {L"WB_PEN", L"<x fancypen/>", "WB_FLOURISH_PEN"},
        {L"WB_PEN", L"<x FancyPen/>", "WB_PEN"},
        {L"WB_RED_PEN", L"<red/>", "WB_PEN"},
        {L"WB_ERASER", L"", "WB_ERASER"},
        {L"/home/user/lesson.zql", L"", nullptr},
        {L"https://example.com/", L"", nullptr},
    };
    const CZentaBoardPtr board(new CZentaBoard(1));
    for (const auto& c : cases) {
        read = 7;
        const boost::shared_ptr<CIconStripTool> tool = CXmlManager::createToolFromCommand(c.command, c.properties, board, read);
        EXPECT_EQ(1u, read);
        if (!c.found) {
            EXPECT_FALSE(tool);
            continue;
        }
        ASSERT_TRUE(tool);
        EXPECT_EQ(QString::fromLatin1(c.found), QString(tool->CommandID()));
        EXPECT_TRUE(tool->Properties() == c.properties);
        EXPECT_EQ(ZB_BOARD_ICON_TOOL, tool->IconType());
    }
    const boost::shared_ptr<CIconStripTool> eraser = CXmlManager::GetToolWithCommandName(L"WB_ERASER");
    ASSERT_TRUE(eraser);
    EXPECT_EQ(124u, eraser->IconPath());
    EXPECT_EQ(QStringLiteral("Eraser"), QString(eraser->Title()));
    EXPECT_EQ(QStringLiteral("<eraser/>"), QString(eraser->Properties()));
    EXPECT_FALSE(CXmlManager::GetToolWithCommandName(L"wb_eraser"));
}

namespace {

CAtlString PenXml(const CComPtr<IAnnotation4Base>& pen)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    pen->SaveToXML(XSAVE_NORMAL, writer, 0);
    const CAtlString xml(writer->get_output());
    writer->Release();
    return xml;
}

CZentaBoardPtr BoardWithPens(unsigned count)
{
    CZentaBoardPtr board(new CZentaBoard(1));
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    CDefaultManager().getDefaultPenAnnotations(pens);
    while (pens->GetCount() > count)
        pens->RemoveAt(pens->GetCount() - 1);
    board->getSettings()->setPenAndButtonPenArray(pens);
    return board;
}

}  // namespace

TEST_F(Catalogues, ColouredPenTakesTheBoardsPen)
{
    Write("IconStripTools-linux.xml", kCatalogue);
    const CZentaBoardPtr board = BoardWithPens(4);
    const boost::shared_ptr<CAnnotationArray> pens = board->getSettings()->getPenAndButtonSettings().PenArray;
    unsigned long read = 0;
    const boost::shared_ptr<CIconStripTool> red = CXmlManager::createToolFromCommand(L"WB_RED_PEN", L"<p/>", board, read);
    ASSERT_TRUE(red);
    EXPECT_EQ(1u, read);
    EXPECT_TRUE(red->CommandID() == L"WB_PEN");
    EXPECT_EQ(QStringLiteral("Pen"), QString(red->Title()));
    EXPECT_EQ(123u, red->IconPath());
    EXPECT_FALSE(PenXml(pens->GetAt(2)).IsEmpty());
    EXPECT_TRUE(red->Properties() == PenXml(pens->GetAt(2)));
    EXPECT_FALSE(red->Properties() == PenXml(pens->GetAt(1)));

    const struct {
        const wchar_t* command;
        CZentaBoardPtr board;
    } unchanged[] = {{L"WB_RED_PEN", BoardWithPens(2)}, {L"WB_GREEN_PEN", BoardWithPens(3)},
                     {L"WB_BLUE_PEN", NULL_CZentaBoardPtr}, {L"WB_PEN", board}};
    for (const auto& c : unchanged) {
        CAtlString properties = L"<p/>";
        CXmlManager::UpdateTools(c.command, properties, c.board);
        EXPECT_TRUE(properties == L"<p/>") << QString::fromWCharArray(c.command).toStdString();
    }
    CAtlString black = L"<p/>";
    // Each pen writes an id of its own: compare with the same board's pen.
    const CZentaBoardPtr blackOnly = BoardWithPens(1);
    CXmlManager::UpdateTools(L"WB_BLACK_PEN", black, blackOnly);
    EXPECT_TRUE(black == PenXml(blackOnly->getSettings()->getPenAndButtonSettings().PenArray->GetAt(0)));
}

TEST_F(Catalogues, DefaultToolsOfAStrip)
{
    Write("IconStripTools-linux.xml", kCatalogue);
    CBoardIconStripPtr strip(new CBoardIconStrip(L"Tool Strip"));
    strip->getToolsList()->Add(boost::shared_ptr<CIconStripTool>(
        new CIconStripTool(L"OLD", L"", 0, ZB_BOARD_ICON_TOOL, L"")));
    strip->setServiceTitle(L"PenTrayStrip");
    CXmlManager::SetDefaultTools(strip);
    EXPECT_EQ(0u, strip->getToolsList()->GetCount());

    Write("DefaultIconStripTools.xml", kDefaults);
    CXmlManager::SetDefaultTools(strip);
    const CIconStripToolList tools = strip->getToolsList();
    ASSERT_EQ(2u, tools->GetCount());
    EXPECT_TRUE(tools->GetAt(0)->CommandID() == L"WB_ERASER");
    EXPECT_TRUE(tools->GetAt(0)->Properties() == L"wide");
    EXPECT_TRUE(tools->GetAt(1)->CommandID() == L"WB_PEN");
    EXPECT_TRUE(tools->GetAt(1)->Properties().IsEmpty());

    strip->setServiceTitle(L"CustomStrip");
    CXmlManager::SetDefaultTools(strip);
    EXPECT_EQ(0u, strip->getToolsList()->GetCount());
    CXmlManager::SetDefaultTools(NULL_CBoardIconStripPtr);
}

TEST_F(Catalogues, ConfigurableToolMessageIds)
{
    EXPECT_TRUE(CXmlManager::RetrieveConfigurableTools().isEmpty());
    Write("ConfigurableTools-linux.xml", R"(<Tools>
  <Tool folder="F" key="K" executableName="E" uniqueID="U" parameter="P" titleID="1084" sendMessage="2" messageID="1234" lParam="-3"/>
  <Tool messageID="ZENTA_SHOW"/>
  <Tool messageID="0"/>
  <Tool/>
</Tools>)");
    const QList<tag_CONFIG_TOOL> tools = CXmlManager::RetrieveConfigurableTools();
    ASSERT_EQ(4, tools.size());
    EXPECT_EQ(1234u, tools[0].messageID);
    EXPECT_TRUE(tools[0].sendMessage);
    EXPECT_EQ(-3, tools[0].lParam);
    EXPECT_EQ(1084, tools[0].titleID);
    EXPECT_TRUE(tools[0].executableName == L"E");
    EXPECT_TRUE(tools[0].parameter == L"P");
    EXPECT_EQ(RegisterWindowMessage(L"ZENTA_SHOW"), tools[1].messageID);
    EXPECT_FALSE(tools[1].sendMessage);
    EXPECT_EQ(RegisterWindowMessage(L"0"), tools[2].messageID);
    EXPECT_EQ(0xC000u, tools[3].messageID);
}

TEST_F(Catalogues, StartPageItems)
{
    const std::string features = R"(<Features>
  <Tools><Item titleID="2108" imageID="152" resourceID="100"/><Item titleID="2107" imageID="114" resourceID="4"/></Tools>
  <Tools><Item resourceID="1"/></Tools>
  <Tasks/>
</Features>)";
    Write("AvailableTools-linux.xml", features);
    EXPECT_EQ(1, CXmlManager::RetrieveAvailableTools().size());
    EXPECT_TRUE(CXmlManager::RetrieveAvailableTasks().isEmpty());
    EXPECT_TRUE(CXmlManager::RetrieveAvailableFeatures(L"AvailableTools-linux.xml", L"Other").isEmpty());
    Write("ConfigurableTools-linux.xml", "");
    const QList<tag_FEATURE_ITEM> tools = CXmlManager::RetrieveAvailableTools();
    ASSERT_EQ(2, tools.size());
    EXPECT_EQ(4, tools[1].resourceID);
    EXPECT_EQ(114, tools[1].imageID);
    EXPECT_EQ(2107, tools[1].titleID);

    // Both sections from one reading, as each from its own.
    Write("AvailableTools-linux.xml", R"(<Features>
  <Tools><Item titleID="1" imageID="2" resourceID="3"/></Tools>
  <Tasks><Item titleID="4" imageID="5" resourceID="6"/><Item titleID="7" imageID="8" resourceID="4"/></Tasks>
</Features>)");
    const auto fields = [](const QList<tag_FEATURE_ITEM>& items) {
        std::vector<std::tuple<int, int, int>> all;
        for (const tag_FEATURE_ITEM& item : items)
            all.emplace_back(item.titleID, item.imageID, item.resourceID);
        return all;
    };
    using Items = std::vector<std::tuple<int, int, int>>;
    QList<tag_FEATURE_ITEM> bothTools, bothTasks;
    CXmlManager::RetrieveAvailableToolsAndTasks(&bothTools, &bothTasks);
    EXPECT_EQ((Items{{1, 2, 3}}), fields(bothTools));
    EXPECT_EQ((Items{{4, 5, 6}, {7, 8, 4}}), fields(bothTasks));
    EXPECT_EQ(fields(CXmlManager::RetrieveAvailableTools()), fields(bothTools));
    EXPECT_EQ(fields(CXmlManager::RetrieveAvailableTasks()), fields(bothTasks));
}

TEST_F(Catalogues, MeetingRoomProductHasItsOwnStartPage)
{
    EXPECT_TRUE(CXmlManager::RetrieveAvailableFeaturesFileName() == L"AvailableTools-linux.xml");
    WritePreferenceString(0, L"Software\\ZENTA Technologies\\ZENTA Assemblo\\Version 1.1\\Install Information",
                          L"App Path", L"/opt/assemblo", L"");
    EXPECT_TRUE(CXmlManager::RetrieveAvailableFeaturesFileName() == L"AvailableTools-Assemblo2.xml");
}

TEST_F(Catalogues, ShippedFilesNameKnownTextsAndPictures)
{
    const QDir shipped(QString::fromLatin1(zbtest::TestSourceDir()) + "/../data");
    for (const QString& name : shipped.entryList({"*.xml"}, QDir::Files)) {
        QFile file(shipped.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        Write(name.toLatin1().constData(), file.readAll().toStdString());
    }
    InitSettingsResources();
    const ToolSettingsList none = CXmlManager::LoadTools(L"NO_SUCH_TAB");
    ASSERT_TRUE(none);
    int offered = 0;
    for (const wchar_t* category : {L"GENERAL_TAB", L"TOOLS_TAB", L"LAUNCH_TAB", L"PEDAGON_TAB"}) {
        const ToolSettingsList tools = CXmlManager::LoadTools(category);
        ASSERT_TRUE(tools);
        EXPECT_GT(tools->GetCount(), 0u) << QString::fromWCharArray(category).toStdString();
        for (unsigned i = 0; i < tools->GetCount(); ++i) {
            const tag_TOOL_SETTINGS& tool = tools->GetAt(i);
            EXPECT_FALSE(tool.title.IsEmpty()) << QString(tool.commandName).toStdString();
            EXPECT_FALSE(CResourceManager::LoadImageFromID(tool.imageID).isEmpty()) << tool.imageID;
            ++offered;
        }
    }
    EXPECT_GT(offered, 0);
    for (const wchar_t* title : {L"PenTrayStrip", L"DisplayStrip", L"CustomStrip"}) {
        CBoardIconStripPtr strip(new CBoardIconStrip);
        strip->setServiceTitle(title);
        CXmlManager::SetDefaultTools(strip);
        EXPECT_GT(strip->getToolsList()->GetCount(), 0u) << QString::fromWCharArray(title).toStdString();
    }
    EXPECT_EQ(3, CXmlManager::RetrieveConfigurableTools().size());
    for (const wchar_t* file : {L"AvailableTools-linux.xml", L"AvailableTools-Assemblo2.xml"}) {
        for (const wchar_t* section : {L"Tools", L"Tasks"}) {
            const QList<tag_FEATURE_ITEM> items = CXmlManager::RetrieveAvailableFeatures(file, section);
            EXPECT_FALSE(items.isEmpty());
            for (const tag_FEATURE_ITEM& item : items) {
                EXPECT_FALSE(CResourceManager::LoadStringFromID(item.titleID).isEmpty()) << item.titleID;
                EXPECT_FALSE(CResourceManager::LoadImageFromID(item.imageID).isEmpty()) << item.imageID;
            }
        }
    }
}
