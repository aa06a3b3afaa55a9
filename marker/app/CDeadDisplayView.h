#pragma once
// What is left of a cleared or closed ink layer: its annotations, its desktop photograph (empty
// for a clear), its board numbers, its rectangle and the parent widget of the layer it was made
// from, so that the marker dialog can bring the ink back later. A plain record.
//
// Threads: the GUI thread.

#include <QPixmap>

#include "CAtlArray.h"
#include "CComPtr.h"
#include "CRect.h"
#include "IAnnotation4List.h"

class QWidget;

class CDeadDisplayView {
public:
    // Keeps a reference to the collection (may be null), copies the rectangle, the picture and
    // every number of the array (may be null); the parent widget stays empty.
    CDeadDisplayView(IAnnotation4List* annotations, const CRect& rect, const QPixmap& picture,
                     const CAtlArray<int>* boardNumbers);
    CDeadDisplayView(const CDeadDisplayView&) = delete;
    CDeadDisplayView& operator=(const CDeadDisplayView&) = delete;
    // Releases the collection.
    ~CDeadDisplayView();

    bool HasBoardNum(int board) const;
    // The first board number, -1 when there is none.
    int GetBoardNum() const;

    CComPtr<IAnnotation4List> m_pAnnotations;
    QPixmap m_picture;
    CAtlArray<int> m_boardNumbers;
    CRect m_rect;
    // Not owned; filled in by the marker dialog.
    QWidget* m_pParentWidget = nullptr;
};
