#include "DrawingTestSupport.h"

#include "CBasicLayoutManager.h"
#include "CLayoutManager.h"
#include "CRect.h"
#include "IGUILang.h"
#include "SDFont.h"
#include "SDFontFamily.h"
#include "SDMatrix.h"
#include "SDStringFormat.h"

#include <QFont>
#include <QTextOption>

#include <cmath>

class Fonts : public DrawingTest {};

TEST_F(Fonts, SizesAndStyles)
{
    const struct {
        float size;
        int style;
        bool bold, italic, underline, strikeout;
        double points;
    } cases[] = {{0, 3, true, true, false, false, 1},     {0.00005f, 0, false, false, false, false, 1},
                 {-0.00005f, 12, false, false, true, true, 1}, {14, 1, true, false, false, false, 14}};
    for (const auto& c : cases) {
        SDFont font(CAtlString(L"DejaVu Sans"), c.size, c.style);
        const QFont& q = *font.GetRawFont();
        EXPECT_EQ(q.bold(), c.bold) << c.size << "/" << c.style;
        EXPECT_EQ(q.italic(), c.italic);
        EXPECT_EQ(q.underline(), c.underline);
        EXPECT_EQ(q.strikeOut(), c.strikeout);
        EXPECT_DOUBLE_EQ(q.pointSizeF(), c.points);
        if (c.bold) {
            EXPECT_EQ(q.weight(), 75);
        }
    }
}

TEST_F(Fonts, FamilyMetrics)
{
    SDFont font(CAtlString(L"DejaVu Sans"), 20);
    SDFontFamily family;
    EXPECT_EQ(family.GetCellAscent(0), 0);  // not yet initialised
    ASSERT_EQ(font.GetFamily(&family), S_OK);
    EXPECT_GT(family.GetCellAscent(0), 0);
    EXPECT_GT(family.GetCellDescent(0), 0);
    EXPECT_GE(family.GetLineSpacing(0), family.GetCellAscent(0) + family.GetCellDescent(0));
    EXPECT_GT(font.GetHeight(96.0f), 10.0f);
}

TEST(StringFormats, AlignmentsAddBitsAndReadBack)
{
    SDStringFormat centre(eSDSFTypeGenericDefault);
    EXPECT_EQ(int(centre.GetRawSF()->alignment()) & 0xFF, 0);
    centre.SetAlignment(eSDStringAlignmentCenter);
    EXPECT_EQ(centre.GetAlignment(), eSDStringAlignmentCenter);
    centre.SetLineAlignment(eSDStringAlignmentFar);
    EXPECT_EQ(centre.GetLineAlignment(), eSDStringAlignmentFar);

    SDStringFormat rtl(eSDSFTypeGenericDefault);
    rtl.SetFormatFlags(eSDStringFormatFlagsDirectionRightToLeft);
    rtl.SetAlignment(eSDStringAlignmentNear);
    EXPECT_TRUE(rtl.GetRawSF()->alignment() & Qt::AlignRight);
    EXPECT_EQ(rtl.GetAlignment(), eSDStringAlignmentNear);

    SDStringFormat mixed(eSDSFTypeGenericDefault);
    mixed.SetLineAlignment(eSDStringAlignmentCenter);
    mixed.SetLineAlignment(eSDStringAlignmentNear);  // bits only add: top wins when read
    EXPECT_EQ(mixed.GetLineAlignment(), eSDStringAlignmentNear);
}

TEST(StringFormats, FlagsAndTrimmingSetTheWrapMode)
{
    SDStringFormat combined(eSDSFTypeGenericDefault);
    const QTextOption before = *combined.GetRawSF();
    combined.SetFormatFlags(0x1001);
    EXPECT_EQ(combined.GetRawSF()->wrapMode(), before.wrapMode());
    EXPECT_EQ(combined.GetRawSF()->textDirection(), before.textDirection());
    EXPECT_EQ(combined.GetFormatFlags(), 0x1001);

    const struct {
        int trimming;
        QTextOption::WrapMode wrap;
    } cases[] = {{0, QTextOption::NoWrap},   {1, QTextOption::WrapAnywhere}, {2, QTextOption::WordWrap},
                 {3, QTextOption::WrapAnywhere}, {4, QTextOption::WordWrap},  {5, QTextOption::WordWrap}};
    for (const auto& c : cases) {
        SDStringFormat format(eSDSFTypeGenericDefault);
        format.SetTrimming(c.trimming);
        EXPECT_EQ(format.GetRawSF()->wrapMode(), c.wrap) << c.trimming;
    }
    SDStringFormat nine(eSDStringFormatFlagsNoWrap);
    EXPECT_EQ(nine.GetRawSF()->wrapMode(), QTextOption::NoWrap);
    nine.SetTrimming(9);
    EXPECT_EQ(nine.GetTrimming(), 9);
    EXPECT_EQ(nine.GetRawSF()->wrapMode(), QTextOption::NoWrap);
}

