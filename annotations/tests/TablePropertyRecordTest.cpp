#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "CTableProperties.h"
#include "SDBrushHelper.h"
#include "SandboxLocale.h"
#include "TableTestSupport.h"

namespace table_property_record_test {
using namespace table_test_support;

std::string CellXml(const CBasicCellProperty& cell)
{
    return AttributesXml([&](IZENTAXMLWriter* w) { cell.SavePropertyToXML(w); });
}

std::string LineXml(const CBasicLineProperty& line)
{
    return AttributesXml([&](IZENTAXMLWriter* w) { line.SavePropertyToXML(w); });
}

CBasicCellProperty LoadCell(const std::string& xml)
{
    ParsedElement e(xml);
    CBasicCellProperty cell;
    cell.LoadFromXML(e.get());
    return cell;
}

TEST(TablePropertyRecord, DefaultCellRecordWritesNoFillAnIdAndTheTwentyPointFont)
{
    const CBasicCellProperty cell;
    ParsedElement e(CellXml(cell));
    ASSERT_TRUE(e.get());
    EXPECT_STREQ("none", e.Attr("st_cellfill"));
    ASSERT_TRUE(e.Attr("st_id"));
    EXPECT_EQ(std::to_string(cell.GetBkBrush().GetID()), e.Attr("st_id"));
    EXPECT_EQ(nullptr, e.Attr("opacity"));
    EXPECT_STREQ("Times New Roman", e.Attr("font-family"));
    EXPECT_STREQ("26.67", e.Attr("font-size"));
    EXPECT_STREQ("#000000", e.Attr("fill"));
    EXPECT_EQ(nullptr, e.Attr("font-weight"));
    EXPECT_EQ(nullptr, e.Attr("supersuboriginalfont"));

    const CFontInfo& font = CBasicCellProperty::DefaultFont();
    EXPECT_EQ(20.0f, font.size);
    EXPECT_EQ(2, font.charSet);
    EXPECT_EQ(static_cast<unsigned long>(CFontInfo::MASK_ALL), font.mask);
    EXPECT_EQ(eSDBrushTypeSolid, cell.GetBkBrush().GetActiveBrushType());
    EXPECT_EQ(0xFFFFFFFFu, cell.GetBkBrush().solid.colour.GetValue());
    EXPECT_EQ(255, cell.GetTransparency());
}

TEST(TablePropertyRecord, EveryDefaultRecordTakesAFreshFillIdentifier)
{
    const CBasicCellProperty first, second;
    EXPECT_NE(first.GetBkBrush().GetID(), second.GetBkBrush().GetID());
    EXPECT_EQ(second.GetBkBrush().GetID(), SDBrushHelper::m_IDCounter);
}

TEST(TablePropertyRecord, FillColourAndOpacityAreReadBack)
{
    struct Case {
        const char* attributes;
        uint32_t argb;
        unsigned char opacity;
    } cases[] = {
        {"st_cellfill=\"none\" st_id=\"7\"", 0xFFFFFFFFu, 255},
        {"st_cellfill=\"#102030\" st_id=\"7\"", 0xFF102030u, 255},
        {"st_cellfill=\"#102030\" st_id=\"7\" opacity=\"0.50\"", 0xFF102030u, 127},
        {"st_cellfill=\"none\" opacity=\"0\"", 0xFFFFFFFFu, 0},
        {"st_cellfill=\"none\" opacity=\"1\"", 0xFFFFFFFFu, 255},
        {"st_cellfill=\"none\" opacity=\"2\"", 0xFFFFFFFFu, 254},
        {"st_cellfill=\"none\" opacity=\"1e30\"", 0xFFFFFFFFu, 255},
        {"style=\"fill:url(#no-such-definition)\"", 0xFFFFFFFFu, 255},
        {"", 0xFFFFFFFFu, 255},
    };
    for (const Case& c : cases) {
        const CBasicCellProperty cell = LoadCell(std::string("<e ") + c.attributes + "/>");
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(eSDBrushTypeSolid, cell.GetBkBrush().GetActiveBrushType());
        EXPECT_EQ(c.argb, cell.GetBkBrush().solid.colour.GetValue());
        EXPECT_EQ(c.opacity, cell.GetTransparency());
    }
}

TEST(TablePropertyRecord, SolidFillAndOpacityWriteTheirColourAndTwoDecimals)
{
    CBasicCellProperty cell;
    cell.SetTransparency(127);
    cell.SetSolidFillBackground(0x00302010);  // red 0x10, green 0x20, blue 0x30
    ParsedElement e(CellXml(cell));
    EXPECT_STREQ("#102030", e.Attr("st_cellfill"));
    EXPECT_STREQ("0.50", e.Attr("opacity"));
    EXPECT_EQ(0x7F102030u, cell.GetBkBrush().solid.colour.GetValue());
    const CBasicCellProperty back = LoadCell(CellXml(cell));
    EXPECT_EQ(0xFF102030u, back.GetBkBrush().solid.colour.GetValue());
    EXPECT_EQ(127, back.GetTransparency());
    EXPECT_EQ(cell.GetBkBrush().GetID(), back.GetBkBrush().GetID());
}

TEST(TablePropertyRecord, MissingOrZeroIdentifierTakesAFreshOneAndALoadedOneRaisesTheCounter)
{
    SDBrushHelper::m_IDCounter = 100;
    const CBasicCellProperty zero = LoadCell("<e st_cellfill=\"none\" st_id=\"0\"/>");
    EXPECT_EQ(102, zero.GetBkBrush().GetID());  // the record's own default took 101
    const CBasicCellProperty missing = LoadCell("<e st_cellfill=\"none\"/>");
    EXPECT_EQ(104, missing.GetBkBrush().GetID());

    const CBasicCellProperty loaded = LoadCell("<e st_cellfill=\"none\" st_id=\"500\"/>");
    EXPECT_EQ(500, loaded.GetBkBrush().GetID());
    EXPECT_EQ(500, SDBrushHelper::m_IDCounter);
    const CBasicCellProperty next;
    EXPECT_EQ(501, next.GetBkBrush().GetID());

    SDBrushHelper::m_IDCounter = 900;
    const CBasicCellProperty lower = LoadCell("<e st_cellfill=\"none\" st_id=\"500\"/>");
    EXPECT_EQ(500, lower.GetBkBrush().GetID());
    EXPECT_EQ(901, SDBrushHelper::m_IDCounter);  // only the record's own default moved it
}

TEST(TablePropertyRecord, FontAttributesRoundTrip)
{
    CFontInfo font(L"Liberation Serif", 0, 14.0f, true, true, true, 0x00336699);
    CBasicCellProperty cell;
    cell.SetFont(font);
    ParsedElement e(CellXml(cell));
    EXPECT_STREQ("bold", e.Attr("font-weight"));
    EXPECT_STREQ("italic", e.Attr("font-style"));
    EXPECT_STREQ("underline", e.Attr("text-decoration"));
    EXPECT_STREQ("#996633", e.Attr("fill"));
    const CFontInfo back = LoadCell(CellXml(cell)).GetFont();
    EXPECT_EQ(L"Liberation Serif", std::wstring(back.faceName.GetString()));
    EXPECT_FLOAT_EQ(14.0f, back.size);
    EXPECT_TRUE(back.bold && back.italic && back.underline);
    EXPECT_EQ(0x00336699u, back.color);
}

TEST(TablePropertyRecord, ScriptFontWritesOriginalSizeAndShift)
{
    CFontInfo font(L"Liberation Serif", 0, 24.0f, false, false, false, 0);
    font.superscript = 1;
    font.scriptSize = 12.0f;
    font.baselineOffset = -6.0f;
    CBasicCellProperty cell;
    cell.SetFont(font);
    ParsedElement e(CellXml(cell));
    EXPECT_STREQ("32.00", e.Attr("supersuboriginalfont"));
    EXPECT_STREQ("6.00", e.Attr("baseline-shift"));
    EXPECT_STREQ("16.00", e.Attr("font-size"));
    const CFontInfo back = LoadCell(CellXml(cell)).GetFont();
    EXPECT_TRUE(back.superscript);
    EXPECT_FALSE(back.subscript);
    EXPECT_FLOAT_EQ(24.0f, back.size);
    EXPECT_FLOAT_EQ(12.0f, back.scriptSize);
    EXPECT_FLOAT_EQ(-6.0f, back.baselineOffset);
}

TEST(TablePropertyRecord, FontFlagsAreReadWithoutCaseAndNeverCleared)
{
    struct Case {
        const char* attributes;
        bool bold, italic, underline, superscript, subscript;
        float baselineOffset;
    } cases[] = {
        {"font-weight=\"BOLD\" font-style=\"Italic\" text-decoration=\"UnderLine\"", true, true, true, false, false, 0},
        {"font-weight=\"normal\" font-style=\"oblique\" text-decoration=\"none\"", false, false, false, false, false, 0},
        {"baseline-shift=\"-4\"", false, false, false, false, true, 4},
        {"baseline-shift=\"5.5\"", false, false, false, true, false, -5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const CFontInfo font = LoadCell(std::string("<e font-size=\"16\" ") + c.attributes + "/>").GetFont();
        EXPECT_EQ(c.bold, font.bold != 0);
        EXPECT_EQ(c.italic, font.italic != 0);
        EXPECT_EQ(c.underline, font.underline != 0);
        EXPECT_EQ(c.superscript, font.superscript != 0);
        EXPECT_EQ(c.subscript, font.subscript != 0);
        EXPECT_FLOAT_EQ(c.baselineOffset, font.baselineOffset);
        EXPECT_EQ(0.0f, font.reservedOffset);
        EXPECT_FLOAT_EQ(12.0f, font.size);
    }

    // A record that is already bold, italic and underlined stays so.
    CBasicCellProperty styled;
    styled.SetFont(CFontInfo(L"Liberation Serif", 0, 12.0f, true, true, true, 0));
    ParsedElement plain("<e font-weight=\"normal\" font-style=\"normal\" font-size=\"16\"/>");
    styled.LoadFontFromXML(plain.get());
    EXPECT_TRUE(styled.GetFont().bold && styled.GetFont().italic && styled.GetFont().underline);
}

// Documents carry numbers with a decimal point whatever the user's locale writes.
TEST(TablePropertyRecord, FontSizeIsReadWithADecimalPointUnderACommaLocale)
{
    ASSERT_EQ(zbtest::BuildSandboxLocale("de_DE.UTF-8", "LC_NUMERIC"), "");
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ("1,50", text);
    // 15.99 px is 11.99 points, snapped to 12; its whole part alone would give 11.
    const CFontInfo font = LoadCell("<e font-size=\"15.99\" supersuboriginalfont=\"32.00\"/>").GetFont();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_FLOAT_EQ(12.0f, font.scriptSize);
    EXPECT_FLOAT_EQ(24.0f, font.size);
    EXPECT_FLOAT_EQ(12.0f, LoadCell("<e font-size=\"15.99\"/>").GetFont().size);
}

TEST(TablePropertyRecord, LineCapFollowsTheDashStyle)
{
    struct Case {
        eSDDashStyle dash;
        const char* cap;
        const char* dashArray;
        eSDLineCap readCap;
    } cases[] = {
        {eSDDashStyleSolid, "butt", nullptr, TABLE_LINE_CAP_NONE},
        {eSDDashStyleDash, "round", "12,4", eSDLineCapRound},
        {eSDDashStyleDot, "round", "4,4", eSDLineCapRound},
        {eSDDashStyleDashDot, "round", "12,4,4,4", eSDLineCapRound},
        {eSDDashStyleDashDotDot, "round", "12,4,4,4,4,4", eSDLineCapRound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        CBasicLineProperty line;
        line.SetLineThickness(4);
        line.SetColor(0x000000FF);
        line.SetDashStyle(c.dash);
        line.SetLineCap(eSDLineCapRoundAnchor);
        const std::string xml = LineXml(line);
        ParsedElement e(xml);
        EXPECT_STREQ("#ff0000", e.Attr("stroke"));
        EXPECT_STREQ("4", e.Attr("stroke-width"));
        EXPECT_STREQ(c.cap, e.Attr("stroke-linecap"));
        if (c.dashArray)
            EXPECT_STREQ(c.dashArray, e.Attr("stroke-dasharray"));
        else
            EXPECT_EQ(nullptr, e.Attr("stroke-dasharray"));

        CBasicLineProperty back;
        back.LoadFromXML(e.get());
        EXPECT_EQ(c.readCap, back.GetLineCap());
        EXPECT_EQ(c.dash, back.GetDashStyle());
        EXPECT_EQ(4, back.GetLineThickness());
        EXPECT_EQ(0x000000FFu, back.GetColor());
        EXPECT_FALSE(back.GetCustomeStartCap());
    }
}

TEST(TablePropertyRecord, AbsentLineAttributesLeaveTheRecord)
{
    CBasicLineProperty line;
    line.SetColor(0x00123456);
    line.SetLineThickness(7);
    line.SetDashStyle(eSDDashStyleDot);
    ParsedElement e("<e stroke=\"\" stroke-dasharray=\"1,2,3\"/>");
    line.LoadFromXML(e.get());
    EXPECT_EQ(0x00123456u, line.GetColor());
    EXPECT_EQ(7, line.GetLineThickness());
    EXPECT_EQ(eSDDashStyleDot, line.GetDashStyle());
    ParsedElement none("<e stroke=\"none\"/>");
    line.LoadFromXML(none.get());
    EXPECT_EQ(0xFFFFFFFFu, line.GetColor());
    EXPECT_STREQ("none", ParsedElement(LineXml(line)).Attr("stroke"));
}

TEST(TablePropertyRecord, EveryCapOtherThanButtReadsAsRound)
{
    struct Case {
        const char* cap;
        eSDLineCap read;
    } cases[] = {{"butt", TABLE_LINE_CAP_NONE}, {"square", eSDLineCapRound}, {"Butt", eSDLineCapRound},
                 {"round", eSDLineCapRound}};
    for (const Case& c : cases) {
        CBasicLineProperty line;
        line.SetLineCap(eSDLineCapArrowAnchor);
        ParsedElement e(std::string("<e stroke-linecap=\"") + c.cap + "\"/>");
        line.LoadFromXML(e.get());
        EXPECT_EQ(c.read, line.GetLineCap()) << c.cap;
    }
    CBasicLineProperty kept;
    kept.SetLineCap(eSDLineCapArrowAnchor);
    ParsedElement none("<e stroke-width=\"5\"/>");
    kept.LoadFromXML(none.get());
    EXPECT_EQ(eSDLineCapArrowAnchor, kept.GetLineCap());
    EXPECT_EQ(5, kept.GetLineThickness());
}

TEST(TablePropertyRecord, CopiesOfALineHaveTheirOwnCapShapes)
{
    CBasicLineProperty line;
    line.SetLineCap(eSDLineCapArrowAnchor);
    ASSERT_TRUE(line.GetCustomeStartCap());
    ASSERT_TRUE(line.GetCustomeEndCap());
    EXPECT_NE(line.GetCustomeStartCap(), line.GetCustomeEndCap());
    const CBasicLineProperty copy(line);
    CBasicLineProperty assigned;
    assigned = line;
    for (const CBasicLineProperty* other : std::initializer_list<const CBasicLineProperty*>{&copy, &assigned}) {
        ASSERT_TRUE(other->GetCustomeStartCap());
        EXPECT_NE(line.GetCustomeStartCap(), other->GetCustomeStartCap());
        EXPECT_EQ(eSDLineCapArrowAnchor, other->GetCustomeStartCap()->GetCapKind());
        EXPECT_TRUE(*other == line);
    }
    line.SetLineCap(eSDLineCapRound);
    EXPECT_FALSE(line.GetCustomeStartCap());
    EXPECT_TRUE(copy != line);
}

TEST(TablePropertyRecord, SetKeepsOneIdentifierFromNamingTwoFills)
{
    CBasicCellProperty source;
    source.SetSolidFillBackground(0x000000FF);

    // Same identifier, other colour: the target gets the colour under a fresh identifier.
    CBasicCellProperty sameId(source);
    sameId.SetSolidFillBackground(0x0000FF00);
    SDBrushConfigure fill = sameId.GetBkBrush();
    fill.SetID(source.GetBkBrush().GetID());
    sameId.SetBkBrush(fill);
    ASSERT_EQ(source.GetBkBrush().GetID(), sameId.GetBkBrush().GetID());
    sameId.Set(source);
    EXPECT_EQ(0xFFFF0000u, sameId.GetBkBrush().solid.colour.GetValue());
    EXPECT_NE(source.GetBkBrush().GetID(), sameId.GetBkBrush().GetID());

    // Same identifier, same settings: the fill stays.
    CBasicCellProperty twin(source);
    twin.Set(source);
    EXPECT_EQ(source.GetBkBrush().GetID(), twin.GetBkBrush().GetID());

    // Other identifier: the fill is copied with its identifier.
    CBasicCellProperty other;
    CFontInfo font(L"Liberation Sans", 0, 9.0f, false, false, false, 0);
    source.SetFont(font);
    other.Set(source);
    EXPECT_EQ(source.GetBkBrush().GetID(), other.GetBkBrush().GetID());
    EXPECT_TRUE(other == source);
}

TEST(TablePropertyRecord, SolidBackgroundKeepsItsIdentifierForTheSameColour)
{
    CBasicCellProperty cell;
    cell.SetSolidFillBackground(0x00445566);
    const int id = cell.GetBkBrush().GetID();
    cell.SetSolidFillBackground(0x00445566);
    EXPECT_EQ(id, cell.GetBkBrush().GetID());
    cell.SetSolidFillBackground(0x00445567);
    EXPECT_NE(id, cell.GetBkBrush().GetID());
}

TEST(TablePropertyRecord, DefinitionFillsWriteAStyleAndTheirDefinitionOncePerSave)
{
    CBasicCellProperty cell;
    SDBrushConfigure hatch = cell.GetBkBrush();
    hatch.SetActiveBrushType(eSDBrushTypeHatch);
    cell.SetBkBrush(hatch);
    ParsedElement e(CellXml(cell));
    EXPECT_EQ("fill:url(#" + std::to_string(hatch.GetID()) + ")", std::string(e.Attr("style")));
    EXPECT_EQ(nullptr, e.Attr("st_id"));
    EXPECT_EQ(nullptr, e.Attr("st_cellfill"));

    SDBrushHelper::BeginSaveSVG();
    const std::string first = AttributesXml([&](IZENTAXMLWriter* w) { cell.SaveBrushToXML(w); });
    const std::string second = AttributesXml([&](IZENTAXMLWriter* w) { cell.SaveBrushToXML(w); });
    SDBrushHelper::EndSaveSVG();
    EXPECT_NE(std::string::npos, first.find(std::to_string(hatch.GetID()))) << first;
    EXPECT_EQ("<e/>", second);
    const CBasicCellProperty solid;
    EXPECT_EQ("<e/>", AttributesXml([&](IZENTAXMLWriter* w) { solid.SaveBrushToXML(w); }));
}

TEST(TablePropertyRecord, DefinitionFillIsReadBackFromTheDocumentsDefinitions)
{
    SDBrushHelper::BeginDocument();
    CBasicCellProperty cell;
    SDBrushConfigure hatch = cell.GetBkBrush();
    hatch.SetActiveBrushType(eSDBrushTypeHatch);
    hatch.alpha = 51;
    cell.SetBkBrush(hatch);
    SDBrushHelper::BeginSaveSVG();
    const std::string definition = AttributesXml([&](IZENTAXMLWriter* w) { cell.SaveBrushToXML(w); });
    SDBrushHelper::EndSaveSVG();
    const std::string attributes = CellXml(cell);

    SDBrushHelper::BeginDocument();
    ParsedElement defs(definition);
    ASSERT_TRUE(defs.get() && defs.get()->FirstChildElement("defs")) << definition;
    ASSERT_EQ(S_OK, SDBrushHelper::LoadFromXML(defs.get()->FirstChildElement("defs")));
    const CBasicCellProperty back = LoadCell(attributes);
    EXPECT_EQ(eSDBrushTypeHatch, back.GetBkBrush().GetActiveBrushType());
    EXPECT_EQ(hatch.GetID(), back.GetBkBrush().GetID());
    EXPECT_EQ(51, back.GetTransparency());
}

TEST(TablePropertyRecord, TableRecordWritesLineThenCellAttributes)
{
    CBasicTableProperty table;
    table.SetColor(0x00FF0000);
    table.SetLineThickness(2);
    table.SetTransparency(51);
    const std::string xml = AttributesXml([&](IZENTAXMLWriter* w) { table.SavePropertyToXML(w); });
    EXPECT_LT(xml.find("stroke="), xml.find("st_cellfill="));
    EXPECT_NE(std::string::npos, xml.find("opacity=\"0.20\""));
    ParsedElement e(xml);
    CBasicTableProperty back;
    back.LoadFromXML(e.get());
    EXPECT_EQ(0x00FF0000u, back.GetOutLineProperty().GetColor());
    EXPECT_EQ(2, back.GetOutLineProperty().GetLineThickness());
    EXPECT_EQ(51, back.GetTransparency());
    EXPECT_TRUE(back == table);
}

TEST(TablePropertyRecord, CellListPropertyCopiesOnlyItsOwnKind)
{
    CTableBasicProperties records;
    CBasicCellProperty red;
    red.SetSolidFillBackground(0x000000FF);
    records.Add(red);
    records.Add(CBasicCellProperty());

    std::unique_ptr<CAnnProp> clone(records.Clone());
    EXPECT_EQ(81u, clone->GetID());
    EXPECT_TRUE(records.IsEqual(*clone));
    EXPECT_EQ(2u, static_cast<CTableBasicProperties&>(*clone).GetCount());

    CTableShadeProp flags;
    flags.m_ShowFlags = {true, false, true};
    records.CopyFrom(flags);
    EXPECT_EQ(2u, records.GetCount());
    EXPECT_FALSE(records.IsEqual(flags));

    CTableBasicProperties target;
    target.CopyFrom(records);
    EXPECT_TRUE(target.IsEqual(records));
    target.GetAt(1).SetSolidFillBackground(0x0000FF00);
    EXPECT_FALSE(target.IsEqual(records));
    target.SetInvalidValue();
    EXPECT_EQ(0u, target.GetCount());
}

TEST(TablePropertyRecord, ShowFlagPropertyIsEmptiedByAnotherKind)
{
    CTableShadeProp flags;
    flags.m_ShowFlags = {true, false, true};
    std::unique_ptr<CAnnProp> clone(flags.Clone());
    EXPECT_EQ(86u, clone->GetID());
    EXPECT_TRUE(flags.IsEqual(*clone));

    CTableShadeProp shorter;
    shorter.m_ShowFlags = {true, false};
    EXPECT_FALSE(flags.IsEqual(shorter));
    shorter.CopyFrom(flags);
    EXPECT_TRUE(shorter.IsEqual(flags));

    CTableBasicProperties records;
    flags.CopyFrom(records);
    EXPECT_TRUE(flags.m_ShowFlags.empty());
    EXPECT_FALSE(flags.IsEqual(records));
}

}  // namespace table_property_record_test
