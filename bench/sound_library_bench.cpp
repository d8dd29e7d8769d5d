// What the sound library costs the simulator and how quickly it is heard:
//   - the time each gauge-facing call takes on the calling thread (median and worst),
//   - the mixer thread's processor time while four sounds play,
//   - the time from a play call to its first frame reaching the device (queued behind what plays).
// Natively the device is one that plays by the clock; the win32 build uses waveOut (run it under
// Wine: scripts/wine-run build/win32/bin/sound_library_bench.exe).
//   build/native/bin/sound_library_bench
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "sound/win32/waveout_output.h"
#else
#include <time.h>
#endif

#include "sound/clock_output.h"
#include "sound/player.h"

namespace {

namespace fs = std::filesystem;
using namespace talvorn::sound;
using namespace std::chrono_literals;

// Processor time used so far by the calling thread alone, so it has to be called on the thread
// being measured. Windows reports kernel and user time separately, and the two are added; the
// other branch reads the thread's own clock.
double thread_cpu_seconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  // A FILETIME counts units of 100 ns in two 32-bit halves: the high half is worth 2^32 units, and
  // 1e-7 turns units into seconds. High 0 and low 10,000,000 give 1 s.
  auto seconds = [](FILETIME t) { return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) * 1e-7; };
  return seconds(kernel) + seconds(user);
#else
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

std::unique_ptr<Output> open_device() {
#ifdef _WIN32
  // A null result means no device could be opened, and control falls through to the clock-driven
  // one, so the caller is handed an output either way.
  if (auto device = WaveOutput::open()) return device;
  std::puts("no waveOut device: playing by the clock");
#endif
  return std::make_unique<ClockOutput>();
}

// A one-second 22,050 Hz tone at `file`.
void write_tone(const fs::path& file, double hz) {
  fs::create_directories(file.parent_path());
  const std::uint32_t rate = 22050, frames = rate;
  std::ofstream out(file, std::ios::binary);
  // Writes the value's bytes as they lie in memory, which is the little-endian order WAV asks for
  // only on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 of header plus 44,100 of samples gives
  // 44,136.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * i / rate))));
}

// One player with its scratch simulator folder and the mixer threads it has asked for. The
// player's callback uses the members above it, so they are declared first and are ready before the
// player is built.
struct Bench {
  fs::path root = fs::temp_directory_path() / "talvorn-sound-bench";
  std::atomic<bool> mixing{false};
  std::atomic<double> mixer_cpu{0};
  std::atomic<double> mixer_wall{0};
  std::vector<std::thread> threads;
  Player player{{.simulator = root, .log = root / "talvorn-sound.log", .linger = 200ms}, [this] {
                  // Set before the thread exists, so until_mixer_leaves() also waits for a mixer
                  // that has not begun to run.
                  mixing = true;
                  threads.emplace_back([this] {
                    const auto began = std::chrono::steady_clock::now();
                    {
                      // The inner scope closes the device before the times are taken, so opening
                      // and closing it count in both figures.
                      auto device = open_device();
                      player.run(*device);
                    }
                    mixer_cpu = thread_cpu_seconds();
                    mixer_wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                    // Cleared last: whoever sees false also finds this run's two figures stored.
                    mixing = false;
                  });
                  return true;
                }};
  ~Bench() {
    // The threads use the player, and destroying a joinable std::thread ends the program, so they
    // are joined before any member goes.
    for (std::thread& t : threads) t.join();
    fs::remove_all(root);
  }
  void until_mixer_leaves() {
    player.terminate();
    while (mixing) std::this_thread::sleep_for(5ms);
  }
};

void report_calls(Bench& b) {
  constexpr int kCalls = 20000;
  const std::string phrase = "sound\\talvorn\\767\\misc\\tone0.wav";
  struct Call {
    const char* name;
    std::function<void(int)> call;
  };
  const Call calls[] = {
      {"GaugePlaySound", [&](int) { b.player.play(phrase.c_str(), "", false); }},
      {"GaugePlaySound (named loop)", [&](int) { b.player.play(phrase.c_str(), "oxy1", true); }},
      {"GaugeStopSound", [&](int) { b.player.stop("oxy1"); }},
      {"DeleteSoundGroup", [&](int) { b.player.delete_group("vspeed"); }},
      {"AddSoundToGroup", [&](int) { b.player.add_to_group(phrase.c_str(), "vspeed"); }},
      {"PlaySoundGroup", [&](int) { b.player.play_group("vspeed"); }},
      {"Playing_Sound_Status", [&](int) { b.player.status(); }},
      {"Set_sound_status_zero", [&](int) { b.player.clear_status(); }},
      {"TerminateSounds", [&](int) { b.player.terminate(); }},
  };
  std::puts("time in each call on the calling thread (mixer thread running):");
  for (const Call& c : calls) {
    std::vector<double> ns(kCalls);
    for (int i = 0; i < kCalls; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      c.call(i);
      // Includes the std::function call and a clock reading, a small cost common to all rows.
      ns[i] = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
      if (i % 100 == 99) {
        // Keeps the number of sounds and of a sentence's parts to what a crew uses.
        b.player.terminate();
        b.player.delete_group("vspeed");
        std::this_thread::sleep_for(1ms);
      }
    }
    std::sort(ns.begin(), ns.end());
    // Sorted, so the index is the rank: 10,000 is the median and 19,980 the 99.9% mark.
    std::printf("  %-30s median %7.0f ns   99.9%% %8.0f ns   worst %9.0f ns\n", c.name, ns[kCalls / 2],
                ns[kCalls * 999 / 1000], ns.back());
  }
  b.until_mixer_leaves();
}

void report_mixer(Bench& b) {
  constexpr auto kPlaying = 5s;
  for (int i = 0; i < 4; ++i)
    b.player.play(("sound\\talvorn\\767\\misc\\tone" + std::to_string(i) + ".wav").c_str(), ("loop" + std::to_string(i)).c_str(), true);
  std::this_thread::sleep_for(kPlaying);
  // The mixer's figures are stored only when its thread finishes, so it must leave before they are
  // printed.
  b.until_mixer_leaves();
  std::printf("mixer thread with 4 sounds playing: %.3f s of processor time in %.2f s (%.2f%% of one core)\n",
              b.mixer_cpu.load(), b.mixer_wall.load(), 100.0 * b.mixer_cpu.load() / b.mixer_wall.load());
}

void report_latency(Bench& b) {
  std::vector<double> ms;
  for (int i = 0; i < 40; ++i) {
    // Every other play finds the device busy with the one before.
    b.player.play("sound\\talvorn\\767\\misc\\tone1.wav", "", false);
    // The tone lasts one second: after 37 to 75 ms it is still sounding when the next play comes,
    // after 1100 ms it is over.
    std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 == 0 ? 37 + i : 1100));
    ms.push_back(static_cast<double>(b.player.latency().last_ns.load()) / 1e6);
  }
  b.until_mixer_leaves();
  std::sort(ms.begin(), ms.end());
  std::printf("from a play call to its first frame at the device: median %.1f ms, worst %.1f ms (worst seen %.1f ms)\n",
              ms[ms.size() / 2], ms.back(), static_cast<double>(b.player.latency().worst_ns.load()) / 1e6);
}

}  // namespace

int main() {
  Bench b;
  // The tones, 300 to 600 Hz, must be on disk before the first report plays them.
  for (int i = 0; i < 4; ++i) write_tone(b.root / "sound/talvorn/767/misc" / ("tone" + std::to_string(i) + ".wav"), 300 + 100 * i);
  report_calls(b);
  report_mixer(b);
  report_latency(b);
  return 0;
}
