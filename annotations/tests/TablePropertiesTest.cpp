// A table's property get and put: line properties, fill colour, opacity, font and fill of the
// default record or the selected shown cells, every cell's record and show flag at once, one
// cell's record by index, and the selection query that asks the cells' contents.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "AnnotationFactory.h"
#include "CAnnProp.h"
#include "CBrushProperties.h"
#include "CFontInfoProp.h"
#include "CTableData.h"
#include "CoAnnotationTable.h"
#include "TableTestSupport.h"

namespace table_properties_test {
using namespace table_test_support;

// A 2 x 2 table of 100 x 40 cells.
struct Grid {
    Grid() : table(nullptr, 200, 80, 2, 2) {}
    CTableData table;

    unsigned long FillColour()
    {
        CColorProp colour(1, 0x12345678);
        EXPECT_EQ(S_OK, table.GetProperty(&colour));
        return colour.m_value;
    }
    SDBrushConfigure CellFill(int cell) const { return table.GetCell(cell)->GetFillBrush(); }
    CFontInfo CellFont(int cell) const { return table.GetCell(cell)->GetProperty()->GetFont(); }
};

CFontInfo Font(const wchar_t* face, float size, bool bold = false)
{
    return CFontInfo(face, 0, size, bold, false, false, 0);
}

SDBrushConfigure Hatch()
{
    SDBrushConfigure fill;
    fill.SetActiveBrushType(eSDBrushTypeHatch);
    fill.hatch.fore = Color(0xFF102030u);
    fill.hatch.style = 5;
    return fill;
}

long ContentOpacity(IAnnotation4Base* content)
{
    CLongProp opacity(3, -1);
    content->GetProperty(&opacity);
    return opacity.m_value;
}

TEST(TableProperties, ANewTableAnswersItsDefaults)
{
    Grid g;
    CColorProp line(0, 0x55);
    CLongProp width(2), opacity(3);
    CLineCapProp start(19), end(20);
    CDashStyleProp dash(21, eSDDashStyleDot);
    CFontInfoProp font;
    for (CAnnProp* p : std::vector<CAnnProp*>{&line, &width, &opacity, &start, &end, &dash, &font})
        EXPECT_EQ(S_OK, g.table.GetProperty(p)) << p->GetID();
    EXPECT_EQ(0u, line.m_value);
    EXPECT_EQ(3, width.m_value);
    EXPECT_EQ(255, opacity.m_value);
    EXPECT_EQ(16, start.m_value);
    EXPECT_EQ(16, end.m_value);
    EXPECT_EQ(eSDDashStyleSolid, dash.m_value);
    EXPECT_EQ(CAtlString(L"Times New Roman"), font.m_font.faceName);
    EXPECT_FLOAT_EQ(20, font.m_font.size);

    CColorProp fill(1, 0);
    EXPECT_EQ(S_OK, g.table.GetSelectedItemsProperty(&fill)) << "nothing selected: the table's own value";
    EXPECT_EQ(0xFFFFFFFFu, fill.m_value);

    CTableShadeProp shade;
    shade.m_ShowFlags = {false};
    EXPECT_EQ(S_OK, g.table.GetProperty(&shade));
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), shade.m_ShowFlags);
}

