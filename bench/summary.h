#ifndef ORVEX_BENCH_SUMMARY_H
#define ORVEX_BENCH_SUMMARY_H

// A console reporter that also keeps every result, so that the figures that compare one
// benchmark with another (the ratios) can be printed as tables after the run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace OrvexBench {

struct Result
{
    double realNs = 0; //!< per iteration; the median when the run was repeated
    std::map<std::string, double> counters;
    bool isMedian = false;
};

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    const std::map<std::string, Result> &results() const { return m_results; }
    //! The result under \a name, or null.
    const Result *find(const std::string &name) const;

private:
    std::map<std::string, Result> m_results;
};

} // namespace OrvexBench

#endif
