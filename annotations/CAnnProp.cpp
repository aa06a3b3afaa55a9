#include "CAnnProp.h"

#include "IAnnotation4Base.h"

void CTextShape::CopyFrom(const CAnnProp& other)
{
    const CTextShape& o = static_cast<const CTextShape&>(other);
    m_shape = o.m_shape;
    m_x = o.m_x;
    m_y = o.m_y;
    m_width = o.m_width;
    m_height = o.m_height;
}

CTextShape::CTextShape(tag_PROPERTYID id) : CAnnProp(id) {}

CTextShape::CTextShape(const CTextShape& other) : CAnnProp(other.m_id)
{
    CopyFrom(other);
}

CTextShape::~CTextShape() = default;

CAnnProp* CTextShape::Clone() const
{
    return new CTextShape(*this);
}
