#include "framework/phrase_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

using talvorn::phrases::is_catalogued;
using talvorn::phrases::kFiles;
using talvorn::phrases::kFolderCount;
using talvorn::phrases::phrase;

std::string folder_of(std::string_view file) {
  return std::string(file.substr(0, file.rfind('\\')));
}

// Module code names phrases like this; a catalogued path compiles to the very same pointer.
constexpr const char kCrack[] = "sound\\talvorn\\767\\misc\\crack.wav";
// Compares addresses, not text. kCrack is an array at namespace scope, which makes its address a
// constant the compiler can compare.
static_assert(phrase(kCrack) == kCrack);
static_assert(is_catalogued("sound\\talvorn\\767\\startcrew\\uk\\pb1.wav"));

TEST(PhraseCatalogue, FilesPerFolder) {
  const std::map<std::string, int> expected = {
      {"abrief", 12},       {"afterldg", 1},      {"app", 52},        {"as", 7},
      {"bs", 38},           {"bt", 7},            {"capa", 30},       {"city", 72},
      {"dbrief", 14},       {"dist", 2},          {"emerg", 1},       {"eng", 15},
      {"engf", 5},          {"etops", 9},         {"fa", 4},          {"fa2", 9},
      {"facruise", 15},     {"fo", 3},            {"focon", 21},      {"fot", 25},
      {"gor", 3},           {"hand", 3},          {"iap", 10},        {"jetset", 8},
      {"ldg", 25},          {"loadcontrol", 16},  {"mcp", 21},        {"misc", 22},
      {"mode", 8},          {"mon", 34},          {"new", 10},        {"nm", 10},
      {"pa", 4},            {"rtobrief", 2},      {"se", 2},          {"secure", 7},
      {"sid", 9},           {"sit", 8},           {"star", 9},        {"startcrew", 3},
      {"startcrew\\de", 13}, {"startcrew\\es", 13}, {"startcrew\\fr", 13},
      {"startcrew\\uk", 13}, {"startcrew\\us", 13}, {"to", 28},       {"toreview", 9},
      {"tx", 15},
  };
  // Comparing whole maps catches a missing folder, an extra one, and a phrase moved from one
  // folder to another, which the total of 673 would not show.
  std::map<std::string, int> counted;
  for (auto file : kFiles) ++counted[folder_of(file)];
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(counted.size(), kFolderCount);
  EXPECT_EQ(kFiles.size(), 673u);

  // Adds one for each folder name without a backslash: 48 folders less the five regions below
  // startcrew leave 43.
  int top = 0;
  for (const auto& [folder, n] : counted) top += folder.find('\\') == std::string::npos;
  EXPECT_EQ(top, 43);
}

// The simulator runs on a file system that ignores case, so no two phrases may differ by case
// alone; names are lower case apart from the one that is not.
TEST(PhraseCatalogue, NamesAreDistinctIgnoringCaseAndLowerCase) {
  std::set<std::string> folded;
  for (auto file : kFiles) {
    std::string lower(file);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The mixed-case name is folded as well, so an entry ldg\armingapp beside ldg\ArmingApp would
    // be reported as repeated.
    EXPECT_TRUE(folded.insert(lower).second) << "repeated: " << file;
    if (file != "ldg\\ArmingApp") {
      EXPECT_EQ(lower, file) << "not lower case: " << file;
    }
    for (char c : file)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '\\' || c == '_')
          << "odd character in " << file;
  }
}

TEST(PhraseCatalogue, FullPathLookup) {
  struct Case {
    const char* path;
    bool catalogued;
  };
  // Lookup is exact: a change of letter case, forward slashes, a missing prefix or a missing
  // extension each make a path unknown. The startcrew rows show that a name belongs to its own
  // folder: pb is found directly in startcrew but not in startcrew\de.
  const Case cases[] = {
      {"sound\\talvorn\\767\\sit\\sicpax1.wav", true},
      {"sound\\talvorn\\767\\sit\\sickpax1.wav", false},
      {"sound\\talvorn\\767\\sit\\sickpaxdivert.wav", true},
      {"sound\\talvorn\\767\\ldg\\ArmingApp.wav", true},
      {"sound\\talvorn\\767\\ldg\\armingapp.wav", false},
      {"sound\\talvorn\\767\\startcrew\\uk\\britdisconnect.wav", true},
      {"sound\\talvorn\\767\\startcrew\\uk\\disconnect.wav", false},
      {"sound\\talvorn\\767\\startcrew\\us\\disconnect.wav", true},
      {"sound\\talvorn\\767\\startcrew\\es\\esnongate.wav", true},
      {"sound\\talvorn\\767\\startcrew\\pb.wav", true},
      {"sound\\talvorn\\767\\startcrew\\de\\pb.wav", false},
      {"sound\\talvorn\\767\\city\\70.wav", true},
      {"sound\\talvorn\\767\\city\\71.wav", false},
      {"sound\\talvorn\\767\\abrief\\ab0.wav", true},  // first in order
      {"sound\\talvorn\\767\\tx\\rudderright.wav", true},  // last in order
      {"sound\\talvorn\\767\\misc\\crack", false},
      {"misc\\crack.wav", false},
      {"misc\\crack", false},
      {"sound/talvorn/767/misc/crack.wav", false},
      {"sound\\talvorn\\767\\misc\\crack.WAV", false},
      {"sound\\talvorn\\767\\misc.wav", false},
      {"sound\\talvorn\\767\\.wav", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_catalogued(c.path), c.catalogued) << c.path;
  // The reverse check: each entry, completed to a full path, must be found.
  for (auto file : kFiles) {
    const std::string full = "sound\\talvorn\\767\\" + std::string(file) + ".wav";
    EXPECT_TRUE(is_catalogued(full)) << full;
  }
}

}  // namespace
