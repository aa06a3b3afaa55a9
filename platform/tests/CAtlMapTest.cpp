#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CAtlMap.h"
#include "CAtlString.h"
#include "ContainerTestTypes.h"

namespace
{

template <typename K, typename V, class KTraits = CElementTraits<K>>
class ProbeMap : public CAtlMap<K, V, KTraits>
{
    typedef CAtlMap<K, V, KTraits> Base;

public:
    using Base::Base;
    unsigned BinCount() const { return this->m_binCount; }
    bool HasBins() const { return this->m_bins != nullptr; }
    unsigned Blocks() const { return this->m_nodes.GetBlockCount(); }
    unsigned GrowThreshold() const { return this->m_growThreshold; }
    unsigned ShrinkThreshold() const { return this->m_shrinkThreshold; }
    std::pair<uint32_t, unsigned> HashAndBin(typename Base::KINARGTYPE key) const
    {
        unsigned bin;
        uint32_t hash;
        typename Base::CNode* previous;
        this->GetNode(key, bin, hash, previous);
        return {hash, bin};
    }
};

typedef ProbeMap<int, int> IntMap;

std::vector<int> WalkKeys(CAtlMap<int, int>& map)
{
    std::vector<int> keys;
    POSITION position = map.GetFirstPosition();
    while (position != nullptr)
        keys.push_back(map.GetNext(position)->m_key);
    return keys;
}

// (count, new bin count) at every change of the bin count while keys 0..last are added in order.
std::vector<std::pair<unsigned, unsigned>> GrowthSteps(IntMap& map, int last)
{
    std::vector<std::pair<unsigned, unsigned>> steps;
    for (int key = 0; key <= last; ++key) {
        const unsigned before = map.BinCount();
        map.SetAt(key, key);
        if (map.BinCount() != before)
            steps.emplace_back(map.GetCount(), map.BinCount());
    }
    return steps;
}

TEST(CAtlMapTable, NewMapAllocatesNothingUntilTheFirstInsertion)
{
    IntMap map;
    int value = 42;
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(map.Lookup(1), nullptr);
    EXPECT_EQ(map.GetFirstPosition(), nullptr);
    EXPECT_FALSE(map.RemoveKey(1));
    EXPECT_FALSE(map.HasBins());
    EXPECT_EQ(map.Blocks(), 0u);

    map.SetAt(1, 10);
    EXPECT_TRUE(map.HasBins());
    EXPECT_EQ(map.BinCount(), 17u);
    EXPECT_EQ(map.Blocks(), 1u);
    EXPECT_EQ(map.GetCount(), 1u);
}

TEST(CAtlMapTable, GrowsWhenTheCountPassesTheHighLoad)
{
    IntMap map;
    const std::vector<std::pair<unsigned, unsigned>> expected = {{39, 53}, {120, 163}, {367, 521}, {1173, 1627}};
    EXPECT_EQ(GrowthSteps(map, 1299), expected);
    for (int key = 0; key < 1300; ++key) {
        int value = -1;
        ASSERT_TRUE(map.Lookup(key, value));
        ASSERT_EQ(value, key);
    }
}

TEST(CAtlMapTable, ThresholdsFollowTheBinCount)
{
    struct ThresholdCase
    {
        unsigned bins;
        unsigned grow;
        unsigned shrink;
    };
    const ThresholdCase cases[] = {{17, 38, 0}, {53, 119, 0}, {67, 150, 0}, {83, 186, 20}, {163, 366, 40}, {521, 1172, 130}};
    for (const ThresholdCase& test : cases) {
        IntMap map;
        ASSERT_TRUE(map.InitHashTable(test.bins));
        EXPECT_EQ(map.GrowThreshold(), test.grow) << test.bins;
        EXPECT_EQ(map.ShrinkThreshold(), test.shrink) << test.bins;
    }
}

TEST(CAtlMapTable, PickSizeTakesTheFirstPrimeAboveCountOverOptimalLoad)
{
    const std::pair<unsigned, unsigned> cases[] = {
        {0, 17}, {12, 17}, {13, 17}, {14, 23}, {39, 53}, {120, 163}, {1173, 1627}, {9987067, 13316089}, {10000000, 13333333},
    };
    IntMap map;
    for (const auto& test : cases)
        EXPECT_EQ(map.PickSize(test.first), test.second) << test.first;
}

TEST(CAtlMapTable, ShrinksOnlyBelowTheLowLoad)
{
    IntMap map;
    GrowthSteps(map, 119);
    ASSERT_EQ(map.BinCount(), 163u);

    std::vector<std::pair<unsigned, unsigned>> steps;
    for (int key = 119; key >= 0; --key) {
        const unsigned before = map.BinCount();
        ASSERT_TRUE(map.RemoveKey(key));
        if (map.BinCount() != before)
            steps.emplace_back(map.GetCount(), map.BinCount());
    }
    EXPECT_EQ(steps, (std::vector<std::pair<unsigned, unsigned>>{{39, 53}})) << "53 bins never shrink";
    EXPECT_EQ(map.Blocks(), 0u) << "the last removal releases every block";
    EXPECT_TRUE(map.HasBins()) << "but keeps the bins";
}

TEST(CAtlMapTable, RemoveAllKeepsTheBinCountForTheNextInsertion)
{
    IntMap map;
    GrowthSteps(map, 399);
    ASSERT_EQ(map.BinCount(), 521u);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_FALSE(map.HasBins());
    EXPECT_EQ(map.Blocks(), 0u);
    EXPECT_EQ(map.GetFirstPosition(), nullptr);

    map.SetAt(1, 1);
    EXPECT_TRUE(map.HasBins());
    EXPECT_EQ(map.BinCount(), 521u);
}

TEST(CAtlMapTable, ExplicitSizingIsRefusedWhereItWouldLoseNodes)
{
    IntMap map;
    EXPECT_FALSE(map.InitHashTable(0));
    map.SetAt(1, 1);
    EXPECT_FALSE(map.InitHashTable(53)) << "the map holds a node";
    EXPECT_EQ(map.BinCount(), 17u);

    map.Rehash(53);
    EXPECT_EQ(map.BinCount(), 53u);
    map.Rehash(0);
    EXPECT_EQ(map.BinCount(), 17u) << "0 picks the size for the count";
    EXPECT_EQ(map.Lookup(1)->m_value, 1);
}

TEST(CAtlMapEntries, SetAtReplacesTheValueOfAnExistingKeyInPlace)
{
    IntMap map;
    const POSITION first = map.SetAt(7, 70);
    map.SetAt(8, 80);
    const POSITION again = map.SetAt(7, 71);
    EXPECT_EQ(again, first);
    EXPECT_EQ(map.GetCount(), 2u);
    int value = 0;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, 71);

