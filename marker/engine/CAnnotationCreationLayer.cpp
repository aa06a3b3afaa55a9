#include "CAnnotationCreationLayer.h"

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CShapeRecognizer.h"
#include "CToolManager.h"
#include "CToolManagerHelper.h"
#include "DrawingToolType.h"
#include "IAnnotation4Base.h"
#include "IAnnotationCallbackLD.h"
#include "ILayeredDisplayUtilities.h"
#include "IPageController.h"

namespace {

// The cursor action a press that starts a stroke reports.
const CURSORACTION kCursorActionDraw = static_cast<CURSORACTION>(1);

const tag_PROPERTYID kOpacityId = 3;
const tag_PROPERTYID kStartCapId = 19;
const tag_PROPERTYID kEndCapId = 20;
const tag_PROPERTYID kDashStyleId = 21;
const long kOpaque = 255;
const long kCapWithoutAnchor = 16;

// Every tool but none and the eraser draws (the tool types are those of DRAWING_TOOL_TYPE).
bool StartsStroke(int toolType)
{
    return toolType != DTT_NONE && toolType != DTT_ERASER;
}

// The property's value as a number, 0 when the annotation does not have it.
long CreationOpacity(IAnnotation4Base* a)
{
    CLongProp opacity(kOpacityId, 0);
    a->GetProperty(&opacity);
    return opacity.m_value;
}

long CreationCap(IAnnotation4Base* a, tag_PROPERTYID id)
{
    CLineCapProp cap(id, static_cast<eSDLineCap>(0));
    a->GetProperty(&cap);
    return static_cast<long>(cap.m_value);
}

long CreationDashStyle(IAnnotation4Base* a)
{
    CDashStyleProp dash(kDashStyleId, static_cast<eSDDashStyle>(0));
    a->GetProperty(&dash);
    return static_cast<long>(dash.m_value);
}

}  // namespace

CAnnotationCreationLayer::CAnnotationCreationLayer(IToolManager* toolManager) : m_pToolManager(toolManager)
{
    m_enabled = true;
}

CAnnotationCreationLayer::~CAnnotationCreationLayer()
{
    TerminateAnnotationCreation(-1);
    m_mapInputStates.RemoveAll();
}

void CAnnotationCreationLayer::SetUtilities(ILayeredDisplayUtilities* utilities)
{
    m_pUtilities = utilities;
}

void CAnnotationCreationLayer::EnableLayer(bool enable)
{
    m_enabled = enable;
}

LAYERTYPE CAnnotationCreationLayer::GetLayerType()
{
    return LAYERTYPE_ANNOTATION_CREATION;
}

float CAnnotationCreationLayer::Zoom()
{
    return m_pUtilities ? m_pUtilities->GetRawZoom() : 1.0f;
}

void CAnnotationCreationLayer::RedrawBelow(CRect* rect, bool fast)
{
    if (m_pUtilities)
        m_pUtilities->RequestPageRedraw(rect, fast);
}

void CAnnotationCreationLayer::MarkBitmapChanged(CRect* rect)
{
    if (m_pUtilities)
        m_pUtilities->BitmapChanged(true, rect);
}

int CAnnotationCreationLayer::CurrentToolOf(short pointerId)
{
    return m_pToolManager ? m_pToolManager->GetCurrentTool(pointerId) : DTT_NONE;
}

IAnnotation4Base* CAnnotationCreationLayer::GetLocalAnnotationCreation(int pointerId)
{
    IAnnotation4Base* stroke = nullptr;
    m_mapCreations.Lookup(static_cast<short>(pointerId), stroke);
    return stroke;
}

void CAnnotationCreationLayer::DropStroke(short pointerId)
{
    if (IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointerId)) {
        m_mapCreations.RemoveKey(pointerId);
        stroke->Release();
    }
}

void CAnnotationCreationLayer::RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect)
{
    CPageLayer::RefreshBackingStore(context, rect);
    if (!context)
        return;
    const float zoom = Zoom();
    POSITION position = m_mapCreations.GetFirstPosition();
    while (position)
        m_mapCreations.GetNextValue(position)->DrawAnnotation(context, static_cast<tagRECT*>(rect), false, zoom);
}

HRESULT CAnnotationCreationLayer::OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context,
                                                unsigned int flags, tagPOINT point, CURSORACTION& action,
                                                SPECIAL_STATE state)
{
    // A press whose release never came: the ink drawn so far goes to the page as if released.
    if (!FinishStrokeAtItsLastPoint(pointerId))
        DropStroke(pointerId);
    m_mapInputStates.SetAt(pointerId, INPUT_STATE_DOWN);
    if (!StartsStroke(CurrentToolOf(pointerId)))
        return CPageLayer::OnLButtonDown(pointerId, context, flags, point, action, state);
    CComPtr<IAnnotation4Base> prototype = m_pToolManager->CreateToolPrototype(pointerId);
    if (prototype) {
        action = kCursorActionDraw;
        IAnnotation4Base* stroke = prototype.Detach();
        m_mapCreations.SetAt(pointerId, stroke);
        stroke->OnCreateButtonDown(context, float(point.x), float(point.y), flags, Zoom());
    }
    MarkBitmapChanged(nullptr);
    return S_OK;
}

