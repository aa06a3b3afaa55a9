#include "CFakeCorvexCamera.h"

HRESULT CFakeCorvexCamera::GetParentDevicePath(CAtlStringA& path)
{
    path = m_parentPath;
    return S_OK;
}

HRESULT CFakeCorvexCamera::SaveParameters()
{
    ++saveCount;
    if (SUCCEEDED(saveResult))
        saved = parameters;
    return saveResult;
}
