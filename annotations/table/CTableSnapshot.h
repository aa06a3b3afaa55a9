#pragma once
// A table's grid at one moment, for undo: copies of its cells and separators, linked among
// themselves as the table's were; each copied cell shares its content annotation with the table.
// Reference counted, used only on the thread that owns the table.
#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "Unknwn.h"

class CTableCell;
class CHorizontalSeperator;
class CVerticalSeperator;

class CTableSnapshot : public IUnknown {
public:
    typedef CAtlArray<boost::shared_ptr<CTableCell>> Cells;
    typedef CAtlArray<boost::shared_ptr<CHorizontalSeperator>> Horizontals;
    typedef CAtlArray<boost::shared_ptr<CVerticalSeperator>> Verticals;

    // Copies the grid; born with one reference, held by the caller.
    CTableSnapshot(const Cells& cells, const Horizontals& horizontals, const Verticals& verticals);

    // IID_IUnknown only; any other gives null and E_NOINTERFACE.
    HRESULT QueryInterface(const _GUID& iid, void** object) override;
    ULONG AddRef() override;
    // Destroys the snapshot at 0.
    ULONG Release() override;

    // Fills the arrays with fresh copies of the snapshot's grid, so that the snapshot itself stays
    // as it was taken.
    void CopyGridTo(Cells& cells, Horizontals& horizontals, Verticals& verticals) const;

    // The copies' arrays become clones of the cells and separators, in order, whose links refer to
    // the clones at the same indexes instead of the originals; links to anything outside the
    // arrays are kept.
    static void CopyGrid(const Cells& cells, const Horizontals& horizontals, const Verticals& verticals,
                         Cells& cellCopies, Horizontals& horizontalCopies, Verticals& verticalCopies);

private:
    ~CTableSnapshot() override;

    int m_nRefCount = 1;
    Verticals m_VerticalSeperators;
    Horizontals m_HorizontalSeperators;
    Cells m_Cells;
};