bool CAnnotationCreationLayer::IsFastSegment(IAnnotation4Base* stroke, short pointerId)
{
    const long opacity = CreationOpacity(stroke);
    const long startCap = CreationCap(stroke, kStartCapId);
    const long dashStyle = CreationDashStyle(stroke);
    const int type = stroke->GetAnnotationType();
    const int tool = CurrentToolOf(pointerId);
    return (opacity == kOpaque || type == ANNOTATION_HILIGHTER) && dashStyle == 0 && startCap == kCapWithoutAnchor &&
           type != ANNOTATION_FANCYPEN && tool != DTT_SHAPE;
}

HRESULT CAnnotationCreationLayer::OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                              tagPOINT point)
{
    IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointerId);
    if (!stroke) {
        if (!m_pToolManager)
            return S_OK;
        const int tool = m_pToolManager->GetCurrentTool(pointerId);
        if (tool == DTT_NONE)
            return S_OK;
        eINPUT_STATE state = INPUT_STATE_UP;
        if (m_mapInputStates.Lookup(pointerId, state) && state == INPUT_STATE_DOWN && tool != DTT_ERASER) {
            CURSORACTION action = CURSORACTION_NONE;
            OnLButtonDown(pointerId, context, 0, point, action, SPECIAL_STATE_NONE);
            stroke = GetLocalAnnotationCreation(pointerId);
        }
        if (!stroke)
            return CPageLayer::OnMouseMove(pointerId, context, flags, point);
    }
    CRect touched(0, 0, 0, 0);
    stroke->OnCreateMouseMove(context, float(point.x), float(point.y), flags, Zoom(), &touched);
    const bool fast = IsFastSegment(stroke, pointerId);
    if (!touched.IsRectEmpty())
        RedrawBelow(&touched, fast);
    MarkBitmapChanged(nullptr);
    return S_OK;
}

HRESULT CAnnotationCreationLayer::OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                              tagPOINT point)
{
    m_mapInputStates.SetAt(pointerId, INPUT_STATE_UP);
    IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointerId);
    if (!stroke)
        return CPageLayer::OnLButtonUp(pointerId, context, flags, point);
    const int type = stroke->GetAnnotationType();
    const bool drawsItsEnd = (type == ANNOTATION_FANCYPEN || type == ANNOTATION_PEN) && CreationOpacity(stroke) == kOpaque;
    const SDGraphicsContextPtr upContext = drawsItsEnd ? context : SDGraphicsContextPtr();

    OnMouseMove(pointerId, context, flags, point);
    stroke->OnCreateButtonUp(upContext, float(point.x), float(point.y), Zoom());
    if (CComPtr<IAnnotation4Base> result = ResultOfStroke(stroke, CurrentToolOf(pointerId)))
        AddAnnotation(UNDOREDO_NONE, result);

    if (m_pUtilities) {
        CRect rect = stroke->get_RedrawRect(false, 1.0f);
        if (!upContext || CreationCap(stroke, kEndCapId) != 0 || CreationDashStyle(stroke) != 0)
            RedrawBelow(&rect, false);
        MarkBitmapChanged(&rect);
    }
    DropStroke(pointerId);
    return S_OK;
}

CComPtr<IAnnotation4Base> CAnnotationCreationLayer::ResultOfStroke(IAnnotation4Base* stroke, int tool)
{
    const bool recognises = tool == DTT_SHAPE_RECOGNITION_PEN || stroke->GetAnnotationType() == ANNOTATION_HILIGHTER;
    if (!recognises && tool != DTT_GLINT_PEN)
        return CComPtr<IAnnotation4Base>(stroke);

    CAtlArray<tagPenPointF> points;
    stroke->GetAnnotationAsVectorList(false, points, false);
    const int recognised = CShapeRecognizer(points).Recognize();
    CComPtr<IAnnotation4Base> shape = CAnnotationManipulator::DoRecognizeShape(stroke, points);
    if (recognises) {
        const bool useShape = tool == DTT_SHAPE_RECOGNITION_PEN ? recognised != CShapeRecognizer::None
                                                                : recognised == CShapeRecognizer::Line;
        return shape && useShape ? shape : CComPtr<IAnnotation4Base>(stroke);
    }
    if (recognised != CShapeRecognizer::None && shape && StartGestureCommand(recognised))
        return CComPtr<IAnnotation4Base>();
    return CComPtr<IAnnotation4Base>(stroke);
}

