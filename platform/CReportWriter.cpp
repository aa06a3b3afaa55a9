#include "CReportWriter.h"

CReportEntry::CReportEntry(const CAtlString& text, StatusLevel level) : m_cells{text}, m_status(level) {}
CReportEntry::CReportEntry(const CAtlString& label, const CAtlString& value, StatusLevel level)
    : m_cells{label, value}, m_status(level) {}
CReportEntry::CReportEntry(RawMarkupTag, const CAtlString& text, StatusLevel level)
    : m_cells{text}, m_status(level), m_raw(true) {}
CReportEntry::CReportEntry(RawMarkupTag, const CAtlString& label, const CAtlString& value, StatusLevel level)
    : m_cells{label, value}, m_status(level), m_raw(true) {}

CReportWriter::CReportWriter(const CZentaFilePath& path) : m_filePath(path) {}
CReportWriter::~CReportWriter() { Close(); }
bool CReportWriter::WriteHeader(const CAtlString&, const CAtlString&, bool) { return false; }
bool CReportWriter::WriteFooter() { return false; }
bool CReportWriter::WriteSection(const std::vector<CReportEntry>&, const CAtlString&, bool) { return false; }
bool CReportWriter::Open(int) { return false; }
bool CReportWriter::OpenClientFile(CAtlString*) { return false; }
bool CReportWriter::Close()
{
    if (m_pFile)
        fclose(m_pFile);
    m_pFile = nullptr;
    return true;
}
bool CReportWriter::IsFileOpen() const { return m_pFile != nullptr; }
bool CReportWriter::IsFileFinished() const { return false; }
CZentaFilePath CReportWriter::FilePath() const { return m_filePath; }
void CReportWriter::SetFilePath(const CZentaFilePath& path)
{
    Close();
    m_filePath = path;
}
bool CReportWriter::WriteLine(const CAtlString&) const { return false; }
bool CReportWriter::Adopt(int, const char*) { return false; }
