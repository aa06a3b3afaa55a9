#include "CReportWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "ClientFile.h"
#include "PathHelpers.h"

namespace {

const wchar_t kHeaderFormat[] =
    L"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><meta http-equiv=\"content-type\" "
    L"content=\"text/html; charset=UTF-8\"><title>%s</title></head><body text=\"#000000\"><table summary=\"\" "
    L"width=\"100%%\" border=\"1\" cellspacing=\"0\" align=\"center\"><caption align=\"top\"><font size=\"5\" "
    L"color=\"red\">%s</font></caption><tr><td align=\"center\" bgcolor=\"#80FF80\"><i>%s</i></td></tr></table><br>";
const wchar_t kSectionFormat[] =
    L"<table summary=\"\" width=\"100%%\" border=\"1\" cellspacing=\"0\" align=\"center\"><caption align=\"top\">"
    L"<font size=\"5\" color=\"blue\">%s</font></caption>";
const wchar_t kCellFormat[] = L"<td align=\"%s\" width=\"%d%%\" bgcolor=\"%s\" colspan=\"%d\">%s</td>";
const wchar_t kSectionEnd[] = L"</table><br>";
const wchar_t kFooter[] = L"</body></html>";
const wchar_t kEmptyText[] = L"&nbsp;";

// How many bytes at the end of a file IsFileFinished looks at.
const long kFinishedTailBytes = 100;

CAtlString EscapeHtml(const CAtlString& text)
{
    CAtlString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const wchar_t c = text[i]) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'"': escaped += L"&quot;"; break;
        case L'\'': escaped += L"&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

CAtlString AsHtml(const CAtlString& text, bool raw)
{
    return raw ? text : EscapeHtml(text);
}

CAtlString OrNonBreakingSpace(const CAtlString& html)
{
    return html.IsEmpty() ? CAtlString(kEmptyText) : html;
}

const wchar_t* RowColour(int level, size_t rowIndex)
{
    switch (level) {
    case CReportEntry::StatusPlain: return L"#FFFFFF";
    case CReportEntry::StatusHighlight: return L"#80FF80";
    case CReportEntry::StatusAttention:
    case CReportEntry::StatusFail: return L"#FF0000";
    default: return rowIndex % 2 ? L"#F0F0F0" : L"#FFFFFF";
    }
}

// "Status Summary Generated: <weekday>, <month> <day>  <year>" in local time.
CAtlString DateLine()
{
    tzset();
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char buffer[256] = {};
    strftime(buffer, sizeof buffer, "Status Summary Generated: %A, %B %d  %Y", &local);
    return CAtlString(buffer);
}

}  // namespace

CReportEntry::CReportEntry(const CAtlString& text, StatusLevel level) : m_cells{text}, m_status(level) {}

CReportEntry::CReportEntry(const CAtlString& label, const CAtlString& value, StatusLevel level)
    : m_cells{label, value}, m_status(level)
{
}

CReportEntry::CReportEntry(RawMarkupTag, const CAtlString& text, StatusLevel level)
    : m_cells{text}, m_status(level), m_raw(true)
{
}

CReportEntry::CReportEntry(RawMarkupTag, const CAtlString& label, const CAtlString& value, StatusLevel level)
    : m_cells{label, value}, m_status(level), m_raw(true)
{
}

CReportWriter::CReportWriter(const CZentaFilePath& path) : m_filePath(path) {}

CReportWriter::~CReportWriter()
{
    if (m_pFile)
        fclose(m_pFile);
}

bool CReportWriter::WriteHeader(const CAtlString& title, const CAtlString& caption, bool raw)
{
    if (!IsFileOpen())
        return false;
    CAtlString header;
    header.Format(kHeaderFormat, OrNonBreakingSpace(AsHtml(title, raw)).GetString(),
                  OrNonBreakingSpace(AsHtml(caption, raw)).GetString(), DateLine().GetString());
    return WriteLine(header);
}

bool CReportWriter::WriteFooter()
{
    return IsFileOpen() && WriteLine(kFooter);
}