bool CAnnotationCreationLayer::StartGestureCommand(int recognised)
{
    if (recognised == CShapeRecognizer::Square) {
        if (m_launcher.IsMagnifierInstalled())
            m_launcher.StartMagnifier(false);
        return true;
    }
    if (recognised == CShapeRecognizer::Circle) {
        if (m_launcher.IsSpotlightInstalled())
            m_launcher.StartSpotlight(false);
        return true;
    }
    return false;
}

void CAnnotationCreationLayer::AddAnnotation(tagUNDOREDOTYPE, IAnnotation4Base* annotation)
{
    IPageController* controller = m_pUtilities ? m_pUtilities->GetPageController() : nullptr;
    if (!controller)
        return;
    const tagANNOTATION_ID id = controller->AddToMasterList(annotation);
    if (m_pAnnotationCallback && annotation)
        m_pAnnotationCallback->OnAnnotationAdded(annotation->get_RedrawRect(false, 1.0f), annotation, false,
                                                 static_cast<unsigned long>(id));
}

HRESULT CAnnotationCreationLayer::OnSetCurrentToolXML(int board, CAtlStringA toolXml, int pointerId,
                                                      bool bellagonBoard)
{
    if (!m_pToolManager)
        return E_FAIL;
    m_pToolManager->SetToolXML(board, toolXml, pointerId, bellagonBoard);
    const bool bellagonContact =
        CToolManagerHelper::IsToolChangeFromBellagon(board) && CToolManagerHelper::IsToolContactToolchange(toolXml);
    const short pointer = static_cast<short>(pointerId);

    short cutPointer = pointer;
    IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointer);
    if (!stroke && bellagonContact) {
        cutPointer = 0;
        stroke = GetLocalAnnotationCreation(0);
    }
    tagPOINT cut{0, 0};
    if (!stroke || !FinishStrokeAtItsLastPoint(cutPointer, &cut))
        return S_OK;
    CURSORACTION action = CURSORACTION_NONE;
    OnLButtonDown(pointer, SDGraphicsContextPtr(), 0, cut, action, SPECIAL_STATE_NONE);
    return S_OK;
}

bool CAnnotationCreationLayer::FinishStrokeAtItsLastPoint(short pointerId, tagPOINT* at)
{
    IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointerId);
    CAtlArray<tagPenPointF> points;
    if (!stroke || FAILED(stroke->GetAnnotationAsVectorList(false, points, true)) || points.GetCount() == 0)
        return false;
    const tagPenPointF& last = points[points.GetCount() - 1];
    const tagPOINT end{static_cast<LONG>(last.x), static_cast<LONG>(last.y)};
    OnLButtonUp(pointerId, SDGraphicsContextPtr(), 0, end);
    if (at)
        *at = end;
    return true;
}

bool CAnnotationCreationLayer::IsAnnotating(short pointerId)
{
    if (pointerId < 0)
        return !m_mapCreations.IsEmpty();
    return GetLocalAnnotationCreation(pointerId) != nullptr;
}

bool CAnnotationCreationLayer::IsErasing(short pointerId)
{
    return CPageLayer::IsErasing(pointerId);
}

bool CAnnotationCreationLayer::IsAnnotatingSimpleInk(int pointerId)
{
    IAnnotation4Base* stroke = GetLocalAnnotationCreation(pointerId);
    return stroke && stroke->GetAnnotationType() == ANNOTATION_PEN;
}

HRESULT CAnnotationCreationLayer::OnRButtonDown(unsigned int flags, tagPOINT point)
{
    return CPageLayer::OnRButtonDown(flags, point);
}

HRESULT CAnnotationCreationLayer::OnRButtonUp(unsigned int flags, tagPOINT point)
{
    return CPageLayer::OnRButtonUp(flags, point);
}

void CAnnotationCreationLayer::SetAnnotationCallback(IAnnotationCallbackLD* callback)
{
    m_pAnnotationCallback = callback;
    CPageLayer::SetAnnotationCallback(callback);
}

bool CAnnotationCreationLayer::TerminateAnnotationCreation(short pointerId)
{
    if (pointerId >= 0) {
        const bool had = GetLocalAnnotationCreation(pointerId) != nullptr;
        DropStroke(pointerId);
        return had;
    }
    const bool had = !m_mapCreations.IsEmpty();
    POSITION position = m_mapCreations.GetFirstPosition();
    while (position)
        m_mapCreations.GetNextValue(position)->Release();
    m_mapCreations.RemoveAll();
    return had;
}

bool CAnnotationCreationLayer::BoardHasToolUp(int board)
{
    const CToolManager* manager = dynamic_cast<const CToolManager*>(m_pToolManager);
    return manager && manager->BoardHasToolUp(board);
}

void CAnnotationCreationLayer::PrepareToolsForInputStream(int board, int pointerId)
{
    if (m_pToolManager)
        m_pToolManager->PrepareToolsForInputStream(board, pointerId);
}

void CAnnotationCreationLayer::PrepareToolsForKavioInputStream(int board, int pointerId)
{
    if (m_pToolManager)
        m_pToolManager->PrepareToolsForKavioInputStream(board, pointerId);
}
