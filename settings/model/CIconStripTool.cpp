#include "CIconStripTool.h"

const boost::shared_ptr<CIconStripTool> NULL_CIconStripToolPtr;

CIconStripTool::CIconStripTool(CAtlString commandID, CAtlString title, unsigned int imageID,
                               ZB_BOARD_ICON_TYPE type, CAtlString properties)
{
    Init();
    m_commandID = commandID;
    m_title = title;
    m_iconPath = imageID;
    m_iconType = type;
    m_properties = properties;
}

CIconStripTool::CIconStripTool(CIconStripTool& other)
{
    Init();
    m_iconPath = other.IconPath();
    m_commandID = other.CommandID();
    m_title = other.Title();
    m_iconType = other.IconType();
    m_properties = other.Properties();
}

CIconStripTool::~CIconStripTool() = default;

void CIconStripTool::Init()
{
    m_iconPath = 0;
    m_iconType = ZB_BOARD_ICON_TOOL;
    m_title = CAtlString();
    m_commandID = CAtlString();
    m_properties = CAtlString();
}

boost::shared_ptr<CIconStripTool> MakeFileTool(const CAtlString& path)
{
    const int slash = path.ReverseFind(L'/');
    const CAtlString title = slash < 0 ? path : path.Mid(slash + 1);
    return boost::shared_ptr<CIconStripTool>(
        new CIconStripTool(path, title, 0, ZB_BOARD_ICON_FILE, CAtlString()));
}
