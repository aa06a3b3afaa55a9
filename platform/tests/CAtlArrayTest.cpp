#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <climits>
#include <functional>
#include <typeinfo>
#include <vector>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "ContainerTestTypes.h"

namespace
{

template <typename E>
class ProbeArray : public CAtlArray<E>
{
public:
    unsigned Capacity() const { return this->m_capacity; }
};

typedef boost::shared_ptr<int> IntPtr;

std::vector<int> Values(const CAtlArray<int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetCount());
}

std::vector<int> Pointees(const CAtlArray<IntPtr>& array)
{
    std::vector<int> values;
    for (unsigned i = 0; i < array.GetCount(); ++i)
        values.push_back(array[i] ? *array[i] : 0);
    return values;
}

std::vector<int> CountedValues(const CAtlArray<Counted>& array)
{
    std::vector<int> values;
    for (unsigned i = 0; i < array.GetCount(); ++i)
        values.push_back(array[i].value);
    return values;
}

void Fill(CAtlArray<int>& array, const std::vector<int>& values)
{
    for (int value : values)
        array.Add(value);
}

class CountedArrayTest : public ::testing::Test
{
protected:
    void SetUp() override { Counted::Reset(); }
    void TearDown() override { EXPECT_EQ(Counted::live, 0) << "every element is destroyed exactly once"; }
};

TEST(CAtlArrayGrowth, CapacitiesFollowTheAutomaticStep)
{
    ProbeArray<int> array;
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.Capacity(), 0u);

    std::vector<unsigned> capacities;
    for (int i = 0; i < 12000; ++i) {
        array.Add(i);
        if (capacities.empty() || capacities.back() != array.Capacity())
            capacities.push_back(array.Capacity());
    }

    const std::vector<unsigned> first = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72, 81, 91, 102, 114};
    ASSERT_GT(capacities.size(), first.size());
    EXPECT_EQ(std::vector<unsigned>(capacities.begin(), capacities.begin() + first.size()), first);
    int largeSteps = 0;
    for (size_t i = 1; i < capacities.size(); ++i) {
        const unsigned step = capacities[i] - capacities[i - 1];
        if (capacities[i - 1] >= 8192) {
            EXPECT_EQ(step, 1024u) << "growth from " << capacities[i - 1];
            ++largeSteps;
        } else {
            EXPECT_LT(step, 1024u) << "growth from " << capacities[i - 1];
        }
    }
    EXPECT_GE(largeSteps, 3);
    for (int i = 0; i < 12000; ++i)
        ASSERT_EQ(array[i], i);
}

TEST(CAtlArrayGrowth, StoredGrowByStepSizesTheBuffer)
{
    ProbeArray<int> array;
    EXPECT_TRUE(array.SetCount(3, 10));
    EXPECT_EQ(array.Capacity(), 10u) << "the first buffer is the step when that is larger";
    EXPECT_TRUE(array.SetCount(11));
    EXPECT_EQ(array.Capacity(), 20u);
    EXPECT_TRUE(array.SetCount(35));
    EXPECT_EQ(array.Capacity(), 35u) << "a request beyond one step is met exactly";

    EXPECT_TRUE(array.SetCount(0));
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.Capacity(), 0u);
    array.Add(1);
    EXPECT_EQ(array.Capacity(), 10u) << "the step survives emptying";
}

TEST_F(CountedArrayTest, SetCountBuildsAndDestroysOnlyTheChangedSlots)
{
    ProbeArray<Counted> array;
    EXPECT_TRUE(array.SetCount(5));
    EXPECT_EQ(Counted::defaults, 5);
    const unsigned capacity = array.Capacity();

    EXPECT_TRUE(array.SetCount(2));
    EXPECT_EQ(Counted::destructions, 3);
    EXPECT_EQ(array.Capacity(), capacity);

    EXPECT_TRUE(array.SetCount(4));
    EXPECT_EQ(Counted::defaults, 7);
    EXPECT_EQ(Counted::live, 4);

    array.RemoveAt(0, 3);
    EXPECT_EQ(array.GetCount(), 1u);
    EXPECT_EQ(array.Capacity(), capacity) << "removal never lowers the capacity";

    array.RemoveAll();
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.Capacity(), 0u);
    EXPECT_TRUE(array.IsEmpty());
}

