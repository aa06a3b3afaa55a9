#include "CForegroundLayer.h"

#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "IAnnotationCallbackLD.h"
#include "ILayeredDisplayUtilities.h"
#include "IPageController.h"
#include "IPageModel.h"

CForegroundLayer::CForegroundLayer()
{
    m_enabled = true;
}

CForegroundLayer::~CForegroundLayer() = default;

void CForegroundLayer::SetUtilities(ILayeredDisplayUtilities* utilities)
{
    m_utilities = utilities;
}

void CForegroundLayer::EnableLayer(bool enable)
{
    m_enabled = enable;
}

LAYERTYPE CForegroundLayer::GetLayerType()
{
    return LAYERTYPE_FOREGROUND;
}

void CForegroundLayer::RefreshBackingStore(const SDGraphicsContextPtr& context, CRect rect)
{
    CPageLayer::RefreshBackingStore(context, rect);
    IPageModel* model = m_utilities ? m_utilities->GetPageModel() : nullptr;
    if (!model || !context)
        return;
    const float zoom = m_utilities->GetRawZoom();
    const unsigned count = model->GetForegroundAnnotationCount();
    for (unsigned i = 0; i < count; ++i) {
        CComPtr<IAnnotation4Base> annotation = model->GetForegroundAnnotationByIndex(i);
        if (!annotation)
            continue;
        annotation->DrawAnnotation(context, static_cast<tagRECT*>(rect), false, zoom);
        annotation->DrawLink(context, zoom);
    }
}

HRESULT CForegroundLayer::OnLButtonDown(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                        tagPOINT point, CURSORACTION& action, SPECIAL_STATE state)
{
    return CPageLayer::OnLButtonDown(pointerId, context, flags, point, action, state);
}

HRESULT CForegroundLayer::OnLButtonUp(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                      tagPOINT point)
{
    return CPageLayer::OnLButtonUp(pointerId, context, flags, point);
}

bool CForegroundLayer::IsAnnotating(short pointerId)
{
    return CPageLayer::IsAnnotating(pointerId);
}

bool CForegroundLayer::IsErasing(short pointerId)
{
    return CPageLayer::IsErasing(pointerId);
}

HRESULT CForegroundLayer::OnMouseMove(short pointerId, const SDGraphicsContextPtr& context, unsigned int flags,
                                      tagPOINT point)
{
    return CPageLayer::OnMouseMove(pointerId, context, flags, point);
}

HRESULT CForegroundLayer::OnRButtonDown(unsigned int flags, tagPOINT point)
{
    return CPageLayer::OnRButtonDown(flags, point);
}

HRESULT CForegroundLayer::OnRButtonUp(unsigned int flags, tagPOINT point)
{
    return CPageLayer::OnRButtonUp(flags, point);
}

HRESULT CForegroundLayer::InsertAnnotation(CAtlStringA xml, bool add)
{
    IPageController* controller = m_utilities ? m_utilities->GetPageController() : nullptr;
    if (!controller)
        return E_FAIL;
    CComPtr<IAnnotation4Base> annotation;
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), nullptr, &annotation);
    if (add && annotation) {
        const tagANNOTATION_ID id = controller->AddToMasterList(annotation);
        m_utilities->BitmapChanged(true, nullptr);
        m_utilities->RequestPageRedraw(nullptr, false);
        if (m_annotationCallback)
            m_annotationCallback->OnAnnotationAdded(annotation->get_RedrawRect(false, 1.0f), annotation, true,
                                                    static_cast<unsigned long>(id));
    }
    return S_OK;
}

HRESULT CForegroundLayer::RemoveAnnotation(unsigned long id)
{
    IPageController* controller = m_utilities ? m_utilities->GetPageController() : nullptr;
    IPageModel* model = m_utilities ? m_utilities->GetPageModel() : nullptr;
    if (!controller || !model)
        return E_FAIL;
    CComPtr<IAnnotation4Base> annotation = model->GetForegroundAnnotationByID(id);
    if (!annotation)
        return S_OK;
    CRect rect = annotation->get_RedrawRect(false, 1.0f);
    controller->RemoveFromMasterList(id);
    m_utilities->RequestPageRedraw(&rect, false);
    m_utilities->BitmapChanged(true, nullptr);
    return S_OK;
}

void CForegroundLayer::SetAnnotationCallback(IAnnotationCallbackLD* callback)
{
    m_annotationCallback = callback;
    CPageLayer::SetAnnotationCallback(callback);
}
