// Tables written as documents and read back: the cell elements, the separators rebuilt from their
// edges, contents, save modes and refused documents.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "CAnnProp.h"
#include "CTableData.h"
#include "IZENTAXMLWriter.h"
#include "SDBrush.h"
#include "SDBrushConfigure.h"
#include "SDBrushHelper.h"
#include "TableEditTestSupport.h"
#include "TestOutput.h"
#include "TestSandbox.h"
#include "TestSourceDir.h"
#include "TextTestSupport.h"

namespace table_document_test {

std::string TableSample(const char* name)
{
    return zbtest::ReadFile(std::string(zbtest::TestSourceDir()) + "/data/" + name);
}

using table_edit_support::WriteTableElement;

// Reads the table element into an empty table as the table annotation does; in a page (an svg
// root), the fill definitions first and then the page's table element.
struct ReadTable {
    explicit ReadTable(const std::string& text) : table(nullptr, 0, 0, 0, 0)
    {
        document.Parse(text.c_str());
        TiXmlElement* root = document.RootElement();
        EXPECT_TRUE(root) << text;
        if (root && std::string(root->Value()) == "svg") {
            for (TiXmlElement* defs = root->FirstChildElement("defs"); defs; defs = defs->NextSiblingElement("defs"))
                SDBrushHelper::LoadFromXML(defs);
            root = root->FirstChildElement("g");
        }
        if (!root)
            return;
        table.LoadPropertyFromXML(root->FirstChildElement("st_tableset"));
        result = table.LoadFromXML(root, nullptr);
    }
    TiXmlDocument document;
    CTableData table;
    int result = -1;
};

RectF CellRect(const CTableData& table, int index) { return table.GetCellRect(index); }

void ExpectSameRect(const RectF& expected, const RectF& actual)
{
    EXPECT_NEAR(expected.X, actual.X, 0.01);
    EXPECT_NEAR(expected.Y, actual.Y, 0.01);
    EXPECT_NEAR(expected.Width, actual.Width, 0.01);
    EXPECT_NEAR(expected.Height, actual.Height, 0.01);
}

std::wstring PlainText(IAnnotation4Base* content)
{
    CStringProp plain(93);
    EXPECT_EQ(S_OK, content->GetProperty(&plain));
    return plain.m_value.GetString();
}

class TableDocument : public ::testing::Test {
protected:
    void SetUp() override { text_test_support::EnsureApplication(); }
};

TEST_F(TableDocument, ATwoByTwoTableReadsBackTheSameGrid)
{
    CTableData written(nullptr, 200, 80, 2, 2);
    ReadTable read(WriteTableElement(written, XSAVE_NORMAL));
    ASSERT_EQ(0, read.result);
    ASSERT_EQ(4, read.table.GetCellCount());
    EXPECT_EQ(3u, read.table.GetVerticalSeperators().GetCount());
    EXPECT_EQ(3u, read.table.GetHorizontalSeperators().GetCount());
    for (int i = 0; i < 4; ++i)
        ExpectSameRect(CellRect(written, i), CellRect(read.table, i));
    EXPECT_TRUE(table_edit_support::GridConsistent(read.table));
    EXPECT_EQ(2, read.table.GetRawRows());
    EXPECT_EQ(2, read.table.GetRawColumns());
}

TEST_F(TableDocument, AMergedTopRowSharesOneTopSeparatorAndStartsTheMiddleOneBelowIt)
{
    ReadTable read(TableSample("table-merged-top.svg"));
    ASSERT_EQ(0, read.result);
    ASSERT_EQ(3, read.table.GetCellCount());
    const auto& verticals = read.table.GetVerticalSeperators();
    const auto& horizontals = read.table.GetHorizontalSeperators();
    ASSERT_EQ(3u, verticals.GetCount());
    ASSERT_EQ(3u, horizontals.GetCount());
    EXPECT_EQ(horizontals[1], verticals[1]->GetStart());
    EXPECT_EQ(horizontals[2], verticals[1]->GetEnd());
    EXPECT_EQ(verticals[0], horizontals[0]->GetStart());
    EXPECT_EQ(verticals[2], horizontals[0]->GetEnd());
    const CTableCellPtr top = read.table.GetCell(0);
    EXPECT_EQ(verticals[0], top->GetLeft());
    EXPECT_EQ(verticals[2], top->GetRight());
    ExpectSameRect(RectF(0, 0, 200, 40), top->GetRect());
    EXPECT_TRUE(table_edit_support::GridConsistent(read.table));
}

// Edges written 0.01 apart are one edge; 0.02 apart they are two, one bounding each cell. An
// edge whose upper half stands 0.01 right of its lower half is one edge too.
TEST_F(TableDocument, NeighboursEdgesJoinWithinTheTolerance)
{
    const struct {
        const char* file;
        int cells;
        unsigned verticals;
        unsigned horizontals;
        bool shared;
    } cases[] = {
        {"table-shared-edge-near.svg", 2, 3, 2, true},
        {"table-shared-edge-apart.svg", 2, 4, 4, false},
        {"table-shared-edge-step.svg", 4, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ReadTable read(TableSample(c.file));
        ASSERT_EQ(0, read.result);
        ASSERT_EQ(c.cells, read.table.GetCellCount());
        EXPECT_EQ(c.verticals, read.table.GetVerticalSeperators().GetCount());
        EXPECT_EQ(c.horizontals, read.table.GetHorizontalSeperators().GetCount());
        const CTableCellPtr left = read.table.GetCell(0), right = read.table.GetCell(1);
        EXPECT_EQ(c.shared, left->GetRight() == right->GetLeft());
        if (!c.shared) {
            EXPECT_FLOAT_EQ(100.0f, left->GetRight()->GetPosition());
            EXPECT_NEAR(100.02f, right->GetLeft()->GetPosition(), 0.0001);
        }
        EXPECT_TRUE(table_edit_support::GridConsistent(read.table));
    }
}

// Cells listed in any order are read in cell order, each bounded by the table's outline.
TEST_F(TableDocument, CellsReadInAnyOrderTakeTheTablesOutline)
{
    ReadTable read(TableSample("table-outline-reversed.svg"));
    ASSERT_EQ(0, read.result);
    ASSERT_EQ(4, read.table.GetCellCount());
    const RectF expected[] = {{0, 0, 100, 40}, {100, 0, 100, 40}, {0, 40, 100, 40}, {100, 40, 100, 40}};
    for (int i = 0; i < 4; ++i) {
        ExpectSameRect(expected[i], CellRect(read.table, i));
        const CBasicLineProperty& outline = read.table.GetCell(i)->GetOutLineProperty();
        EXPECT_EQ(5, outline.GetLineThickness()) << "cell " << i;
        EXPECT_EQ(0x0000FFu, outline.GetColor()) << "cell " << i;
    }
    TiXmlDocument exported;
    exported.Parse(WriteTableElement(read.table, XSAVE_EXPORT).c_str());
    int rects = 0;
    for (TiXmlElement* e = exported.RootElement()->FirstChildElement("svg"); e; e = e->NextSiblingElement("svg")) {
        const TiXmlElement* rect = e->FirstChildElement("rect");
        ASSERT_TRUE(rect);
        EXPECT_STREQ("5", rect->Attribute("stroke-width"));
        EXPECT_STREQ("#ff0000", rect->Attribute("stroke"));
        ++rects;
    }
    EXPECT_EQ(4, rects);
}

TEST_F(TableDocument, TheShowFlagIsReadAndWritten)
{
    ReadTable read(TableSample("table-cellshow.svg"));
    ASSERT_EQ(0, read.result);
    ASSERT_EQ(4, read.table.GetCellCount());
    // Missing, "0", "2" and unreadable.
    const bool shown[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shown[i], read.table.GetCell(i)->GetShow()) << "cell " << i;
    TiXmlDocument written;
    written.Parse(WriteTableElement(read.table, XSAVE_NORMAL).c_str());
    std::vector<std::string> flags;
    for (TiXmlElement* e = written.RootElement()->FirstChildElement("svg"); e; e = e->NextSiblingElement("svg"))
        flags.push_back(e->Attribute("st_cellshow") ? e->Attribute("st_cellshow") : "");
    EXPECT_EQ((std::vector<std::string>{"1", "0", "1", "1"}), flags);
}

TEST_F(TableDocument, TheLastContentAfterTheFirstChildIsTheCellsContent)
{
    const struct {
        const char* file;
        const wchar_t* text;  // null: no content
    } cases[] = {
        {"table-two-texts.svg", L"Second"},
        {"table-lone-text.svg", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ReadTable read(TableSample(c.file));
        ASSERT_EQ(0, read.result);
        ASSERT_EQ(1, read.table.GetCellCount());
        IAnnotation4Base* content = nullptr;
        ASSERT_EQ(c.text != nullptr, read.table.GetCellContent(0, &content));
        if (c.text) {
            EXPECT_EQ(c.text, PlainText(content));
            // Placed in the cell: 3 in from the left.
            RectF box;
            content->get_RawPosition(&box);
            EXPECT_NEAR(3.0, box.X, 0.01);
        }
    }
}

// What is read, and what is refused with E_INVALIDARG, leaving no leak behind.
TEST_F(TableDocument, DocumentsThatMakeNoGridAreRefused)
{
    const std::string tableset = "<st_tableset stroke=\"#000000\" stroke-width=\"3\"/>";
    const struct {
        const char* name;
        std::string text;
        int result;
        int cells;
    } cases[] = {
        {"no svg child", TableSample("table-no-cells.svg"), E_INVALIDARG, 0},
        {"only foreign svg children", TableSample("table-foreign-svg.svg"), 0, 0},
        {"a cell without a height", TableSample("table-no-height.svg"), 0, 0},
        {"overlapping cells", TableSample("table-overlapping.svg"), E_INVALIDARG, 2},
        {"a cell inside another",
         "<g class=\"table\">" + tableset +
             "<svg class=\"cell\" x=\"0\" y=\"0\" width=\"100\" height=\"80\"/>"
             "<svg class=\"cell\" x=\"0\" y=\"0\" width=\"50\" height=\"40\"/></g>",
         E_INVALIDARG, 2},
        {"a cell of no height squeezed between two",
         "<g class=\"table\">" + tableset +
             "<svg class=\"cell\" x=\"0\" y=\"0\" width=\"100\" height=\"40\"/>"
             "<svg class=\"cell\" x=\"0\" y=\"40\" width=\"100\" height=\"0\"/>"
             "<svg class=\"cell\" x=\"0\" y=\"40\" width=\"100\" height=\"40\"/></g>",
         E_INVALIDARG, 3},
        {"a cell of no width alone",
         "<g class=\"table\">" + tableset + "<svg class=\"cell\" x=\"10\" y=\"0\" width=\"0\" height=\"40\"/></g>",
         E_INVALIDARG, 1},
        // A table whose cells were removed keeps a blank area; cells apart are tables of their own.
        {"a blank area", TableSample("table-blank-area.svg"), 0, 3},
        {"cells one above the other with a gap",
         "<g class=\"table\">" + tableset +
             "<svg class=\"cell\" x=\"0\" y=\"0\" width=\"100\" height=\"40\"/>"
             "<svg class=\"cell\" x=\"0\" y=\"60\" width=\"100\" height=\"40\"/></g>",
         0, 2},
        {"cells apart",
         "<g class=\"table\">" + tableset +
             "<svg class=\"cell\" x=\"0\" y=\"0\" width=\"100\" height=\"40\"/>"
             "<svg class=\"cell\" x=\"150\" y=\"60\" width=\"100\" height=\"40\"/></g>",
         0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadTable read(c.text);
        EXPECT_EQ(c.result, read.result);
        EXPECT_EQ(c.cells, read.table.GetCellCount());
        if (c.result == 0)
            EXPECT_TRUE(table_edit_support::GridConsistent(read.table));
    }
    CTableData table(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(0, table.LoadFromXML(nullptr, nullptr));
    EXPECT_EQ(0, table.GetCellCount());
}

TEST_F(TableDocument, ExportWritesPictureCellsThatReadBackAsAnEmptyTable)
{
    ReadTable source(TableSample("table-two-texts.svg"));
    ASSERT_EQ(0, source.result);
    const std::string written = WriteTableElement(source.table, XSAVE_EXPORT);
    EXPECT_EQ(std::string::npos, written.find("st_tableset")) << written;
    EXPECT_EQ(std::string::npos, written.find("st_cellset")) << written;
    TiXmlDocument document;
    document.Parse(written.c_str());
    TiXmlElement* cell = document.RootElement()->FirstChildElement("svg");
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->Attribute("x"));
    EXPECT_STREQ("cell", cell->Attribute("class"));
    EXPECT_STREQ("1", cell->Attribute("st_cellshow"));
    TiXmlElement* rect = cell->FirstChildElement();
    ASSERT_TRUE(rect);
    EXPECT_STREQ("rect", rect->Value());
    EXPECT_STREQ("200.00", rect->Attribute("width"));
    EXPECT_STREQ("none", rect->Attribute("fill"));
    EXPECT_STREQ("3", rect->Attribute("stroke-width"));
    EXPECT_STREQ("text", rect->FirstChildElement() ? rect->FirstChildElement()->Value() : "") << written;

    ReadTable read(written);
    EXPECT_EQ(0, read.result);
    EXPECT_EQ(0, read.table.GetCellCount());
}

SDBrushConfigure Hatch(int style)
{
    SDBrushConfigure hatch;
    hatch.SetActiveBrushType(eSDBrushTypeHatch);
    hatch.hatch.style = style;
    hatch.hatch.fore = Color(0xFF0000FFu);
    hatch.ResetID();
    return hatch;
}

// Fill definitions come before the table, the table's and then one for each cell fill however
// many cells share it, and the cells read their fills back through them.
TEST_F(TableDocument, EachFillIsDefinedOnceBeforeTheTable)
{
    CTableData table(nullptr, 200, 40, 1, 2);
    table.GetTableProperty().SetBkBrush(Hatch(4));
    const SDBrushConfigure shared = Hatch(6);
    for (int i = 0; i < 2; ++i)
        table.GetCell(i)->GetProperty()->SetBkBrush(shared);
    const std::string page = "<svg>" + WriteTableElement(table, XSAVE_NORMAL) + "</svg>";
    TiXmlDocument document;
    document.Parse(page.c_str());
    ASSERT_FALSE(document.Error()) << page;
    TiXmlElement* defs = document.RootElement()->FirstChildElement();
    ASSERT_STREQ("defs", defs->Value());
    EXPECT_EQ(2, [&] {
        int patterns = 0;
        for (TiXmlElement* e = document.RootElement()->FirstChildElement("defs"); e; e = e->NextSiblingElement("defs"))
            patterns += e->FirstChildElement("pattern") ? 1 : 0;
        return patterns;
    }()) << page;

    ReadTable read(page);
    ASSERT_EQ(0, read.result);
    ASSERT_EQ(2, read.table.GetCellCount());
    for (int i = 0; i < 2; ++i) {
        const SDBrushConfigure fill = read.table.GetCell(i)->GetFillBrush();
        EXPECT_EQ(eSDBrushTypeHatch, fill.GetActiveBrushType()) << "cell " << i;
        EXPECT_EQ(6, fill.hatch.style) << "cell " << i;
        EXPECT_EQ(shared.GetID(), fill.GetID()) << "cell " << i;
    }
}

bool XmllintAccepts(const std::string& path)
{
    return QProcess::execute("xmllint", {"--noout", QString::fromStdString(path)}) == 0;
}

// Every written file is well formed; written, read and written again, the bytes are the same.
TEST_F(TableDocument, WrittenFilesAreWellFormedAndStable)
{
    if (QStandardPaths::findExecutable("xmllint").isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    std::unique_ptr<CTableData> grid(new CTableData(nullptr, 560, 80, 2, 3));
    const struct {
        const char* name;
        std::string text;
    } sources[] = {
        {"grid", WriteTableElement(*grid, XSAVE_NORMAL)},
        {"merged", TableSample("table-merged-top.svg")},
        {"two-texts", TableSample("table-two-texts.svg")},
        {"cellshow", TableSample("table-cellshow.svg")},
        {"blank-area", TableSample("table-blank-area.svg")},
        {"outline-reversed", TableSample("table-outline-reversed.svg")},
        {"shared-edge-step", TableSample("table-shared-edge-step.svg")},
    };
    const std::string folder = zbtest::TestOutputFolder();
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        ReadTable first(s.text);
        ASSERT_EQ(0, first.result);
        for (XSAVE mode : {XSAVE_NORMAL, XSAVE_EXPORT}) {
            const std::string written = WriteTableElement(first.table, mode);
            const std::string path = folder + "/" + s.name + (mode == XSAVE_EXPORT ? "-export" : "") + ".svg";
            std::ofstream(path, std::ios::binary) << written;
            EXPECT_TRUE(XmllintAccepts(path)) << written;
            if (mode != XSAVE_NORMAL)
                continue;
            ReadTable second(written);
            ASSERT_EQ(0, second.result);
            EXPECT_EQ(written, WriteTableElement(second.table, XSAVE_NORMAL));
        }
    }
}

}  // namespace table_document_test
