// Clipboard HTML of tables: offsets, spans of merged cells, blank slots of removed cells, text
// spans, pictures of other contents, and copies of selected cells.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <string>
#include <tinyxml.h>

#include "CAtlStringA.h"
#include "CTableData.h"
#include "CTextProperties.h"
#include "CoAnnotationTable.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "TableTestSupport.h"

using namespace table_test_support;

namespace {

unsigned HeaderNumber(const std::string& html, const char* key)
{
    const size_t at = html.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    return unsigned(std::stoul(html.substr(at + std::strlen(key) + 1, 8)));
}

// The TD elements of each TR of the body.
std::vector<std::vector<TiXmlElement*>> Rows(TiXmlElement* table)
{
    std::vector<std::vector<TiXmlElement*>> rows;
    for (TiXmlElement* tr = table->FirstChildElement("TR"); tr; tr = tr->NextSiblingElement("TR")) {
        rows.emplace_back();
        for (TiXmlElement* td = tr->FirstChildElement("TD"); td; td = td->NextSiblingElement("TD"))
            rows.back().push_back(td);
    }
    return rows;
}

std::string Attr(TiXmlElement* e, const char* name)
{
    const char* v = e->Attribute(name);
    return v ? v : "<absent>";
}

}  // namespace

TEST(TableHtmlClipboardTest, EmptyTableHasTheFixedOffsets)
{
    CTableData table(nullptr, 100, 100, 0, 0);
    const std::string html = table.GetHTMLString().GetString();
    EXPECT_EQ(HeaderNumber(html, "StartHTML"), 97u);
    EXPECT_EQ(HeaderNumber(html, "EndHTML"), 172u);
    EXPECT_EQ(HeaderNumber(html, "StartFragment"), 111u);
    EXPECT_EQ(HeaderNumber(html, "EndFragment"), 136u);
    EXPECT_EQ(html.size(), 172u);
}

TEST(TableHtmlClipboardTest, OffsetsGrowByTheBodyAndPointAtTheMarkers)
{
    CTableData table(nullptr, 200, 100, 2, 2);
    const std::string body = table.CreateHTMLBody().GetString();
    ASSERT_FALSE(body.empty());
    const std::string html = table.GetHTMLString().GetString();
    const size_t n = body.size();
    EXPECT_EQ(HeaderNumber(html, "StartHTML"), 97u);
    EXPECT_EQ(HeaderNumber(html, "StartFragment"), 111u);
    EXPECT_EQ(HeaderNumber(html, "EndFragment"), 136u + n);
    EXPECT_EQ(HeaderNumber(html, "EndHTML"), 172u + n);
    EXPECT_EQ(html.size(), 172u + n);
    EXPECT_EQ(html.compare(97, 6, "<html>"), 0);
    EXPECT_EQ(html.compare(111, 21, "<!--StartFragment -->"), 0);
    EXPECT_EQ(html.compare(136 + n, 18, "<!--EndFragment-->"), 0);
    EXPECT_EQ(html.compare(134, n, body), 0);
}

TEST(TableHtmlBodyTest, MergedBlockSpansRowsAndColumns)
{
    CTableData table(nullptr, 300, 300, 3, 3);
    Select(table, {0, 1, 3, 4});
    CAtlArray<int> block;
    Fill(block, {0, 1, 3, 4});
    ASSERT_TRUE(table.CanMergeCells(block));
    table.MergeCells(block);
    TiXmlDocument document;
    document.Parse(table.CreateHTMLBody().GetString());
    TiXmlElement* root = document.FirstChildElement("TABLE");
    ASSERT_NE(root, nullptr);
    const auto rows = Rows(root);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(Attr(rows[0][0], "colspan"), "2");
    EXPECT_EQ(Attr(rows[0][0], "rowspan"), "2");
    EXPECT_EQ(Attr(rows[0][0], "width"), "200.00");
    EXPECT_EQ(Attr(rows[0][0], "height"), "200.00");
    EXPECT_EQ(Attr(rows[0][1], "colspan"), "<absent>");
    EXPECT_EQ(Attr(rows[0][1], "frame"), "border");
    ASSERT_EQ(rows[1].size(), 1u);
    EXPECT_EQ(Attr(rows[1][0], "rowspan"), "<absent>");
    EXPECT_EQ(rows[2].size(), 3u);
    EXPECT_EQ(Attr(root, "border"), "3");
    EXPECT_EQ(Attr(root, "bgcolor"), "#ffffff");
}