bool CReportWriter::WriteSection(const std::vector<CReportEntry>& rows, const CAtlString& title, bool rawTitle)
{
    if (!IsFileOpen())
        return false;
    CAtlString opening;
    opening.Format(kSectionFormat, AsHtml(title, rawTitle).GetString());
    if (!WriteLine(opening))
        return false;

    size_t columns = 1;
    for (const CReportEntry& row : rows)
        columns = std::max(columns, row.m_cells.size());
    const int columnWidth = static_cast<int>(100 / columns);

    for (size_t index = 0; index < rows.size(); ++index) {
        const CReportEntry& row = rows[index];
        const wchar_t* colour = RowColour(row.m_status, index);
        bool written = WriteLine(L"<tr>");
        for (size_t cell = 0; cell < row.m_cells.size(); ++cell) {
            // The last cell spans the columns left over.
            const int span = cell + 1 == row.m_cells.size() ? static_cast<int>(columns - cell) : 1;
            CAtlString html;
            html.Format(kCellFormat, span > 1 ? L"center" : L"left", columnWidth * span, colour, span,
                        OrNonBreakingSpace(AsHtml(row.m_cells[cell], row.m_raw)).GetString());
            written = WriteLine(html) && written;
        }
        if (!WriteLine(L"</tr>") || !written)
            return false;
    }
    return WriteLine(kSectionEnd);
}

bool CReportWriter::Open(int mode)
{
    Close();
    int flags = 0;
    const char* streamMode = nullptr;
    switch (mode) {
    case FileModeRead: flags = O_RDONLY; streamMode = "r"; break;
    case FileModeWrite: flags = O_WRONLY | O_CREAT | O_TRUNC; streamMode = "w"; break;
    case FileModeAppend: flags = O_WRONLY | O_CREAT | O_APPEND; streamMode = "a"; break;
    default: return false;
    }
    const int fd = open(m_filePath.GetFilePathStringA().GetString(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0)
        Adopt(fd, streamMode);
    return IsFileOpen();
}

bool CReportWriter::OpenClientFile(CAtlString* reason)
{
    Close();
    const int fd = OpenClientFileForAppend(m_filePath.GetFilePathString(), reason);
    if (fd >= 0)
        Adopt(fd, "a");
    return IsFileOpen();
}

bool CReportWriter::Adopt(int descriptor, const char* mode)
{
    m_pFile = fdopen(descriptor, mode);
    if (!m_pFile)
        close(descriptor);
    return m_pFile != nullptr;
}

bool CReportWriter::Close()
{
    if (m_pFile) {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    return true;
}

bool CReportWriter::IsFileOpen() const
{
    return m_pFile != nullptr;
}

bool CReportWriter::IsFileFinished() const
{
    if (!IsFileOpen())
        return false;
    // A file shorter than the tail is searched whole.
    if (fseek(m_pFile, -kFinishedTailBytes, SEEK_END) != 0)
        fseek(m_pFile, 0, SEEK_SET);
    char tail[kFinishedTailBytes];
    const size_t count = fread(tail, 1, sizeof tail, m_pFile);
    std::transform(tail, tail + count, tail,
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    static const char kClosingTag[] = "</html>";
    return std::search(tail, tail + count, kClosingTag, kClosingTag + sizeof kClosingTag - 1) != tail + count;
}

CZentaFilePath CReportWriter::FilePath() const
{
    return m_filePath;
}

void CReportWriter::SetFilePath(const CZentaFilePath& path)
{
    Close();
    m_filePath = path;
}

bool CReportWriter::WriteLine(const CAtlString& text) const
{
    if (!m_pFile)
        return false;
    fseek(m_pFile, 0, SEEK_END);
    const CAtlStringA utf8 = MakeUTF8StringFromUnicodeString(text);
    const size_t length = static_cast<size_t>(utf8.GetLength());
    // Flushed at once, so that a failed write shows here and the other process sees every piece.
    return fwrite(utf8.GetString(), 1, length, m_pFile) == length && fflush(m_pFile) == 0;
}
