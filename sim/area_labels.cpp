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

// Per gauge: label, box x, y, width, height in the window's pixels.
const std::map<std::string, std::vector<LabelledArea>>& table() {
  static const std::map<std::string, std::vector<LabelledArea>> kAreas = {
      {"mivra13",
       {{"CLOSE", 1, 1, 189, 52},
        {"START", 28, 71, 39, 36},
        {"PAUSE", 121, 71, 40, 37},
        {"FAST FWD", 121, 134, 38, 29},
        {"EXIT", 12, 200, 35, 33},
        {"CARGO1", 76, 199, 38, 35},
        {"CARGO2", 145, 202, 36, 32},
        {"LOADSHEET", 38, 274, 42, 31},
        {"START P/B", 28, 130, 37, 31},
        {"CALL FUEL", 122, 269, 39, 37}}},
      {"mivra12",
       {{"SETUP", 10, 39, 74, 27},
        {"OXYGEN", 15, 72, 69, 24},
        {"FO COM", 15, 72, 69, 24},  // the same button, labelled by the phase
        {"BRIEF", 13, 103, 72, 24},
        {"S.BELT", 13, 133, 72, 27},
        {"KNEE B.", 14, 168, 68, 23},
        {"N-NORM", 14, 199, 71, 24},
        {"TILLER", 13, 229, 71, 26}}},
      {"mivra25", {{"EVENT RECORD", 40, 5, 193, 78}}},
      {"mivra53", {{"SCALE", 15, 0, 210, 72}, {"RESET", 129, 81, 88, 16}}},
      {"pelto0", {{"GREEN", 3, 2, 48, 42}}},
  };
  return kAreas;
}

}  // namespace

const std::vector<LabelledArea>& area_labels(const std::string& gauge) {
  static const std::vector<LabelledArea> kNone;
  auto it = table().find(gauge);
  return it == table().end() ? kNone : it->second;
}

std::optional<LabelledArea> area_by_label(const std::string& gauge, const std::string& label) {
  const std::string wanted = upper(label);
  for (const auto& area : area_labels(gauge))
    if (area.label == wanted) return area;
  return std::nullopt;
}

}  // namespace talvorn::sim
