/*
 * Collects the CPU time and allocation count of each finished benchmark run, then prints them as
 * one table. The library calls the reporter while benchmarks run, filling a map keyed by run name;
 * the table is built from that map, so it has to be printed after the runs. Runs left out by a
 * filter simply lose their rows.
 */
#include "bench/bench_summary.h"

#include <algorithm>
#include <cstdio>

namespace talvorn::bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Skipped runs get no entry, so later lookups miss instead of finding a zero time.
    if (run.error_occurred || run.iterations == 0) continue;
    Figure figure;
    // The adjusted time is per iteration in the run's own unit, so 2.5 in milliseconds (multiplier
    // 1e3) becomes 2.5e6 ns.
    figure.cpu_ns = run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    const auto allocations = run.counters.find("module_allocations");
    if (allocations != run.counters.end()) figure.module_allocations = allocations->second.value;
    // A later run of the same name replaces the earlier figure.
    figures_[run.benchmark_name()] = figure;
  }
}

namespace {

std::string line(const char* what, double value, const char* unit, const char* goal = "") {
  char text[160];
  std::snprintf(text, sizeof text, "  %-34s %12.2f %-14s %s\n", what, value, unit, goal);
  return text;
}

}  // namespace

void print_summary(std::ostream& out, const SummaryReporter& runs, const std::string& hub, const std::string& crew,
                   const std::string& per_gauge, const FlightFigure& flight) {
  const auto& figures = runs.figures();
  const auto hub_run = figures.find(hub), crew_run = figures.find(crew);
  out << "\nSummary (CPU time of one simulator update)\n";
  if (hub_run != figures.end()) out << line("the hub alone (mivra1, mivra52)", hub_run->second.cpu_ns / 1000, "us");
  if (crew_run != figures.end()) {
    out << line("the whole installed crew", crew_run->second.cpu_ns / 1000, "us", "goal: 6 us or less");
    if (hub_run != figures.end() && hub_run->second.cpu_ns > 0)
      out << line("the crew / the hub alone", crew_run->second.cpu_ns / hub_run->second.cpu_ns, "times",
                  "goal: 12 or less");
  }
  if (flight.flown && flight.wall_seconds > 0)
    out << line("the default flight", flight.simulated_seconds / flight.wall_seconds, "x real time",
                "goal: 5,000 or more");
  else
    out << "  the default flight                 not flown\n";
  // These are totals over whole runs, not per update, so longer runs weigh more.
  double allocations = 0;
  for (const auto& [name, figure] : figures) allocations += figure.module_allocations;
  out << line("heap allocations by gauge code", allocations, "(all runs)", "goal: 0");

  // Each gauge beside the hub, the hub's own cost taken off; dearest first.
  std::vector<std::pair<double, std::string>> gauges;
  // Without a hub figure there is nothing to subtract and the list stays empty. With the hub at
  // 500 ns, a run of 800 ns gives 300; timing noise can make a cheap gauge negative.
  for (const auto& [name, figure] : figures)
    if (name.starts_with(per_gauge) && hub_run != figures.end())
      gauges.emplace_back(figure.cpu_ns - hub_run->second.cpu_ns, name.substr(per_gauge.size()));
  // Sorting through reverse iterators puts the largest cost first.
  std::sort(gauges.rbegin(), gauges.rend());
  if (!gauges.empty()) out << "  each gauge beside the hub, at the gate (the hub's cost taken off):\n";
  for (const auto& [ns, gauge] : gauges) {
    char text[96];
    std::snprintf(text, sizeof text, "    %-12s %8.0f ns\n", gauge.c_str(), ns);
    out << text;
  }
}

}  // namespace talvorn::bench
