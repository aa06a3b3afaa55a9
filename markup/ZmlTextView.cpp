#include "ZmlTextView.h"

#include "ZmlAnnotationPainting.h"

#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "NumberText.h"
#include "PathHelpers.h"
#include "SDBitmap.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"

#include <tinyxml.h>

#include <cmath>

namespace {

// The measuring surface. Its size does not change what a single line measures, so it stays small
// whatever the text's length and font size.
const int kTextViewMeasureSide = 16;

// Six decimals with a decimal point, whatever locale Qt set.
std::string TextViewNumber(float value)
{
    return FixedNumber(double(value), 6).GetString();
}

// Sets the attribute unless its value is empty.
void TextViewAttribute(TiXmlElement& element, const char* name, const std::string& value)
{
    if (!value.empty())
        element.SetAttribute(name, value);
}

}  // namespace

ZmlTextView::ZmlTextView() = default;

ZmlTextView::~ZmlTextView() = default;

void ZmlTextView::Initialize(const boost::shared_ptr<ZmlTextModel>& model,
                             const boost::shared_ptr<ZmlController>& controller, ZmlWidgetView* parent)
{
    ZmlWidgetView::Initialize(boost::shared_ptr<ZmlWidgetModel>(model), controller, parent);
    m_textModel = model;
    if (!model)
        return;
    if (controller)
        m_text = controller->GetStringForAlias(MakeWideStringFromUTF8String(model->GetText()));
    const float fontSize = float(model->GetFontSize());
    const SizeF size = m_text.IsEmpty() ? SizeF(0, fontSize) : MeasureText(fontSize);
    // The model itself: a view left unbound without a controller still sizes its model.
    model->SetSize(size.Width, size.Height);
    BuildAnnotation(size.Width, size.Height, fontSize);
}

boost::shared_ptr<ZmlTextModel> ZmlTextView::GetTextModel()
{
    return m_textModel;
}

SizeF ZmlTextView::MeasureText(float fontSize) const
{
    const SDImagePtr surface(new SDBitmap(kTextViewMeasureSide, kTextViewMeasureSide));
    SDGraphicsContext context(surface);
    const SDFont font(m_textModel->GetFont(), fontSize, 0, eSDUnitPixel);
    RectF measured;
    context.MeasureString(m_text, m_text.GetLength(), &font, PointF(0, 0), &measured);
    return SizeF(std::floor(measured.Width), std::floor(measured.Height) - 2);
}

void ZmlTextView::BuildAnnotation(float width, float height, float fontSize)
{
    TiXmlElement text("text");
    CAtlStringA transform("translate(");
    AppendNumberList(transform, {0.0, 0.0}, 6);
    transform += ") rotate(";
    AppendNumberList(transform, {0.0, double(width * 0.5f), double(height * 0.5f)}, 6);
    transform += ") scale(";
    AppendNumberList(transform, {1.0, 1.0}, 6);
    transform += ")";
    TextViewAttribute(text, "transform", transform.GetString());
    TextViewAttribute(text, "editwidth", TextViewNumber(width));
    TextViewAttribute(text, "editheight", TextViewNumber(height));
    TextViewAttribute(text, "forcewidth", "0");
    TextViewAttribute(text, "textdirection", "0");

    TiXmlElement paragraph("tspan");
    TextViewAttribute(paragraph, "justification", "left");
    TextViewAttribute(paragraph, "bullet", "0");
    TiXmlElement line("tspan");
    TiXmlElement run("tspan");
    TextViewAttribute(run, "x", TextViewNumber(1.18f));
    TextViewAttribute(run, "y", TextViewNumber(fontSize - 1));
    TextViewAttribute(run, "textLength", TextViewNumber(width));
    TextViewAttribute(run, "font-family", MakeUTF8StringFromUnicodeString(m_textModel->GetFont()).GetString());
    TextViewAttribute(run, "font-size", TextViewNumber(fontSize));
    TextViewAttribute(run, "fill", "#000000");
    run.InsertEndChild(TiXmlText(MakeUTF8StringFromUnicodeString(m_text).GetString()));
    line.InsertEndChild(run);
    paragraph.InsertEndChild(line);
    text.InsertEndChild(paragraph);

    m_annotation.Release();
    IAnnotation4Base* made = nullptr;
    if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLNode(&text, nullptr, &made, false)))
        m_annotation.Attach(made);
    else if (made)
        made->Release();
}

void ZmlTextView::RenderInto(const boost::shared_ptr<SDGraphicsContext>& context, const RectF* update)
{
    if (!context || !HitTestWidgetAgainstRectangle(update) || !m_annotation)
        return;
    DrawViewAnnotation(m_annotation, context, *update, !IsEnabled());
}
