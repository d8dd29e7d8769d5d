// The sound library with its own mixer thread on a device that plays by the real clock, called
// from several threads at once as gauges do: the calls return at once, the status follows what
// plays, and after TerminateSounds the thread leaves; a later call brings it back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/player.h"
#include "tests/sound/phrase_files.h"

namespace talvorn::sound {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Runs a Player as a program would, with a start function that launches a real thread on a clocked
// device, and counts the starts and the threads still mixing. The test calls the player from
// several threads, then follows the mixer through terminate and a restart. Tests must end with
// terminate, because the destructor joins the threads and would wait for a mixer that is still
// running. The join comes before the members go, since the threads use the player.
class MixerThread : public ::testing::Test {
 protected:
  MixerThread() {
    fs::remove_all(root);
    write_file(root / "sound/talvorn/767/misc/b.wav", wav_of(level(kOutputRate / 20, 4000), kOutputRate));
  }
  ~MixerThread() override {
    std::lock_guard hold(threads_lock);
    for (std::thread& t : threads) t.join();
    fs::remove_all(root);
  }

  fs::path root = fs::temp_directory_path() / "talvorn-sound-mixer-thread";
  std::mutex threads_lock;
  std::vector<std::thread> threads;
  std::atomic<int> mixing{0};
  std::atomic<int> started{0};
  // Declared last, so the lock, the list and the counters its start function uses are built before
  // it and destroyed after it.
  Player player{{.simulator = root, .log = root / "talvorn-sound.log", .linger = 50ms, .poll = 2ms}, [this] {
                  // Counted before the thread exists, so a wait for zero cannot succeed before the
                  // mixer has begun.
                  ++mixing;
                  ++started;
                  std::lock_guard hold(threads_lock);
                  threads.emplace_back([this] {
                    ClockOutput device;
                    player.run(device);
                    --mixing;
                  });
                  return true;
                }};
};

constexpr const char* kPhrase = "sound\\talvorn\\767\\misc\\b.wav";

TEST_F(MixerThread, GaugesOnManyThreadsAreHeardAndTheThreadLeavesAfterTerminate) {
  std::vector<std::thread> gauges;
  for (int g = 0; g < 4; ++g) {
    gauges.emplace_back([this, g] {
      // Each thread has a group and a loop of its own, so none stops or deletes what another is
      // playing.
      const std::string group = "sentence" + std::to_string(g);
      const std::string name = "loop" + std::to_string(g);
      for (int i = 0; i < 200; ++i) {
        player.delete_group(group.c_str());
        player.add_to_group(kPhrase, group.c_str());
        player.add_to_group(kPhrase, group.c_str());
        player.play_group(group.c_str());
        player.play(kPhrase, name.c_str(), true);
        EXPECT_EQ(player.status(), 1);
        player.stop(name.c_str());
        if (i % 50 == 0) std::this_thread::sleep_for(1ms);
      }
    });
  }
  for (std::thread& g : gauges) g.join();
  // 800 rounds of calls from four threads may race to start the mixer, and just one start is
  // allowed.
  EXPECT_EQ(started.load(), 1) << "one mixer thread serves every gauge";
  EXPECT_TRUE(within(2000ms, [&] { return player.status() == 0; })) << "the last sentences end";

  player.play(kPhrase, "oxy1", true);
  // The phrase lasts 50 ms, so 200 ms is time for it to end and begin again several times.
  EXPECT_FALSE(within(200ms, [&] { return player.status() == 0; })) << "a loop plays on";
  player.terminate();
  EXPECT_TRUE(within(200ms, [&] { return player.status() == 0; }));
  EXPECT_TRUE(within(2000ms, [&] { return mixing.load() == 0; })) << "the mixer thread leaves";
  EXPECT_EQ(player.status(), 0) << "a poll after TerminateSounds does not bring it back";
  EXPECT_EQ(started.load(), 1);

  player.play(kPhrase, "", false);
  EXPECT_EQ(player.status(), 1);
  // The first mixer has left by now, so this play needs a second start.
  EXPECT_EQ(started.load(), 2) << "a play brings the mixer back";
  EXPECT_TRUE(within(2000ms, [&] { return player.status() == 0; }));
  player.terminate();
  EXPECT_TRUE(within(2000ms, [&] { return mixing.load() == 0; }));
}

}  // namespace
}  // namespace talvorn::sound
