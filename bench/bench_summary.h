// The figures of make bench at a glance: one table after the benchmarks' own lines, with the cost
// of each gauge beside the hub, the whole crew, its ratio to the hub alone, the default flight's
// times real time and the heap allocations the gauges' code made.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace talvorn::bench {

// Prints every run as the console does, and keeps each run's CPU time and counters by name.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Figure {
    double cpu_ns = 0;
    double module_allocations = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::map<std::string, Figure>& figures() const { return figures_; }

 private:
  std::map<std::string, Figure> figures_;
};

struct FlightFigure {
  double simulated_seconds = 0;
  double wall_seconds = 0;
  bool flown = false;
};

// The table: `hub` and `crew` name the two runs; `per_gauge` is the prefix of the runs of one
// gauge beside the hub ("BM_UpdateGauge/mivra13").
void print_summary(std::ostream& out, const SummaryReporter& runs, const std::string& hub, const std::string& crew,
                   const std::string& per_gauge, const FlightFigure& flight);

}  // namespace talvorn::bench