TEST(TableProperties, FillColourIsStoredSolidAndWhiteReadsAsNone)
{
    const struct {
        unsigned long put;
        uint32_t argb;
        unsigned long read;
    } cases[] = {{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
                 {0x000000FFu, 0xFFFF0000u, 0x000000FFu},
                 {0x00FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
                 {0x00302010u, 0xFF102030u, 0x00302010u}};
    for (const auto& c : cases) {
        Grid g;
        EXPECT_EQ(S_OK, g.table.PutProperty(CColorProp(1, c.put)));
        EXPECT_EQ(c.read, g.FillColour()) << std::hex << c.put;
        for (int cell = 0; cell < 4; ++cell) {
            EXPECT_EQ(eSDBrushTypeSolid, g.CellFill(cell).GetActiveBrushType());
            EXPECT_EQ(c.argb, g.CellFill(cell).solid.colour.GetValue()) << std::hex << c.put << " cell " << cell;
        }
    }
}

TEST(TableProperties, FillColourOfOtherFillsFollowsTheirKind)
{
    Grid g;
    SDBrushConfigure none;
    none.SetActiveBrushType(eSDBrushTypeTransparent);
    g.table.GetTableProperty().SetBkBrush(none);
    EXPECT_EQ(0xFFFFFFFFu, g.FillColour());
    g.table.GetTableProperty().SetBkBrush(Hatch());
    CColorProp colour(1, 7);
    EXPECT_EQ(E_NOTIMPL, g.table.GetProperty(&colour));
    EXPECT_EQ(7u, colour.m_value);

    // A white fill seen through: neither its colour nor its opacity is opaque.
    Grid see;
    see.table.PutProperty(CLongProp(3, 128));
    see.table.PutProperty(CColorProp(1, 0x00FFFFFFu));
    CColorProp white(1);
    EXPECT_EQ(S_OK, see.table.GetProperty(&white));
    EXPECT_EQ(0x00FFFFFFu, white.m_value);
}

TEST(TableProperties, TransparencyIsClampedAndHandedToTheContents)
{
    const struct {
        long put, stored;
    } cases[] = {{300, 255}, {-5, 0}, {128, 128}, {255, 255}, {0, 0}};
    for (const auto& c : cases) {
        Grid g;
        CComPtr<IAnnotation4Base> shape = MakeShape(0, 0, 10, 10);
        g.table.GetCell(2)->SetContent(shape);
        EXPECT_EQ(S_OK, g.table.PutProperty(CLongProp(3, c.put)));
        CLongProp read(3);
        EXPECT_EQ(S_OK, g.table.GetProperty(&read));
        EXPECT_EQ(c.stored, read.m_value) << c.put;
        EXPECT_EQ(c.stored, g.CellFill(0).alpha) << c.put;
        EXPECT_EQ(c.stored, ContentOpacity(shape)) << c.put;
    }
}

TEST(TableProperties, ASelectionLimitsChangesToItsShownCells)
{
    Grid g;
    CComPtr<IAnnotation4Base> text = MakeText(L"Selected", 12);
    g.table.GetCell(1)->SetContent(text);
    g.table.GetCell(2)->SetShow(false);
    const SDBrushConfigure hiddenFill = g.CellFill(2);
    Select(g.table, {1, 2});
    EXPECT_EQ(S_OK, g.table.PutProperty(CColorProp(1, 0x0000FF00u)));
    EXPECT_EQ(S_OK, g.table.PutProperty(CLongProp(3, 90)));
    EXPECT_EQ(S_OK, g.table.PutProperty(CFontInfoProp(Font(L"Liberation Serif", 30, true))));

    EXPECT_EQ(0xFF00FF00u, g.CellFill(1).solid.colour.GetValue() | 0xFF000000u);
    EXPECT_EQ(90, g.CellFill(1).alpha);
    EXPECT_FLOAT_EQ(30, g.CellFont(1).size);
    CFontInfoProp textFont;
    ASSERT_EQ(S_OK, text->GetProperty(&textFont));
    EXPECT_FLOAT_EQ(30, textFont.m_font.size) << "the text takes the cell's font";
    EXPECT_TRUE(textFont.m_font.bold);
    EXPECT_EQ(90, ContentOpacity(text));

    EXPECT_TRUE(hiddenFill == g.CellFill(2)) << "a hidden selected cell keeps its fill";
    EXPECT_FLOAT_EQ(20, g.CellFont(2).size);
    for (int cell : {0, 3}) {
        EXPECT_EQ(0xFFFFFFFFu, g.CellFill(cell).solid.colour.GetValue()) << cell;
        EXPECT_EQ(255, g.CellFill(cell).alpha) << cell;
        EXPECT_FLOAT_EQ(20, g.CellFont(cell).size) << cell;
    }
    g.table.UnselectAll();
    EXPECT_EQ(0xFFFFFFFFu, g.FillColour()) << "the default record is untouched";
    CLongProp opacity(3);
    g.table.GetProperty(&opacity);
    EXPECT_EQ(255, opacity.m_value);

    Select(g.table, {1});
    EXPECT_EQ(0x0000FF00u, g.FillColour()) << "with a selection the first selected cell answers";
}

// A font change that marks only some fields valid, as the properties window sends them.
CFontInfoProp FontChange(unsigned long valid, void (*set)(CFontInfo&))
{
    CFontInfo change;
    change.mask = valid;
    set(change);
    return CFontInfoProp(change);
}

TEST(TableProperties, AFontChangeSetsOnlyTheFieldsItMarksValid)
{
    Grid g;
    CComPtr<IAnnotation4Base> text = MakeText(L"Kept size", 12);
    g.table.SetCellContent(1, text, nullptr, nullptr);
    EXPECT_EQ(S_OK, g.table.PutProperty(FontChange(CFontInfo::MASK_BOLD, [](CFontInfo& f) { f.bold = 1; })));
    CFontInfoProp standard;
    ASSERT_EQ(S_OK, g.table.GetProperty(&standard));
    EXPECT_EQ(CAtlString(L"Times New Roman"), standard.m_font.faceName);
    EXPECT_FLOAT_EQ(20, standard.m_font.size);
    EXPECT_TRUE(standard.m_font.bold);
    const struct {
        int cell;
        const wchar_t* face;
        float size;
    } cells[] = {{0, L"Times New Roman", 20}, {1, L"Liberation Sans", 12}};
    for (const auto& c : cells) {
        EXPECT_EQ(CAtlString(c.face), g.CellFont(c.cell).faceName) << c.cell;
        EXPECT_FLOAT_EQ(c.size, g.CellFont(c.cell).size) << c.cell;
        EXPECT_TRUE(g.CellFont(c.cell).bold) << c.cell;
    }
    CFontInfoProp textFont;
    ASSERT_EQ(S_OK, text->GetProperty(&textFont));
    EXPECT_FLOAT_EQ(12, textFont.m_font.size);
    EXPECT_TRUE(textFont.m_font.bold);

    Select(g.table, {1});
    EXPECT_EQ(S_OK, g.table.PutProperty(FontChange(CFontInfo::MASK_SIZE, [](CFontInfo& f) { f.size = 30; })));
    EXPECT_FLOAT_EQ(30, g.CellFont(1).size);
    EXPECT_EQ(CAtlString(L"Liberation Sans"), g.CellFont(1).faceName);
    EXPECT_TRUE(g.CellFont(1).bold);
    EXPECT_FLOAT_EQ(20, g.CellFont(0).size) << "cells outside the selection keep theirs";
    EXPECT_EQ(S_OK, g.table.PutProperty(FontChange(CFontInfo::MASK_FACE | CFontInfo::MASK_CHARSET,
                                                   [](CFontInfo& f) { f.faceName = L"Liberation Mono"; })));
    EXPECT_EQ(CAtlString(L"Liberation Mono"), g.CellFont(1).faceName);
    EXPECT_FLOAT_EQ(30, g.CellFont(1).size);
}

TEST(TableProperties, AFontChangeReachesATextAsJustTheChange)
{
    Grid g;
    g.table.SetCellContent(0, MakeText(L"First", 12), nullptr, nullptr);
    // A replacement keeps the cell's record, which now differs from the text's own font.
    CComPtr<IAnnotation4Base> serif = MakeText(L"Replacement", 12);
    ASSERT_EQ(S_OK, serif->PutProperty(CFontInfoProp(Font(L"Liberation Serif", 18))));
    ASSERT_EQ(0u, g.table.ReplaceAnnotation(g.table.GetCell(0)->GetContent(), serif));
    EXPECT_EQ(S_OK, g.table.PutProperty(FontChange(CFontInfo::MASK_ITALIC, [](CFontInfo& f) { f.italic = 1; })));
    CFontInfoProp font;
    ASSERT_EQ(S_OK, serif->GetProperty(&font));
    EXPECT_TRUE(font.m_font.italic);
    EXPECT_EQ(CAtlString(L"Liberation Serif"), font.m_font.faceName);
    EXPECT_FLOAT_EQ(18, font.m_font.size);
    EXPECT_FLOAT_EQ(12, g.CellFont(0).size) << "the record keeps its own size";
    EXPECT_TRUE(g.CellFont(0).italic);
}

TEST(TableProperties, AFillReplacesEachCellsFillButNotItsOpacity)
{
    Grid g;
    g.table.GetCell(1)->GetProperty()->SetTransparency(100);
    g.table.GetCell(3)->SetShow(false);
    const SDBrushConfigure hiddenFill = g.CellFill(3);
    EXPECT_EQ(S_OK, g.table.PutProperty(CBrushProperties(Hatch())));
    for (int cell : {0, 1, 2}) {
        EXPECT_EQ(eSDBrushTypeHatch, g.CellFill(cell).GetActiveBrushType()) << cell;
        EXPECT_EQ(5, g.CellFill(cell).hatch.style) << cell;
    }
    EXPECT_EQ(100, g.CellFill(1).alpha);
    EXPECT_EQ(255, g.CellFill(0).alpha);
    EXPECT_TRUE(hiddenFill == g.CellFill(3));
    CBrushProperties read;
    EXPECT_EQ(S_OK, g.table.GetProperty(&read));
    EXPECT_EQ(eSDBrushTypeHatch, read.m_setting.GetActiveBrushType());
}

TEST(TableProperties, LinePropertiesReachEveryCell)
{
    Grid g;
    EXPECT_EQ(S_OK, g.table.PutProperty(CColorProp(0, 0x000000FFu)));
    EXPECT_EQ(S_OK, g.table.PutProperty(CLongProp(2, 6)));
    EXPECT_EQ(S_OK, g.table.PutProperty(CDashStyleProp(21, eSDDashStyleDash)));
    EXPECT_EQ(S_OK, g.table.PutProperty(CLineCapProp(20, static_cast<eSDLineCap>(18))));
    CLineCapProp start(19);
    EXPECT_EQ(S_OK, g.table.GetProperty(&start));
    EXPECT_EQ(18, start.m_value) << "one cap kind for both ends";
    EXPECT_TRUE(g.table.GetTableProperty().GetOutLineStartCap());
    for (int cell = 0; cell < 4; ++cell) {
        const CBasicLineProperty& line = g.table.GetCell(cell)->GetOutLineProperty();
        EXPECT_EQ(0x000000FFu, line.GetColor());
        EXPECT_EQ(6, line.GetLineThickness());
        EXPECT_EQ(eSDDashStyleDash, line.GetDashStyle());
        EXPECT_EQ(18, line.GetLineCap());
    }
}

TEST(TableProperties, ShowFlagsWithFewerBitsChangeOnlyTheFirstCells)
{
    Grid g;
    CTableShadeProp fewer;
    fewer.m_ShowFlags = {false, true, false};
    EXPECT_EQ(S_OK, g.table.PutProperty(fewer));
    CTableShadeProp read;
    g.table.GetProperty(&read);
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), read.m_ShowFlags);
    CTableShadeProp more;
    more.m_ShowFlags = {true, true, true, false, false, false};
    EXPECT_EQ(S_OK, g.table.PutProperty(more));
    g.table.GetProperty(&read);
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), read.m_ShowFlags);
}

