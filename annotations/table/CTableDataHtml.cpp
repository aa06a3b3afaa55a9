// Clipboard export of a table: the clipboard HTML string with the table body, PNG pictures of
// non-text cells in owner-only temporary files, and copies of the selected cells as a table.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QString>
#include <QUrl>

#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CAtlStringA.h"
#include "CFileManipulator.h"
#include "CFontInfoProp.h"
#include "CTableCell.h"
#include "CTableData.h"
#include "CTextProperties.h"
#include "CXMLAnnotationHelper.h"
#include "CZentaFilePath.h"
#include "ExclusiveTempFile.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "PathHelpers.h"
#include "ZentaDrawImageHelper.h"

namespace {

const char kHtmlHead[] = "<html><body>\r\n<!--StartFragment -->\r\n";
const char kHtmlTail[] = "<!--EndFragment-->\r\n</body>\r\n</html>";

// The pictures this process wrote for the clipboard; the next export removes them.
std::vector<CZentaFilePath>& HtmlExportPictures()
{
    static std::vector<CZentaFilePath> pictures;
    return pictures;
}

void RemoveHtmlExportPictures()
{
    for (const CZentaFilePath& picture : HtmlExportPictures())
        CFileManipulator::DeleteFile(picture);
    HtmlExportPictures().clear();
}

// A string writer, null when none could be made.
CComPtr<IZENTAXMLWriter> HtmlStringWriter()
{
    CComPtr<IZENTAXMLWriter> writer;
    IZENTAXMLWriter* made = nullptr;
    if (SUCCEEDED(IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&made)) && made)
        writer.Attach(made);
    return writer;
}

void AddHtmlBorderHiding(CAtlArray<CAtlStringA>& entries, const char* side)
{
    CAtlStringA entry;
    entry.Format("border-%s-style:none", side);
    entries.Add(entry);
    entry.Format("border-%s-width:0px", side);
    entries.Add(entry);
    entry.Format("border-%s-color:white", side);
    entries.Add(entry);
}

// The span style of a text in the font. Cells mostly share one font, so the last style made is
// kept (GUI thread only).
const CAtlStringA& HtmlTextStyle(const CFontInfo& font)
{
    static CFontInfo last;
    static CAtlStringA style;
    static bool made = false;
    if (made && last == font)
        return style;
    CAtlStringA size;
    size.Format("font-size:%upt", unsigned(font.size > 0 ? font.size : 0));
    std::string text = "font-family:\"";
    text += MakeUTF8StringFromUnicodeString(font.faceName).GetString();
    text += "\";";
    text += size.GetString();
    text += ";position:relative";
    if (font.superscript)
        text += ";mso-text-raise:30%";
    else if (font.subscript)
        text += ";mso-text-raise:-25%";
    style = CAtlStringA(text.c_str());
    last = font;
    made = true;
    return style;
}

}  // namespace

CAtlStringA CTableData::GetHTMLString()
{
    AdjustCells();
    return CreateHTMLClipboardString();
}

CAtlStringA CTableData::CreateHTMLClipboardString()
{
    const CAtlStringA body = CreateHTMLBody();
    std::string document = kHtmlHead;
    document.append(body.GetString(), size_t(body.GetLength()));
    document += "\r\n";
    document += kHtmlTail;
    // The header's numbers always have eight digits, so its length is known before they are.
    const size_t header = std::strlen("Version:0.9\r\nStartHTML:00000000\r\nEndHTML:00000000\r\n"
                                      "StartFragment:00000000\r\nEndFragment:00000000\r\n");
    const unsigned startHtml = unsigned(header + document.find("<html>"));
    const unsigned endHtml = unsigned(header + document.size());
    const unsigned startFragment = unsigned(header + document.find("<!--StartFragment -->"));
    const unsigned endFragment = unsigned(header + document.find("<!--EndFragment-->"));

    CAtlStringA result;
    result.Format("Version:0.9\r\nStartHTML:%08u\r\nEndHTML:%08u\r\nStartFragment:%08u\r\nEndFragment:%08u\r\n",
                  startHtml, endHtml, startFragment, endFragment);
    result += document.c_str();
    return result;
}

bool CTableData::IsGridSlotCovered(long column, long row) const
{
    if (column < 0 || row < 0 || column + 1 >= long(m_VerticalSeperators.GetCount()) ||
        row + 1 >= long(m_HorizontalSeperators.GetCount()))
        return false;
    return CheckLeftTopPointInCell(unsigned(column), unsigned(row)) >= 0;
}

