#pragma once
// Text models for the tests: the offscreen application, fonts, one-run models and the document
// form of a model.
#include <memory>
#include <tinyxml.h>

#include "CTextProperties.h"
#include "IZENTAXMLWriter.h"
#include "OffscreenApplication.h"

namespace text_test_support {

using offscreen_application::EnsureApplication;

inline CFontInfo Sans(float size, unsigned long colour = 0x000000)
{
    return CFontInfo(L"Liberation Sans", 0, size, false, false, false, colour);
}

inline std::unique_ptr<CTSpan> Span(const wchar_t* text, const CFontInfo& font, float x = 0, float y = 0,
                                    float width = 0)
{
    std::unique_ptr<CTSpan> span(new CTSpan);
    span->text = text;
    span->fontInfo = font;
    span->x = x;
    span->y = y;
    span->width = width;
    return span;
}

// A model of one paragraph holding one line of the given spans.
inline std::unique_ptr<CTextProperties> OneLine(std::vector<std::unique_ptr<CTSpan>> spans)
{
    std::unique_ptr<CSpanLines> line(new CSpanLines);
    line->spans = std::move(spans);
    std::unique_ptr<CParagraph> paragraph(new CParagraph);
    paragraph->lines.push_back(std::move(line));
    std::unique_ptr<CTextProperties> model(new CTextProperties);
    model->paragraphs.push_back(std::move(paragraph));
    return model;
}

inline std::unique_ptr<CTextProperties> OneSpan(const wchar_t* text, const CFontInfo& font)
{
    std::vector<std::unique_ptr<CTSpan>> spans;
    spans.push_back(Span(text, font, 0, 20, 50));
    return OneLine(std::move(spans));
}

// The model's attributes and tspans inside a text element.
inline std::string ModelXml(const CTextProperties& model)
{
    CComPtr<IZENTAXMLWriter> writer;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    writer->startElement("text");
    model.GenerateSVG(writer);
    writer->endElement("text");
    return std::string(writer->get_output().GetString());
}

inline std::unique_ptr<CTextProperties> ModelFromXml(const std::string& xml, HRESULT* hr = nullptr)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    std::unique_ptr<CTextProperties> model(new CTextProperties);
    HRESULT result = model->LoadFromSVG(document.FirstChildElement());
    if (hr)
        *hr = result;
    return model;
}

}  // namespace text_test_support
