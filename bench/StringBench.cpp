// The wide string against std::u32string: appending one character at a time, copying and
// formatting. Prints each CAtlString time as a ratio to the std::u32string time of the same run,
// and how the per-character append cost grows with n (1 means linear), for every repetition
// (--benchmark_repetitions), not only their aggregate.
//
// Like for like: a CAtlString copy shares the buffer (a reference count), so its baseline copies
// a shared std::u32string (a shared_ptr), not the characters. The allocator neither trims the
// heap nor maps large blocks on its own during the run, so that the large appends measure the
// strings' growth rather than glibc giving memory back and taking it again.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "CAtlString.h"
#include "RatioReporter.h"

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

struct AtlString {
    typedef CAtlString S;
    typedef CAtlString Shared;  // copies share the buffer
    static constexpr const char* kName = "CAtlString";
    static void Push(S& s, wchar_t c) { s += c; }
    static S Make(int n) { return S(L'x', n); }
    static Shared MakeShared(int n) { return Make(n); }
    static void Format(S& s, int i) { s.Format(L"%d-%s-%05.2f", i, L"item", i * 0.5); }
};

struct StdString {
    typedef std::u32string S;
    typedef std::shared_ptr<const std::u32string> Shared;
    static constexpr const char* kName = "u32string";
    static void Push(S& s, wchar_t c) { s += static_cast<char32_t>(c); }
    static S Make(int n) { return S(n, U'x'); }
    static Shared MakeShared(int n) { return std::make_shared<const S>(Make(n)); }
    static void Format(S& s, int i)
    {
        wchar_t buffer[256];
        const int n = std::swprintf(buffer, 256, L"%d-%ls-%05.2f", i, L"item", i * 0.5);
        s.assign(buffer, buffer + n);
    }
};

template <class Impl>
void Append(benchmark::State& state, int n)
{
    for (auto _ : state) {
        typename Impl::S s;
        for (int i = 0; i < n; ++i)
            Impl::Push(s, static_cast<wchar_t>(L'a' + i % 26));
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class Impl>
void Copy(benchmark::State& state, int n)
{
    const typename Impl::Shared source = Impl::MakeShared(n);
    for (auto _ : state) {
        typename Impl::Shared copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

template <class Impl>
void Format(benchmark::State& state)
{
    typename Impl::S s;
    int i = 0;
    for (auto _ : state) {
        Impl::Format(s, ++i);
        benchmark::DoNotOptimize(s);
    }
}

const int kAppendSizes[] = {1000, 10000, 100000};

// Names end in the implementation ("Append/1000/CAtlString"), as the ratio reporter pairs them.
template <class Impl>
void Register()
{
    const std::string name = Impl::kName;
    for (int n : kAppendSizes)
        benchmark::RegisterBenchmark(("Append/" + std::to_string(n) + "/" + name).c_str(), Append<Impl>, n);
    benchmark::RegisterBenchmark(("Copy/1000/" + name).c_str(), Copy<Impl>, 1000);
    benchmark::RegisterBenchmark(("Format/" + name).c_str(), Format<Impl>);
}

// The ratios of each repetition, then each repetition's growth of the per-character append cost.
class StringReporter : public RatioReporter {
public:
    StringReporter()
        : RatioReporter(AtlString::kName, StdString::kName,
                        "CAtlString time / std::u32string time, each repetition (Copy: both share the characters):")
    {
    }

    void Finalize() override
    {
        RatioReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\nPer-character append cost at n=100000 over n=1000, each repetition (1 is linear):\n";
        for (const char* impl : {AtlString::kName, StdString::kName}) {
            const auto small = Times().find(std::string("Append/1000/") + impl);
            const auto large = Times().find(std::string("Append/100000/") + impl);
            if (small == Times().end() || large == Times().end())
                continue;
            // (large / 100000) / (small / 1000)
            PrintRatios(out, impl, large->second, small->second, 100);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Keep freed memory and never map blocks apart: no trimming inside the timed loops.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    Register<AtlString>();
    Register<StdString>();
    StringReporter reporter;
    return RunWithRatios(argc, argv, reporter);
}
