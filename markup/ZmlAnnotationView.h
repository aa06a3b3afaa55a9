#pragma once
// The view of one annotation described by XML text in its model. It draws its own annotation,
// parsed from that text, in its local coordinates, and is sized from its origin to the
// annotation's far corner. Text that does not parse leaves it without an annotation: it paints
// nothing and keeps its size. GUI thread only.

#include "ZmlAnnotationModel.h"
#include "ZmlWidgetView.h"

#include "CComPtr.h"

class CAnnProp;
class IAnnotation4Base;

class ZmlAnnotationView : public ZmlWidgetView {
public:
    ZmlAnnotationView();
    ~ZmlAnnotationView() override;

    // Draws the annotation where the update rectangle meets the view; a disabled view draws it at
    // half its opacity and leaves the opacity as it was.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;
    // Rebuilds the annotation when the model's text changes; other changes go to the base.
    // Ignores models that are not annotation models.
    void OnZmlWidgetPropertyChanged(const boost::shared_ptr<ZmlWidgetModel>& model,
                                    ZmlWidgetProperty property) override;

    using ZmlWidgetView::Initialize;
    // Binds the view and builds its annotation from the model's text.
    virtual void Initialize(const boost::shared_ptr<ZmlAnnotationModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlAnnotationModel> GetAnnotationModel();
    // The annotation shown (the view keeps it); null when the text did not parse.
    IAnnotation4Base* GetShownAnnotation() const { return m_annotation; }
    // Puts the property on the shown annotation only; the model's text stays, so the change lasts
    // until the annotation is next rebuilt.
    virtual void SetAnnotationProperty(const CAnnProp& property);
    // Shows the annotation's XML through the text form; the object itself is not kept. Nothing for
    // an empty pointer.
    virtual void SetAnnotation(CComPtr<IAnnotation4Base>& annotation, bool force);
    // Stores the text in the model and shows it: rebuilds, moves to the model's position, sizes
    // to the annotation, asks a containing panel to lay out again and repaints. Nothing without a
    // model, or when the text equals the model's and force is false.
    virtual void SetAnnotation(const CAtlString& xml, bool force);

private:
    // Replaces the annotation by one parsed from the text; false when it does not parse.
    bool Rebuild(const CAtlStringA& xml);
    void SizeToAnnotation();

    boost::shared_ptr<ZmlAnnotationModel> m_annotationModel;
    CComPtr<IAnnotation4Base> m_annotation;
};
