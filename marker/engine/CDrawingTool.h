#pragma once
// One tool: its tool XML as received and the kind of tool it describes, fixed at construction.
// Held by boost::shared_ptr only; one tool may sit in several slots of a tool manager.

#include <boost/shared_ptr.hpp>

#include "CAtlStringA.h"
#include "CComPtr.h"
#include "DrawingToolType.h"
#include "WinDefs.h"

class CAnnProp;
class IAnnotation4Base;

class CDrawingTool {
public:
    explicit CDrawingTool(CAtlStringA toolXML);
    virtual ~CDrawingTool();

    // DRAWING_TOOL_TYPE; DTT_NONE for "no_tool", an unknown root or text that does not parse.
    int GetCurrentToolType() const { return m_nToolType; }
    // Pen, highlighter, fancy pen, shape, shape-recognition pen or glint pen.
    bool IsDrawingTool() const;
    const CAtlStringA& GetToolXML() const { return m_strToolXML; }

    // Answers the width property (id 2, a CLongProp) from the root's "stroke-width", read once
    // and kept. E_NOTIMPL for any other property, E_FAIL when the XML does not parse, the
    // attribute reader's failure when the width is missing or empty, E_INVALIDARG for a null or
    // foreign property object; on failure the property is left as it was.
    HRESULT GetProperty(CAnnProp* prop);
    // A new annotation made from the tool XML; empty when none can be made.
    CComPtr<IAnnotation4Base> CreateToolPrototype() const;

private:
    CAtlStringA m_strToolXML;
    int m_nToolType;
    long m_nStrokeWidth = -1;
};

typedef boost::shared_ptr<CDrawingTool> DrawingToolPtr;
// What a slot answers for a key it does not hold.
extern const DrawingToolPtr NULL_DRAWING_TOOL;