TEST_F(CountedArrayTest, MovingElementsRunsNoConstructorAssignmentOrDestructor)
{
    CAtlArray<Counted> array;
    const Counted element(7);
    for (int i = 0; i < 100; ++i)
        array.Add(element);
    EXPECT_EQ(Counted::copies, 100);
    EXPECT_EQ(Counted::assignments, 0);
    EXPECT_EQ(Counted::destructions, 0);

    array.RemoveAt(0, 10);
    EXPECT_EQ(Counted::destructions, 10);
    EXPECT_EQ(Counted::copies + Counted::defaults + Counted::assignments, 100);
}

// An operation on the range of count elements at index, and the array it leaves.
struct RangeCase
{
    const char* name;
    unsigned index;
    unsigned count;
    std::vector<int> expected;
};

TEST(CAtlArrayInsert, InsertsCopiesBeforeTheIndex)
{
    const RangeCase cases[] = {
        {"several before the first", 0, 3, {9, 9, 9, 1, 2, 3}},
        {"one in the middle", 1, 1, {1, 9, 2, 3}},
        {"two before the last", 2, 2, {1, 2, 9, 9, 3}},
        {"one at the end", 3, 1, {1, 2, 3, 9}},
        {"none in the middle", 1, 0, {1, 2, 3}},
    };
    for (const RangeCase& test : cases) {
        CAtlArray<int> array;
        Fill(array, {1, 2, 3});
        array.InsertAt(test.index, 9, test.count);
        EXPECT_EQ(Values(array), test.expected) << test.name;
    }
}

TEST(CAtlArrayInsert, PastTheEndFillsTheGapWithDefaultElements)
{
    CAtlArray<IntPtr> array;
    array.Add(boost::make_shared<int>(1));
    const IntPtr element = boost::make_shared<int>(5);
    array.InsertAt(3, element);
    ASSERT_EQ(array.GetCount(), 4u);
    EXPECT_FALSE(array[1]);
    EXPECT_FALSE(array[2]);
    EXPECT_EQ(array[3], element);
    EXPECT_EQ(element.use_count(), 2);
}

TEST(CAtlArraySelfReference, AddAndInsertOfOwnElementsCopyTheRightValue)
{
    CAtlArray<IntPtr> array;
    array.Add(boost::make_shared<int>(1)); // capacity 1: the next Add moves the buffer
    array.Add(array[0]);
    EXPECT_EQ(Pointees(array), (std::vector<int>{1, 1}));
    EXPECT_EQ(array[0].use_count(), 2);

    array.SetAt(1, boost::make_shared<int>(2));
    array.InsertAt(0, array[1]); // shifts the element it copies
    EXPECT_EQ(Pointees(array), (std::vector<int>{2, 1, 2}));

    array.InsertAt(1, array[1], 3); // shifts and moves the buffer
    EXPECT_EQ(Pointees(array), (std::vector<int>{2, 1, 1, 1, 1, 2}));
    EXPECT_EQ(array[1].use_count(), 4);
}

TEST(CAtlArrayRemove, RemovesRangesInsideTheCountOnly)
{
    const RangeCase cases[] = {
        {"range past the end", 4, 2, {1, 2, 3, 4, 5}},
        {"the last", 4, 1, {1, 2, 3, 4}},
        {"all", 0, 5, {}},
        {"two in the middle", 1, 2, {1, 4, 5}},
        {"none at the end", 5, 0, {1, 2, 3, 4, 5}},
        {"index and count beyond 32 bits", UINT_MAX, 2, {1, 2, 3, 4, 5}},
    };
    for (const RangeCase& test : cases) {
        ProbeArray<int> array;
        Fill(array, {1, 2, 3, 4, 5});
        const unsigned capacity = array.Capacity();
        array.RemoveAt(test.index, test.count);
        EXPECT_EQ(Values(array), test.expected) << test.name;
        EXPECT_EQ(array.Capacity(), capacity) << test.name;
    }
}

TEST(CAtlArrayAccess, OutOfRangeReadsThrowAPlainStdException)
{
    CAtlArray<int> array;
    const CAtlArray<int>& constant = array;
    const std::function<void()> reads[] = {
        [&] { array.GetAt(2); },
        [&] { array[2]; },
        [&] { constant.GetAt(2); },
        [&] { constant[2]; },
        [&] { array[UINT_MAX]; },
    };
    Fill(array, {1, 2});
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_EQ(typeid(e), typeid(std::exception));
        }
    }
    CAtlArray<int> empty;
    EXPECT_THROW(empty[0], std::exception);

    array.SetAt(2, 9);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2})) << "SetAt past the end is ignored";
    array.SetAt(1, 9);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 9}));
}

