#include "CBoardGestureObject.h"

#include <cstring>

CBoardGestureObject::~CBoardGestureObject()
{
    ReleaseRecognizer();
}

void* CBoardGestureObject::queryInterface(const char* name)
{
    return name && std::strcmp(name, "IGestureObject") == 0 ? static_cast<IGestureObject*>(this) : nullptr;
}

void CBoardGestureObject::OnGestureGetBounds(GSPoint2& min, GSPoint2& max, GSPoint2& centre)
{
    min.x = m_boundsMin.x;
    min.y = m_boundsMin.y;
    max.x = m_boundsMax.x;
    max.y = m_boundsMax.y;
    centre.x = m_boundsMax.x / 2;
    centre.y = m_boundsMax.y / 2;
}

void CBoardGestureObject::SetGestureBounds(const GSPoint2& min, const GSPoint2& max)
{
    m_boundsMin = min;
    m_boundsMax = max;
}