TEST(TableHtmlBodyTest, BlankSlotsHideBordersTowardsBlankSlotsAndTheOutside)
{
    struct Case {
        int removed;
        int row, column;
        const char* style;
    };
    const Case cases[] = {
        {4, 1, 1, "vertical-align:top"},
        {0, 0, 0,
         "vertical-align:top;border-left-style:none;border-left-width:0px;border-left-color:white;"
         "border-top-style:none;border-top-width:0px;border-top-color:white"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        CTableData table(nullptr, 300, 300, 3, 3);
        Select(table, {c.removed});
        CAtlArray<int> gone;
        Fill(gone, {c.removed});
        ASSERT_TRUE(table.CanRemoveCells(gone));
        table.RemoveCells(gone);
        TiXmlDocument document;
        const std::string body = table.CreateHTMLBody().GetString();
        document.Parse(body.c_str());
        const auto rows = Rows(document.FirstChildElement("TABLE"));
        ASSERT_EQ(rows.size(), 3u);
        ASSERT_EQ(rows[size_t(c.row)].size(), 3u);
        TiXmlElement* blank = rows[size_t(c.row)][size_t(c.column)];
        EXPECT_EQ(Attr(blank, "border"), "0");
        EXPECT_EQ(Attr(blank, "bordercolor"), "none");
        EXPECT_EQ(Attr(blank, "bgcolor"), "none");
        EXPECT_EQ(Attr(blank, "width"), "100.00");
        EXPECT_EQ(Attr(blank, "style"), c.style);
        EXPECT_NE(body.find(std::string("style='") + c.style + "'"), std::string::npos);
    }
}

TEST(TableHtmlTextTest, FontStylesAndEscapedText)
{
    CTableData table(nullptr, 200, 100, 1, 2);
    table.SetCellContent(0, MakeText(L"a < b & c", 12), nullptr, nullptr);
    CFontInfo font(L"Arial", 0, 12.5f, true, false, true, 0);
    table.GetCell(0)->GetProperty()->SetFont(font);
    const std::string body = table.CreateHTMLBody().GetString();
    EXPECT_NE(body.find("<span style='font-family:&quot;Arial&quot;;font-size:12pt;position:relative'>"
                        "<b><u>a &lt; b &amp; c</u></b></span>"),
              std::string::npos)
        << body;
}

TEST(TableHtmlTextTest, ScriptFlagsRaiseOrLowerTheText)
{
    struct Case {
        bool super, sub;
        const char* entry;
    };
    for (const Case& c : {Case{true, false, ";mso-text-raise:30%'"}, Case{false, true, ";mso-text-raise:-25%'"},
                          Case{true, true, ";mso-text-raise:30%'"}}) {
        CTableData table(nullptr, 200, 100, 1, 1);
        CFontInfo font(L"Liberation Sans", 0, 20, false, true, false, 0);
        font.superscript = c.super;
        font.subscript = c.sub;
        table.SetCellContent(0, MakeText(L"x", 12), nullptr, nullptr);
        table.GetCell(0)->GetProperty()->SetFont(font);
        const std::string body = table.CreateHTMLBody().GetString();
        EXPECT_NE(body.find(std::string("position:relative") + c.entry + "><i>x</i></span>"), std::string::npos)
            << body;
    }
}

TEST(TableHtmlPictureTest, PictureIsFittedSavedAsPngAndRemovedByTheNextExport)
{
    CTableData table(nullptr, 200, 200, 1, 1);
    table.SetCellContent(0, MakePicture(40, 10, 0, 0, 400, 100), nullptr, nullptr);
    // Placing may have fitted it already; the export fits whatever raw size it has.
    table.GetCell(0)->GetContent()->put_RawPosition(0, 0, 400, 100);
    const std::string body = table.CreateHTMLBody().GetString();
    TiXmlDocument document;
    document.Parse(body.c_str());
    TiXmlElement* td = Rows(document.FirstChildElement("TABLE"))[0][0];
    TiXmlElement* span = td->FirstChildElement("span");
    ASSERT_NE(span, nullptr) << body;
    EXPECT_EQ(Attr(span, "style"), "align:center;vertical-align:center");
    TiXmlElement* img = span->FirstChildElement("img");
    ASSERT_NE(img, nullptr) << body;
    EXPECT_EQ(Attr(img, "width"), "200");
    EXPECT_EQ(Attr(img, "height"), "50");
    const QUrl url = QUrl::fromEncoded(QByteArray(img->Attribute("src")));
    ASSERT_TRUE(url.isLocalFile()) << img->Attribute("src");
    EXPECT_EQ(std::string(img->Attribute("src")).rfind("file:///", 0), 0u);
    EXPECT_NE(std::string(img->Attribute("src")).substr(8, 1), "/");
    const QString path = url.toLocalFile();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("QLKTemp"));
    EXPECT_TRUE(path.endsWith(".png"));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    const QImage picture(path, "PNG");
    EXPECT_EQ(picture.size(), QSize(200, 50));

    table.SetCellContent(0, nullptr, nullptr, nullptr);
    table.CreateHTMLBody();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(TableHtmlCloneTest, SelectionDecidesWhatIsCopied)
{
    CTableData table(nullptr, 200, 200, 2, 2);
    CComPtr<IAnnotation4Base> text = MakeText(L"copied", 12);
    table.SetCellContent(1, text, nullptr, nullptr);

    IAnnotation4Base* out = nullptr;
    EXPECT_EQ(table.CloneSelectedAsTable(&out, nullptr), 0);
    EXPECT_EQ(out, nullptr);

    Select(table, {0});
    EXPECT_EQ(table.CloneSelectedAsTable(&out, nullptr), 0);
    EXPECT_EQ(out, nullptr);

    Select(table, {1});
    EXPECT_EQ(table.CloneSelectedAsTable(&out, nullptr), 0);
    EXPECT_EQ(out, static_cast<IAnnotation4Base*>(text));
    out->Release();
    out = nullptr;

    Select(table, {1, 3});
    ASSERT_GE(table.CloneSelectedAsTable(&out, nullptr), 0);
    ASSERT_NE(out, nullptr);
    CComPtr<IAnnotation4Base> copy;
    copy.Attach(out);
    EXPECT_EQ(copy->GetAnnotationType(), ANNOTATION_TABLE);
    const std::string saved = picture_test_support::Save(copy);
    EXPECT_NE(saved.find("copied"), std::string::npos);
    size_t cells = 0;
    for (size_t at = saved.find("class=\"cell\""); at != std::string::npos; at = saved.find("class=\"cell\"", at + 1))
        ++cells;
    EXPECT_EQ(cells, 2u);
}

TEST(TableHtmlCloneTest, SelectedCellsAsTableKeepTheirPlaces)
{
    CTableData table(nullptr, 200, 200, 2, 2);
    Select(table, {2});
    IZENTAXMLWriter* writer = nullptr;
    IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer);
    EXPECT_EQ(table.SaveSelectedCellsToXMLAsTable(XSAVE_NORMAL, writer), 0);
    const std::string text = writer->get_output().GetString();
    writer->Release();
    ParsedElement g(text.substr(text.find("<g")));
    ASSERT_NE(g.get(), nullptr) << text;
    EXPECT_STREQ(g.Attr("class"), "table");
    ASSERT_NE(g.get()->FirstChildElement("st_tableset"), nullptr);
    TiXmlElement* cell = g.get()->FirstChildElement("svg");
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->Attribute("y"), "100.00");
    EXPECT_EQ(cell->NextSiblingElement("svg"), nullptr);
    EXPECT_EQ(table.SaveSelectedCellsToXMLAsTable(XSAVE_NORMAL, nullptr), 0);
}