CAtlStringA CTableData::CreateHTMLBody()
{
    RemoveHtmlExportPictures();
    if (m_Cells.GetCount() == 0)
        return CAtlStringA();
    CComPtr<IZENTAXMLWriter> writer = HtmlStringWriter();
    if (!writer)
        return CAtlStringA();
    const CBasicLineProperty outline = m_Property.GetOutLineProperty();
    writer->startElement("TABLE");
    writer->WriteLongAttribute("border", outline.GetLineThickness());
    writer->WriteColorAttribute("bordercolor", outline.GetColor());
    writer->WriteColorAttribute("bgcolor", m_Property.GetCellProperty().GetBkBrush().Pseudo_GetColor());
    const unsigned columns = unsigned(m_VerticalSeperators.GetCount());
    const unsigned rows = unsigned(m_HorizontalSeperators.GetCount());
    // Anchors looked up once per slot instead of a walk over the cells for each.
    std::vector<int> anchors(size_t(columns) * rows, -1);
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i) {
        unsigned c = 0, r = 0;
        if (GetCellLeftTopSeparatorIndex(i, c, r) && c < columns && r < rows && anchors[size_t(r) * columns + c] < 0)
            anchors[size_t(r) * columns + c] = int(i);
    }
    if (rows != 1) {
        for (unsigned r = 0; r + 1 < rows; ++r) {
            writer->startElement("TR");
            for (unsigned c = 0; c + 1 < columns; ++c) {
                const int anchored = anchors[size_t(r) * columns + c];
                if (anchored >= 0) {
                    WriteHTMLCell(unsigned(anchored), c, r, outline.GetColor(), writer);
                } else if (!IsGridSlotCovered(long(c), long(r))) {
                    writer->startElement("TD");
                    writer->WriteFloatAttribute("width", m_VerticalSeperators[c + 1]->GetPosition() -
                                                             m_VerticalSeperators[c]->GetPosition());
                    writer->WriteFloatAttribute("height", m_HorizontalSeperators[r + 1]->GetPosition() -
                                                              m_HorizontalSeperators[r]->GetPosition());
                    writer->WriteTextAttribute("border", "0");
                    writer->WriteTextAttribute("bordercolor", "none");
                    writer->WriteTextAttribute("bgcolor", "none");
                    WriteBlankAreaAttribute(c, r, writer);
                    writer->endElement("TD");
                }
            }
            writer->endElement("TR");
        }
    }
    writer->endElement("TABLE");
    return writer->get_output();
}

void CTableData::WriteHTMLCell(unsigned index, unsigned column, unsigned row, unsigned long outlineColor,
                               IZENTAXMLWriter* writer)
{
    const CTableCellPtr& cell = m_Cells[index];
    float x, y, width, height;
    cell->QueryBoundingBox(x, y, width, height);
    writer->startElement("TD");
    writer->WriteFloatAttribute("width", width);
    writer->WriteFloatAttribute("height", height);
    writer->WriteTextAttribute("frame", "border");
    writer->WriteColorAttribute("bordercolor", outlineColor);
    const SDBrushConfigure* fill = nullptr;
    cell->GetProperty()->QueryBrushProperty(&fill);
    writer->WriteColorAttribute("bgcolor", fill->Pseudo_GetColor());
    unsigned right = 0, bottom = 0;
    if (GetCellRightBottomSeparatorIndex(index, right, bottom)) {
        if (right > column + 1)
            writer->WriteLongAttribute("colspan", long(right - column));
        if (bottom > row + 1)
            writer->WriteLongAttribute("rowspan", long(bottom - row));
    }
    if (cell->GetContent()) {
        if (cell->IsTextContent() && !cell->IsTextInShapeContent())
            cell->WriteTextContentToHTML(writer);
        else
            cell->WriteNonTextContentToHTML(writer);
    }
    writer->endElement("TD");
}

void CTableData::WriteBlankAreaAttribute(unsigned column, unsigned row, IZENTAXMLWriter* writer)
{
    if (!writer)
        return;
    CAtlArray<CAtlStringA> entries;
    entries.Add(CAtlStringA("vertical-align:top"));
    const long c = long(column), r = long(row);
    if (!IsGridSlotCovered(c - 1, r))
        AddHtmlBorderHiding(entries, "left");
    if (!IsGridSlotCovered(c, r - 1))
        AddHtmlBorderHiding(entries, "top");
    if (!IsGridSlotCovered(c, r + 1))
        AddHtmlBorderHiding(entries, "bottom");
    if (!IsGridSlotCovered(c + 1, r))
        AddHtmlBorderHiding(entries, "right");
    writer->WriteSemiColonSeperatedArrayAttribute("style", entries);
}