TEST(TableProperties, UnhandledIdentifiersAreRefused)
{
    Grid g;
    EXPECT_EQ(E_NOTIMPL, g.table.PutProperty(CStringProp(80, L"/tmp/texture.png")));
    EXPECT_EQ(E_NOTIMPL, g.table.PutProperty(CLongProp(4, 1)));
    EXPECT_EQ(E_NOTIMPL, g.table.PutProperty(CStringProp(83, L"<table/>")));
    CLongProp lock(4, 9);
    EXPECT_EQ(E_NOTIMPL, g.table.GetProperty(&lock));
    EXPECT_EQ(9, lock.m_value);
    CStringProp texture(80, L"kept");
    EXPECT_EQ(E_NOTIMPL, g.table.GetProperty(&texture)) << "the default fill is no texture";
    EXPECT_EQ(E_INVALIDARG, g.table.GetProperty(nullptr));
    EXPECT_EQ(E_INVALIDARG, g.table.GetSelectedItemsProperty(nullptr));
}

TEST(TableProperties, TextureFilesAreListedForCellsWithTheirOwnTexture)
{
    picture_test_support::EnsureApplication();
    QTemporaryDir folder;
    const QString path = folder.filePath("tile.png");
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::darkCyan);
    ASSERT_TRUE(tile.save(path));
    Grid g;
    CAtlArray<CAtlString> files;
    CStringArrayProp list(84, &files), missing(84, nullptr);
    EXPECT_EQ(E_NOTIMPL, g.table.GetProperty(&missing));
    EXPECT_EQ(E_NOTIMPL, g.table.GetProperty(&list)) << "no cell has a texture";

    SDBrushConfigure texture;
    texture.SetActiveBrushType(eSDBrushTypeTexture);
    texture.texture.imagePath = CAtlString(path);
    g.table.GetCell(2)->GetProperty()->SetBkBrush(texture);
    EXPECT_EQ(S_OK, g.table.GetProperty(&list));
    ASSERT_EQ(1u, files.GetCount());
    EXPECT_EQ(CAtlString(path), files[0]);

    Select(g.table, {2});
    CStringProp one(80);
    EXPECT_EQ(S_OK, g.table.GetProperty(&one));
    EXPECT_EQ(CAtlString(path), one.m_value);
    Select(g.table, {0});
    EXPECT_EQ(S_OK, g.table.GetProperty(&one)) << "a selected cell answers whatever its fill";
    EXPECT_TRUE(one.m_value.IsEmpty());
}

