// A whole page of annotations, each road against a floor doing the same work in the same run:
//   Repaint: 500 mixed annotations (pen, highlighter, fancy pen, shape, straight line, text, group,
//            picture) drawn into a 1920 x 1080 picture, against QPainter drawing their outlines
//            (the same strokes, shapes, lines, runs of text and pictures) directly. At most 3.
//   Document: a page of 1 000 of them written to its document text and read back, against
//            TinyXML parsing that text plus the XML writer emitting it again. At most 3.
//   Gallery: a gallery item saved from a picture of 5 MB, against zipping the folder of that
//            item alone. At most 1.5.
#include <benchmark/benchmark.h>

#include "AnnotationFactory.h"
#include "CGalleryItemFileHelper.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CXMLAnnotationHelper.h"
#include "CZipHelper.h"
#include "CoAnnotationCollection.h"
#include "CoAnnotationText.h"
#include "IZENTAXMLWriter.h"
#include "RatioReporter.h"
#include "SDFont.h"
#include "SDGraphicsContext.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kMine = "Page";
constexpr const char* kBaseline = "Floor";
// The kinds of the page, taken in turn.
enum Kind { kPen, kHighlighter, kFancyPen, kShape, kLine, kText, kGroup, kPicture, kKinds };
const wchar_t* const kWords = L"Notes on the board";

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage Tile()
{
    QImage tile(48, 32, QImage::Format_ARGB32);
    tile.fill(QColor(40, 150, 90));
    QPainter(&tile).fillRect(8, 8, 16, 16, QColor(230, 200, 40));
    return tile;
}

std::string Colour(int i)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (i * 53) % 256, (i * 97) % 256, (i * 151) % 256);
    return text;
}

std::string Points(const std::vector<QPointF>& points)
{
    std::string text;
    char one[32];
    for (const QPointF& p : points) {
        std::snprintf(one, sizeof one, "%.0f,%.0f ", p.x(), p.y());
        text += one;
    }
    return text;
}

// One annotation of the page: what it is, where, and what its floor draws.
struct Item {
    int kind = 0;
    QPointF origin;
    std::vector<QPointF> stroke;  // ink, fancy pen, group (its two strokes share it, offset)
    QColor colour;
    int width = 0;
};

std::vector<QPointF> Stroke(QPointF origin, int i)
{
    std::vector<QPointF> points;
    for (int k = 0; k < 24; ++k)
        points.emplace_back(origin.x() + 3 * k, origin.y() + 20 + ((k * 7 + i) % 13) * 2 - 12);
    return points;
}

Item MakeItem(int i)
{
    Item item;
    item.kind = i % kKinds;
    item.origin = QPointF(20 + (i % 25) * 74, 20 + (i / 25 % 20) * 52);  // a 25 x 20 grid
    item.stroke = Stroke(item.origin, i);
    item.colour = QColor(Colour(i).c_str());
    item.width = item.kind == kHighlighter ? 14 : 3;
    return item;
}

std::string ItemXml(const Item& item, const std::string& picture)
{
    const std::string points = Points(item.stroke), colour = item.colour.name().toStdString();
    const std::string x = std::to_string(int(item.origin.x())), y = std::to_string(int(item.origin.y()));
    switch (item.kind) {
    case kPen:
        return "<polyline points=\"" + points + "\" stroke=\"" + colour +
               "\" stroke-width=\"3\"/>";
    case kHighlighter:
        return "<polyline hilighter=\"1\" points=\"" + points + "\" stroke=\"" + colour +
               "\" stroke-width=\"14\"/>";
    case kFancyPen:
        return "<g class=\"fancypen\" pentype=\"0\" stroke-width=\"3\" points=\"" + points +
               "\"><g class=\"penink\" inkstyle=\"1\"><polyline points=\"" + points + "\" stroke=\"" +
               colour + "\" stroke-width=\"3\"/></g></g>";
    case kShape:
        return "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"70\" height=\"40\" stroke=\"" +
               colour + "\" stroke-width=\"3\"/>";
    case kLine:
        return "<line x1=\"" + x + "\" y1=\"" + y + "\" x2=\"" + std::to_string(int(item.origin.x()) + 70) +
               "\" y2=\"" + std::to_string(int(item.origin.y()) + 40) + "\" stroke=\"" +
               colour + "\" stroke-width=\"3\"/>";
    case kGroup: {
        std::vector<QPointF> second;
        for (const QPointF& p : item.stroke)
            second.emplace_back(p.x(), p.y() + 20);
        const std::string pen = "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>";
        return "<g class=\"group\"><polyline points=\"" + points + pen + "<polyline points=\"" + Points(second) +
               pen + "</g>";
    }
    case kPicture:
        return "<image x=\"" + x + "\" y=\"" + y + "\" width=\"48\" height=\"32\" xlink:href=\"" + picture + "\"/>";
    }
    return std::string();
}

