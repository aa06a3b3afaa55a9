// The wide string against std::u32string: appending one character at a time, copying and
// formatting. Prints each CAtlString time as a ratio to the std::u32string time of the same run,
// and how the per-character append cost grows with n (1 means linear).
//
// Like for like: a CAtlString copy shares the buffer (a reference count), so its baseline copies
// a shared std::u32string (a shared_ptr), not the characters. The allocator neither trims the
// heap nor maps large blocks on its own during the run, so that the large appends measure the
// strings' growth rather than glibc giving memory back and taking it again.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "CAtlString.h"

#include <cstdio>
#include <cwchar>
#include <map>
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
void Append(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        typename Impl::S s;
        for (int i = 0; i < n; ++i)
            Impl::Push(s, static_cast<wchar_t>(L'a' + i % 26));
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class Impl>
void Copy(benchmark::State& state)
{
    const typename Impl::Shared source = Impl::MakeShared(static_cast<int>(state.range(0)));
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

template <class Impl>
void Register()
{
    const std::string name = Impl::kName;
    benchmark::RegisterBenchmark(("Append/" + name).c_str(), Append<Impl>)->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark::RegisterBenchmark(("Copy/" + name).c_str(), Copy<Impl>)->Arg(1000);
    benchmark::RegisterBenchmark(("Format/" + name).c_str(), Format<Impl>);
}

// Console output plus, at the end, the ratios of each CAtlString run to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nCAtlString time / std::u32string time (same run; Copy: both share the characters):\n");
        for (const auto& [name, time] : m_times) {
            const auto at = name.find(AtlString::kName);
            if (at == std::string::npos)
                continue;
            std::string baseline = name;
            baseline.replace(at, std::string(AtlString::kName).size(), StdString::kName);
            const auto found = m_times.find(baseline);
            if (found != m_times.end() && found->second > 0)
                std::printf("  %-28s %8.2f\n", name.c_str(), time / found->second);
        }
        std::printf("\nPer-character append cost at n=100000 over n=1000 (1 is linear):\n");
        for (const char* impl : {AtlString::kName, StdString::kName}) {
            const std::string prefix = std::string("Append/") + impl + "/";
            const auto small = m_times.find(prefix + "1000");
            const auto large = m_times.find(prefix + "100000");
            if (small != m_times.end() && large != m_times.end() && small->second > 0)
                std::printf("  %-28s %8.2f\n", impl, (large->second / 100000) / (small->second / 1000));
        }
    }

private:
    std::map<std::string, double> m_times;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
