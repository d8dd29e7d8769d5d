// The recording of a flight leaves a damaged phrase out and names it.
#include <gtest/gtest.h>

#include "sim/mixdown.h"
#include "tests/host/damaged_wavs.h"

namespace talvorn::host {
namespace {

using namespace testing;

// Lays the damaged sample files on one timeline, each starting 20 after the last and ending 18
// after its start, mixes them into a single file and checks the report: two of the cases still get
// mixed and the rest are listed as unreadable.
TEST_F(DamagedLibrary, TheRecordingOfAFlightLeavesADamagedPhraseOutAndNamesIt) {
  std::vector<PlayedSound> played;
  std::uint64_t at = 0;
  for (const auto& c : cases()) {
    played.push_back(PlayedSound{phrase(c), "", false, at, at + 18});
    at += 20;
  }
  sim::MixReport report;
  std::string error;
  ASSERT_TRUE(sim::write_mix(played, root, at, root / "flight.wav", report, error)) << error;
  EXPECT_EQ(report.mixed, 2);
  ASSERT_EQ(report.unreadable.size(), cases().size() - 2);
  for (const auto& line : report.unreadable) EXPECT_NE(line.find(".wav: "), std::string::npos) << line;
  EXPECT_NE(report.unreadable[0].find("empty.wav: not a RIFF WAVE file"), std::string::npos) << report.unreadable[0];
}

}  // namespace
}  // namespace talvorn::host
