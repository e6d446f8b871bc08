#include "FloorReporter.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <set>

namespace
{
struct Name
{
    std::string operation;
    std::string stage;
    std::string side;
};

std::optional<Name> split(std::string const& name)
{
    auto const first = name.find('/');
    auto const second = first == std::string::npos ? first : name.find('/', first + 1);
    if (second == std::string::npos || name.find('/', second + 1) != std::string::npos)
        return std::nullopt;
    return Name{name.substr(0, first), name.substr(first + 1, second - first - 1), name.substr(second + 1)};
}

std::string cell(std::optional<double> ratio)
{
    if (!ratio)
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", *ratio);
    return text;
}
} // namespace

void FloorReporter::ReportRuns(std::vector<Run> const& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (Run const& run : runs)
    {
        bool const repeated = run.repetitions > 1;
        if (run.error_occurred || (repeated && (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")) ||
            (!repeated && run.run_type != Run::RT_Iteration))
            continue;
        auto const name = split(run.run_name.function_name);
        if (!name)
            continue;
        double const perCall = name->stage == "end_to_end" ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
        seconds_[run.run_name.function_name] = perCall / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void FloorReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::set<std::string> operations;
    for (auto const& [key, value] : seconds_)
        operations.insert(split(key)->operation);
    if (operations.empty())
        return;

    auto const time = [this](std::string const& operation, std::string const& stage, char const* side) {
        auto const found = seconds_.find(operation + "/" + stage + "/" + side);
        return found == seconds_.end() ? std::optional<double>() : std::optional<double>(found->second);
    };
    auto const ratio = [&](std::string const& operation, std::string const& stage) {
        auto const library = time(operation, stage, "library");
        auto const bare = time(operation, stage, "bare");
        return library && bare && *bare > 0 ? std::optional<double>(*library / *bare) : std::nullopt;
    };

    std::ostream& out = GetOutputStream();
    out << "\nLibrary / bare engine, the same messages (CPU per call; end to end: real time per call)\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %10s %10s %16s %12s\n", "operation", "request", "answer",
                  "request+answer", "end_to_end");
    out << line;
    for (std::string const& operation : operations)
    {
        std::optional<double> both;
        auto const requestLibrary = time(operation, "request", "library");
        auto const requestBare = time(operation, "request", "bare");
        auto const answerLibrary = time(operation, "answer", "library");
        auto const answerBare = time(operation, "answer", "bare");
        if (requestLibrary && requestBare && answerLibrary && answerBare)
            both = (*requestLibrary + *answerLibrary) / (*requestBare + *answerBare);
        std::snprintf(line, sizeof line, "%-14s %10s %10s %16s %12s\n", operation.c_str(),
                      cell(ratio(operation, "request")).c_str(), cell(ratio(operation, "answer")).c_str(),
                      cell(both).c_str(), cell(ratio(operation, "end_to_end")).c_str());
        out << line;
    }
}