TEST(TableProperties, EveryCellsRecordsAreReadAndWrittenAtOnce)
{
    Grid g;
    g.table.GetCell(1)->GetProperty()->SetSolidFillBackground(0x000000FFu);
    CTableBasicProperties all;
    EXPECT_EQ(S_OK, g.table.GetProperty(&all));
    ASSERT_EQ(4u, all.GetCount());
    EXPECT_TRUE(all.GetAt(1) == *g.table.GetCell(1)->GetProperty());
    EXPECT_TRUE(all.m_DefaultCellProperty == g.table.GetTableProperty().GetCellProperty());

    Grid other;
    other.table.GetCell(0)->SetShow(false);
    CTableBasicProperties two;
    two.m_DefaultCellProperty.SetFont(Font(L"Liberation Mono", 16));
    CBasicCellProperty green;
    green.SetSolidFillBackground(0x0000FF00u);
    two.Add(green);
    two.Add(all.GetAt(1));
    EXPECT_EQ(S_OK, other.table.PutProperty(two));
    EXPECT_EQ(0xFF00FF00u, other.CellFill(0).solid.colour.GetValue()) << "hidden cells are included";
    EXPECT_EQ(0xFFFF0000u, other.CellFill(1).solid.colour.GetValue());
    EXPECT_EQ(0xFFFFFFFFu, other.CellFill(2).solid.colour.GetValue()) << "cells past the list keep theirs";
    EXPECT_FLOAT_EQ(16, other.table.GetTableProperty().GetCellProperty().GetFont().size);
}

