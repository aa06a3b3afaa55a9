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

HRESULT CFakeCorvexCamera::GetDevicePath(CAtlStringA& path)
{
    path = "/dev/video-fake";
    return S_OK;
}

HRESULT CFakeCorvexCamera::GetUniqueIdentifier(CAtlStringA& identifier)
{
    identifier = m_parentPath;
    identifier.MakeUpper();
    return S_OK;
}

HRESULT CFakeCorvexCamera::GetGrandparentHubInstanceID(CAtlStringA& path)
{
    path = hubPath;
    return S_OK;
}
