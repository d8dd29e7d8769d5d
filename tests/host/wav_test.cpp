// Reading phrase recordings: whole ones give their length; damaged ones are refused with the
// reason and play for the default length.
#include <gtest/gtest.h>

#include "host/sound_model.h"
#include "sound/wav.h"
#include "tests/host/damaged_wavs.h"

namespace talvorn::host {
namespace {

using namespace testing;

TEST(Wav, EachFileIsReadOrRefusedWithItsReason) {
  for (const auto& c : cases()) {
    std::string why;
    const auto info = wav::parse_wav(c.file, why);
    if (std::string(c.why).empty()) {
      ASSERT_TRUE(info) << c.name << ": " << why;
      EXPECT_NEAR(info->seconds(), 1.0, 1e-9) << c.name;
    } else {
      EXPECT_FALSE(info) << c.name;
      EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST_F(DamagedLibrary, ADamagedPhrasePlaysForTheDefaultLength) {
  SoundModel sound(root, 30);
  for (const auto& c : cases())
    EXPECT_EQ(sound.ticks_of(phrase(c)), std::string(c.why).empty() ? 18 : 30) << c.name;
}

}  // namespace
}  // namespace talvorn::host
