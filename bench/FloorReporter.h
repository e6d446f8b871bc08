#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by what the library costs beside the bare engine doing the very
// same work: for every pair of benchmarks named "<Operation>/<stage>/library" and
// "<Operation>/<stage>/bare", the ratio library/bare of their CPU time per call (of their real
// time for the stage "end_to_end", where the network and the gateway's own thread count), and for
// "request" plus "answer" together. With --benchmark_repetitions the medians are compared.
class FloorReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& runs) override;
    void Finalize() override;

private:
    // Seconds per call, by "<Operation>/<stage>/<side>".
    std::map<std::string, double> seconds_;
};