int CTableCell::WriteTextContentToHTML(IZENTAXMLWriter* writer)
{
    if (!writer || !m_pContent)
        return 0;
    const CFontInfo font = m_Property.GetFont();
    writer->startElement("span");
    writer->WriteTextAttributeBySingleQuotation("style", HtmlTextStyle(font).GetString());
    if (font.bold)
        writer->startElement("b");
    if (font.italic)
        writer->startElement("i");
    if (font.underline)
        writer->startElement("u");
    CStringProp text(92);
    if (SUCCEEDED(m_pContent->GetProperty(&text)) && !text.m_value.IsEmpty())
        writer->WriteEscapedElementContents(MakeUTF8StringFromUnicodeString(text.m_value).GetString());
    if (font.underline)
        writer->endElement("u");
    if (font.italic)
        writer->endElement("i");
    if (font.bold)
        writer->endElement("b");
    writer->endElement("span");
    return 0;
}

int CTableCell::WriteNonTextContentToHTML(IZENTAXMLWriter* writer)
{
    if (!writer || !m_pContent)
        return 0;
    writer->startElement("span");
    writer->WriteTextAttributeBySingleQuotation("style", "align:center;vertical-align:center");
    float x, y, w, h;
    QueryBoundingBox(x, y, w, h);
    float left = 0, top = 0, right = 0, bottom = 0;
    m_pContent->get_RawPosition(&left, &top, &right, &bottom);
    float width = right - left, height = bottom - top;
    if (width > w || height > h) {
        const float across = width != 0 ? w / width : 1.0f;
        const float down = height != 0 ? h / height : 1.0f;
        const float scale = across < down ? across : down;
        width *= scale;
        height *= scale;
    }
    const int pictureWidth = int(width), pictureHeight = int(height);
    HRESULT saved = E_FAIL;
    // Drawn at exactly the fitted size; the picture's background is transparent.
    SDImagePtr image = CAnnotationManipulator::CreateImageForAnnotation(m_pContent, pictureWidth, pictureHeight, false);
    CZentaFilePath path;
    if (image) {
        if (FILE* made = CreateExclusiveTempFile(L".png", L"QLKTemp", path)) {
            std::fclose(made);
            HtmlExportPictures().push_back(path);
            saved = ZentaDrawImageHelper::ZentaDrawImageSave(image, path.GetFilePathString());
        }
    }
    if (SUCCEEDED(saved)) {
        const QByteArray url =
            QUrl::fromLocalFile(ConvertCAtlStringToQString(path.GetFilePathString())).toEncoded();
        writer->startElement("img");
        writer->WriteLongAttribute("width", pictureWidth);
        writer->WriteLongAttribute("height", pictureHeight);
        writer->WriteTextAttribute("src", url.constData());
        writer->endElement("img");
    }
    writer->endElement("span");
    return saved;
}

int CTableData::SaveSelectedCellsToXMLAsTable(XSAVE mode, IZENTAXMLWriter* writer)
{
    if (!writer)
        return 0;
    SaveBrushToXML(writer);
    writer->startElement("g");
    writer->WriteTextAttribute("class", "table");
    writer->startElement("st_tableset");
    SavePropertyToXML(writer);
    writer->endElement("st_tableset");
    for (unsigned i = 0; i < m_Cells.GetCount(); ++i)
        if (m_Cells[i]->IsSelected())
            m_Cells[i]->SaveToXML(mode, writer);
    writer->endElement("g");
    return 0;
}

int CTableData::CloneSelectedAsTable(IAnnotation4Base** out, ITempFileManager* manager)
{
    if (!out)
        return E_INVALIDARG;
    const int selected = GetSelCount();
    if (selected == 0)
        return 0;
    if (selected == 1) {
        IAnnotation4Base* content = GetSelItem(0)->GetContent();
        if (content) {
            content->AddRef();
            *out = content;
        }
        return 0;
    }
    CComPtr<IZENTAXMLWriter> writer = HtmlStringWriter();
    if (!writer)
        return E_FAIL;
    SaveSelectedCellsToXMLAsTable(XSAVE_NORMAL, writer);
    return CXMLAnnotationHelper::CreateAnnotationFromXMLText(writer->get_output().GetString(), manager, out);
}
