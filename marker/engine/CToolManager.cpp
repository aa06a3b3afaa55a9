#include "CToolManager.h"

#include <boost/make_shared.hpp>

#include "CToolManagerHelper.h"
#include "IAnnotation4Base.h"

namespace {

const char kNoToolXML[] = "<no_tool/>";
const int kFingerPenId = 0;

bool SameToolXML(const DrawingToolPtr& a, const DrawingToolPtr& b)
{
    return a->GetToolXML() == b->GetToolXML();
}

}  // namespace

CToolManager::~CToolManager() = default;

int CToolManager::GetCurrentTool(int id)
{
    bool found = false;
    return GetCurrentTool(id, found);
}

int CToolManager::GetCurrentTool(int id, bool& found)
{
    const DrawingToolPtr tool = m_toolState.GetCurrentTool(id);
    found = static_cast<bool>(tool);
    return tool ? tool->GetCurrentToolType() : DTT_NONE;
}

CAtlStringA CToolManager::GetCurrentToolXML(int id)
{
    const DrawingToolPtr tool = m_toolState.GetCurrentTool(id);
    return tool ? tool->GetToolXML() : CAtlStringA(kNoToolXML);
}

CComPtr<IAnnotation4Base> CToolManager::CreateToolPrototype(int id)
{
    const DrawingToolPtr tool = m_toolState.GetCurrentTool(id);
    return tool ? tool->CreateToolPrototype() : CComPtr<IAnnotation4Base>();
}

void CToolManager::PutCurrentTool(int id, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutCurrentTool(id, tool);
}

void CToolManager::PutCachedTool(int board, const boost::shared_ptr<CDrawingTool>& tool)
{
    if (board != 0)
        m_toolState.PutCachedTool(board, tool);
}

void CToolManager::PutBellagonTool(int id, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutBellagonTool(id, tool);
}

void CToolManager::PutBellagonCachedTool(int penId, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutBellagonCachedTool(penId, tool);
}

void CToolManager::PutTouchRecognitionPenTool(int id, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutTouchRecognitionPenTool(id, tool);
}

void CToolManager::PutTouchRecognitionFingerTool(int id, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutTouchRecognitionFingerTool(id, tool);
}

void CToolManager::PutTouchRecognitionSoftwareTool(int id, const boost::shared_ptr<CDrawingTool>& tool)
{
    m_toolState.PutTouchRecognitionSoftwareTool(id, tool);
}

void CToolManager::RemoveCachedTool(int board)
{
    m_toolState.RemoveCachedTool(board);
}

void CToolManager::RemoveBellagonTool(int id)
{
    m_toolState.RemoveBellagonTool(id);
}

void CToolManager::RemoveBellagonCachedTool(int penId)
{
    m_toolState.RemoveBellagonCachedTool(penId);
}

void CToolManager::RemoveTouchRecognitionPenTool(int id)
{
    m_toolState.RemoveTouchRecognitionPenTool(id);
}

void CToolManager::RemoveTouchRecognitionFingerTool(int id)
{
    m_toolState.RemoveTouchRecognitionFingerTool(id);
}

void CToolManager::RemoveTouchRecognitionSoftwareTool(int id)
{
    m_toolState.RemoveTouchRecognitionSoftwareTool(id);
}

void CToolManager::SetToolXML(int board, CAtlStringA toolXML, int pointerId, bool bellagonBoard)
{
    if (CToolManagerHelper::IsMarkerToolchange(toolXML))
        return;
    const bool contact = CToolManagerHelper::IsToolContactToolchange(toolXML);
    const bool bellagonContact = contact && CToolManagerHelper::IsToolChangeFromBellagon(board);
    if (bellagonContact && board == 0)
        return;
    if (pointerId < 0)
        pointerId = board;
    const DrawingToolPtr newTool = boost::make_shared<CDrawingTool>(toolXML);
    if (bellagonBoard)
        CacheBellagonToolChange(board, newTool, pointerId, bellagonContact);
    else
        ApplyToolChange(board, toolXML, newTool, pointerId, contact);
}

void CToolManager::CacheBellagonToolChange(int board, const DrawingToolPtr& newTool, int pointerId,
                                           bool bellagonContact)
{
    const DrawingToolPtr current = m_toolState.GetCurrentTool(pointerId);
    const DrawingToolPtr cached = m_toolState.GetCachedTool(board);
    const DrawingToolPtr bellagon = m_toolState.GetBellagonTool(pointerId);
    m_bToolsCached = true;
    if (board == 0)
        return;
    if (!bellagonContact) {
        PutCachedTool(board, newTool);
        return;
    }
    const bool sameAsCached = cached && current && !cached->IsDrawingTool() && SameToolXML(cached, current);
    if (sameAsCached && bellagon && !SameToolXML(bellagon, newTool))
        RemoveCachedTool(board);
    PutBellagonTool(pointerId, newTool);
    if (newTool->GetCurrentToolType() > DTT_NONE)
        m_toolState.RemoveBellagonCachedTool(kFingerPenId);
}

