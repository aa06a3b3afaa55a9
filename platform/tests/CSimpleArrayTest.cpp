#include <gtest/gtest.h>

#include <vector>

#include "CSimpleArray.h"

namespace
{

template <typename T>
class ProbeSimpleArray : public CSimpleArray<T>
{
public:
    int Slots() const { return this->m_allocSize; }
};

TEST(CSimpleArray, SlotsDoubleFromOne)
{
    ProbeSimpleArray<int> array;
    std::vector<int> slots;
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(array.Add(i * 10));
        slots.push_back(array.Slots());
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    ASSERT_EQ(array.GetSize(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array[i], i * 10);
}

TEST(CSimpleArray, AddingItsOwnElementWhileFullKeepsTheValue)
{
    CSimpleArray<int> array;
    array.Add(5);
    for (int i = 0; i < 6; ++i)
        array.Add(array[array.GetSize() - 1] + 1); // 1, 2 and 4 slots are full in turn
    EXPECT_EQ(array.GetSize(), 7);
    EXPECT_EQ(array[6], 11);
}

TEST(CSimpleArray, RemoveAllFreesTheBuffer)
{
    ProbeSimpleArray<int*> array;
    int a = 0;
    int b = 0;
    array.Add(&a);
    array.Add(&b);
    EXPECT_EQ(array.Find(&b), 1);
    EXPECT_EQ(array.Find(nullptr), -1);
    array.RemoveAll();
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.Slots(), 0);
    array.Add(&a);
    EXPECT_EQ(array.Slots(), 1);
}

} // namespace
