#pragma once
// A drop at a point, carrying the dropped model (possibly empty). Its button is always none.

#include "ZmlMouseEvent.h"

#include "CAtlStringA.h"

class ZmlObjectModel;

class ZmlDndDropEvent : public ZmlMouseEvent {
public:
    ZmlDndDropEvent(float x, float y, const boost::shared_ptr<ZmlObjectModel>& model);
    // The model made from the first element of the markup text; empty when it has none.
    ZmlDndDropEvent(float x, float y, const CAtlStringA& xml);

    boost::shared_ptr<ZmlObjectModel> DropSourcePtr() const { return m_model; }

private:
    boost::shared_ptr<ZmlObjectModel> m_model;
};

typedef boost::shared_ptr<ZmlDndDropEvent> ZmlDndDropEventPtr;