TEST(TableProperties, OneCellsRecordByIndex)
{
    Grid g;
    CTableCellRecordProp get(3);
    EXPECT_EQ(S_OK, g.table.GetProperty(&get));
    EXPECT_EQ(g.table.GetCell(3)->GetProperty(), get.m_value) << "the cell's own record";
    for (int bad : {-1, 4}) {
        CTableCellRecordProp outside(bad);
        EXPECT_EQ(S_OK, g.table.GetProperty(&outside));
        EXPECT_EQ(nullptr, outside.m_value);
    }

    CComPtr<IAnnotation4Base> text = MakeText(L"Record", 12);
    g.table.GetCell(0)->SetContent(text);
    CBasicCellProperty record;
    record.SetFont(Font(L"Liberation Serif", 26));
    record.SetSolidFillBackground(0x00FF0000u);
    EXPECT_EQ(S_OK, g.table.PutProperty(CTableCellRecordProp(0, &record)));
    EXPECT_EQ(0xFF0000FFu, g.CellFill(0).solid.colour.GetValue());
    CFontInfoProp font;
    text->GetProperty(&font);
    EXPECT_FLOAT_EQ(26, font.m_font.size);

    g.table.GetCell(1)->SetShow(false);
    EXPECT_EQ(S_OK, g.table.PutProperty(CTableCellRecordProp(1, &record)));
    EXPECT_EQ(0xFFFFFFFFu, g.CellFill(1).solid.colour.GetValue()) << "a hidden cell is not changed";
    EXPECT_EQ(S_OK, g.table.PutProperty(CTableCellRecordProp(7, &record)));
}