void CToolManager::ApplyToolChange(int board, const CAtlStringA& toolXML, const DrawingToolPtr& newTool,
                                   int pointerId, bool contact)
{
    m_bShouldSetCurrentTool = true;
    if (board <= 0 || CToolManagerHelper::IsToolChangeFromPellion(board) ||
        CToolManagerHelper::IsToolChangeFromZBID(board)) {
        PutCurrentTool(pointerId, newTool);
    } else if (contact && newTool->IsDrawingTool()) {
        m_bEraserContact = false;
        const DrawingToolPtr chosen =
            ChooseContactTool(pointerId, m_toolState.GetTouchRecognitionPenTool(pointerId), newTool);
        PutTouchRecognitionPenTool(pointerId, chosen);
        RemoveTouchRecognitionFingerTool(pointerId);
        PutCurrentTool(pointerId, chosen);
    } else if (contact && CToolManagerHelper::IsEraserToolchange(toolXML)) {
        m_bEraserContact = true;
        PutCurrentTool(pointerId, newTool);
    } else if (contact && CToolManagerHelper::IsNoToolToolchange(toolXML)) {
        m_bEraserContact = false;
        const DrawingToolPtr chosen =
            ChooseContactTool(pointerId, m_toolState.GetTouchRecognitionFingerTool(pointerId), newTool);
        PutTouchRecognitionFingerTool(pointerId, chosen);
        PutCurrentTool(pointerId, chosen);
    } else if (contact) {
        m_bEraserContact = false;
        PutCurrentTool(pointerId, newTool);
    } else if (CToolManagerHelper::IsSoftwareToolchange(toolXML)) {
        PutTouchRecognitionSoftwareTool(pointerId, newTool);
        m_bEraserContact = false;
        PutCurrentTool(pointerId, newTool);
    } else {
        RemoveTouchRecognitionPenTool(pointerId);
        RemoveTouchRecognitionFingerTool(pointerId);
        RemoveTouchRecognitionSoftwareTool(pointerId);
        if (m_bEraserContact) {
            PutTouchRecognitionPenTool(pointerId, newTool);
            m_bShouldSetCurrentTool = false;
        } else {
            PutCurrentTool(pointerId, newTool);
        }
    }
}

DrawingToolPtr CToolManager::ChooseContactTool(int pointerId, const DrawingToolPtr& own,
                                               const DrawingToolPtr& announced)
{
    DrawingToolPtr chosen = m_toolState.GetTouchRecognitionSoftwareTool(pointerId);
    if (chosen)
        RemoveTouchRecognitionSoftwareTool(pointerId);
    else
        chosen = own ? own : announced;
    if (chosen != announced)
        m_bShouldSetCurrentTool = false;
    return chosen;
}

void CToolManager::PutActiveInputStream(int stream)
{
    m_nActiveInputStream = stream;
}

HRESULT CToolManager::GetCurrentToolProperty(int id, CAnnProp* prop)
{
    const DrawingToolPtr tool = m_toolState.GetCurrentTool(id);
    return tool ? tool->GetProperty(prop) : E_UNEXPECTED;
}

void CToolManager::PrepareToolsForInputStream(int board, int pointerId)
{
    if (pointerId < 0)
        pointerId = board;
    const DrawingToolPtr cached = m_toolState.GetCachedTool(board);
    const DrawingToolPtr bellagon = m_toolState.GetBellagonTool(pointerId);
    const DrawingToolPtr current = m_toolState.GetCurrentTool(pointerId);
    const int bellagonType = bellagon ? bellagon->GetCurrentToolType() : 0;
    int penId = -1;
    if (bellagon && bellagon->IsDrawingTool())
        penId = GetBellagonPenId(board, CToolManagerHelper::GetColorFromToolchange(bellagon->GetToolXML()));
    else if (bellagonType == DTT_NONE)
        penId = kFingerPenId;

    if (bellagon && !cached) {
        const DrawingToolPtr handed = penId >= 0 ? m_toolState.GetBellagonCachedTool(penId) : NULL_DRAWING_TOOL;
        PutCurrentTool(pointerId, handed ? handed : bellagon);
    }
    if (!m_bToolsCached && current)
        return;
    m_bToolsCached = false;
    if (!cached)
        return;
    if (!cached->IsDrawingTool()) {
        PutCurrentTool(pointerId, cached);
        return;
    }
    PutCurrentTool(pointerId, bellagonType == DTT_ERASER ? bellagon : cached);
    if (bellagon && penId >= 0)
        PutBellagonCachedTool(penId, cached);
    RemoveCachedTool(board);
}

void CToolManager::PrepareToolsForKavioInputStream(int fromId, int toId)
{
    if (fromId == toId)
        return;
    const DrawingToolPtr tool = m_toolState.GetCurrentTool(fromId);
    if (tool)
        PutCurrentTool(toId, tool);
}

bool CToolManager::ShouldSetCurrentTool()
{
    return m_bShouldSetCurrentTool;
}

bool CToolManager::BoardHasToolUp(int board) const
{
    return m_toolState.BoardHasToolUp(board);
}

int CToolManager::GetToolForBoardOrPointerID(int id, int& usedId)
{
    usedId = id;
    bool found = false;
    const int type = GetCurrentTool(id, found);
    if (found)
        return type;
    const int board = CToolManagerHelper::GetBoardNumberFromPointerID(id);
    if (board == id)
        return DTT_NONE;
    usedId = board;
    return GetCurrentTool(board);
}

unsigned long CToolManager::GetBellagonPenIdModifier(unsigned long colour)
{
    return CBellagonPenIdModifiers::Process().Get(colour);
}

int CToolManager::GetBellagonPenId(int board, unsigned long colour)
{
    return board | static_cast<int>(GetBellagonPenIdModifier(colour));
}

unsigned long CBellagonPenIdModifiers::Get(unsigned long colour)
{
    unsigned long modifier = 0;
    if (mapInputStreams.Lookup(colour, modifier))
        return modifier;
    if (iPenCounter < MAX_PEN_COUNTER)
        ++iPenCounter;
    modifier = static_cast<unsigned long>(iPenCounter) << 16;
    mapInputStreams.SetAt(colour, modifier);
    return modifier;
}

CBellagonPenIdModifiers& CBellagonPenIdModifiers::Process()
{
    static CBellagonPenIdModifiers modifiers;
    return modifiers;
}