CComPtr<IAnnotation4Base> Read(const char* text)
{
    CComPtr<IAnnotation4Base> held;
    IAnnotation4Base* read = nullptr;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text, nullptr, &read) == S_OK)
        held.Attach(read);
    return held;
}

CFontInfo Font() { return CFontInfo(L"Liberation Sans", 0, 14, false, false, false, 0x202020); }

CComPtr<IAnnotation4Base> MakeAnnotation(const Item& item, const std::string& picture)
{
    if (item.kind == kText) {
        CComPtr<IAnnotation4Base> text = CreateAnnotationObject(ANNOTATION_TEXT, nullptr);
        const CFontInfo font = Font();
        CTextHelper::SetText(text, kWords, &font, 200, 100, true);
        RectF box;
        text->get_RawPosition(&box);
        text->OffsetBoundingRect(float(item.origin.x()) - box.X, float(item.origin.y()) - box.Y);
        return text;
    }
    return Read(ItemXml(item, picture).c_str());
}

struct Page {
    explicit Page(int count)
    {
        tile = Tile();
        const std::string picture = "data:;base64," + Png(tile).toBase64().toStdString();
        for (int i = 0; i < count; ++i) {
            items.push_back(MakeItem(i));
            annotations.push_back(MakeAnnotation(items.back(), picture));
            if (!annotations.back())
                std::fprintf(stderr, "annotation %d (kind %d) was not made\n", i, items.back().kind);
        }
    }
    std::vector<Item> items;
    std::vector<CComPtr<IAnnotation4Base>> annotations;
    QImage tile;
};

void RepaintPage(benchmark::State& state)
{
    const Page page(500);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const RectF clip(0, 0, 1920, 1080);
    for (auto _ : state) {
        image.fill(Qt::white);
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        for (const CComPtr<IAnnotation4Base>& a : page.annotations)
            if (a)
                a->DrawAnnotation(ctx, clip, false, 1.0f);
    }
}

// The runs of one text annotation in page coordinates, with their fonts.
struct Run {
    QPointF at;
    QString text;
    QFont font;
    QColor colour;
};

std::vector<Run> Runs(IAnnotation4Base* a)
{
    std::vector<Run> runs;
    RectF box;
    a->get_RawPosition(&box);
    for (const auto& paragraph : static_cast<CoAnnotationText*>(a)->GetTextProperties()->paragraphs)
        for (const auto& line : paragraph->lines)
            for (const auto& span : line->spans) {
                SDFont font(span->fontInfo.faceName, span->DrawnSize(), span->CalculateFontStyle());
                const QFont& qfont = *font.GetRawFont();
                const float ascent = float(QFontMetricsF(qfont).ascent());
                runs.push_back({QPointF(box.X + span->x, box.Y + span->y - ascent), span->text, qfont,
                                QColor::fromRgb(QRgb(0xFF202020u))});
            }
    return runs;
}

void RepaintFloor(benchmark::State& state)
{
    const Page page(500);
    std::vector<std::vector<Run>> texts;
    for (size_t i = 0; i < page.items.size(); ++i)
        texts.push_back(page.items[i].kind == kText ? Runs(page.annotations[i]) : std::vector<Run>());
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < page.items.size(); ++i) {
            const Item& item = page.items[i];
            QPen pen(item.colour, item.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            if (item.kind == kHighlighter)
                pen.setColor(QColor(item.colour.red(), item.colour.green(), item.colour.blue(), 128));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            switch (item.kind) {
            case kPen:
            case kHighlighter:
            case kFancyPen:
                painter.drawPolyline(item.stroke.data(), int(item.stroke.size()));
                break;
            case kShape:
                painter.drawRect(QRectF(item.origin, QSizeF(70, 40)));
                break;
            case kLine:
                painter.drawLine(item.origin, item.origin + QPointF(70, 40));
                break;
            case kText:
                for (const Run& run : texts[i]) {
                    painter.setFont(run.font);
                    painter.setPen(run.colour);
                    painter.drawText(QRectF(run.at, QSizeF(1e4, 1e4)), Qt::AlignLeft | Qt::AlignTop, run.text);
                }
                break;
            case kGroup:
                painter.drawPolyline(item.stroke.data(), int(item.stroke.size()));
                painter.translate(0, 20);
                painter.drawPolyline(item.stroke.data(), int(item.stroke.size()));
                painter.translate(0, -20);
                break;
            case kPicture:
                painter.drawImage(QRectF(item.origin, QSizeF(48, 32)), page.tile);
                break;
            }
        }
    }
}

