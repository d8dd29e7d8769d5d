// The rehearsal's recording of a flight (talvorn-sim --audio) and the sound library hear a phrase
// for the same length, within one of the library's output blocks.
#include <gtest/gtest.h>

#include "sim/mixdown.h"
#include "sound/player.h"
#include "sound/wav.h"
#include "tests/sound/phrase_files.h"

namespace talvorn::sound {
namespace {

using namespace testing;

TEST(RehearsalRecording, AgreesWithTheLibraryOnAPhrasesLength) {
  const fs::path root = fs::temp_directory_path() / "talvorn-sound-rehearsal-agreement";
  fs::remove_all(root);
  const char* path = "sound\\talvorn\\767\\misc\\ok.wav";
  const int rate = 22050;
  write_file(phrase_file(root, path), wav_of(tone(rate * 7 / 10, 440, 0.5, rate), rate));

  // The rehearsal: the phrase from the first update of a flight of five seconds.
  sim::MixReport report;
  std::string error;
  ASSERT_TRUE(sim::write_mix({host::PlayedSound{path, "", false, 0, 90}}, root, 90, root / "flight.wav", report, error))
      << error;
  std::vector<std::uint8_t> bytes;
  std::string why;
  ASSERT_TRUE(wav::read_phrase_file(root / "flight.wav", bytes, why)) << why;
  const auto info = wav::parse_wav(bytes, why);
  ASSERT_TRUE(info) << why;
  const std::vector<float> flight = wav::mono_samples(bytes, *info);
  std::size_t last = flight.size();
  while (last > 0 && flight[last - 1] == 0.0f) --last;
  const double rehearsal_seconds = static_cast<double>(last) / info->rate;

  // The library: the frame at which its status reads 0.
  TestDevice device;
  Player player({.simulator = root, .log = root / "talvorn-sound.log"});
  player.play(path, "", false);
  player.step(device);
  while (player.status() != 0 && device.now < 10 * kOutputRate) {
    ++device.now;
    player.step(device);
  }
  const double library_seconds = static_cast<double>(device.now) / kOutputRate;

  EXPECT_NEAR(rehearsal_seconds, 0.7, 0.01);
  EXPECT_NEAR(library_seconds, rehearsal_seconds, static_cast<double>(kBlockFrames) / kOutputRate);
  fs::remove_all(root);
}

}  // namespace
}  // namespace talvorn::sound
