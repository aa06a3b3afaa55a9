#pragma once
// Report writer tests: files in the sandbox and the expected HTML pieces.

#include <string>

#include "CReportWriter.h"
#include "FileFixtures.h"
#include "StreamTestFiles.h"
#include "TestSandbox.h"

namespace reporttest {

inline std::string SectionOpening(const std::string& caption)
{
    return "<table summary=\"\" width=\"100%\" border=\"1\" cellspacing=\"0\" align=\"center\"><caption align=\"top\">"
           "<font size=\"5\" color=\"blue\">" +
           caption + "</font></caption>";
}

inline std::string Cell(const char* align, int width, const char* colour, int span, const std::string& text)
{
    return std::string("<td align=\"") + align + "\" width=\"" + std::to_string(width) + "%\" bgcolor=\"" + colour +
           "\" colspan=\"" + std::to_string(span) + "\">" + text + "</td>";
}

const char kSectionEnd[] = "</table><br>";
const char kFooter[] = "</body></html>";

using streamtest::PathOf;

// Writes one section into a new file and returns the file's content.
inline std::string WrittenSection(const std::vector<CReportEntry>& rows, const CAtlString& title,
                                  bool rawTitle = false)
{
    const std::string path = zbtest::SandboxPath("section.html");
    CReportWriter writer(PathOf(path));
    if (!writer.Open(CReportWriter::FileModeWrite) || !writer.WriteSection(rows, title, rawTitle))
        return "<failed>";
    writer.Close();
    return winfixture::ReadText(path);
}

}  // namespace reporttest
