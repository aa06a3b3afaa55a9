#pragma once
// Tables for the tests: index lists, cell contents made through the factory (texts, shapes,
// pictures from real PNG data), attribute sets written to and read from real XML.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "AnnotationFactory.h"
#include "CAtlArray.h"
#include "CTableData.h"
#include "CTextHelper.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "PictureTestSupport.h"

namespace table_test_support {

inline void Fill(CAtlArray<int>& into, std::initializer_list<int> values)
{
    into.RemoveAll();
    for (int v : values)
        into.Add(v);
}

inline std::vector<int> ToVector(const CAtlArray<int>& values)
{
    std::vector<int> out;
    for (unsigned i = 0; i < values.GetCount(); ++i)
        out.push_back(values[i]);
    return out;
}

inline std::vector<int> SelectedIndexes(const CTableData& table)
{
    CAtlArray<int> found;
    table.GetAllSelectCellsIndex(found);
    return ToVector(found);
}

inline void Select(CTableData& table, std::initializer_list<int> indexes)
{
    CAtlArray<int> list;
    Fill(list, indexes);
    table.SelectCells(list);
}

inline std::vector<float> VerticalPositions(const CTableData& table)
{
    std::vector<float> out;
    for (unsigned i = 0; i < table.GetVerticalSeperators().GetCount(); ++i)
        out.push_back(table.GetVerticalSeperators()[i]->GetPosition());
    return out;
}

inline std::vector<float> HorizontalPositions(const CTableData& table)
{
    std::vector<float> out;
    for (unsigned i = 0; i < table.GetHorizontalSeperators().GetCount(); ++i)
        out.push_back(table.GetHorizontalSeperators()[i]->GetPosition());
    return out;
}

// The rectangle of the cell as (x, y, width, height).
inline std::vector<float> CellBox(const CTableData& table, int index)
{
    const RectF r = table.GetCellRect(index);
    return {r.X, r.Y, r.Width, r.Height};
}

inline std::vector<float> RawBox(IAnnotation4Base* a)
{
    float l = 0, t = 0, r = 0, b = 0;
    a->get_RawPosition(&l, &t, &r, &b);
    return {l, t, r - l, b - t};
}

// Fills an empty table with cells of the rectangles (x, y, width, height): one separator object
// per distinct x and per distinct y, each spanning the whole table, shared by every cell edge at
// that position.
inline void BuildTable(CTableData& table, const std::vector<std::vector<float>>& rects)
{
    std::vector<float> xs, ys;
    for (const auto& r : rects) {
        for (float x : {r[0], r[0] + r[2]})
            if (std::find(xs.begin(), xs.end(), x) == xs.end())
                xs.push_back(x);
        for (float y : {r[1], r[1] + r[3]})
            if (std::find(ys.begin(), ys.end(), y) == ys.end())
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<CVerticalSeperatorPtr> vs;
    std::vector<CHorizontalSeperatorPtr> hs;
    for (float x : xs)
        vs.emplace_back(new CVerticalSeperator(x));
    for (float y : ys)
        hs.emplace_back(new CHorizontalSeperator(y));
    for (const auto& v : vs) {
        v->SetStart(hs.front());
        v->SetEnd(hs.back());
        table.InsertNewSeperator(v);
    }
    for (const auto& h : hs) {
        h->SetStart(vs.front());
        h->SetEnd(vs.back());
        table.InsertNewSeperator(h);
    }
    auto at = [](const std::vector<float>& positions, float p) {
        return std::find(positions.begin(), positions.end(), p) - positions.begin();
    };
    for (const auto& r : rects)
        table.InsertNewCell(CTableCellPtr(new CTableCell(vs[at(xs, r[0])], hs[at(ys, r[1])], vs[at(xs, r[0] + r[2])],
                                                         hs[at(ys, r[1] + r[3])])));
}

// A text annotation in the font made through the text helper.
inline CComPtr<IAnnotation4Base> MakeText(const wchar_t* text, float size)
{
    picture_test_support::EnsureApplication();
    const CFontInfo font(L"Liberation Sans", 0, size, false, false, false, 0);
    return CTextHelper::CreateTextAnnotation(text, &font, nullptr, 0, 0, false);
}

// A shape of the factory at the rectangle.
inline CComPtr<IAnnotation4Base> MakeShape(float x, float y, float width, float height)
{
    picture_test_support::EnsureApplication();
    CComPtr<IAnnotation4Base> shape = CreateAnnotationObject(ANNOTATION_SHAPE, nullptr);
    if (shape)
        shape->put_RawPosition(x, y, x + width, y + height);
    return shape;
}

// A picture read from an image element whose data is a PNG of the pixel size, shown at the box.
inline CComPtr<IAnnotation4Base> MakePicture(int pixelWidth, int pixelHeight, float x, float y, float width,
                                             float height)
{
    picture_test_support::EnsureApplication();
    const std::string element =
        "<image x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
        "\" height=\"" + std::to_string(height) + "\" xlink:href=\"" +
        picture_test_support::DataReference(picture_test_support::PngBytes(pixelWidth, pixelHeight, 0xFF20A040)) +
        "\"/>";
    return picture_test_support::Read(element);
}

// Writes `write(writer)` as the attributes of one element "e" and parses it back.
template <class Write>
std::string AttributesXml(Write write)
{
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    writer->startElement("e");
    write(writer);
    writer->endElement("e");
    const std::string text = writer->get_output().GetString();
    writer->Release();
    return text;
}

// A parsed element of one XML text.
struct ParsedElement {
    explicit ParsedElement(const std::string& text) { document.Parse(text.c_str()); }
    TiXmlElement* get() { return document.FirstChildElement(); }
    const char* Attr(const char* name) { return get() ? get()->Attribute(name) : nullptr; }
    TiXmlDocument document;
};

}  // namespace table_test_support
