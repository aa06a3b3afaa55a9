#pragma once
// One button of an icon strip: a catalogue tool, a file to open or a web address.

#include <boost/shared_ptr.hpp>

#include "CAtlString.h"

enum ZB_BOARD_ICON_TYPE {
    ZB_BOARD_ICON_TOOL = 0,
    ZB_BOARD_ICON_FILE = 1,
    ZB_BOARD_ICON_WEBSITE = 2,
};

class CIconStripTool {
public:
    CIconStripTool(CAtlString commandID, CAtlString title, unsigned int imageID, ZB_BOARD_ICON_TYPE type,
                   CAtlString properties);
    CIconStripTool(CIconStripTool& other);
    virtual ~CIconStripTool();

    void Init();

    void SetIconPath(unsigned int imageID) { m_iconPath = imageID; }
    unsigned int IconPath() const { return m_iconPath; }
    void SetTitle(CAtlString title) { m_title = title; }
    CAtlString Title() const { return m_title; }
    void SetCommandID(CAtlString command) { m_commandID = command; }
    CAtlString CommandID() const { return m_commandID; }
    void SetIconType(ZB_BOARD_ICON_TYPE type) { m_iconType = type; }
    ZB_BOARD_ICON_TYPE IconType() const { return m_iconType; }
    void SetProperties(CAtlString properties) { m_properties = properties; }
    CAtlString Properties() const { return m_properties; }

private:
    unsigned int m_iconPath;
    CAtlString m_title;
    CAtlString m_commandID;
    ZB_BOARD_ICON_TYPE m_iconType;
    CAtlString m_properties;
};

// The button that opens a file or program: titled with what follows the path's last "/".
boost::shared_ptr<CIconStripTool> MakeFileTool(const CAtlString& path);

extern const boost::shared_ptr<CIconStripTool> NULL_CIconStripToolPtr;
