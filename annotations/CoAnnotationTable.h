#pragma once
// A table (type 15) of rows and columns of cells, each cell holding annotations.
#include "CAnnotationArray.h"
#include "CLeastAnnotation.h"
#include "IAnnotation4ActiveContent.h"

class IAnnotation4List;

class IAnnotation4Table {
public:
    virtual ~IAnnotation4Table() = default;
    // Appends the annotations held in the cells, cell by cell, row by row, to the caller's list.
    virtual HRESULT QuerySubAnnotations(IAnnotation4List** list) = 0;
    virtual unsigned int GetRowCount() const = 0;
    virtual unsigned int GetColumnCount() const = 0;
};

class CoAnnotationTable : public CLeastAnnotation,
                          public IAnnotation4Table,
                          public IAnnotation4ActiveContent,
                          public IRedrawAdvise {
public:
    CoAnnotationTable(ITempFileManager* manager, unsigned int rows, unsigned int columns);
    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    HRESULT QuerySubAnnotations(IAnnotation4List** list) override;
    unsigned int GetRowCount() const override { return m_rows; }
    unsigned int GetColumnCount() const override { return m_columns; }
    HRESULT RegisterRedrawAdvise(IRedrawAdvise* sink) override
    {
        m_redrawAdvise = sink;
        return S_OK;
    }
    // A cell's content asks for a redraw: the table's own sink is asked, with the table's number.
    void RequestRedraw(unsigned long) override
    {
        if (m_redrawAdvise)
            m_redrawAdvise->RequestRedraw(static_cast<unsigned long>(m_annotationId));
    }

private:
    unsigned int m_rows;
    unsigned int m_columns;
    CAnnotationArray m_cells;
    IRedrawAdvise* m_redrawAdvise = nullptr;
};
