// Table snapshots: cloning the grid and pointing the clones' links at each other.
#include "CTableSnapshot.h"

#include <unordered_map>

#include "CSeperator.h"
#include "CTableCell.h"
#include "CTableData.h"

namespace {

// The copy standing for each original, by identity.
template <typename Separator>
std::unordered_map<const CSeperator*, boost::shared_ptr<Separator>> SnapshotCopiesByOriginal(
    const CAtlArray<boost::shared_ptr<Separator>>& originals, const CAtlArray<boost::shared_ptr<Separator>>& copies)
{
    std::unordered_map<const CSeperator*, boost::shared_ptr<Separator>> byOriginal;
    for (unsigned k = 0; k < originals.GetCount(); ++k)
        byOriginal.emplace(originals[k].get(), copies[k]);
    return byOriginal;
}

// The copy of the separator, or the separator itself when it has none.
template <typename Separator>
boost::shared_ptr<Separator> SnapshotCopyOf(
    const boost::shared_ptr<Separator>& original,
    const std::unordered_map<const CSeperator*, boost::shared_ptr<Separator>>& copies)
{
    const auto found = copies.find(original.get());
    return found != copies.end() ? found->second : original;
}

}  // namespace

CTableSnapshot::CTableSnapshot(const Cells& cells, const Horizontals& horizontals, const Verticals& verticals)
{
    CopyGrid(cells, horizontals, verticals, m_Cells, m_HorizontalSeperators, m_VerticalSeperators);
}

CTableSnapshot::~CTableSnapshot() = default;

void CTableSnapshot::CopyGrid(const Cells& cells, const Horizontals& horizontals, const Verticals& verticals,
                              Cells& cellCopies, Horizontals& horizontalCopies, Verticals& verticalCopies)
{
    cellCopies.RemoveAll();
    horizontalCopies.RemoveAll();
    verticalCopies.RemoveAll();
    for (unsigned i = 0; i < cells.GetCount(); ++i)
        cellCopies.Add(cells[i]->Clone());
    for (unsigned i = 0; i < verticals.GetCount(); ++i)
        verticalCopies.Add(verticals[i]->Clone());
    for (unsigned i = 0; i < horizontals.GetCount(); ++i)
        horizontalCopies.Add(horizontals[i]->Clone());

    const auto horizontalCopy = SnapshotCopiesByOriginal(horizontals, horizontalCopies);
    const auto verticalCopy = SnapshotCopiesByOriginal(verticals, verticalCopies);
    for (unsigned i = 0; i < cellCopies.GetCount(); ++i) {
        CTableCell& cell = *cellCopies[i];
        cell.SetTop(SnapshotCopyOf(cell.GetTop(), horizontalCopy));
        cell.SetBottom(SnapshotCopyOf(cell.GetBottom(), horizontalCopy));
        cell.SetLeft(SnapshotCopyOf(cell.GetLeft(), verticalCopy));
        cell.SetRight(SnapshotCopyOf(cell.GetRight(), verticalCopy));
    }
    for (unsigned i = 0; i < verticalCopies.GetCount(); ++i) {
        CVerticalSeperator& v = *verticalCopies[i];
        v.SetStart(SnapshotCopyOf(v.GetStart(), horizontalCopy));
        v.SetEnd(SnapshotCopyOf(v.GetEnd(), horizontalCopy));
    }
    for (unsigned i = 0; i < horizontalCopies.GetCount(); ++i) {
        CHorizontalSeperator& h = *horizontalCopies[i];
        h.SetStart(SnapshotCopyOf(h.GetStart(), verticalCopy));
        h.SetEnd(SnapshotCopyOf(h.GetEnd(), verticalCopy));
    }
}

void CTableSnapshot::CopyGridTo(Cells& cells, Horizontals& horizontals, Verticals& verticals) const
{
    CopyGrid(m_Cells, m_HorizontalSeperators, m_VerticalSeperators, cells, horizontals, verticals);
}

HRESULT CTableSnapshot::QueryInterface(const _GUID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CTableSnapshot::AddRef() { return ULONG(++m_nRefCount); }

ULONG CTableSnapshot::Release()
{
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return ULONG(count);
}

// The table's side.

CTableSnapshot* CTableData::GetTableSnapshot() { return new CTableSnapshot(m_Cells, m_HorizontalSeperators, m_VerticalSeperators); }

void CTableData::RestoreTableSnapshot(CTableSnapshot* snapshot)
{
    if (!snapshot)
        return;
    DeleteEverything();
    snapshot->CopyGridTo(m_Cells, m_HorizontalSeperators, m_VerticalSeperators);
    MoveCellContents();
}