TEST_F(CountedArrayTest, CopyAssignsTheOverlapAndBuildsOrDestroysTheRest)
{
    CAtlArray<Counted> source;
    for (int value : {1, 2, 3})
        source.Add(Counted(value));

    CAtlArray<Counted> longer;
    longer.SetCount(5);
    Counted::assignments = Counted::destructions = Counted::defaults = 0;
    longer.Copy(source);
    EXPECT_EQ(CountedValues(longer), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Counted::destructions, 2);
    EXPECT_EQ(Counted::assignments, 3);

    CAtlArray<Counted> shorter;
    shorter.SetCount(1);
    Counted::assignments = Counted::destructions = Counted::defaults = 0;
    shorter.Copy(source);
    EXPECT_EQ(CountedValues(shorter), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Counted::defaults, 2);
    EXPECT_EQ(Counted::assignments, 3);
    EXPECT_EQ(Counted::destructions, 0);
}

TEST(CAtlArrayCopy, AppendReturnsTheFirstNewIndexAndAcceptsItself)
{
    CAtlArray<int> array;
    CAtlArray<int> other;
    Fill(array, {1, 2});
    Fill(other, {3, 4, 5});
    EXPECT_EQ(array.Append(other), 2u);
    EXPECT_EQ(array.Append(CAtlArray<int>()), 5u);
    EXPECT_EQ(array.Append(array), 5u);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    array.Copy(array);
    EXPECT_EQ(array.GetCount(), 10u);
    array.Copy(CAtlArray<int>());
    EXPECT_EQ(array.GetData(), nullptr);

    CAtlArray<IntPtr> handles;
    handles.Add(boost::make_shared<int>(7)); // full: appending itself moves the buffer first
    handles.Append(handles);
    EXPECT_EQ(Pointees(handles), (std::vector<int>{7, 7}));
    EXPECT_EQ(handles[0].use_count(), 2);
}

TEST(CAtlArrayFailure, OperationsThatCannotGrowLeaveTheArrayUnchanged)
{
    struct FailureCase
    {
        const char* name;
        std::function<void(CAtlArray<int>&, const CAtlArray<int>&)> operation;
    };
    const FailureCase cases[] = {
        {"SetCount", [](CAtlArray<int>& a, const CAtlArray<int>&) { EXPECT_FALSE(a.SetCount(2)); }},
        {"Add(element)", [](CAtlArray<int>& a, const CAtlArray<int>&) { EXPECT_EQ(a.Add(8), 0u); }},
        {"Add()",
         [](CAtlArray<int>& a, const CAtlArray<int>&) {
             EXPECT_EQ(a.Add(), 1u);
             EXPECT_THROW(a[1], std::exception);
         }},
        {"InsertAt inside", [](CAtlArray<int>& a, const CAtlArray<int>&) { EXPECT_THROW(a.InsertAt(0, 8), std::bad_alloc); }},
        {"InsertAt past the end",
         [](CAtlArray<int>& a, const CAtlArray<int>&) { EXPECT_THROW(a.InsertAt(5, 8), std::bad_alloc); }},
        {"InsertAt beyond 32 bits",
         [](CAtlArray<int>& a, const CAtlArray<int>&) { EXPECT_THROW(a.InsertAt(UINT_MAX, 8, 2), std::bad_alloc); }},
        {"Copy", [](CAtlArray<int>& a, const CAtlArray<int>& b) { EXPECT_THROW(a.Copy(b), std::bad_alloc); }},
        {"Append", [](CAtlArray<int>& a, const CAtlArray<int>& b) { EXPECT_THROW(a.Append(b), std::bad_alloc); }},
    };
    CAtlArray<int> source;
    Fill(source, {1, 2, 3});
    for (const FailureCase& test : cases) {
        CAtlArray<int> array;
        array.Add(7);
        // Any growth now asks for more than 2^31 slots of 4 bytes: beyond the 32-bit size limit.
        ASSERT_TRUE(array.SetCount(1, INT_MAX));
        const int* buffer = array.GetData();
        test.operation(array, source);
        EXPECT_EQ(Values(array), std::vector<int>{7}) << test.name;
        EXPECT_EQ(array.GetData(), buffer) << test.name;
    }

    CAtlArray<int> fresh;
    EXPECT_FALSE(fresh.SetCount(0x40000000)) << "4 GiB does not fit in 32 bits";
    EXPECT_EQ(fresh.GetData(), nullptr);
}

