/*
 * Finds a gauge's panel window in a fixed table by its exact, case-sensitive name.
 */
#include "host/windows_table.h"

#include <map>

namespace talvorn::host {

abi::u32 crew_window(const std::string& gauge) {
  // Built on the first call and only read afterwards; the map sorts its keys, so the order written
  // here doesn't matter.
  static const std::map<std::string, abi::u32> kWindows = {
      {"mivra13", 9000},  {"mivra14", 9100},  {"mivra15", 9200},  {"mivra16", 9300},  {"mivra17", 9400},
      {"mivra18", 9500},  {"mivra19", 9600},  {"mivra20", 9800},  {"mivra21", 9900},  {"mivra22", 10000},
      {"mivra23", 11000}, {"mivra24", 12000}, {"mivra25", 13000}, {"mivra26", 14000}, {"mivra27", 15000},
      {"mivra28", 16000}, {"mivra29", 17000}, {"mivra30", 19000}, {"mivra31", 19100}, {"mivra32", 21000},
      {"mivra33", 25000}, {"mivra34", 26000}, {"mivra35", 27000}, {"mivra36", 28000}, {"mivra37", 29000},
      {"mivra39", 31000}, {"mivra40", 32000}, {"mivra42", 33000}, {"mivra43", 34000}, {"mivra41", 41000},
  };
  auto it = kWindows.find(gauge);
  // "mivra20" gives 9800; "mivra38" has no entry and gives 0.
  return it == kWindows.end() ? 0 : it->second;
}

}  // namespace talvorn::host
