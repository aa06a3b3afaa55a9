#include "CXmlManager.h"

#include <QFile>

#include "AppInfoHelper.h"
#include "CAnnotationArray.h"
#include "CBoardIconStrip.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CXMLElementReader.h"
#include "CZentaBoard.h"
#include "IZENTAXMLWriter.h"
#include "IAnnotation4Base.h"
#include "TiXmlHelper.h"
#include "WindowMessages.h"

const ToolSettingsList NULL_ToolSettingsList;

namespace {

const wchar_t kCatalogue[] = L"IconStripTools-linux.xml";
const wchar_t kDefaultStrips[] = L"DefaultIconStripTools.xml";
const wchar_t kConfigurableTools[] = L"ConfigurableTools-linux.xml";

struct Document {
    explicit Document(const wchar_t* fileName) : xml(new TiXmlDocument)
    {
        status = TiXmlHelper::InitializeTiXmlDocumentFromFile(
            xml, CZentaFilePath(CXmlManager::getDocumentationPath(fileName)));
    }
    TiXmlElement* Root() const { return xml->RootElement(); }

    boost::shared_ptr<TiXmlDocument> xml;
    HRESULT status;
};

CAtlString Text(TiXmlElement* element, const char* name)
{
    CAtlString value;
    CXMLElementReader::GetTextAttributeFromNodeW(element, name, value);
    return value;
}

int Number(TiXmlElement* element, const char* name)
{
    long value = 0;
    CXMLElementReader::GetLongAttributeFromNode(element, name, &value);
    return static_cast<int>(value);
}

CAtlString Title(int titleID)
{
    return CAtlString(CResourceManager::LoadStringFromID(titleID));
}

boost::shared_ptr<CIconStripTool> CatalogueTool(TiXmlElement* entry, const CAtlString& properties)
{
    return boost::shared_ptr<CIconStripTool>(new CIconStripTool(
        Text(entry, "name"), Title(Number(entry, "titleID")), static_cast<unsigned>(Number(entry, "imageID")),
        ZB_BOARD_ICON_TOOL, properties));
}

// The coloured pen commands in the order of the pen tray's pens.
const wchar_t* const kColouredPens[] = {L"WB_BLACK_PEN", L"WB_BLUE_PEN", L"WB_RED_PEN", L"WB_GREEN_PEN"};

int ColouredPenIndex(const CAtlString& command)
{
    for (int i = 0; i < 4; ++i)
        if (command == kColouredPens[i])
            return i;
    return -1;
}

}  // namespace

CXmlManager::~CXmlManager() = default;

CAtlString CXmlManager::getDocumentationPath(CAtlString fileName)
{
    return GetInstallPath() + L"/Default Profiles and Layouts/" + fileName;
}

ToolSettingsList CXmlManager::LoadTools(CAtlString category)
{
    ToolSettingsList tools(new CAtlArray<tag_TOOL_SETTINGS>);
    const Document document(kCatalogue);
    if (!document.Root())
        return NULL_ToolSettingsList;
    for (TiXmlElement* entry = document.Root()->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        TiXmlElement* first = entry->FirstChildElement("Category");
        for (TiXmlElement* element = first; element; element = element->NextSiblingElement()) {
            const char* text = element->GetText();
            if (CAtlString(text ? text : "") == category)
                tools->Add(tag_TOOL_SETTINGS{Number(entry, "imageID"), Title(Number(entry, "titleID")),
                                             Text(entry, "name"), RetrieveToolProperties(entry)});
        }
    }
    return tools;
}

boost::shared_ptr<CIconStripTool> CXmlManager::GetToolWithCommandName(CAtlString commandName)
{
    const Document document(kCatalogue);
    if (!document.Root())
        return NULL_CIconStripToolPtr;
    for (TiXmlElement* entry = document.Root()->FirstChildElement(); entry; entry = entry->NextSiblingElement())
        if (Text(entry, "name") == commandName)
            return CatalogueTool(entry, RetrieveToolProperties(entry));
    return NULL_CIconStripToolPtr;
}

boost::shared_ptr<CIconStripTool> CXmlManager::createToolFromCommand(CAtlString command, CAtlString properties,
                                                                    boost::shared_ptr<CZentaBoard> board,
                                                                    unsigned long& catalogueRead)
{
    CAtlString name = command;
    if (command == L"WB_PEN" && properties.Find(L"fancypen") >= 0)
        name = L"WB_FLOURISH_PEN";
    else if (ColouredPenIndex(command) >= 0)
        name = L"WB_PEN";
    catalogueRead = 1;
    const Document document(kCatalogue);
    if (document.status != S_OK || !document.Root()) {
        catalogueRead = 0;
        return NULL_CIconStripToolPtr;
    }
    for (TiXmlElement* entry = document.Root()->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        if (!(Text(entry, "name") == name))
            continue;
        CAtlString toolProperties = properties;
        if (ColouredPenIndex(command) >= 0)
            UpdateTools(command, toolProperties, board);
        return CatalogueTool(entry, toolProperties);
    }
    return NULL_CIconStripToolPtr;
}

