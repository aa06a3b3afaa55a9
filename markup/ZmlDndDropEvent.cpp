#include "ZmlDndDropEvent.h"

#include "ZmlObjectModel.h"

ZmlDndDropEvent::ZmlDndDropEvent(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model)
    : ZmlMouseEvent(x, y, ZML_MOUSE_BUTTON_NONE), m_model(model)
{
}

ZmlDndDropEvent::ZmlDndDropEvent(float x, float y, const CAtlStringA& xml)
    : ZmlMouseEvent(x, y, ZML_MOUSE_BUTTON_NONE), m_model(ZmlObjectModel::CreateZmlObject(xml))
{
}
