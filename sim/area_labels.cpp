/*
 * Finds where a button lies on a crew window from the label a pilot reads on it. A fixed table,
 * built at the first lookup and unchanged afterwards, holds the labelled boxes by gauge name. One
 * lookup hands out a gauge's whole list by reference; the other runs through that list for one
 * label, folded to capitals first, and returns a copy of the box. An unknown gauge is an empty
 * list, so both lookups answer it without an error.
 */
#include "sim/area_labels.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace talvorn::sim {
namespace {

// The string is taken by value, so the caller's label stays as typed. Digits, spaces and
// punctuation come through unchanged: "t/o seq" becomes "T/O SEQ".
std::string upper(std::string s) {
  // The parameter is unsigned char because std::toupper is undefined for negative values, which
  // bytes above 127 have where plain char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// Per gauge: label, box x, y, width, height in the window's pixels.
const std::map<std::string, std::vector<LabelledArea>>& table() {
  // Labels must be written in capitals, since a lookup folds the wanted label and not these. A
  // gauge belongs in one entry: std::map keeps a single element per key, so the areas of a second
  // entry with the same name would not be added to the first. START of mivra13 (28, 71, 39, 36)
  // has its centre at 28 + 19 = 47 and 71 + 18 = 89, the halves rounded down.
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
      {"mivra17",
       {{"CLOSE", 0, 0, 192, 31},
        {"FLAPS VALUE", 80, 42, 86, 19},
        {"SPEEDS VALUE", 82, 75, 86, 23},
        {"RUNWAY VALUE", 79, 108, 88, 22},
        {"PACKS VALUE", 81, 182, 87, 23},
        {"ANTI-ICE VALUE", 77, 215, 91, 26},
        {"EMER RTN VALUE", 80, 252, 89, 22},
        {"WIND VALUE", 81, 293, 88, 23},
        {"RTO", 5, 290, 66, 24},
        {"PUSHBACK VALUE", 81, 339, 87, 21},
        {"DEPARTURE VALUE", 81, 144, 87, 26},
        {"FLAPS", 2, 39, 63, 25},
        {"SPEEDS", 4, 74, 65, 22},
        {"RUNWAY", 8, 110, 65, 22},
        {"PACKS", 8, 180, 60, 22},
        {"ANTI-ICE", 7, 214, 67, 25},
        {"EMER RTN", 6, 250, 70, 25},
        {"DEPARTURE", 5, 144, 67, 24},
        {"MANUAL FLT VALUE", 80, 371, 87, 26}}},
      {"mivra12",
       {{"SETUP", 10, 39, 74, 27},
        {"OXYGEN", 15, 72, 69, 24},
        {"FO COM", 15, 72, 69, 24},  // the same button, labelled by the phase
        {"BRIEF", 13, 103, 72, 24},
        {"S.BELT", 13, 133, 72, 27},
        {"KNEE B.", 14, 168, 68, 23},
        {"N-NORM", 14, 199, 71, 24},
        {"TILLER", 13, 229, 71, 26}}},
      {"mivra20",
       {{"GO AHEAD", 34, 54, 42, 37},
        {"DIST", 84, 124, 92, 25},
        {"TAIL", 85, 161, 90, 27},
        {"ANGLE", 87, 199, 89, 26},
        {"STANDBY", 115, 53, 42, 35}}},
      {"mivra21", {{"GO AHEAD", 26, 35, 43, 34}, {"STANDBY", 156, 33, 37, 36}, {"DISCONNECT", 90, 35, 43, 34}}},
      {"mivra25", {{"EVENT RECORD", 40, 5, 193, 78}}},
      {"mivra53", {{"SCALE", 15, 0, 210, 72}, {"RESET", 129, 81, 88, 16}}},
      {"mivra42", {{"STANDBY", 124, 32, 38, 33}, {"YES", 54, 29, 38, 36}}},
      {"pelto0", {{"GREEN", 3, 2, 48, 42}}},
      {"mivra33", {{"STEP", 19, 41, 96, 22}, {"ASA/GA", 132, 39, 70, 24}, {"CLOSE", 34, 8, 145, 20}}},
      {"mivra32", {{"STEP", 19, 38, 96, 28}, {"ROLL MODE", 130, 37, 72, 28}, {"CLOSE", 52, 5, 113, 27}}},
      {"mivra37",
       {{"CLOSE", 1, 0, 447, 28},
        {"E1", 47, 41, 38, 28},
        {"E2", 128, 40, 40, 30},
        {"E3", 209, 41, 39, 29},
        {"E4", 290, 41, 38, 29},
        {"E5", 48, 106, 36, 27},
        {"E6", 128, 106, 40, 27},
        {"E7", 210, 104, 39, 30},
        {"E8", 289, 105, 39, 28},
        {"E9", 370, 106, 41, 29}}},
      {"mivra39", {{"ANSWER", 47, 31, 122, 28}}},
      {"mivra43", {{"CLOSE", 6, 2, 212, 22}, {"REPORT", 89, 33, 40, 35}}},
      {"mivra40", {{"GOOD", 18, 35, 55, 28}, {"SO-SO", 79, 35, 55, 26}, {"BAD", 144, 35, 56, 27}}},
      // The autopilot panel's two layers (its buttons as the aircraft's panel labels them) and the
      // flight-mode annunciation board. CHECKED lies where the panel has no button.
      {"mivra5",
       {{"N1", 38, 42, 25, 25},
        {"SPD", 38, 74, 27, 25},
        {"VNAV", 133, 42, 31, 27},
        {"LNAV", 138, 15, 18, 19},
        {"FL CH", 137, 77, 22, 20},
        {"HDG HOLD", 190, 77, 19, 19},
        {"HDG SEL", 187, 45, 24, 20},
        {"ALT HOLD", 356, 77, 19, 19},
        {"V/S", 302, 77, 22, 19},
        {"B/CRS", 408, 15, 21, 22},
        {"LOC", 409, 51, 20, 20},
        {"APP", 409, 78, 20, 19},
        {"CHECKED", 358, 47, 18, 14},
        {"A/P ENGAGE", 476, 24, 19, 18},
        {"SPEED KNOB", 93, 68, 20, 16}}},
      {"mivra41",
       {{"N1", 52, 57, 32, 32},
        {"SPD", 48, 101, 37, 36},
        {"VNAV", 194, 53, 35, 31},
        {"LNAV", 191, 12, 37, 32},
        {"FL CH", 196, 99, 31, 31},
        {"HDG HOLD", 271, 104, 35, 28},
        {"HDG SEL", 282, 65, 18, 19},
        {"ALT HOLD", 519, 103, 31, 28},
        {"V/S", 442, 102, 29, 29},
        {"B/CRS", 600, 15, 30, 29},
        {"A/P ENGAGE", 696, 22, 34, 35},
        {"LOC", 600, 64, 32, 28},
        {"APP", 602, 105, 29, 24},
        {"SPEED KNOB", 129, 91, 30, 26}}},
      {"mivra38",
       {{"VP", 5, 8, 25, 27},
        {"VS", 34, 10, 23, 25},
        {"V", 61, 11, 21, 21},
        {"LC", 88, 8, 21, 25},
        {"AH", 118, 15, 19, 18},
        {"AC", 142, 13, 23, 19},
        {"S", 170, 12, 19, 19},
        {"I", 198, 14, 19, 18}}},
      // The paper forms: one click on the form hands it back.
      {"mivra18", {{"HAND BACK", 2, 4, 360, 155}}},
      {"mivra28", {{"HAND BACK", 0, 0, 829, 81}}},
      {"mivra19", {{"HAND BACK", 0, 0, 829, 81}}},
      {"mivra16", {{"HAND BACK", 1, 1, 668, 73}}},
      {"mivra15", {{"HAND BACK", 1, 2, 565, 111}}},
      {"mivra27", {{"HAND BACK", 8, 0, 181, 300}}},
      {"mivra22",
       {{"CLOSE", 1, 0, 346, 26},
        {"WELCOME", 39, 32, 31, 28},
        {"DEP DELAY", 118, 29, 34, 29},
        {"RAMP HOLD", 198, 30, 35, 30},
        {"GATE RTRN", 277, 31, 34, 28},
        {"T/O SEQ", 39, 93, 29, 29},
        {"T/O SEQ DISPLAY", 128, 99, 38, 22},
        {"RTO", 200, 86, 32, 31},
        {"RTO CONT", 280, 86, 30, 33},
        {"CRZ MSG", 36, 168, 34, 29},
        {"CITY", 197, 145, 90, 21},
        {"RIDE", 198, 173, 89, 20},
        {"TIME", 197, 200, 88, 22},
        {"TOD", 21, 236, 31, 28},
        {"MAP", 73, 235, 33, 29},
        {"NO SMOKE LAV", 129, 234, 30, 28},
        {"TURB", 184, 236, 30, 25},
        {"DIVERT (WX)", 36, 310, 34, 28},
        {"DIVERT (MECH)", 118, 310, 34, 30},
        {"DIVERT (SICK)", 199, 313, 31, 29},
        {"DIVERT (AR)", 278, 313, 32, 27}}},
      {"mivra23",
       {{"RESET TEST", 50, 84, 79, 80}, {"PRESS", 180, 225, 57, 69}, {"CLOSE", 2, 2, 407, 35}, {"WARN", 120, 267, 41, 36}}},
      {"mivra29", {{"TAXI NRM", 11, 34, 58, 32}, {"TAXI SHRT", 77, 37, 60, 28}, {"STANDBY", 150, 38, 54, 25}}},
      {"mivra30",
       {{"CLOSE", 1, 2, 217, 19},
        {"CRZ", 19, 26, 31, 20},
        {"SPEC", 55, 26, 32, 20},
        {"NO DSRB", 95, 26, 30, 20},
        {"TOD", 135, 24, 28, 22},
        {"ARR EARLY", 172, 20, 29, 26},
        {"ARR LATE", 18, 59, 30, 20},
        {"HOLD", 55, 56, 30, 25},
        {"DRINK", 93, 56, 32, 24},
        {"FOOD", 133, 58, 29, 21},
        {"DVRT", 172, 54, 31, 27}}},
      {"mivra34", {{"OKAY", 53, 31, 39, 36}, {"STANDBY", 123, 33, 38, 32}}},
      {"mivra35",
       {{"CRW MLS", 20, 24, 25, 24},
        {"CUPS", 54, 22, 30, 25},
        {"PILL", 92, 27, 28, 22},
        {"MLS", 19, 59, 27, 26},
        {"BLKTS", 57, 59, 29, 25},
        {"SEAT BTM", 137, 26, 23, 19},
        {"SEAT BACK", 172, 26, 26, 19},
        {"IFE", 138, 60, 30, 28},
        {"CLOSE", 2, 2, 216, 16}}},
      {"mivra36", {{"ANSWER", 51, 10, 117, 24}, {"TURB", 53, 44, 38, 37}, {"DEP", 123, 44, 41, 36}}},
  };
  // The map is a function-local static, so references into it stay valid until the program ends.
  return kAreas;
}

}  // namespace

// The name must match the key exactly, letter case included. The gauge matters as much as the
// label: N1 is centred at (50, 54) on mivra5 and at (68, 73) on mivra41.
const std::vector<LabelledArea>& area_labels(const std::string& gauge) {
  // Static because the function returns a reference: a local vector would be gone when the caller
  // reads it.
  static const std::vector<LabelledArea> kNone;
  auto it = table().find(gauge);
  return it == table().end() ? kNone : it->second;
}

// The whole label has to match after folding, so "rto" on mivra22 gives RTO and not RTO CONT, and
// "fast" on mivra13 gives nothing. The caller may keep or change the returned copy without
// touching the table.
std::optional<LabelledArea> area_by_label(const std::string& gauge, const std::string& label) {
  const std::string wanted = upper(label);
  // Labels are tested in table order and the first match wins. OXYGEN and FO COM on mivra12 share
  // one box, so either label gives the same centre, (49, 84).
  for (const auto& area : area_labels(gauge))
    if (area.label == wanted) return area;
  // An unknown gauge ends here too, its list being empty, so the caller cannot tell it from an
  // unknown label.
  return std::nullopt;
}

}  // namespace talvorn::sim