// The page of 1 000 as one group, and its document text.
struct Document {
    Document() : page(1000)
    {
        CoAnnotationCollection* group = new CoAnnotationCollection(nullptr);
        asBase.Attach(group);
        for (const CComPtr<IAnnotation4Base>& a : page.annotations)
            if (a)
                group->InsertAnnotation(a, -1);
        CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(asBase, text, XSAVE_NORMAL);
    }
    Page page;
    CComPtr<IAnnotation4Base> asBase;
    CAtlStringA text;
};

void SaveLoadPage(benchmark::State& state)
{
    const Document document;
    for (auto _ : state) {
        CAtlStringA text;
        CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(document.asBase, text, XSAVE_NORMAL);
        CComPtr<IAnnotation4Base> read = Read(text);
        benchmark::DoNotOptimize(read.p);
    }
    state.counters["bytes"] = double(document.text.GetLength());
}

CAtlStringA ParseAndWrite(const char* text)
{
    TiXmlDocument parsed;
    parsed.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    CComPtr<IZENTAXMLWriter> writer;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    writer->CopyElementToXMLWriter(parsed.FirstChildElement());
    return writer->get_output();
}

void SaveLoadFloor(benchmark::State& state)
{
    const Document document;
    if (ParseAndWrite(document.text) != document.text)
        std::fprintf(stderr, "the floor's text differs from the document's\n");
    for (auto _ : state) {
        CAtlStringA text = ParseAndWrite(document.text);
        benchmark::DoNotOptimize(text.GetLength());
    }
}

CAtlString Wide(const QString& path) { return CAtlString(path.toUtf8().constData()); }

// A picture annotation of a 5 MB picture (noise, which PNG cannot shrink) read from its data.
struct BigPicture {
    BigPicture()
    {
        QImage noise(1400, 1250, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = random.generate();
        }
        const QByteArray png = Png(noise);
        bytes = png.size();
        const std::string element = "<image x=\"0\" y=\"0\" width=\"1400\" height=\"1250\" xlink:href=\"data:;base64," +
                                    png.toBase64().toStdString() + "\"/>";
        picture = Read(element.c_str());
    }
    CComPtr<IAnnotation4Base> picture;
    int bytes = 0;
    QTemporaryDir folder;
};

void GallerySave(benchmark::State& state)
{
    const BigPicture big;
    const CZentaFilePath package(Wide(big.folder.filePath("item.galleryitem")));
    for (auto _ : state)
        CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(big.picture, package);
    state.counters["picture"] = big.bytes;
    state.counters["package"] = double(QFileInfo(big.folder.filePath("item.galleryitem")).size());
}

void GalleryFloor(benchmark::State& state)
{
    const BigPicture big;
    const CZentaFilePath package(Wide(big.folder.filePath("item.galleryitem")));
    CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(big.picture, package);
    QDir(big.folder.path()).mkdir("item");
    const CZentaDirectoryPath folder(Wide(big.folder.filePath("item")));
    CZipHelper::UnzipToFolder(package, folder);
    const CZentaFilePath zipped(Wide(big.folder.filePath("again.zip")));
    for (auto _ : state)
        CZipHelper::ZipFolderToFile(folder, zipped);
    state.counters["package"] = double(QFileInfo(big.folder.filePath("again.zip")).size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("Repaint/Page", RepaintPage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Repaint/Floor", RepaintFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Document/Page", SaveLoadPage)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Document/Floor", SaveLoadFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Gallery/Page", GallerySave)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Gallery/Floor", GalleryFloor)->Unit(benchmark::kMillisecond);
    RatioReporter reporter(kMine, kBaseline,
                           "Page time / floor time (Repaint at most 3, Document at most 3, Gallery at most 1.5)");
    return RunWithRatios(argc, argv, reporter);
}
