// Interim bodies of the clipboard export operations of the grid, replaced by their real ones
// when those land.
#include "CTableData.h"

#include "CAtlStringA.h"
#include "IAnnotation4Base.h"

CAtlStringA CTableData::GetHTMLString() { return CAtlStringA(); }

int CTableData::CloneSelectedAsTable(IAnnotation4Base** out, ITempFileManager*)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}
