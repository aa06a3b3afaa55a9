#include "ZmlAnnotationView.h"

#include "CAnnProp.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "ZmlAnnotationPainting.h"
#include "ZmlPanelView.h"

#include <boost/pointer_cast.hpp>

ZmlAnnotationView::ZmlAnnotationView() = default;

ZmlAnnotationView::~ZmlAnnotationView() = default;

void ZmlAnnotationView::Initialize(const boost::shared_ptr<ZmlAnnotationModel>& model,
                                   const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    ZmlWidgetView::Initialize(model, controller, parent);
    m_annotationModel = model;
    if (!m_annotationModel || !Rebuild(m_annotationModel->GetAnnotationXml()))
        return;
    SizeToAnnotation();
}

boost::shared_ptr<ZmlAnnotationModel> ZmlAnnotationView::GetAnnotationModel()
{
    return m_annotationModel;
}

void ZmlAnnotationView::SetAnnotationProperty(const CAnnProp& property)
{
    if (m_annotation)
        m_annotation->PutProperty(property);
}

void ZmlAnnotationView::SetAnnotation(CComPtr<IAnnotation4Base>& annotation, bool force)
{
    if (!annotation)
        return;
    CAtlStringA xml;
    CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(annotation, xml, XSAVE_NORMAL);
    SetAnnotation(CAtlString(xml), force);
}

void ZmlAnnotationView::SetAnnotation(const CAtlString& xml, bool force)
{
    if (!m_annotationModel)
        return;
    if (!force && CAtlString(m_annotationModel->GetAnnotationXml()) == xml)
        return;
    const CAtlStringA narrow(xml);
    // A changed text comes back through the model's notification, one level deep.
    m_annotationModel->SetAnnotation(narrow);
    if (!Rebuild(narrow))
        return;
    SetViewLocation(m_annotationModel->GetX(), m_annotationModel->GetY());
    SizeToAnnotation();
    if (auto* panel = dynamic_cast<ZmlPanelView*>(Parent()))
        panel->RepackLayout();
    InvalidateWidget();
}

void ZmlAnnotationView::OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                                   ZmlWidgetProperty property)
{
    const auto annotationModel = boost::dynamic_pointer_cast<ZmlAnnotationModel>(model);
    if (!annotationModel)
        return;
    if (property == PROP_ANNOTATION)
        SetAnnotation(CAtlString(annotationModel->GetAnnotationXml()), true);
    ZmlWidgetView::OnZmlWidgetPropertyChanged(model, property);
}

void ZmlAnnotationView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!m_annotation || !update || !HitTestWidgetAgainstRectangle(update))
        return;
    DrawViewAnnotation(m_annotation, context, *update, !IsEnabled());
}

bool ZmlAnnotationView::Rebuild(const CAtlStringA& xml)
{
    m_annotation.Release();
    IAnnotation4Base* parsed = nullptr;
    const HRESULT result = CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.GetString(), nullptr, &parsed);
    m_annotation.Attach(parsed);
    if (FAILED(result))
        m_annotation.Release();
    return !!m_annotation;
}

void ZmlAnnotationView::SizeToAnnotation()
{
    RectF position;
    m_annotation->get_RawPosition(&position);
    SetSize(position.X + position.Width, position.Y + position.Height);
}
