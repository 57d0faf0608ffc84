/*
 * Passes runs to the base class for printing and keeps one figure in nanoseconds for each function
 * name, so that benchmarks timed in different units can be compared later through find().
 */
#include "summary.h"

namespace OrvexBench {

namespace {

double toNanoseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kSecond:
        return value * 1e9;
    }
    return value;
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // The registered name, without the suffixes for time kind and iteration count.
        Result &result = m_results[run.run_name.function_name];
        // Once a median is known, the single repetitions no longer count.
        if (result.isMedian && !median)
            continue;
        // Without a median, each run overwrites the one before and the last one stays; a median
        // replaces the single runs that came before it.
        result.isMedian = median;
        result.realNs = toNanoseconds(run.GetAdjustedRealTime(), run.time_unit);
        // Cleared so that a counter this run lacks does not survive from an earlier one.
        result.counters.clear();
        for (const auto &counter : run.counters)
            result.counters[counter.first] = counter.second.value;
    }
}

// The pointer leads into the map, so a later ReportRuns() may change what it shows.
const Result *SummaryReporter::find(const std::string &name) const
{
    const auto it = m_results.find(name);
    return it == m_results.end() ? nullptr : &it->second;
}

} // namespace OrvexBench
