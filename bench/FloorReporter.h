#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// The report of the display reporter the flags chose (--benchmark_format, --benchmark_color,
// --benchmark_counters_tabular), followed by what the library costs beside the bare engine
// doing the very same work: for every pair benchmark "<Operation>/<stage>" (see
// InterleavedPair.h), its ratio library / bare, and for "request" and "answer" together the
// ratio of their summed times per call. With --benchmark_repetitions the medians are compared.
// The table follows a console report and goes to the error stream after any other format, so
// that a JSON or CSV report stays readable by its tools.
class FloorReporter : public benchmark::BenchmarkReporter
{
public:
    // Forwards every report to `display`, which must outlive this reporter.
    explicit FloorReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(Context const& context) override;
    void ReportRuns(std::vector<Run> const& runs) override;
    void Finalize() override;

private:
    // One pair's medians: each side's seconds per call, and their ratio.
    struct Pair
    {
        double librarySeconds;
        double bareSeconds;
        double ratio;
    };

    std::ostream& tableStream() const;
    void printTable(std::ostream& out) const;

    benchmark::BenchmarkReporter& display_;
    // By operation, then by stage.
    std::map<std::string, std::map<std::string, Pair>> pairs_;
};
