#pragma once
// Readers of the tool catalogue files shipped in "Default Profiles and Layouts" of the drivers'
// folder. Each call opens and parses its file anew; nothing is cached.

#include <boost/shared_ptr.hpp>

#include <QList>

#include "CAtlArray.h"
#include "CAtlString.h"

class CBoardIconStrip;
class CIconStripTool;
class CZentaBoard;
class TiXmlElement;

// One catalogue entry offered in a category.
struct tag_TOOL_SETTINGS {
    int imageID;
    CAtlString title;
    CAtlString commandName;
    CAtlString properties;
};

// One configurable tool.
struct tag_CONFIG_TOOL {
    CAtlString folder;
    CAtlString key;
    CAtlString executableName;
    CAtlString uniqueID;
    int titleID;
    unsigned int messageID;
    CAtlString parameter;
    bool sendMessage;
    int lParam;
};

// One item of the start page.
struct tag_FEATURE_ITEM {
    int titleID;
    int imageID;
    int resourceID;
};

typedef boost::shared_ptr<CAtlArray<tag_TOOL_SETTINGS>> ToolSettingsList;
extern const ToolSettingsList NULL_ToolSettingsList;

class CXmlManager {
public:
    virtual ~CXmlManager();

    // The drivers' folder, "/Default Profiles and Layouts/" and the name.
    static CAtlString getDocumentationPath(CAtlString fileName);
    // Empty pointer when the catalogue has no root.
    static ToolSettingsList LoadTools(CAtlString category);
    static boost::shared_ptr<CIconStripTool> GetToolWithCommandName(CAtlString commandName);
    // The tool for a button command read from the service; catalogueRead 0 when the catalogue
    // could not be used at all.
    static boost::shared_ptr<CIconStripTool> createToolFromCommand(CAtlString command, CAtlString properties,
                                                                  boost::shared_ptr<CZentaBoard> board,
                                                                  unsigned long& catalogueRead);
    // The XML of the board's pen of a coloured pen command; other commands, and a board without
    // that pen, leave the properties as they are.
    static void UpdateTools(CAtlString command, CAtlString& properties, boost::shared_ptr<CZentaBoard> board);
    static CAtlString RetrieveToolProperties(TiXmlElement* element);
    // Empties the strip and fills it with the defaults listed for its service title.
    static void SetDefaultTools(boost::shared_ptr<CBoardIconStrip> strip);
    static QList<tag_CONFIG_TOOL> RetrieveConfigurableTools();
    static CAtlString RetrieveAvailableFeaturesFileName();
    static QList<tag_FEATURE_ITEM> RetrieveAvailableFeatures(CAtlString fileName, CAtlString section);
    static QList<tag_FEATURE_ITEM> RetrieveAvailableTools();
    static QList<tag_FEATURE_ITEM> RetrieveAvailableTasks();
    // Both from one reading of the file.
    static void RetrieveAvailableToolsAndTasks(QList<tag_FEATURE_ITEM>* tools, QList<tag_FEATURE_ITEM>* tasks);
};
