#include "SDDoubleBufferingGraphicsContext.h"

#include "SDBitmap.h"

SDDoubleBufferingGraphicsContext::SDDoubleBufferingGraphicsContext(int width, int height, bool flag)
    : SDDoubleBufferingGraphicsContext(SDBitmapPtr(new SDBitmap(width, height)), flag)
{
}

SDDoubleBufferingGraphicsContext::SDDoubleBufferingGraphicsContext(const SDBitmapPtr& buffer, bool flag)
    : SDGraphicsContext(SDImagePtr(buffer)), m_buffer(buffer), m_flag(flag)
{
}

SDDoubleBufferingGraphicsContext::~SDDoubleBufferingGraphicsContext()
{
    m_buffer.reset();
}
