// The board helper's static tests and the board model table: which statuses count as present,
// which models are drawn as pen- or touch-based boards, and the names each model is shown by.

#include <gtest/gtest.h>

#include <set>

#include "CBoardHelper.h"
#include "CBoardProperty.h"

namespace boardhelpertest {

TEST(BoardHelperTables, PresentStatusesAreExactlyThoseThatShowABoard)
{
    const std::set<int> present = {0, 2, 6, 7, 9, 11, 13};
    for (int status = -1; status <= 20; ++status)
        EXPECT_EQ(present.count(status) == 1, CBoardHelper::isBoardPresent(ZB_BOARD_STATUS(status))) << status;
}

TEST(BoardHelperTables, PenAndTouchModelsAreTheListedOnesAndNeverBoth)
{
    const std::set<int> pen = {65, 66, 67, 69, 135, 142, 150, 160, 161, 163, 164};
    const std::set<int> touch = {128, 129, 130, 133, 143, 144, 145, 146, 147, 148, 149, 152, 153,
                                 154, 155, 156, 157, 158, 159, 162, 165, 168, 169};
    for (int model = 0; model <= 255; ++model) {
        const unsigned char byte = static_cast<unsigned char>(model);
        EXPECT_EQ(pen.count(model) == 1, CBoardHelper::isPenBased(byte)) << model;
        EXPECT_EQ(touch.count(model) == 1, CBoardHelper::isTouchBased(byte)) << model;
    }
    for (int neither : {64, 70, 131, 139, 166, 167})
        EXPECT_FALSE(CBoardHelper::isPenBased(neither) || CBoardHelper::isTouchBased(neither)) << neither;
}

TEST(BoardHelperTables, BoardPictureByFamilyAndProjection)
{
    const struct {
        unsigned char model;
        bool projected;
        const char* picture;
    } cases[] = {
        {158, false, ":/Resources/Touch-based.png"},  {158, true, ":/Resources/Touch-based-Projected.png"},
        {65, false, ":/Resources/Pen-based.png"},     {164, true, ":/Resources/Pen-based-Projected.png"},
        {70, false, ""},                              {167, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBoardHelper::boardPicture(c.model, c.projected), c.picture)
            << int(c.model) << (c.projected ? " projected" : "");
}

TEST(BoardHelperTables, ModelNamesAndProductNamesByModel)
{
    const struct {
        int model;
        const char* modelName;
        const char* productName;
    } cases[] = {
        {64, "QT310", "ZENTA Slate QT310 wireless slate"},
        {143, "ZB6", "ZENTA Board 600 rodize interactive whiteboard"},
        {150, "W510", "ZENTA Board W510 series interactive whiteboard"},
        {157, "ZBID 4260i", "ZENTA Board 8000 ruveva interactive display"},
        {158, "ZBX520 (KQ8)", ""},
        {162, "ZBID Overlay 230 series", "ZENTA Board interactive display overlay 230 series"},
        {169, "ST617i", "ZENTA Table ST617i interactive learning center"},
        {68, "", ""},
        {132, "", ""},
        {151, "", ""},
        {0, "", ""},
        {63, "", ""},
        {170, "", ""},
        {255, "", ""},
    };
    for (const auto& c : cases) {
        const unsigned char model = static_cast<unsigned char>(c.model);
        EXPECT_EQ(CBoardProperty::modelNameOf(model), QString::fromLatin1(c.modelName)) << c.model;
        EXPECT_EQ(CBoardProperty::productNameOf(model), QString::fromLatin1(c.productName)) << c.model;
    }
}

}  // namespace boardhelpertest
