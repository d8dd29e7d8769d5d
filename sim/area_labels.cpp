#include "sim/area_labels.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace talvorn::sim {
namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

}  // namespace

const std::vector<std::string>& area_labels(const std::string& gauge) {
  static const std::map<std::string, std::vector<std::string>> kLabels = {
      {"mivra13", {"CLOSE", "START", "PAUSE", "FAST FWD", "EXIT", "CARGO1", "CARGO2", "LOADSHEET",
                   "START P/B", "CALL FUEL"}},
      {"mivra12", {"SETUP", "OXYGEN", "BRIEF", "S.BELT", "KNEE B.", "N-NORM", "TILLER"}},
      {"mivra25", {"EVENT RECORD"}},
      {"mivra53", {"SCALE", "RESET"}},
      {"pelto0", {"GREEN"}},
  };
  static const std::vector<std::string> kNone;
  auto it = kLabels.find(gauge);
  return it == kLabels.end() ? kNone : it->second;
}

std::optional<int> area_by_label(const std::string& gauge, const std::string& label) {
  const auto& labels = area_labels(gauge);
  const std::string wanted = upper(label);
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == wanted) return static_cast<int>(i);
  // The two labels that change with the phase name one area.
  if (gauge == "mivra12" && wanted == "FO COM") return 1;
  return std::nullopt;
}

}  // namespace talvorn::sim