void CXmlManager::UpdateTools(CAtlString command, CAtlString& properties, boost::shared_ptr<CZentaBoard> board)
{
    if (!board || !board->getSettings())
        return;
    const boost::shared_ptr<CAnnotationArray> pens = board->getSettings()->getPenAndButtonSettings().PenArray;
    const int index = ColouredPenIndex(command);
    if (index < 0 || !pens || pens->GetCount() <= static_cast<unsigned>(index))
        return;
    CComPtr<IAnnotation4Base> pen = pens->GetAt(static_cast<unsigned>(index));
    IZENTAXMLWriter* writer = nullptr;
    if (!pen || IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer) != S_OK || !writer)
        return;
    pen->SaveToXML(XSAVE_NORMAL, writer, 0);
    properties = CAtlString(writer->get_output());
    writer->Release();
}

CAtlString CXmlManager::RetrieveToolProperties(TiXmlElement* element)
{
    if (!element)
        return CAtlString();
    return Text(element->FirstChildElement("Properties"), "string");
}

void CXmlManager::SetDefaultTools(boost::shared_ptr<CBoardIconStrip> strip)
{
    if (!strip)
        return;
    const CAtlString serviceTitle = strip->getServiceTitle();
    strip->removeAllTools();
    const Document document(kDefaultStrips);
    if (!document.Root())
        return;
    for (TiXmlElement* element = document.Root()->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (!(Text(element, "title") == serviceTitle))
            continue;
        for (TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const boost::shared_ptr<CIconStripTool> tool = GetToolWithCommandName(Text(child, "name"));
            if (!tool)
                continue;
            tool->SetProperties(RetrieveToolProperties(child));
            strip->getToolsList()->Add(tool);
        }
        return;
    }
}

QList<tag_CONFIG_TOOL> CXmlManager::RetrieveConfigurableTools()
{
    QList<tag_CONFIG_TOOL> tools;
    const Document document(kConfigurableTools);
    if (!document.Root())
        return tools;
    for (TiXmlElement* entry = document.Root()->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        tag_CONFIG_TOOL tool{};
        tool.folder = Text(entry, "folder");
        tool.key = Text(entry, "key");
        tool.executableName = Text(entry, "executableName");
        tool.uniqueID = Text(entry, "uniqueID");
        tool.parameter = Text(entry, "parameter");
        tool.titleID = Number(entry, "titleID");
        tool.messageID = static_cast<unsigned>(Number(entry, "messageID"));
        tool.lParam = Number(entry, "lParam");
        tool.sendMessage = Number(entry, "sendMessage") != 0;
        if (tool.messageID == 0)
            tool.messageID = RegisterWindowMessage(Text(entry, "messageID"));
        tools.append(tool);
    }
    return tools;
}

CAtlString CXmlManager::RetrieveAvailableFeaturesFileName()
{
    return IsAssembloInstallation() ? L"AvailableTools-Assemblo2.xml" : L"AvailableTools-linux.xml";
}

namespace {

// The items of one section of a features file that is read already.
QList<tag_FEATURE_ITEM> Features(const Document& document, const char* section)
{
    QList<tag_FEATURE_ITEM> items;
    TiXmlElement* features = document.Root() ? document.Root()->FirstChildElement(section) : nullptr;
    if (!features)
        return items;
    for (TiXmlElement* item = features->FirstChildElement(); item; item = item->NextSiblingElement()) {
        const tag_FEATURE_ITEM feature{Number(item, "titleID"), Number(item, "imageID"), Number(item, "resourceID")};
        if (feature.resourceID == 4 && !QFile::exists(CXmlManager::getDocumentationPath(kConfigurableTools)))
            continue;
        items.append(feature);
    }
    return items;
}

}  // namespace

QList<tag_FEATURE_ITEM> CXmlManager::RetrieveAvailableFeatures(CAtlString fileName, CAtlString section)
{
    const QByteArray sectionName = QString(section).toLatin1();
    return Features(Document(fileName), sectionName.constData());
}

QList<tag_FEATURE_ITEM> CXmlManager::RetrieveAvailableTools()
{
    return RetrieveAvailableFeatures(RetrieveAvailableFeaturesFileName(), L"Tools");
}

QList<tag_FEATURE_ITEM> CXmlManager::RetrieveAvailableTasks()
{
    return RetrieveAvailableFeatures(RetrieveAvailableFeaturesFileName(), L"Tasks");
}

void CXmlManager::RetrieveAvailableToolsAndTasks(QList<tag_FEATURE_ITEM>* tools, QList<tag_FEATURE_ITEM>* tasks)
{
    const Document document(RetrieveAvailableFeaturesFileName());
    *tools = Features(document, "Tools");
    *tasks = Features(document, "Tasks");
}