TEST_F(CountedArrayTest, ThrowingConstructorsLeaveTheCountUnchanged)
{
    struct ThrowCase
    {
        const char* name;
        int countdown;
        std::function<void(CAtlArray<Counted>&)> operation;
    };
    const ThrowCase cases[] = {
        {"SetCount, third new slot", 2, [](CAtlArray<Counted>& a) { a.SetCount(8); }},
        {"Add, the copy", 0, [](CAtlArray<Counted>& a) { a.Add(Counted(9)); }},
        {"Add, default", 0, [](CAtlArray<Counted>& a) { a.Add(); }},
        // InsertAt builds one tail slot, destroys it, then rebuilds the freed slot: the second throws.
        {"InsertAt, the freed slot", 1, [](CAtlArray<Counted>& a) { a.InsertAt(1, Counted(9)); }},
    };
    for (const ThrowCase& test : cases) {
        Counted::Reset();
        {
            CAtlArray<Counted> array;
            for (int value : {1, 2, 3})
                array.Add(Counted(value));
            Counted::throwCountdown = test.countdown;
            EXPECT_THROW(test.operation(array), std::runtime_error) << test.name;
            EXPECT_EQ(CountedValues(array), (std::vector<int>{1, 2, 3})) << test.name;
            EXPECT_EQ(Counted::live, 3) << test.name;
        }
        EXPECT_EQ(Counted::live, 0) << test.name;
    }
}

TEST(CAtlArrayHandles, SharedPointersAreReleasedExactlyWhenRemoved)
{
    std::vector<IntPtr> owners;
    for (int i = 0; i < 6; ++i)
        owners.push_back(boost::make_shared<int>(i));
    auto useCounts = [&] {
        std::vector<long> counts;
        for (const IntPtr& owner : owners)
            counts.push_back(owner.use_count());
        return counts;
    };
    {
        CAtlArray<IntPtr> array;
        for (const IntPtr& owner : owners)
            array.Add(owner);
        for (int i = 0; i < 50; ++i)
            array.InsertAt(0, IntPtr()); // moves every element many times
        array.RemoveAt(0, 50);
        EXPECT_EQ(useCounts(), (std::vector<long>{2, 2, 2, 2, 2, 2}));

        array.RemoveAt(1, 2);
        EXPECT_EQ(useCounts(), (std::vector<long>{2, 1, 1, 2, 2, 2}));
        array.SetCount(2);
        EXPECT_EQ(useCounts(), (std::vector<long>{2, 1, 1, 2, 1, 1}));
        array.SetAt(0, owners[5]);
        EXPECT_EQ(useCounts(), (std::vector<long>{1, 1, 1, 2, 1, 2}));
    }
    EXPECT_EQ(useCounts(), (std::vector<long>{1, 1, 1, 1, 1, 1}));
}

TEST(CAtlArrayStrings, NewSlotsAreEmptyStringsAndCopiesShareTheText)
{
    const CAtlString text(L"hello");
    {
        CAtlArray<CAtlString> array;
        array.Add(text);
        EXPECT_EQ(text.GetData()->nRefs, 2);
        EXPECT_EQ(array[0].GetString(), text.GetString()) << "the copy shares the buffer";

        array.InsertAt(array.GetCount() + 2, text);
        ASSERT_EQ(array.GetCount(), 4u);
        EXPECT_TRUE(array[1].IsEmpty());
        EXPECT_EQ(array[2].GetString(), AfxGetEmptyString().GetString()) << "the gap holds the static empty string";
        EXPECT_EQ(array[3], text);
        EXPECT_EQ(text.GetData()->nRefs, 3);

        for (int i = 0; i < 40; ++i)
            array.InsertAt(0, CAtlString(L"x"));
        EXPECT_EQ(text.GetData()->nRefs, 3) << "moving strings changes no count";
        array.RemoveAt(40);
        EXPECT_EQ(text.GetData()->nRefs, 2);
    }
    EXPECT_EQ(text.GetData()->nRefs, 1);
}

TEST(CAtlArrayNested, InnerArraysSurviveBeingMovedByTheOuterArray)
{
    CAtlArray<CAtlArray<int>> outer;
    for (int i = 0; i < 30; ++i) {
        const unsigned index = outer.Add();
        for (int j = 0; j <= i; ++j)
            outer[index].Add(i * 100 + j);
    }
    outer.RemoveAt(3, 4);
    ASSERT_EQ(outer.GetCount(), 26u);
    for (unsigned k = 0; k < outer.GetCount(); ++k) {
        const int i = k < 3 ? static_cast<int>(k) : static_cast<int>(k) + 4;
        ASSERT_EQ(outer[k].GetCount(), static_cast<unsigned>(i + 1));
        EXPECT_EQ(outer[k][i], i * 100 + i);
    }
    outer.SetCount(10);
}

} // namespace
