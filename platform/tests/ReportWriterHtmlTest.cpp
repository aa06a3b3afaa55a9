// The HTML the report writer produces: tables, rows, colours, escaping, the header and the
// pieces of a whole report written in two turns.

#include <gtest/gtest.h>

#include <ctime>

#include "ReportWriterTestSupport.h"

using namespace reporttest;

namespace {

const char kWhite[] = "#FFFFFF";
const char kGrey[] = "#F0F0F0";
const char kGreen[] = "#80FF80";
const char kRed[] = "#FF0000";

CReportEntry Row(const char* text, int level)
{
    return CReportEntry(CAtlString(text), static_cast<CReportEntry::StatusLevel>(level));
}

CReportEntry Row(const char* label, const char* value, int level)
{
    return CReportEntry(CAtlString(label), CAtlString(value), static_cast<CReportEntry::StatusLevel>(level));
}

struct SectionCase {
    const char* name;
    std::vector<CReportEntry> rows;
    const char* title;
    std::string expectedRows;  // between the opening and the end
};

class SectionLayout : public ::testing::TestWithParam<SectionCase> {};

TEST_P(SectionLayout, WritesTheRowsBetweenCaptionAndEnd)
{
    const SectionCase& c = GetParam();
    EXPECT_EQ(WrittenSection(c.rows, CAtlString(c.title)), SectionOpening(c.title) + c.expectedRows + kSectionEnd);
}

std::string TwoCells(const char* colour, const char* label, const char* value)
{
    return "<tr>" + Cell("left", 50, colour, 1, label) + Cell("left", 50, colour, 1, value) + "</tr>";
}

std::string OneCell(const char* colour, int columns, const std::string& text)
{
    return "<tr>" + Cell(columns > 1 ? "center" : "left", (100 / columns) * columns, colour, columns, text) + "</tr>";
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionLayout,
    ::testing::Values(
        SectionCase{"NoRows", {}, "Empty", ""},
        SectionCase{"HeadingAndPairs",
                    {Row("Heading", 2), Row("A:", "1", 0), Row("B:", "2", 0)},
                    "Board",
                    OneCell(kGreen, 2, "Heading") + TwoCells(kGrey, "A:", "1") + TwoCells(kWhite, "B:", "2")},
        SectionCase{"StripesCountEveryRow",
                    {Row("a", "1", 0), Row("b", "2", 0), Row("Heading", 2), Row("c", "3", 0), Row("d", "4", 0)},
                    "Stripes",
                    TwoCells(kWhite, "a", "1") + TwoCells(kGrey, "b", "2") + OneCell(kGreen, 2, "Heading") +
                        TwoCells(kGrey, "c", "3") + TwoCells(kWhite, "d", "4")},
        SectionCase{"LevelColours",
                    {Row("plain", "0", 1), Row("plain", "1", 1), Row("attention", "x", 3), Row("fail", "y", 4),
                     Row("seven", "z", 7), Row("minus", "w", -1)},
                    "Levels",
                    TwoCells(kWhite, "plain", "0") + TwoCells(kWhite, "plain", "1") +
                        TwoCells(kRed, "attention", "x") + TwoCells(kRed, "fail", "y") +
                        TwoCells(kWhite, "seven", "z") + TwoCells(kGrey, "minus", "w")},
        SectionCase{"EmptyCellsAndTitle",
                    {Row("", 0), Row("label", "", 0)},
                    "",
                    OneCell(kWhite, 2, "&nbsp;") + TwoCells(kGrey, "label", "&nbsp;")}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST(ReportSection, ThreeColumnsGiveThirdsAndTheLastCellSpansTheRest)
{
    CReportEntry three(CAtlString("a"), CAtlString("b"), CReportEntry::StatusPlain);
    three.m_cells.push_back(CAtlString("c"));
    const std::vector<CReportEntry> rows = {three, Row("l", "v", 1), Row("h", 1)};
    const std::string expected = "<tr>" + Cell("left", 33, kWhite, 1, "a") + Cell("left", 33, kWhite, 1, "b") +
                                 Cell("left", 33, kWhite, 1, "c") + "</tr>" + "<tr>" +
                                 Cell("left", 33, kWhite, 1, "l") + Cell("center", 66, kWhite, 2, "v") + "</tr>" +
                                 "<tr>" + Cell("center", 99, kWhite, 3, "h") + "</tr>";
    EXPECT_EQ(WrittenSection(rows, CAtlString("Three")), SectionOpening("Three") + expected + kSectionEnd);
}

TEST(ReportSection, CopiedRowsKeepCellsAndLevel)
{
    const CReportEntry original(CAtlString("label"), CAtlString("value"), CReportEntry::StatusFail);
    CReportEntry assigned(CAtlString("other"), CReportEntry::StatusNormal);
    assigned = original;
    const CReportEntry copied(original);
    for (const CReportEntry* row : {static_cast<const CReportEntry*>(&assigned), &copied}) {
        ASSERT_EQ(row->m_cells.size(), 2u);
        EXPECT_EQ(row->m_cells[0], CAtlString("label"));
        EXPECT_EQ(row->m_cells[1], CAtlString("value"));
        EXPECT_EQ(row->m_status, CReportEntry::StatusFail);
    }
}

// --- escaping ---

TEST(ReportEscaping, CellTextsAndTitlesAreEscaped)
{
    const std::vector<CReportEntry> rows = {Row("<b>&", "'quoted\" > ok", 1)};
    const std::string expected = "<tr>" + Cell("left", 50, kWhite, 1, "&lt;b&gt;&amp;") +
                                 Cell("left", 50, kWhite, 1, "&#39;quoted&quot; &gt; ok") + "</tr>";
    EXPECT_EQ(WrittenSection(rows, CAtlString("A & <B>")),
              SectionOpening("A &amp; &lt;B&gt;") + expected + kSectionEnd);
}

TEST(ReportEscaping, RawRowsAndTitlesReachTheFileUnchanged)
{
    const std::vector<CReportEntry> rows = {
        CReportEntry(CReportEntry::RawMarkup, CAtlString("<a href=\"x\">link</a> &amp;"), CReportEntry::StatusPlain),
        CReportEntry(CReportEntry::RawMarkup, CAtlString("<i>l</i>"), CAtlString("<b>v</b>"), CReportEntry::StatusPlain),
        CReportEntry(CReportEntry::RawMarkup, CAtlString(""), CReportEntry::StatusPlain)};
    const std::string expected = OneCell(kWhite, 2, "<a href=\"x\">link</a> &amp;") +
                                 "<tr>" + Cell("left", 50, kWhite, 1, "<i>l</i>") +
                                 Cell("left", 50, kWhite, 1, "<b>v</b>") + "</tr>" + OneCell(kWhite, 2, "&nbsp;");
    EXPECT_EQ(WrittenSection(rows, CAtlString("<u>T</u>"), true), SectionOpening("<u>T</u>") + expected + kSectionEnd);
}

// --- header and whole report ---

std::string DateLine()
{
    tzset();
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char buffer[256] = {};
    strftime(buffer, sizeof buffer, "Status Summary Generated: %A, %B %d  %Y", &local);
    return buffer;
}

std::string Header(const std::string& title, const std::string& caption, const std::string& date)
{
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><head><meta "
           "http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\"><title>" +
           title + "</title></head><body text=\"#000000\"><table summary=\"\" width=\"100%\" border=\"1\" "
                   "cellspacing=\"0\" align=\"center\"><caption align=\"top\"><font size=\"5\" color=\"red\">" +
           caption + "</font></caption><tr><td align=\"center\" bgcolor=\"#80FF80\"><i>" + date +
           "</i></td></tr></table><br>";
}

struct HeaderCase {
    const char* name;
    const char* title;
    const char* caption;
    bool raw;
    const char* expectedTitle;
    const char* expectedCaption;
};

class ReportHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReportHeader, WritesTitleCaptionAndTodaysDate)
{
    const HeaderCase& c = GetParam();
    const std::string path = zbtest::SandboxPath("header.html");
    const std::string before = DateLine();
    {
        CReportWriter writer(PathOf(path));
        ASSERT_TRUE(writer.Open(CReportWriter::FileModeWrite));
        EXPECT_TRUE(writer.WriteHeader(CAtlString(c.title), CAtlString(c.caption), c.raw));
    }
    const std::string after = DateLine();
    const std::string text = winfixture::ReadText(path);
    EXPECT_TRUE(text == Header(c.expectedTitle, c.expectedCaption, before) ||
                text == Header(c.expectedTitle, c.expectedCaption, after))
        << text;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ReportHeader,
    ::testing::Values(HeaderCase{"Plain", "Diagnostics", "Status Report", false, "Diagnostics", "Status Report"},
                      HeaderCase{"Empty", "", "", false, "&nbsp;", "&nbsp;"},
                      HeaderCase{"Escaped", "A<B", "x & y", false, "A&lt;B", "x &amp; y"},
                      HeaderCase{"Raw", "A<B", "<b>y</b>", true, "A<B", "<b>y</b>"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(WholeReport, SecondWriterAppendsSectionsAndFooterAfterTheFirstWritersPart)
{
    const std::string path = zbtest::SandboxPath("report.html");
    {
        CReportWriter first(PathOf(path));
        ASSERT_TRUE(first.Open(CReportWriter::FileModeWrite));
        ASSERT_TRUE(first.WriteHeader(CAtlString("T"), CAtlString("C")));
        ASSERT_TRUE(first.WriteSection({Row("System", 2)}, CAtlString("System")));
    }
    const std::string firstPart = winfixture::ReadText(path);
    {
        CReportWriter second(PathOf(path));
        ASSERT_TRUE(second.Open(CReportWriter::FileModeAppend));
        ASSERT_TRUE(second.WriteSection({}, CAtlString("Boards")));
        ASSERT_TRUE(second.WriteFooter());
    }
    const std::string text = winfixture::ReadText(path);
    EXPECT_EQ(text, firstPart + SectionOpening("Boards") + kSectionEnd + kFooter);
    const std::string systemSection = SectionOpening("System") + OneCell(kGreen, 1, "System") + kSectionEnd;
    ASSERT_GE(firstPart.size(), systemSection.size());
    EXPECT_EQ(firstPart.substr(firstPart.size() - systemSection.size()), systemSection);
    EXPECT_EQ(text.find('\n'), std::string::npos);

    CReportWriter reader(PathOf(path));
    ASSERT_TRUE(reader.Open(CReportWriter::FileModeRead));
    EXPECT_TRUE(reader.IsFileFinished());
}

}  // namespace
