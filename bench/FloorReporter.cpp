/*
 * Passes each report on to the wrapped display reporter and gathers the pair benchmarks' figures
 * on the way, to print them as one table at the end. Each run's name is split into operation and
 * stage and its counters are looked up; a representative run with all of these is stored in
 * pairs_. Finalize reads pairs_ once the display has finished, so the table follows the display's
 * own output.
 */
#include "FloorReporter.h"

#include <cstdio>
#include <optional>

namespace
{
// A pair benchmark's name split into its operation and its stage.
struct Name
{
    std::string operation;
    std::string stage;
};

// Accepts exactly one slash: "Authorize/request" gives "Authorize" and "request", while a name
// with no slash or with two gives nullopt and stays out of the table.
std::optional<Name> split(std::string const& name)
{
    auto const slash = name.find('/');
    if (slash == std::string::npos || name.find('/', slash + 1) != std::string::npos)
        return std::nullopt;
    return Name{name.substr(0, slash), name.substr(slash + 1)};
}

// The run that stands for the benchmark: its only run, or with repetitions their median.
bool representative(benchmark::BenchmarkReporter::Run const& run)
{
    if (run.error_occurred)
        return false;
    // Repeated runs also report each repetition, the mean and the deviation; taking only the
    // median keeps those from overwriting it in pairs_.
    if (run.repetitions > 1)
        return run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate && run.aggregate_name == "median";
    return run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration;
}

std::optional<double> counter(benchmark::BenchmarkReporter::Run const& run, char const* name)
{
    auto const found = run.counters.find(name);
    return found == run.counters.end() ? std::nullopt : std::optional<double>(found->second.value);
}

// A ratio of 1.25 becomes "1.250"; an absent one becomes a dash, which keeps the columns aligned.
std::string cell(std::optional<double> ratio)
{
    if (!ratio)
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", *ratio);
    return text;
}
} // namespace

bool FloorReporter::ReportContext(Context const& context) { return display_.ReportContext(context); }

void FloorReporter::ReportRuns(std::vector<Run> const& runs)
{
    display_.ReportRuns(runs);
    for (Run const& run : runs)
    {
        // function_name leaves out suffixes such as "/real_time", which would add a second slash
        // and make split reject the end to end pairs.
        auto const name = split(run.run_name.function_name);
        auto const library = counter(run, "library_s");
        auto const bare = counter(run, "bare_s");
        auto const ratio = counter(run, "ratio");
        // The ratio is stored as reported, because a median of ratios need not equal the ratio of
        // the two medians.
        if (representative(run) && name && library && bare && ratio)
            pairs_[name->operation][name->stage] = Pair{*library, *bare, *ratio};
    }
}

void FloorReporter::Finalize()
{
    display_.Finalize();
    if (!pairs_.empty())
        printTable(tableStream());
}

std::ostream& FloorReporter::tableStream() const
{
    // The pointer form of dynamic_cast gives null for another reporter type instead of throwing.
    bool const console = dynamic_cast<benchmark::ConsoleReporter const*>(&display_) != nullptr;
    return console ? display_.GetOutputStream() : display_.GetErrorStream();
}

void FloorReporter::printTable(std::ostream& out) const
{
    out << "\nLibrary / bare engine, the same messages, timed interleaved (CPU per call; end to end and full\n"
           "handshake: real time per call)\n";
    char line[160];
    char const format[] = "%-12s %9s %9s %15s %11s %15s\n";
    std::snprintf(line, sizeof line, format, "operation", "request", "answer", "request+answer", "end_to_end",
                  "full_handshake");
    out << line;
    for (auto const& [operation, stages] : pairs_)
    {
        auto const pair = [&stages](char const* stage) {
            auto const found = stages.find(stage);
            return found == stages.end() ? std::optional<Pair>() : std::optional<Pair>(found->second);
        };
        auto const ratio = [&pair](char const* stage) {
            auto const found = pair(stage);
            return found ? std::optional<double>(found->ratio) : std::nullopt;
        };
        std::optional<double> both;
        auto const request = pair("request");
        auto const answer = pair("answer");
        // Summing first weights each stage by its time: 30 over 10 and 20 over 40 give 50 / 50 =
        // 1.000, where averaging the ratios would give 1.750. The check also prevents division by
        // zero.
        if (request && answer && request->bareSeconds + answer->bareSeconds > 0.0)
            both = (request->librarySeconds + answer->librarySeconds) /
                   (request->bareSeconds + answer->bareSeconds);
        // The temporary strings from cell live until this full statement ends, so their c_str
        // pointers stay valid during formatting.
        std::snprintf(line, sizeof line, format, operation.c_str(), cell(ratio("request")).c_str(),
                      cell(ratio("answer")).c_str(), cell(both).c_str(), cell(ratio("end_to_end")).c_str(),
                      cell(ratio("full_handshake")).c_str());
        out << line;
    }
}