    auto* pair = map.Lookup(8);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_key, 8);
    EXPECT_EQ(pair->m_value, 80);
    const IntMap& constant = map;
    EXPECT_EQ(constant.Lookup(8), pair);

    map[9] = 90;
    map[7] += 1;
    EXPECT_EQ(map.GetCount(), 3u);
    EXPECT_EQ(map.Lookup(7)->m_value, 72);
    EXPECT_EQ(map.Lookup(9)->m_value, 90);
}

TEST(CAtlMapEntries, RemoveKeyUnlinksFromAnyPlaceInTheChain)
{
    // 1, 18 and 35 share bin 1 of 17; the chain runs newest first: 35, 18, 1.
    for (int removed : {1, 18, 35}) {
        IntMap map;
        for (int key : {1, 18, 35, 2})
            map.SetAt(key, key * 10);
        EXPECT_TRUE(map.RemoveKey(removed));
        EXPECT_FALSE(map.RemoveKey(removed));
        EXPECT_EQ(map.GetCount(), 3u);
        for (int key : {1, 18, 35, 2}) {
            if (key != removed) {
                EXPECT_EQ(map.Lookup(key)->m_value, key * 10) << removed;
            }
        }
    }
}

TEST(CAtlMapHash, KeysHashToTheirValue)
{
    ProbeMap<short, int> shorts;
    EXPECT_EQ(shorts.HashAndBin(-1), std::make_pair(0xFFFFFFFFu, 0u));
    EXPECT_EQ(shorts.HashAndBin(20), std::make_pair(20u, 3u));
    ProbeMap<int, int> ints;
    EXPECT_EQ(ints.HashAndBin(-2), std::make_pair(0xFFFFFFFEu, 16u));
    ProbeMap<unsigned long, unsigned long> longs;
    EXPECT_EQ(longs.HashAndBin(4000000000ul), std::make_pair(4000000000u, 4000000000u % 17));
    int target = 0;
    ProbeMap<int*, int> pointers;
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&target));
    EXPECT_EQ(pointers.HashAndBin(&target), std::make_pair(address, address % 17));
}

