// The sound library's timing as the crew hears it: phrase lengths, sentences, status.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "host/sound_model.h"

namespace talvorn::host {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of `seconds` at 22050 Hz, with an extra chunk before the data.
void write_wav(const fs::path& file, double seconds) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // The numbers are written in the machine's own byte order, which must be little-endian because
  // WAV files are.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The sample count is cut to a whole number before doubling, so the data never ends in half a
  // sample. One second gives 22050 samples and 44100 bytes.
  const std::uint32_t rate = 22050, data = static_cast<std::uint32_t>(seconds * rate) * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 for the usual headers, 12 for the extra
  // LIST chunk, then the data.
  u32(36 + 12 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  // This chunk moves the samples from byte 44 to byte 56, so a reader has to walk the chunks to
  // find them.
  out.write("LIST", 4);
  u32(4);
  out.write("INFO", 4);
  out.write("data", 4);
  u32(data);
  out.write(std::string(data, '\0').data(), data);
}

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of one run do not share recordings.
    root = fs::temp_directory_path() / ("talvorn-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // This is the only recording on disk; the other phrases the tests name take the model's
    // default length.
    write_wav(root / "sound/talvorn/767/misc/ok.wav", 1.0);  // 18 updates
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(Sounds, PhraseLengthComesFromItsRecordingElseTheDefault) {
  SoundModel sound(root, 30);
  EXPECT_EQ(sound.ticks_of("sound\\talvorn\\767\\misc\\ok.wav"), 18);
  EXPECT_EQ(sound.ticks_of("sound\\talvorn\\767\\misc\\beep.wav"), 30);
}

TEST_F(Sounds, StatusHoldsForThePhraseAndASentencePlaysPartsInTurn) {
  SoundModel sound(root, 30);
  sound.play("sound\\talvorn\\767\\misc\\ok.wav", "", false, 100);
  // The phrase starts at update 100 and lasts 18, so it plays from 100 to 117 and is over at 118.
  EXPECT_TRUE(sound.playing(100));
  EXPECT_TRUE(sound.playing(117));
  EXPECT_FALSE(sound.playing(118));

  sound.add_to_group("sound\\talvorn\\767\\misc\\ok.wav", "s");
  sound.add_to_group("sound\\talvorn\\767\\misc\\beep.wav", "s");
  const auto parts = sound.play_group("s", 200);
  ASSERT_EQ(parts.size(), 2u);
  // The second part starts when the first ends, at 200 + 18 = 218, and lasts the default 30, so
  // 247 is its last update.
  EXPECT_TRUE(sound.playing(247));
  EXPECT_FALSE(sound.playing(248));
  ASSERT_EQ(sound.history().size(), 3u);
  // Entry 0 is the single phrase played earlier, so entry 2 is the sentence's second part.
  EXPECT_EQ(sound.history()[2].start, 218u);

  sound.delete_group("s");
  EXPECT_TRUE(sound.play_group("s", 300).empty());
}

TEST_F(Sounds, TerminateStopsEverythingAndClearingTheStatusForgetsWhatPlays) {
  SoundModel sound(root, 30);
  sound.play("sound\\talvorn\\767\\misc\\oxy1.wav", "oxy1", true, 10);
  // A loop has no end of its own: it still plays long after the default 30 updates would have run
  // out.
  EXPECT_TRUE(sound.playing(5000));
  // A stop takes effect in the update it is given, not the next one.
  sound.stop("oxy1", 5000);
  EXPECT_FALSE(sound.playing(5000));

  sound.play("sound\\talvorn\\767\\misc\\ok.wav", "", false, 6000);
  sound.clear_status(6001);
  EXPECT_FALSE(sound.playing(6002));
  sound.play("sound\\talvorn\\767\\misc\\ok.wav", "", false, 6003);
  EXPECT_TRUE(sound.playing(6003));
  sound.terminate(6004);
  EXPECT_FALSE(sound.playing(6004));

  // A sentence stopped in its first part: the parts still waiting never play.
  sound.add_to_group("sound\\talvorn\\767\\misc\\ok.wav", "s");
  sound.add_to_group("sound\\talvorn\\767\\misc\\beep.wav", "s");
  sound.play_group("s", 7000);
  sound.terminate(7005);
  EXPECT_FALSE(sound.playing(7006));
  // Update 7020 lies where the second part would have been playing, from 7018 on.
  EXPECT_FALSE(sound.playing(7020));

  // Clearing the status in a sentence's first part clears it until the next part begins.
  sound.play_group("s", 8000);
  sound.clear_status(8005);
  EXPECT_FALSE(sound.playing(8006));
  EXPECT_FALSE(sound.playing(8017));
  // The second part begins at 8000 + 18. The sentence could be played again because terminate
  // stops the sound but leaves the group's contents.
  EXPECT_TRUE(sound.playing(8018));

  // A phrase that starts after the status was cleared, in the same update, counts.
  sound.clear_status(9000);
  sound.play("sound\\talvorn\\767\\misc\\ok.wav", "", false, 9000);
  EXPECT_TRUE(sound.playing(9001));
}

TEST_F(Sounds, ANamedLoopAskedForAgainWhilePlayingStaysOneSound) {
  SoundModel sound(root, 30);
  EXPECT_FALSE(sound.stop("oxy2", 1)) << "nothing of that name plays";
  // The loop is asked for in each of 100 updates, as a gauge might do, but play returns true only
  // for the request that starts it, at update 10.
  for (std::uint64_t now = 10; now < 110; ++now)
    EXPECT_EQ(sound.play("sound\\talvorn\\767\\misc\\oxy2.wav", "oxy2", true, now), now == 10);
  ASSERT_EQ(sound.history().size(), 1u);
  EXPECT_TRUE(sound.playing(109)) << "a loop counts for the status";
  EXPECT_TRUE(sound.stop("oxy2", 110));
  // The first stop removed the sound, so a second finds nothing of that name.
  EXPECT_FALSE(sound.stop("oxy2", 111));
  EXPECT_FALSE(sound.playing(110));
  EXPECT_TRUE(sound.play("sound\\talvorn\\767\\misc\\oxy2.wav", "oxy2", true, 120)) << "played again once stopped";
  EXPECT_TRUE(sound.play("sound\\talvorn\\767\\misc\\oxy1.wav", "oxy1", true, 120)) << "another name";
  // Three starts are recorded: oxy2 twice, with the stop between them, and oxy1 once.
  EXPECT_EQ(sound.history().size(), 3u);
}

}  // namespace
}  // namespace talvorn::host
