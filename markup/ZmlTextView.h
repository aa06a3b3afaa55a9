#pragma once
// The view of a text model: the model's text, resolved as an alias by the controller, shown as a
// text annotation so that labels look like text annotations. The view is sized to the measured
// text (0 wide and the font size high for an empty text). Without a controller the text stays
// empty. GUI thread only.

#include "ZmlTextModel.h"
#include "ZmlWidgetView.h"

#include "CComPtr.h"

class IAnnotation4Base;

class ZmlTextView : public ZmlWidgetView {
public:
    ZmlTextView();
    ~ZmlTextView() override;

    using ZmlWidgetView::Initialize;

    // The annotation draws itself where the update meets the view; a disabled model draws it at
    // half its opacity and leaves the opacity as it was.
    void RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update) override;

    // Binds the view, resolves the text, sizes the view and builds the annotation.
    virtual void Initialize(const boost::shared_ptr<ZmlTextModel>& model,
                            const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent);
    virtual boost::shared_ptr<ZmlTextModel> GetTextModel();

    // The text shown, after alias resolution.
    const CAtlString& GetText() const { return m_text; }
    // The annotation that draws the text; null when none was made.
    IAnnotation4Base* GetAnnotation() const { return m_annotation; }

private:
    // The size of the text in the model's font, as the view takes it.
    SizeF MeasureText(float fontSize) const;
    void BuildAnnotation(float width, float height, float fontSize);

    boost::shared_ptr<ZmlTextModel> m_textModel;
    CComPtr<IAnnotation4Base> m_annotation;
    CAtlString m_text;
};

typedef boost::shared_ptr<ZmlTextView> ZmlTextViewPtr;