TEST(TableProperties, OneCellsTextTestByIndex)
{
    Grid g;
    g.table.GetCell(0)->SetContent(MakeText(L"Plain", 12));
    CComPtr<IAnnotation4Base> boxed = MakeText(L"Boxed", 12);
    CTextShape inShape;
    inShape.m_shape = MakeShape(0, 0, 60, 30);
    inShape.m_width = inShape.m_height = 1;
    ASSERT_EQ(S_OK, boxed->PutProperty(inShape));
    g.table.GetCell(1)->SetContent(boxed);
    g.table.GetCell(2)->SetContent(MakePicture(10, 10, 0, 0, 10, 10));
    const struct {
        int cell;
        bool start, text;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, false}, {3, true, false},
                 {-1, true, true}, {4, false, false}};
    for (const auto& c : cases) {
        CTableCellTextProp test(c.cell, c.start);
        EXPECT_EQ(S_OK, g.table.GetProperty(&test));
        EXPECT_EQ(c.text, test.m_value) << c.cell;
    }
}

TEST(TableProperties, SelectionQueryAsksTheSelectedContents)
{
    Grid g;
    CComPtr<IAnnotation4Base> sans = MakeText(L"Sans", 12), serif = MakeText(L"Serif", 12);
    serif->PutProperty(CFontInfoProp(Font(L"Liberation Serif", 18)));
    g.table.GetCell(0)->SetContent(sans);
    g.table.GetCell(1)->SetContent(serif);
    g.table.GetCell(3)->SetContent(MakeText(L"Also sans", 12));

    Select(g.table, {0, 1});
    CFontInfoProp mixed;
    EXPECT_EQ(S_FALSE, g.table.GetSelectedItemsProperty(&mixed)) << "mixed fonts";

    Select(g.table, {0, 2, 3});
    CFontInfoProp same;
    EXPECT_EQ(S_OK, g.table.GetSelectedItemsProperty(&same));
    EXPECT_FLOAT_EQ(12, same.m_font.size);
    EXPECT_EQ(CAtlString(L"Liberation Sans"), same.m_font.faceName);

    g.table.GetCell(1)->SetShow(false);
    Select(g.table, {1, 3});
    EXPECT_EQ(S_FALSE, g.table.GetSelectedItemsProperty(&mixed)) << "a hidden cell's content is asked too";

    Select(g.table, {2});
    EXPECT_EQ(E_NOTIMPL, g.table.GetSelectedItemsProperty(&same)) << "no content answers";
    CTableBasicProperties records;
    Select(g.table, {0});
    EXPECT_EQ(E_NOTIMPL, g.table.GetSelectedItemsProperty(&records)) << "a text knows no cell records";
}

TEST(TableProperties, CellIndexObjectsCopyAndCompareOnlyTheirOwnKind)
{
    CBasicCellProperty record;
    CTableCellRecordProp one(2, &record);
    const std::unique_ptr<CAnnProp> copy(one.Clone());
    EXPECT_TRUE(one.IsEqual(*copy));
    CTableCellRecordProp target(5);
    target.CopyFrom(one);
    EXPECT_EQ(2, target.m_nCell);
    EXPECT_EQ(&record, target.m_value);
    CTableCellTextProp text(2, true);
    EXPECT_FALSE(one.IsEqual(text));
    target.CopyFrom(text);
    EXPECT_EQ(&record, target.m_value) << "another kind is not copied";
    text.SetInvalidValue();
    EXPECT_FALSE(text.m_value);
    EXPECT_FALSE(text.IsEqual(CTableCellTextProp(3, false))) << "another cell";
}

