// Tables of 30 x 30 cells holding short texts. Reading: the document reader making the table
// from its text, against a floor of TinyXML parsing the same text plus the reader making the 900
// cell texts alone from their elements (at most 3). Clipboard export: the table's HTML (property
// 83), against a floor of the XML writer emitting the same HTML body from a parsed copy (at most 3).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>
#include <tinyxml.h>

#include "AnnotationFactory.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationTable.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "RatioReporter.h"

namespace {

constexpr const char* kMine = "table";
constexpr const char* kBaseline = "floor";
constexpr unsigned kSide = 30;

CComPtr<IAnnotation4Base> MakeTable()
{
    CComPtr<IAnnotation4Base> table = CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), kSide, kSide);
    // Cells of 100 x 40, wide enough for their texts on one line.
    table->put_RawPosition(0, 0, 100.0f * kSide, 40.0f * kSide);
    IAnnotation4Table* cells = nullptr;
    table->QueryInterface(UUID_IAnnotation4Table, reinterpret_cast<void**>(&cells));
    const CFontInfo font(L"Liberation Sans", 0, 12, false, false, false, 0);
    for (unsigned i = 0; i < kSide * kSide; ++i) {
        CAtlString text;
        text.Format(L"c%u", i);
        cells->SetCellContent(int(i), CTextHelper::CreateTextAnnotation(text, &font, nullptr, 0, 0, false));
    }
    cells->Release();
    return table;
}

const std::string& TableDocument()
{
    static const std::string text = [] {
        CComPtr<IAnnotation4Base> table = MakeTable();
        IZENTAXMLWriter* writer = nullptr;
        IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
        table->SaveToXML(XSAVE_NORMAL, writer, 0);
        std::string saved = writer->get_output().GetString();
        writer->Release();
        return saved;
    }();
    return text;
}

void ReadTable(benchmark::State& state)
{
    const std::string& text = TableDocument();
    for (auto _ : state) {
        IAnnotation4Base* out = nullptr;
        if (FAILED(CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), nullptr, &out)) || !out) {
            state.SkipWithError("the table was not read");
            return;
        }
        out->Release();
    }
}

void ReadFloor(benchmark::State& state)
{
    const std::string& text = TableDocument();
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(text.c_str());
        int made = 0;
        for (TiXmlElement* cell = document.RootElement()->FirstChildElement("svg"); cell;
             cell = cell->NextSiblingElement("svg"))
            for (TiXmlElement* c = cell->FirstChildElement("text"); c; c = c->NextSiblingElement("text")) {
                IAnnotation4Base* out = nullptr;
                if (SUCCEEDED(CXMLAnnotationHelper::CreateAnnotationFromXMLNode(c, nullptr, &out, false)) && out) {
                    out->Release();
                    ++made;
                }
            }
        if (made != int(kSide * kSide)) {
            state.SkipWithError("the floor did not make every text");
            return;
        }
    }
}

CComPtr<IAnnotation4Base>& HtmlTable()
{
    static CComPtr<IAnnotation4Base> table = MakeTable();
    return table;
}

void HtmlOfTable(benchmark::State& state)
{
    for (auto _ : state) {
        CHtmlTextProp html;
        HtmlTable()->GetProperty(&html);
        benchmark::DoNotOptimize(html.m_value.GetLength());
    }
}

// Writes the element as the export does: attributes, escaped text, children.
void Emit(IZENTAXMLWriter* writer, const TiXmlElement* element)
{
    writer->startElement(element->Value());
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        writer->WriteTextAttribute(a->Name(), a->Value());
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* e = child->ToElement())
            Emit(writer, e);
        else if (const TiXmlText* t = child->ToText())
            writer->WriteEscapedElementContents(t->Value());
    }
    writer->endElement(element->Value());
}

void HtmlFloor(benchmark::State& state)
{
    CHtmlTextProp html;
    HtmlTable()->GetProperty(&html);
    const std::string whole = html.m_value.GetString();
    const size_t start = whole.find("<TABLE");
    TiXmlDocument body;
    body.Parse(whole.substr(start, whole.rfind("</TABLE>") + 8 - start).c_str());
    if (!body.RootElement()) {
        state.SkipWithError("no body");
        return;
    }
    for (auto _ : state) {
        IZENTAXMLWriter* writer = nullptr;
        IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
        Emit(writer, body.RootElement());
        benchmark::DoNotOptimize(writer->get_output().GetLength());
        writer->Release();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("Read30x30/table", ReadTable)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Read30x30/floor", ReadFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Html30x30/table", HtmlOfTable)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Html30x30/floor", HtmlFloor)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline, "Table time / floor time (at most 3 each)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
