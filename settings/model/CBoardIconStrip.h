#pragma once
// One icon strip of a board: its kind, rectangle, names and buttons in button order.

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CRect.h"

class CIconStripTool;

enum ZB_BOARD_ICON_STRIP_TYPE {
    ZB_ICON_STRIP_PENTRAY = 0,
    ZB_ICON_STRIP_DISPLAY = 1,
    ZB_ICON_STRIP_CUSTOM = 2,
};

typedef CAtlArray<boost::shared_ptr<CIconStripTool>> CIconStripToolArray;
typedef boost::shared_ptr<CIconStripToolArray> CIconStripToolList;

class CBoardIconStrip;
typedef boost::shared_ptr<CBoardIconStrip> CBoardIconStripPtr;
typedef boost::shared_ptr<CAtlArray<CBoardIconStripPtr>> CBoardIconStripList;

class CBoardIconStrip {
public:
    CBoardIconStrip();
    CBoardIconStrip(ZB_BOARD_ICON_STRIP_TYPE type, CAtlString title);
    explicit CBoardIconStrip(CAtlString title);
    explicit CBoardIconStrip(CBoardIconStripPtr other);
    // Empties the tool list first, so holders of the list no longer see the buttons.
    virtual ~CBoardIconStrip();

    void init();
    void removeAllTools();
    // Takes over the other strip's fields and copies of its buttons into this strip's own list.
    void copy(CBoardIconStripPtr other);

    // The strip's own list, shared: changes through it are changes of the strip.
    CIconStripToolList getToolsList() const { return m_tools; }

    void setType(ZB_BOARD_ICON_STRIP_TYPE type) { m_type = type; }
    ZB_BOARD_ICON_STRIP_TYPE getType() const { return m_type; }
    void setTitle(CAtlString title) { m_title = title; }
    CAtlString getTitle() const { return m_title; }
    void setServiceTitle(CAtlString title) { m_serviceTitle = title; }
    CAtlString getServiceTitle() const { return m_serviceTitle; }
    void setPosition(CRect position) { m_position = position; }
    CRect getPosition() const { return m_position; }

private:
    ZB_BOARD_ICON_STRIP_TYPE m_type;
    CRect m_position;
    CAtlString m_serviceTitle;
    CAtlString m_title;
    CIconStripToolList m_tools;
};

extern const CBoardIconStripPtr NULL_CBoardIconStripPtr;
extern const CBoardIconStripList NULL_CBoardIconStripList;