TEST(CAtlMapHash, TextKeysHashEveryCharacterTimes33)
{
    struct TextCase
    {
        CAtlString key;
        uint32_t hash;
    };
    const TextCase cases[] = {
        {CAtlString(L"ab"), 3299},
        {CAtlString(), 0},
        {CAtlString(L"a\0b", 3), (97u * 33 + 0) * 33 + 98},
        {CAtlString(L"\U0010FFFF"), 0x10FFFF},
        {CAtlString(L"zzzzzzzz"), 1813671632}, // wraps modulo 2^32
    };
    ProbeMap<CAtlString, int> map;
    for (const TextCase& test : cases)
        EXPECT_EQ(map.HashAndBin(test.key), std::make_pair(test.hash, test.hash % 17)) << test.key.GetLength();
    EXPECT_EQ(map.HashAndBin(L"ab").second, 1u);
}

TEST(CAtlMapEntries, TextKeysMatchByTextAndShareTheirBuffers)
{
    CAtlMap<CAtlString, CAtlString> map;
    const CAtlString value(L"value");
    map.SetAt(CAtlString(L"key"), value);
    map.SetAt(CAtlString(L"ke") + L"y", CAtlString(L"other"));
    EXPECT_EQ(map.GetCount(), 1u) << "equal text from another buffer is the same key";
    CAtlString found;
    EXPECT_TRUE(map.Lookup(L"key", found));
    EXPECT_EQ(found, L"other");
    EXPECT_FALSE(map.Lookup(L"Key", found));

    map.SetAt(L"key", value);
    EXPECT_EQ(map.Lookup(L"key")->m_value.GetString(), value.GetString()) << "the value shares the text";
    EXPECT_EQ(value.GetData()->nRefs, 2);
    map.RemoveAll();
    EXPECT_EQ(value.GetData()->nRefs, 1);
}

TEST(CAtlMapWalk, VisitsBinsInOrderAndEachChainNewestFirst)
{
    CAtlMap<int, int> map;
    for (int key : {5, 1, 18, 0, 35}) // 1, 18 and 35 share bin 1
        map.SetAt(key, key * 10);
    EXPECT_EQ(WalkKeys(map), (std::vector<int>{0, 35, 18, 1, 5}));

    std::vector<std::pair<int, int>> assoc;
    POSITION position = map.GetFirstPosition();
    while (position != nullptr) {
        int key = 0;
        int value = 0;
        map.GetNextAssoc(position, key, value);
        assoc.emplace_back(key, value);
    }
    EXPECT_EQ(assoc, (std::vector<std::pair<int, int>>{{0, 0}, {35, 350}, {18, 180}, {1, 10}, {5, 50}}));

    position = map.GetFirstPosition();
    map.GetNextValue(position) = -1;
    EXPECT_EQ(map.Lookup(0)->m_value, -1);

    POSITION end = nullptr;
    EXPECT_EQ(map.GetNext(end), nullptr);
    EXPECT_EQ(end, nullptr);
}

TEST(CAtlMapWalk, RehashReversesKeysThatShareABin)
{
    // 1 and 902 share bin 1 both at 17 and at 53 bins.
    IntMap map;
    map.SetAt(1, 0);
    map.SetAt(902, 0);
    auto order = [&] {
        std::vector<int> pair;
        for (int key : WalkKeys(map))
            if (key == 1 || key == 902)
                pair.push_back(key);
        return pair;
    };
    EXPECT_EQ(order(), (std::vector<int>{902, 1}));
    for (int key = 2; map.BinCount() == 17; ++key)
        map.SetAt(key * 17 + 3, 0);
    EXPECT_EQ(order(), (std::vector<int>{1, 902}));
}

TEST(CAtlMapWalk, VisitsEveryNodeExactlyOnce)
{
    CAtlMap<int, int> map;
    std::set<int> keys;
    for (int i = 0; i < 1000; ++i) {
        const int key = i * 7919 % 100003;
        keys.insert(key);
        map.SetAt(key, i);
    }
    const std::vector<int> walked = WalkKeys(map);
    EXPECT_EQ(walked.size(), keys.size());
    EXPECT_EQ(std::set<int>(walked.begin(), walked.end()), keys);
}

TEST(CAtlMapNodes, NodesComeFromBlocksOfTenAndAreReused)
{
    IntMap map;
    std::vector<POSITION> positions;
    for (int key = 0; key < 10; ++key)
        positions.push_back(map.SetAt(key, key));
    for (size_t i = 1; i < positions.size(); ++i)
        EXPECT_GT(positions[i], positions[i - 1]) << "a block hands out nodes in ascending address order";
    EXPECT_EQ(map.Blocks(), 1u);
    map.SetAt(10, 10);
    EXPECT_EQ(map.Blocks(), 2u);

    ASSERT_TRUE(map.RemoveKey(3));
    EXPECT_EQ(map.SetAt(99, 99), positions[3]) << "a freed node is the next one taken";
    for (int key = 11; key < 25; ++key)
        map.SetAt(key, key);
    EXPECT_EQ(map.Blocks(), 3u);
}

