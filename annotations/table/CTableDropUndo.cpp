#include "CTableDropUndo.h"

#include "CAnnProp.h"
#include "IAnnotation4Base.h"

tagANNOTATION_ID GetAnnotationIDForAnn(IAnnotation4Base* annotation)
{
    CLongProp id(6, -1);
    if (annotation)
        annotation->GetProperty(&id);
    return id.m_value;
}
