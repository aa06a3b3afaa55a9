// The line width and transparency strips and their items.
#include <QSignalSpy>

#include "PropertiesTabTestSupport.h"
#include "ZMPropertyItem.h"
#include "ZMPropertyWidget.h"

namespace property_strip_test {

QList<ZMPropertyItem*> Items(ZMPropertyWidget& strip)
{
    QList<ZMPropertyItem*> items = strip.findChildren<ZMPropertyItem*>();
    std::sort(items.begin(), items.end(), [](ZMPropertyItem* a, ZMPropertyItem* b) { return a->x() < b->x(); });
    return items;
}

int SelectedCount(ZMPropertyWidget& strip)
{
    int selected = 0;
    for (ZMPropertyItem* item : Items(strip))
        selected += item->isSelected();
    return selected;
}

struct StripCase {
    const char* name;
    ZMPropertyWidget::PropertyType type;
    int cells;
    QSize cell;
    std::vector<int> values;
};

class PropertyStripLayoutTest : public OffscreenWidgetTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(PropertyStripLayoutTest, OneRowOfDefaultSizedCellsStartingOnItemZero)
{
    ZMPropertyWidget strip(nullptr, GetParam().type, QSize(-1, -1));
    const QList<ZMPropertyItem*> items = Items(strip);
    ASSERT_EQ(items.size(), GetParam().cells);
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->sizeHint(), GetParam().cell) << i;
        EXPECT_EQ(items[i]->y(), items[0]->y()) << "one row";
        EXPECT_EQ(items[i]->getCurrentItemValue(), GetParam().values[i]) << i;
    }
    EXPECT_TRUE(items[0]->isSelected());
    EXPECT_EQ(SelectedCount(strip), 1);
    EXPECT_EQ(strip.currentPropertyValue(), GetParam().values[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyStripLayoutTest,
    ::testing::Values(StripCase{"LineWidth", ZMPropertyWidget::LineWidth, 8, QSize(28, 50),
                                {1, 2, 3, 6, 10, 15, 21, 28}},
                      StripCase{"Transparency", ZMPropertyWidget::Transparency, 6, QSize(42, 42),
                                {255, 214, 170, 130, 89, 51}}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

class PropertyStripTest : public OffscreenWidgetTest {
protected:
    ZMPropertyWidget m_strip{nullptr, ZMPropertyWidget::LineWidth, QSize(-1, -1)};
};

TEST_F(PropertyStripTest, ValueTenSelectsItemFourAndEmitsOnce)
{
    QSignalSpy spy(&m_strip, &ZMPropertyWidget::propertyValueChanged);
    m_strip.setCurrentPropertyValue(10);
    m_strip.setCurrentPropertyValue(10);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 10);
    EXPECT_TRUE(Items(m_strip)[4]->isSelected());
    EXPECT_EQ(SelectedCount(m_strip), 1);
    EXPECT_EQ(m_strip.currentPropertyValue(), 10);
}

TEST_F(PropertyStripTest, AValueNoItemHasChangesNothing)
{
    QSignalSpy spy(&m_strip, &ZMPropertyWidget::propertyValueChanged);
    m_strip.setCurrentPropertyValue(7);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(Items(m_strip)[0]->isSelected());
}

TEST_F(PropertyStripTest, SelectionMinusOneDeselectsSilently)
{
    QSignalSpy spy(&m_strip, &ZMPropertyWidget::propertyValueChanged);
    m_strip.setCurrentSelection(-1);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(SelectedCount(m_strip), 0);
    EXPECT_EQ(m_strip.currentPropertyValue(), 0) << "nothing selected reads as 0";
    m_strip.setCurrentPropertyValue(1);
    EXPECT_EQ(spy.count(), 1) << "item 0 is no longer the selection";
}

TEST_F(PropertyStripTest, ClickingAnItemSelectsItEveryTime)
{
    QSignalSpy spy(&m_strip, &ZMPropertyWidget::propertyValueChanged);
    ZMPropertyItem* item = Items(m_strip)[6];
    QTest::mouseClick(item, Qt::LeftButton);
    QTest::mouseClick(item, Qt::RightButton);
    ASSERT_EQ(spy.count(), 2) << "any button, also on the selected item";
    EXPECT_EQ(spy.at(1).at(0).toInt(), 21);
    EXPECT_EQ(SelectedCount(m_strip), 1);
}

TEST_F(PropertyStripTest, SettingTheTypeRebuildsTheStrip)
{
    QSignalSpy spy(&m_strip, &ZMPropertyWidget::propertyValueChanged);
    m_strip.setCurrentPropertyValue(28);
    m_strip.setPropertyType(ZMPropertyWidget::Transparency);
    EXPECT_EQ(m_strip.propertyType(), ZMPropertyWidget::Transparency);
    EXPECT_EQ(Items(m_strip).size(), 6);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 255);
    EXPECT_EQ(Items(m_strip)[0]->sizeHint(), QSize(28, 50)) << "the size set at the first build stays";
}

TEST_F(PropertyStripTest, ASelectedItemIsPaintedInTheHighlightColour)
{
    const QImage picture = Items(m_strip)[0]->grab().toImage();
    EXPECT_EQ(picture.pixelColor(2, 2), m_strip.palette().highlight().color());
    const QImage other = Items(m_strip)[1]->grab().toImage();
    EXPECT_NE(other.pixelColor(2, 2), m_strip.palette().highlight().color());
}

}  // namespace property_strip_test