TEST(StringFormats, TabStopsAndRanges)
{
    SDStringFormat format;
    int count = 7;
    format.GetTabStops(nullptr, &count, nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(format.SetTabStops(4, 2, nullptr), E_INVALIDARG);
    const float stops[] = {10, 30};
    ASSERT_EQ(format.SetTabStops(4, 2, stops), S_OK);
    float first = 0, a = 0, b = 0;
    float* outs[] = {&a, &b};
    format.GetTabStops(&first, &count, outs);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(a, 10);
    EXPECT_EQ(b, 30);

    const SDCharacterRange ranges[] = {SDCharacterRange(0, 3), SDCharacterRange(5, 2)};
    format.SetMeasurableCharacterRanges(2, ranges);
    EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 2);
    SDCharacterRange empty, copy;
    EXPECT_EQ(empty.GetRawCR(), nullptr);
    copy = ranges[1];
    ASSERT_NE(copy.GetRawCR(), nullptr);
    EXPECT_EQ(copy.GetRawCR()->first, 5);
    copy = empty;
    EXPECT_EQ(copy.GetRawCR(), nullptr);
}

namespace {

class RightToLeftLanguage : public IGUILang {
public:
    bool IsUIRightToLeft() const override { return true; }
    void RefreshCurrentUILanguageCache() override {}
    bool IsCJKLanguage() const override { return false; }
    int GetCurrentUserLanguageID() override { return 0x0401; }
    CAtlString GetCurrentUserLanguageLocaleCode() override { return CAtlString(L"ar"); }
};

}  // namespace

TEST(LayoutManager, LeftToRightLeavesEverythingAlone)
{
    CBasicLayoutManager::InitLayoutManager(nullptr);
    PointF points[] = {{10, 1}, {30, 2}};
    CLayoutManager::AdjustPointsAccordingToCurrentGUILang(points, 2, 50);
    EXPECT_EQ(points[0].X, 10);
    CRect target(10, 0, 30, 5);
    CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(target, CRect(0, 0, 100, 10));
    EXPECT_EQ(target.left, 10);
    EXPECT_EQ(target.right, 30);
    EXPECT_TRUE(CLayoutManager::GetMirroringMatrixAccordingToCurrentGUILang(CRect(0, 0, 100, 10))
                    ->GetRawMatrix()
                    .isIdentity());
    SDStringFormat* format = CLayoutManager::GetStringFormat();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format, CLayoutManager::m_pStringFormatLtoR.get());
    EXPECT_EQ(format->GetLineAlignment(), eSDStringAlignmentCenter);
    CLayoutManager::ReleaseStringFormat();
    EXPECT_FALSE(CLayoutManager::m_pStringFormatLtoR);
}

TEST(LayoutManager, RightToLeftMirrorsAboutTheBoundsCentre)
{
    RightToLeftLanguage language;
    IGUILang* saved = CBasicLayoutManager::m_pGUILang;
    CBasicLayoutManager::m_pGUILang = &language;
    const CRect bounds(0, 0, 100, 10);
    CRect target(10, 0, 30, 5);
    CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(target, bounds);
    EXPECT_EQ(target.left, 70);
    EXPECT_EQ(target.right, 90);
    RectF rect(10, 1, 20, 5);
    CLayoutManager::AdjustTargetRecAccordingtoCurrentGUILang(rect, bounds);
    EXPECT_EQ(rect.X, 70);
    EXPECT_EQ(rect.Width, 20);
    PointF point(10, 3);
    CLayoutManager::AdjustPointsAccordingToCurrentGUILang(&point, 1, 50);
    EXPECT_EQ(point.X, 90);
    PointF mapped(10, 3);
    CLayoutManager::GetMirroringMatrixAccordingToCurrentGUILang(bounds)->TransformPoints(&mapped, 1);
    EXPECT_EQ(mapped.X, 90);
    SDStringFormat* format = CLayoutManager::GetStringFormat();
    EXPECT_EQ(format, CLayoutManager::m_pStringFormatRtoL.get());
    EXPECT_EQ(format->GetFormatFlags(), 1);
    CLayoutManager::ReleaseStringFormat();
    CBasicLayoutManager::m_pGUILang = saved;
}