TEST(CAtlMapNodes, ValuesStayAtTheirAddressThroughResizing)
{
    CAtlMap<int, int> map;
    int* value = &map[5];
    *value = 55;
    for (int key = 100; key < 2100; ++key)
        map.SetAt(key, key);
    for (int key = 100; key < 2100; ++key)
        map.RemoveKey(key);
    EXPECT_EQ(&map[5], value);
    EXPECT_EQ(map.Lookup(5)->m_value, 55);
}

TEST(CAtlMapLifetime, SharedPointerValuesAreReleasedWithTheirNodes)
{
    const auto first = boost::make_shared<int>(1);
    const auto second = boost::make_shared<int>(2);
    {
        CAtlMap<int, boost::shared_ptr<int>> map;
        EXPECT_FALSE(map[0]) << "a new value is an empty handle";
        map.SetAt(1, first);
        map.SetAt(2, first);
        EXPECT_EQ(first.use_count(), 3);
        map.SetAt(2, second);
        EXPECT_EQ(first.use_count(), 2);
        EXPECT_EQ(second.use_count(), 2);
        for (int key = 10; key < 200; ++key)
            map.SetAt(key, second); // resizing moves no value
        EXPECT_EQ(second.use_count(), 192);
        map.RemoveKey(1);
        EXPECT_EQ(first.use_count(), 1);
        map.RemoveAll();
        EXPECT_EQ(second.use_count(), 1);
        map.SetAt(3, first);
    }
    EXPECT_EQ(first.use_count(), 1) << "the destructor releases the rest";
}

TEST(CAtlMapLifetime, CountedValuesAreBuiltOnceAndAssignedAfterwards)
{
    Counted::Reset();
    {
        CAtlMap<int, Counted> map;
        map[1].value = 10;
        EXPECT_EQ(Counted::defaults, 1);
        map.SetAt(1, Counted(11));
        map.SetAt(2, Counted(20));
        EXPECT_EQ(Counted::defaults, 2);
        EXPECT_EQ(Counted::assignments, 2);
        EXPECT_EQ(Counted::copies, 0);
        Counted out;
        EXPECT_TRUE(map.Lookup(2, out));
        EXPECT_EQ(out.value, 20);
    }
    EXPECT_EQ(Counted::live, 0);
}

// Records the order in which keys and values are destroyed.
struct Recorder
{
    std::string name;
    std::vector<std::string>* log = nullptr;
    ~Recorder()
    {
        if (log != nullptr)
            log->push_back(name);
    }
};

struct RecorderTraits : CElementTraitsBase<Recorder>
{
    static uint32_t HashElement(const Recorder& key) { return static_cast<uint32_t>(key.name.size()); }
    static bool ElementsEqual(const Recorder& left, const Recorder& right) { return left.name == right.name; }
};

TEST(CAtlMapLifetime, FreeingANodeDestroysTheValueThenTheKey)
{
    std::vector<std::string> log;
    CAtlMap<Recorder, Recorder, RecorderTraits> map;
    map.SetAt(Recorder{"key", &log}, Recorder{"value", &log});
    log.clear();
    EXPECT_TRUE(map.RemoveKey(Recorder{"key", nullptr}));
    EXPECT_EQ(log, (std::vector<std::string>{"value", "key"}));
}

TEST(CAtlMapFailure, InsertionsThrowWhenNoNodeOrBinsCanBeAllocated)
{
    // Blocks and bin arrays above 4 GiB fail as allocation failures do.
    IntMap hugeBlocks(17, 0.75f, 0.25f, 2.25f, 0x20000000);
    EXPECT_THROW(hugeBlocks.SetAt(1, 1), std::bad_alloc);
    EXPECT_THROW(hugeBlocks[1], std::bad_alloc);
    EXPECT_EQ(hugeBlocks.GetCount(), 0u);
    EXPECT_EQ(hugeBlocks.GetFirstPosition(), nullptr);

    IntMap hugeBins(0x40000000);
    EXPECT_THROW(hugeBins.SetAt(1, 1), std::bad_alloc);
    EXPECT_FALSE(hugeBins.HasBins());
    EXPECT_EQ(hugeBins.GetCount(), 0u);

    IntMap map;
    EXPECT_FALSE(map.InitHashTable(0x40000000));
    EXPECT_EQ(map.BinCount(), 17u);
    map.SetAt(1, 1);
    map.Rehash(0x40000000);
    EXPECT_EQ(map.BinCount(), 17u) << "the table stays when the new bins cannot be had";
    EXPECT_EQ(map.Lookup(1)->m_value, 1);
}

} // namespace
