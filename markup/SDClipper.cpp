#include "SDClipper.h"

#include "SDGraphicsContext.h"

SDClipper::SDClipper(const SDGraphicsContextPtr& context, const RectF& rect, SDCombineMode mode)
{
    if (!context)
        return;
    m_context = context;
    m_context->GetVisibleClipBounds(&m_saved);
    m_context->SetClip(rect, mode);
}

SDClipper::~SDClipper()
{
    if (!m_context)
        return;
    m_context->SetClip(m_saved, SDCombineModeReplace);
    m_context.reset();
}
