#include "CDeviceModel.h"

#include <gtest/gtest.h>

namespace {

CDeviceModel Placeholder()
{
    return CDeviceModel(0, ZB_BOARD_TYPE_TOUCH, 152, 153, false, 0, false, false, false, 0, false, false, false);
}

CDeviceModelList AllDevices()
{
    CDeviceModelList list;
    list.InitWithAllDevices();
    return list;
}

CDeviceModelSearch ForModel(unsigned short model)
{
    CDeviceModelSearch search;
    search.SetModelTypeID(model);
    return search;
}

}  // namespace

TEST(ModelTable, ModelsAreFoundAtTheirRows)
{
    CDeviceModelList list = AllDevices();
    ASSERT_EQ(30, list.Count());
    const struct {
        unsigned short model;
        int index;
        int type;
        unsigned buttons;
    } cases[] = {{143, 0, 3, 1}, {70, 24, 2, 3}, {157, 8, 12, 6}, {68, 29, 18, 0}, {144, 4, 8, 4}, {69, 22, 5, 5}};
    for (const auto& c : cases) {
        CDeviceModelSearch search = ForModel(c.model);
        CDeviceModel row = Placeholder();
        EXPECT_EQ(c.index, list.Find(search, row)) << c.model;
        EXPECT_EQ(c.model, row.GetModelTypeID());
        EXPECT_EQ(c.type, row.GetBoardType());
        EXPECT_EQ(c.buttons, row.GetButtonsPage());
        EXPECT_EQ(c.index + 1 < 30 ? c.index + 1 : -1, search.GetSearchIndex()) << c.model;
    }
}

TEST(ModelTable, SearchContinuesAfterItsLastMatch)
{
    CDeviceModelList list = AllDevices();
    CDeviceModelSearch search = ForModel(157);
    CDeviceModel row = Placeholder();
    CDeviceModelList::iterator position;
    EXPECT_EQ(8, list.Find(search, row, position));
    EXPECT_EQ(157, position->GetModelTypeID());
    EXPECT_EQ(413u, row.GetImageProjected());
    EXPECT_EQ(413u, row.GetImageNonProjected());
    EXPECT_FALSE(row.GetProximityPage());
    EXPECT_FALSE(row.GetVideoToUSBPage());
    EXPECT_EQ(9, search.GetSearchIndex());
    EXPECT_EQ(-1, list.Find(search, row));
    EXPECT_EQ(-1, search.GetSearchIndex());
    EXPECT_EQ(-1, list.Find(search, row));

    CDeviceModelSearch pellion;
    pellion.SetBoardType(ZB_BOARD_TYPE_PELLION);
    std::vector<int> found;
    for (int i = list.Find(pellion, row); i >= 0; i = list.Find(pellion, row))
        found.push_back(i);
    EXPECT_EQ((std::vector<int>{7, 8, 9, 10}), found);

    CDeviceModelSearch everything;
    int rows = 0;
    while (list.Find(everything, row) >= 0)
        ++rows;
    EXPECT_EQ(30, rows);
}

TEST(ModelTable, UnknownModelLeavesThePlaceholder)
{
    CDeviceModelList list = AllDevices();
    CDeviceModelSearch search = ForModel(133);
    CDeviceModel row = Placeholder();
    EXPECT_EQ(-1, list.Find(search, row));
    EXPECT_EQ(0, row.GetModelTypeID());
    EXPECT_EQ(152u, row.GetImageProjected());
    EXPECT_FALSE(row.GetHardwarePage());
}

TEST(ModelTable, NoModelHasTheVideoToUsbTab)
{
    CDeviceModelList list = AllDevices();
    CDeviceModel row = Placeholder();
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_TRUE(list.GetAt(i, row));
        EXPECT_FALSE(row.GetVideoToUSBPage()) << row.GetModelTypeID();
    }
}

TEST(ModelTable, RowsAreAddedOnceByModelAndType)
{
    CDeviceModelList list = AllDevices();
    EXPECT_FALSE(list.Add(CDeviceModel(143, ZB_BOARD_TYPE_VELKA, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)));
    EXPECT_TRUE(list.Add(CDeviceModel(143, ZB_BOARD_TYPE_TOUCH, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0)));
    EXPECT_EQ(31, list.Count());
    EXPECT_TRUE(list.Remove(143));
    CDeviceModel row = Placeholder();
    CDeviceModelSearch search = ForModel(143);
    EXPECT_EQ(29, list.Find(search, row));
    EXPECT_EQ(ZB_BOARD_TYPE_TOUCH, row.GetBoardType());
    EXPECT_FALSE(list.Remove(9999));

    for (int index : {-1, 30}) {
        CDeviceModel untouched = Placeholder();
        EXPECT_FALSE(list.GetAt(index, untouched)) << index;
        EXPECT_EQ(0, untouched.GetModelTypeID());
    }
    list.Clear();
    EXPECT_EQ(0, list.Count());
}
