#include "CBoardIconStrip.h"

#include "CIconStripTool.h"

const CBoardIconStripPtr NULL_CBoardIconStripPtr;
const CBoardIconStripList NULL_CBoardIconStripList;

CBoardIconStrip::CBoardIconStrip()
{
    init();
}

CBoardIconStrip::CBoardIconStrip(ZB_BOARD_ICON_STRIP_TYPE type, CAtlString title)
{
    init();
    setType(type);
    setTitle(title);
}

CBoardIconStrip::CBoardIconStrip(CAtlString title)
{
    init();
    setTitle(title);
}

CBoardIconStrip::CBoardIconStrip(CBoardIconStripPtr other)
{
    init();
    copy(other);
}

CBoardIconStrip::~CBoardIconStrip()
{
    removeAllTools();
}

void CBoardIconStrip::init()
{
    m_type = ZB_ICON_STRIP_PENTRAY;
    m_title = CAtlString();
    m_serviceTitle = CAtlString();
    m_position = CRect(0, 0, 0, 0);
    m_tools.reset(new CIconStripToolArray);
}

void CBoardIconStrip::removeAllTools()
{
    if (m_tools)
        m_tools->RemoveAll();
}

void CBoardIconStrip::copy(CBoardIconStripPtr other)
{
    if (!other)
        return;
    m_position = other->getPosition();
    m_type = other->getType();
    m_title = other->getTitle();
    m_serviceTitle = other->getServiceTitle();
    removeAllTools();
    const CIconStripToolList source = other->getToolsList();
    if (!source)
        return;
    for (unsigned i = 0; i < source->GetCount(); ++i)
        m_tools->Add(boost::shared_ptr<CIconStripTool>(new CIconStripTool(*source->GetAt(i))));
}
