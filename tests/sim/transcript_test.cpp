// The transcript folds a run of one repeated key event into one line and leaves the rest alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/transcript.h"

namespace talvorn::sim {
namespace {

// Feeds made-up key events and phrases to a Transcript and compares its lines with the expected
// text. A repeated event joins the run while it stays close to the one before, and a gap, as from
// update 3 to 10, starts a new line. The expected times follow from 18 updates a second, cut to
// tenths: update 3 is 0.167 s and shows as 00:00.1, update 101 is 5.61 s and shows as 00:05.6.
host::Event key(std::uint64_t update, const char* module, std::int32_t event, std::int32_t value) {
  return host::Event{update, module, host::EventKind::KeyEvent, {}, {}, event, value};
}
host::Event phrase(std::uint64_t update) {
  return host::Event{update, "mivra13", host::EventKind::Phrase, "sound\\talvorn\\767\\misc\\beep.wav"};
}

struct Case {
  const char* name;
  std::vector<host::Event> events;
  std::vector<std::string> lines;
};

TEST(Transcript, ARunOfOneKeyEventIsOneLineWithItsCountAndSpan) {
  // In the second case the run's line comes before the phrases spoken during it, though its count
  // is known only later, so those phrases must wait until the run has ended.
  const Case cases[] = {
      {"a run on consecutive updates and in one update",
       {key(2, "mivra53", 65604, 0), key(3, "mivra53", 65604, 0), key(3, "mivra53", 65604, 0), key(101, "mivra53", 65604, 0)},
       {"00:00.1  mivra53   key event 65604 (0x10044), value 0, \u00d73 from 00:00.1 to 00:00.1",
        "00:05.6  mivra53   key event 65604 (0x10044), value 0"}},
      {"a run with other lines in it stays one line, in the place of its start",
       {key(1, "mivra53", 65604, 0), phrase(2), key(2, "mivra53", 65604, 0), key(3, "mivra53", 65604, 0), phrase(3),
        phrase(9), key(10, "mivra53", 65604, 0)},
       {"00:00.0  mivra53   key event 65604 (0x10044), value 0, \u00d73 from 00:00.0 to 00:00.1",
        "00:00.1  mivra13   says misc\\beep", "00:00.1  mivra13   says misc\\beep", "00:00.5  mivra13   says misc\\beep",
        "00:00.5  mivra53   key event 65604 (0x10044), value 0"}},
      {"a change of value, of event or of gauge",
       {key(1, "mivra53", 66818, 300), key(2, "mivra53", 66818, 301), key(3, "mivra53", 66322, 301),
        key(4, "mivra13", 66322, 301)},
       {"00:00.0  mivra53   key event 66818 (0x10502), value 300", "00:00.1  mivra53   key event 66818 (0x10502), value 301",
        "00:00.1  mivra53   key event 66322 (0x10312), value 301", "00:00.2  mivra13   key event 66322 (0x10312), value 301"}},
  };
  for (const auto& c : cases) {
    std::ostringstream shown;
    Transcript t(shown, false);
    for (const auto& e : c.events) t.describe(e);
    // Closes a run that is still open. Without it the last lines would be missing from the
    // comparison.
    t.finish();
    std::string printed;
    for (const auto& l : t.lines()) printed += l + "\n";
    EXPECT_EQ(shown.str(), printed) << c.name << ": the screen shows the same lines in the same order";
    std::vector<std::string> lines = t.lines();
    for (auto& l : lines) {  // the key events' names are not what this checks
      // Cuts the text between the closing bracket of the hex number and ", value". A line without
      // a name has no bracket followed by a space and stays as it is.
      if (auto cut = l.find(") "); cut != std::string::npos && l.find("key event") != std::string::npos) {
        const auto comma = l.find(", value");
        l.erase(cut + 1, comma - cut - 1);
      }
    }
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

}  // namespace
}  // namespace talvorn::sim
