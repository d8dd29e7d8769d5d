// The sound library's core heard through a test device on a clock the test turns: what plays,
// when the status says so to the frame, and what reaches the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "sound/player.h"
#include "tests/sound/phrase_files.h"

namespace talvorn::sound {
namespace {

using namespace testing;

// Runs a Player against a TestDevice whose clock moves when a test sets device.now, so that times
// can be checked to the exact frame. A test writes WAV phrases into a temporary tree and asks the
// player for sounds, and listen_until then alternates moves of the clock with calls of
// player.step. The answers come from status() for the timing, device.stream for the samples and
// the log file for refusals. The last test uses a RefusalLog without a player.
constexpr std::size_t kA = 4410;  // 100 ms
constexpr std::size_t kB = 2205;  // 50 ms
constexpr std::int16_t kLevelA = 8000;
constexpr std::int16_t kLevelB = 4000;
constexpr const char* kA_path = "sound\\talvorn\\767\\misc\\a.wav";
constexpr const char* kB_path = "sound\\talvorn\\767\\misc\\b.wav";

class SoundLibrary : public ::testing::Test {
 protected:
  // The running test's name keeps the trees of different tests apart. googletest sets the current
  // test before it builds the fixture, so the initializer of root can already ask for it.
  static fs::path test_root() {
    return fs::temp_directory_path() /
           ("talvorn-sound-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void SetUp() override {
    // A tree left by an interrupted run would bring its old log along, and the refusal test counts
    // the log's lines.
    fs::remove_all(root);
    phrase("a", wav_of(level(kA, kLevelA), kOutputRate));
    phrase("b", wav_of(level(kB, kLevelB), kOutputRate));
  }
  void TearDown() override { fs::remove_all(root); }

  void phrase(const std::string& name, const Bytes& bytes) { write_file(root / "sound/talvorn/767/misc" / (name + ".wav"), bytes); }

  // Time passes on the device while the mixer keeps it fed, as its thread does.
  void listen_until(std::uint64_t frame) {
    // This step comes before the clock moves, so new requests are mixed at the present frame. It
    // also makes listen_until(device.now) a single mixer pass in which no time goes by.
    player.step(device);
    while (device.now < frame) {
      // Quarter-block moves let the mixer refill before a block has run out, and the min lands the
      // clock exactly on the frame asked for.
      device.now = std::min<std::uint64_t>(frame, device.now + kBlockFrames / 4);
      player.step(device);
    }
  }
  // The frame at which the status first reads 0, looking frame by frame from `from`.
  std::uint64_t status_ends(std::uint64_t from, std::uint64_t at_most) {
    for (std::uint64_t f = from; f <= at_most; ++f) {
      listen_until(f);
      if (player.status() == 0) return f;
    }
    // No expected frame equals this value, so a status that never reads 0 fails the comparison.
    return UINT64_MAX;
  }
  std::string log() {
    std::ifstream in(root / "talvorn-sound.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Must stay above player: members are built in the order they are declared, and the player's
  // settings read root.
  fs::path root = test_root();
  TestDevice device;
  Player player{{.simulator = root, .log = root / "talvorn-sound.log"}};
};

TEST_F(SoundLibrary, TheStatusFollowsEverythingStartedToTheFrame) {
  struct Case {
    const char* what;
    void (*start)(Player&);
    std::uint64_t heard_until;
  };
  // Lengths count from the case's own start. The sentence lasts 4410 + 2205 + 4410 = 11025 frames,
  // while two phrases at once last as long as the longer, 4410.
  const Case cases[] = {
      {"one phrase", [](Player& p) { p.play(kA_path, "", false); }, kA},
      {"two at once: the longer", [](Player& p) { p.play(kB_path, "", false); p.play(kA_path, "", false); }, kA},
      {"a sentence of three, back to back",
       [](Player& p) {
         p.delete_group("vspeed");
         p.add_to_group(kA_path, "vspeed");
         p.add_to_group(kB_path, "vspeed");
         p.add_to_group(kA_path, "vspeed");
         p.play_group("vspeed");
       },
       2 * kA + kB},
      {"forward slashes", [](Player& p) { p.play("sound/talvorn/767/misc/b.wav", "", false); }, kB},
      {"a file that is not there beside one that is",
       [](Player& p) { p.play("sound\\talvorn\\767\\misc\\none.wav", "", false); p.play(kB_path, "", false); }, kB},
      {"a group deleted as it starts plays on",
       [](Player& p) { p.add_to_group(kB_path, "g"); p.play_group("g"); p.delete_group("g"); }, kB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one player and a clock that is not set back, so each begins by silencing the
    // last one and measures from the present frame.
    player.terminate();
    listen_until(device.now);
    // The device starts on the clock as the mixer hands it the first block.
    const std::uint64_t start = device.now;
    c.start(player);
    EXPECT_EQ(player.status(), 1) << "from the moment the call returns";
    EXPECT_EQ(status_ends(start, start + c.heard_until + 2 * kBlockFrames), start + c.heard_until);
  }
}

TEST_F(SoundLibrary, ASentencePlaysItsPartsWithoutAGapAndOverlapsAreAdded) {
  player.add_to_group(kA_path, "s");
  player.add_to_group(kB_path, "s");
  player.play_group("s");
  player.play(kB_path, "", false);
  listen_until(kA + kB + 2 * kBlockFrames);
  ASSERT_GE(device.stream.size(), kA + kB + 1);
  // One frame more than the sentence, left at 0, asks for silence right after it. The sums are
  // 12000 up to frame 2205, 8000 up to 4410 and 4000 up to 6615.
  std::vector<int> expected(kA + kB + 1, 0);
  for (std::size_t i = 0; i < kA + kB; ++i) expected[i] = (i < kA ? kLevelA : kLevelB) + (i < kB ? kLevelB : 0);
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_NEAR(device.stream[i], heard_as(expected[i]), 1) << "frame " << i;
}

TEST_F(SoundLibrary, ASlowerRecordingIsBroughtToTheOutputRate) {
  std::vector<std::int16_t> ramp(1000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 20);
  // At half the output rate 1000 samples last 2000 frames, and a rise of 20 a sample becomes 10 a
  // frame: frame 3 lies between samples 1 (20) and 2 (40) and is expected at 30.
  phrase("slow", wav_of(ramp, kOutputRate / 2));
  player.play("sound\\talvorn\\767\\misc\\slow.wav", "", false);
  EXPECT_EQ(status_ends(0, 3000), 2000u);
  for (std::size_t i = 0; i + 2 < 2000; ++i)
    ASSERT_NEAR(device.stream[i], heard_as(static_cast<int>(i * 10)), 1) << "frame " << i;
}

TEST_F(SoundLibrary, LoudOverlapsAreTurnedDownNotClipped) {
  const auto loud = tone(kOutputRate / 2, 220, 0.6, kOutputRate);
  phrase("loud", wav_of(loud, kOutputRate));
  for (int i = 0; i < 3; ++i) player.play("sound\\talvorn\\767\\misc\\loud.wav", "", false);
  listen_until(kOutputRate / 2);
  // Past the first rise the limiter scales the sum (1.8 times full scale at its peaks) by a
  // slowly moving gain near 1/1.8: its shape is kept, quiet parts are turned down as much as loud.
  int peak = 0;
  for (std::size_t i = kOutputRate / 100; i < kOutputRate / 2; ++i) {
    const double sum = 3.0 * loud[i];
    // Near the zero crossings rounding would swamp the ratio. Clipping would fail here too, as a
    // sum of 10000 would pass unchanged with a ratio of 1.
    if (std::abs(sum) > 3000) {
      ASSERT_NEAR(device.stream[i] / sum, 0.56, 0.04) << "frame " << i;
    }
    peak = std::max(peak, std::abs(static_cast<int>(device.stream[i])));
  }
  // The peak sum is about 3 * 0.6 * 32767 = 58981, so passing 32000 needs a gain above 0.54 there:
  // turning down too far fails as well.
  EXPECT_GT(peak, 32000);
}

TEST_F(SoundLibrary, ANamedLoopPlaysUntilStoppedAndStaysOneSound) {
  player.play(kB_path, "oxy1", true);
  player.play(kB_path, "oxy1", true);  // asked again while it plays
  listen_until(5 * kB);
  EXPECT_EQ(player.status(), 1);
  // A second copy would give 8000 in place of 4000, and a gap where the loop starts over, each
  // 2205 frames, would show as a drop.
  for (std::size_t i = 0; i < 5 * kB; ++i) ASSERT_NEAR(device.stream[i], heard_as(kLevelB), 1) << "frame " << i;
  player.stop("oxy1");
  // One pass at the same frame lets the mixer take in the stop. The device has been fed without a
  // break from frame 0, so the stream's size is also the frame at which the sound ends.
  listen_until(device.now);
  const std::uint64_t queued = device.stream.size();
  EXPECT_EQ(status_ends(device.now, queued + kBlockFrames), queued) << "the blocks already queued are heard out";
  listen_until(device.now + 3 * kBlockFrames);
  EXPECT_EQ(device.stream.size(), queued) << "nothing more is played";
}

TEST_F(SoundLibrary, TerminateStopsEverythingAtOnce) {
  player.play(kA_path, "", false);
  player.play(kB_path, "oxy2", true);
  listen_until(kB);
  player.terminate();
  listen_until(device.now);
  EXPECT_EQ(player.status(), 0);
  EXPECT_EQ(device.heard(), device.stream.size()) << "what was queued is dropped";
  const std::size_t written = device.stream.size();
  listen_until(device.now + kA);
  EXPECT_EQ(device.stream.size(), written);
}

TEST_F(SoundLibrary, ClearedStatusStaysZeroUntilTheNextPlay) {
  player.play(kA_path, "", false);
  listen_until(kBlockFrames);
  player.clear_status();
  EXPECT_EQ(player.status(), 0);
  // Frame 2205 lies inside the phrase, which lasts to 4410, so a 0 here cannot come from its end.
  listen_until(kA / 2);
  EXPECT_EQ(player.status(), 0) << "while the phrase still plays";
  player.play(kB_path, "", false);
  EXPECT_EQ(player.status(), 1);
  listen_until(kA);
  EXPECT_EQ(player.status(), 1);
}

TEST_F(SoundLibrary, DamagedFilesAreRefusedOnceEachAndTheOthersPlay) {
  const auto damaged = talvorn::host::testing::cases();
  std::size_t refused = 0;
  for (const auto& c : damaged) {
    phrase(c.name, c.file);
    // An empty why marks a recording that is expected to play, so it adds no line to the expected
    // log.
    refused += std::string(c.why).empty() ? 0 : 1;
  }
  for (int twice = 0; twice < 2; ++twice) {
    player.play(kA_path, "", false);
    for (const auto& c : damaged) player.play(("sound\\talvorn\\767\\misc\\" + std::string(c.name) + ".wav").c_str(), "", false);
    const std::uint64_t start = device.now;
    const std::size_t first = device.stream.size();
    EXPECT_EQ(status_ends(start, start + 2 * kOutputRate), start + kOutputRate)
        << "the whole one-second recordings set the length";
    ASSERT_GT(device.stream.size(), first);
    // The 8-bit recording holds bytes of 0: the lowest level there is.
    EXPECT_NEAR(device.stream[first], heard_as(kLevelA - 32768), 1) << "the good phrases are heard";
  }
  const std::string text = log();
  // One line for each refused file although each was asked for twice.
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), refused) << text;
  for (const auto& c : damaged) {
    if (std::string(c.why).empty()) continue;
    EXPECT_NE(text.find(std::string(c.name) + ".wav: "), std::string::npos) << c.name;
    EXPECT_NE(text.find(c.why), std::string::npos) << c.name;
  }
}

TEST(RefusalLog, NeverGrowsPastItsLimit) {
  const fs::path file = fs::temp_directory_path() / "talvorn-sound-log-limit.log";
  fs::remove(file);
  RefusalLog log(file, 1000);
  // A hundred notes of over 50 bytes come to more than 5000, so the limit of 1000 is reached long
  // before the last.
  for (int i = 0; i < 100; ++i) log.note("sound\\talvorn\\767\\misc\\x" + std::to_string(i) + ".wav: not a RIFF WAVE file");
  EXPECT_LE(fs::file_size(file), 1000u);
  std::ifstream in(file);
  std::string last, line;
  while (std::getline(in, line)) last = line;
  // getline takes off the \n and leaves the \r that ends a log line.
  EXPECT_EQ(last, "sound\\talvorn\\767\\misc\\x99.wav: not a RIFF WAVE file\r") << "the latest refusal is kept";
  fs::remove(file);
}

}  // namespace
}  // namespace talvorn::sound
