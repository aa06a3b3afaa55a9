// The value tables, colour conversions and font lists of the properties tab.
#include <QComboBox>

#include <cmath>

#include "CTextProperties.h"
#include "ConvertUtils.h"
#include "GuiSizes.h"
#include "PropertiesTabTestSupport.h"

namespace conversion_test {

struct TableCase {
    const char* name;
    int (*convert)(int);
    int argument;
    int expected;
};

int CapFromIndex(int index) { return ConvertUtils::indexToLineCap(index); }
int IndexFromCap(int cap) { return ConvertUtils::indexFromLineCap(eSDLineCap(cap)); }

class ValueTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ValueTableTest, ConvertsAsTheTableSays)
{
    EXPECT_EQ(GetParam().convert(GetParam().argument), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTableTest,
    ::testing::Values(TableCase{"CapOfIndex0", CapFromIndex, 0, 16}, TableCase{"IndexOfCap20", IndexFromCap, 20, 4},
                      TableCase{"IndexOfCustomCap", IndexFromCap, 255, -1},
                      TableCase{"IndexOfNoAnchor", IndexFromCap, 16, 0},
                      TableCase{"WidthOfIndex3", ConvertUtils::widthFromIndex, 3, 6},
                      TableCase{"WidthOfLastIndex", ConvertUtils::widthFromIndex, 7, 28},
                      TableCase{"IndexOfWidth6", ConvertUtils::getIndexFromWidth, 6, 3},
                      TableCase{"IndexOfWidth5", ConvertUtils::getIndexFromWidth, 5, -1},
                      TableCase{"AlphaOfIndex1", ConvertUtils::transparencyFromIndex, 1, 214},
                      TableCase{"IndexOfAlpha214", ConvertUtils::getIndexFromTransparency, 214, 1},
                      TableCase{"IndexOfSliderAlpha204", ConvertUtils::getIndexFromTransparency, 204, -1},
                      // Indexes outside the tables answer 0 rather than reading past them.
                      TableCase{"WidthOfIndex8", ConvertUtils::widthFromIndex, 8, 0},
                      TableCase{"WidthOfIndexMinus1", ConvertUtils::widthFromIndex, -1, 0},
                      TableCase{"AlphaOfIndex6", ConvertUtils::transparencyFromIndex, 6, 0},
                      TableCase{"AlphaOfIndexMinus1", ConvertUtils::transparencyFromIndex, -1, 0}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(ColourConversionTest, RedIsInTheLowByteAndTransparentBlackIsNoColour)
{
    EXPECT_EQ(ConvertUtils::convertQColorToRGB(QColor(255, 0, 0)), 0x000000FFul);
    EXPECT_EQ(ConvertUtils::convertQColorToRGB(QColor(0x12, 0x34, 0x56, 128)), 0x00563412ul) << "alpha is dropped";
    EXPECT_EQ(ConvertUtils::convertQColorToRGB(QColor(0, 0, 0, 0)), 0xFFFFFFFFul);
    EXPECT_EQ(ConvertUtils::convertQColorToRGB(QColor(0, 0, 0)), 0ul) << "opaque black is a colour";

    EXPECT_EQ(ConvertUtils::convertRGBToQColor(0x00FF0000ul), QColor(0, 0, 255));
    EXPECT_EQ(ConvertUtils::convertRGBToQColor(0xFFFFFFFFul), QColor(0, 0, 0, 0));
    EXPECT_EQ(ConvertUtils::convertRGBToQColor(0x00563412ul).alpha(), 255);
}

TEST(GetMinValueFTest, SmallerOfTheTwoAndOneForNaN)
{
    EXPECT_EQ(GetMinValueF(2, 1), 1.0f);
    EXPECT_EQ(GetMinValueF(1, 2), 1.0f);
    EXPECT_EQ(GetMinValueF(1, 1), 1.0f);
    EXPECT_EQ(GetMinValueF(-3, 0.5f), -3.0f);
    EXPECT_EQ(GetMinValueF(std::nanf(""), -5), 1.0f);
    EXPECT_EQ(GetMinValueF(-5, std::nanf("")), 1.0f);
}

class FontListTest : public OffscreenWidgetTest {
protected:
    void Fill()
    {
        ConvertUtils::addFontAndSizeToCombos(&m_faces, &m_sizes);
        for (int i = 0; i < m_sizes.count(); ++i)
            m_sizeTexts << m_sizes.itemText(i);
    }
    QComboBox m_faces;
    QComboBox m_sizes;
    QStringList m_sizeTexts;
};

TEST_F(FontListTest, ArialAndTimesNewRomanAreAlwaysListed)
{
    Fill();
    EXPECT_GE(m_faces.findText("Arial", Qt::MatchExactly | Qt::MatchCaseSensitive), 0);
    EXPECT_GE(m_faces.findText("Times New Roman", Qt::MatchExactly | Qt::MatchCaseSensitive), 0);
}

TEST_F(FontListTest, SizesRunFrom8To72WithoutSixAndSeven)
{
    Fill();
    EXPECT_EQ(m_sizeTexts, QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                                        "36", "48", "72"}));
}

TEST_F(FontListTest, SizeItemsCarryTheirSizeAsUserData)
{
    Fill();
    for (int i = 0; i < m_sizes.count(); ++i)
        EXPECT_EQ(m_sizes.itemData(i).toInt(), m_sizes.itemText(i).toInt()) << i;
}

// A font description with only the fields of the mask valid.
CFontInfo Font(const wchar_t* face, float size, unsigned long mask)
{
    CFontInfo font(CAtlString(face), 0, size, false, false, false, 0);
    font.mask = mask;
    return font;
}

TEST_F(FontListTest, SelectsFaceAndSizeOnlyWhereTheMaskMarksThemValid)
{
    Fill();
    const unsigned long both = CFontInfo::MASK_FACE | CFontInfo::MASK_SIZE;
    ConvertUtils::selectFontAndSize(Font(L"Times New Roman", 24.6f, both), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentText(), "Times New Roman");
    EXPECT_EQ(m_sizes.currentText(), "24") << "the size is truncated";

    ConvertUtils::selectFontAndSize(Font(L"Arial", 12, CFontInfo::MASK_SIZE), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentIndex(), -1) << "a face not marked valid clears the face list";
    EXPECT_EQ(m_sizes.currentText(), "12");

    ConvertUtils::selectFontAndSize(Font(L"Arial", 36, CFontInfo::MASK_FACE), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentText(), "Arial");
    EXPECT_EQ(m_sizes.currentIndex(), -1) << "a size not marked valid clears the size list";

    ConvertUtils::selectFontAndSize(Font(L"Arial", 0, both), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentText(), "Arial");
    EXPECT_EQ(m_sizes.currentIndex(), -1) << "size 0 clears the size list";

    ConvertUtils::selectFontAndSize(Font(L"Arial", 1e30f, both), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentText(), "Arial");
    EXPECT_EQ(m_sizes.currentIndex(), -1) << "a size past the integers is in no list";

    ConvertUtils::selectFontAndSize(Font(L"", 36, both), &m_faces, &m_sizes);
    EXPECT_EQ(m_faces.currentIndex(), -1) << "an empty face clears the face list";
    EXPECT_EQ(m_sizes.currentData().toInt(), 36);
}

}  // namespace conversion_test
