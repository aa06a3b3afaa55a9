#pragma once
// The console output of a benchmark run, then one line per measured pair and repetition: the time
// of "<name>/<mine>" divided by the time of "<name>/<baseline>" of the same repetition.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string mine, std::string baseline, std::string title)
        : m_mine(std::move(mine)), m_baseline(std::move(baseline)), m_title(std::move(title))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\n" << m_title << "\n";
        for (const auto& entry : m_times) {
            const std::string& name = entry.first;
            const size_t slash = name.rfind('/');
            if (slash == std::string::npos || name.compare(slash + 1, std::string::npos, m_mine) != 0)
                continue;
            const auto baseline = m_times.find(name.substr(0, slash + 1) + m_baseline);
            if (baseline == m_times.end())
                continue;
            PrintRatios(out, name.substr(0, slash), entry.second, baseline->second);
        }
    }

protected:
    // One line per repetition: the label, the repetition's number and times[i] / scale /
    // baselines[i]; repetitions without a positive baseline are passed over.
    static void PrintRatios(std::ostream& out, const std::string& label, const std::vector<double>& times,
                            const std::vector<double>& baselines, double scale = 1)
    {
        for (size_t i = 0; i < times.size() && i < baselines.size(); ++i) {
            if (baselines[i] <= 0)
                continue;
            char line[80];
            std::snprintf(line, sizeof line, "  %-20s #%-3zu %6.2f\n", label.c_str(), i + 1,
                          times[i] / scale / baselines[i]);
            out << line;
        }
    }

    // Every repetition's time of each benchmark, in order, by name.
    const std::map<std::string, std::vector<double>>& Times() const { return m_times; }

private:
    std::string m_mine;
    std::string m_baseline;
    std::string m_title;
    std::map<std::string, std::vector<double>> m_times;  // every repetition's, in order
};

// Reads benchmark's flags and runs the benchmarks registered so far through the reporter; the
// program's exit code (1 for arguments neither benchmark nor the program knows).
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
