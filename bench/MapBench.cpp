// Times CAtlMap against std::unordered_map (the baseline, same run, same key hash) for filling a map and
// for looking up every key, with int and CAtlString keys, and prints each CAtlMap time as a ratio of the
// baseline's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "CAtlMap.h"
#include "CAtlString.h"
#include "RatioReporter.h"

namespace
{

const int kKeyCount = 10000;
const char* const kMine = "CAtlMap";
const char* const kBaseline = "unordered_map";

// The container's own key hash, so that both maps spread the keys alike.
template <typename K>
struct TraitsHash
{
    size_t operator()(const K& key) const { return CElementTraits<K>::HashElement(key); }
};

template <typename K>
using Baseline = std::unordered_map<K, int, TraitsHash<K>>;

std::vector<int> IntKeys()
{
    std::vector<int> keys;
    for (int i = 0; i < kKeyCount; ++i)
        keys.push_back(i * 7919);
    return keys;
}

std::vector<CAtlString> TextKeys()
{
    std::vector<CAtlString> keys;
    for (int i = 0; i < kKeyCount; ++i) {
        CAtlString key;
        key.Format(L"element/%d/name", i * 7919);
        keys.push_back(key);
    }
    return keys;
}

template <typename K>
void Put(CAtlMap<K, int>& map, const K& key, int value)
{
    map.SetAt(key, value);
}

template <typename K>
void Put(Baseline<K>& map, const K& key, int value)
{
    map[key] = value;
}

template <typename K>
bool Get(const CAtlMap<K, int>& map, const K& key, int& value)
{
    return map.Lookup(key, value);
}

template <typename K>
bool Get(const Baseline<K>& map, const K& key, int& value)
{
    const auto found = map.find(key);
    if (found == map.end())
        return false;
    value = found->second;
    return true;
}

template <class Map, typename K>
void Insert(benchmark::State& state, const std::vector<K>& keys)
{
    for (auto _ : state) {
        Map map;
        for (int i = 0; i < kKeyCount; ++i)
            Put(map, keys[i], i);
        benchmark::DoNotOptimize(&map);
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

template <class Map, typename K>
void Lookup(benchmark::State& state, const std::vector<K>& keys)
{
    Map map;
    for (int i = 0; i < kKeyCount; ++i)
        Put(map, keys[i], i);
    for (auto _ : state) {
        long sum = 0;
        for (const K& key : keys) {
            int value = 0;
            if (Get(map, key, value))
                sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeyCount);
}

// Registers both operations for both maps as "<operation>/<key>/<map>".
template <typename K>
void RegisterMaps(const std::string& keyName, const std::vector<K>& keys)
{
    const std::string insert = "Insert/" + keyName + "/";
    const std::string lookup = "Lookup/" + keyName + "/";
    benchmark::RegisterBenchmark((insert + kMine).c_str(), Insert<CAtlMap<K, int>, K>, keys);
    benchmark::RegisterBenchmark((insert + kBaseline).c_str(), Insert<Baseline<K>, K>, keys);
    benchmark::RegisterBenchmark((lookup + kMine).c_str(), Lookup<CAtlMap<K, int>, K>, keys);
    benchmark::RegisterBenchmark((lookup + kBaseline).c_str(), Lookup<Baseline<K>, K>, keys);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> ints = IntKeys();
    const std::vector<CAtlString> texts = TextKeys();
    RegisterMaps("int", ints);
    RegisterMaps("CAtlString", texts);
    RatioReporter reporter(kMine, kBaseline,
                           "CAtlMap time / std::unordered_map time (below 1: CAtlMap is faster)");
    return RunWithRatios(argc, argv, reporter);
}