TEST(TableProperties, TheAnnotationAsksItsRecordsOnlyForTheTableIds)
{
    CComPtr<IAnnotation4Base> a =
        CreateTableAnnotation(boost::shared_ptr<ITempFileManager>(), 2u, 2u);
    CoAnnotationTable* object = static_cast<CoAnnotationTable*>(static_cast<IAnnotation4Base*>(a));
    CTableData& table = *object->GetTableData();

    // The fill colour is put into the records, but read back only through the selection query.
    EXPECT_EQ(S_OK, a->PutProperty(CColorProp(1, 0x0000FF00u)));
    EXPECT_EQ(0xFF00FF00u, table.GetCell(3)->GetFillBrush().solid.colour.GetValue());
    CColorProp direct(1, 0x42);
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&direct)) << "the compound annotation has no fill colour";
    EXPECT_EQ(0x42u, direct.m_value);
    CColorProp selected(1, 0x42);
    EXPECT_EQ(S_OK, object->GetSelectedItemsProperty(&selected));
    EXPECT_EQ(0x0000FF00u, selected.m_value);

    // Ids the table only reads are no table puts.
    EXPECT_EQ(E_NOTIMPL, a->PutProperty(CTableCellTextProp(0, true)));
    CTableCellTextProp test(0, true);
    EXPECT_EQ(S_OK, a->GetProperty(&test));
    EXPECT_FALSE(test.m_value) << "an empty cell holds no text";

    // Common ids of the selection query are the table's own; others ask the selected content.
    CComPtr<IAnnotation4Base> text = MakeText(L"Inside", 12);
    text->PutProperty(CStringProp(7, L"the text's comment"));
    text->PutProperty(CStringProp(8, L"http://example.org/inside"));
    object->SetCellContent(2, text);
    a->PutProperty(CStringProp(7, L"the table's comment"));
    Select(table, {2});
    const struct {
        tag_PROPERTYID id;
        const wchar_t* answer;
    } cases[] = {{7, L"the table's comment"}, {8, L"http://example.org/inside"}};
    for (const auto& c : cases) {
        CStringProp asked(c.id);
        EXPECT_EQ(S_OK, object->GetSelectedItemsProperty(&asked)) << c.id;
        EXPECT_EQ(CAtlString(c.answer), asked.m_value) << c.id;
    }
}

TEST(TableProperties, DifferingContentsAnswerOneAndTheKindsMixedValue)
{
    Grid g;
    CComPtr<IAnnotation4Base> first = MakeShape(0, 0, 20, 10), second = MakeShape(0, 0, 20, 10);
    first->PutProperty(CColorProp(0, 0x00FF0000u));
    second->PutProperty(CColorProp(0, 0x000000FFu));
    first->PutProperty(CLongProp(3, 100));
    second->PutProperty(CLongProp(3, 200));
    first->PutProperty(CLongProp(2, 4));
    second->PutProperty(CLongProp(2, 4));
    g.table.GetCell(0)->SetContent(first);
    g.table.GetCell(3)->SetContent(second);
    Select(g.table, {0, 3});
    const struct {
        const char* name;
        std::unique_ptr<CAnnProp> asked;
        HRESULT answer;
        std::unique_ptr<CAnnProp> expected;
    } cases[] = {
        {"line colour", std::unique_ptr<CAnnProp>(new CColorProp(0, 7)), S_FALSE,
         std::unique_ptr<CAnnProp>(new CColorProp(0, 0xFFFFFFFEu))},
        {"opacity", std::unique_ptr<CAnnProp>(new CLongProp(3, 7)), S_FALSE,
         std::unique_ptr<CAnnProp>(new CLongProp(3, 0))},
        {"equal widths", std::unique_ptr<CAnnProp>(new CLongProp(2, 7)), S_OK,
         std::unique_ptr<CAnnProp>(new CLongProp(2, 4))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer, g.table.GetSelectedItemsProperty(c.asked.get())) << c.name;
        EXPECT_TRUE(c.asked->IsEqual(*c.expected)) << c.name;
    }

    // A font has no mixed value of its own: the first content's font stays in the object.
    Grid texts;
    CComPtr<IAnnotation4Base> serif = MakeText(L"Serif", 12);
    serif->PutProperty(CFontInfoProp(Font(L"Liberation Serif", 18)));
    texts.table.GetCell(1)->SetContent(MakeText(L"Sans", 12));
    texts.table.GetCell(2)->SetContent(serif);
    Select(texts.table, {1, 2});
    CFontInfoProp font(Font(L"Liberation Mono", 30));
    EXPECT_EQ(S_FALSE, texts.table.GetSelectedItemsProperty(&font));
    EXPECT_EQ(CAtlString(L"Liberation Sans"), font.m_font.faceName);
    EXPECT_FLOAT_EQ(12, font.m_font.size);
}

}  // namespace table_properties_test
