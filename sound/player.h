// The sound library behind its eight entry points. A gauge's call only posts a command and
// returns: the mixer thread reads and decodes the files, mixes, and keeps the device fed. The
// status is nonzero from the moment a play call returns until the device has played the last
// sample of everything started, unless a gauge sets it to 0 (then until the next play).
// TerminateSounds stops everything at once; the mixer thread leaves when nothing has been asked
// for a short while after it, and a later call starts it again.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/phrase_cache.h"
#include "sound/refusal_log.h"

namespace talvorn::sound {

class Player {
 public:
  struct Settings {
    std::filesystem::path simulator;  // phrase paths start here
    std::filesystem::path log;        // the refusal log
    std::chrono::milliseconds linger{2000};  // the mixer thread's stay after TerminateSounds
    std::chrono::milliseconds poll{5};       // how often an idle mixer looks for commands
  };
  // `start_thread` starts a thread that calls run() and says whether it could; without it the
  // owner calls step() itself.
  Player(Settings settings, std::function<bool()> start_thread = {});

  // The gauges' side, any thread. A null text is taken as empty; a play without a file is nothing.
  void play(const char* path, const char* name, bool loop);
  void stop(const char* name);
  void terminate();
  void add_to_group(const char* path, const char* group);
  void delete_group(const char* group);
  void play_group(const char* group);
  int status();
  void clear_status();

  // The mixer thread's side.
  void run(Output& output);   // until TerminateSounds and a quiet `linger`
  void step(Output& output);  // commands applied, the device fed, the status brought up to date

  // From a play call to its first frame reaching the device (queued behind what plays), the
  // last and the worst so far, for measurements.
  struct Latency {
    std::atomic<std::int64_t> last_ns{0};
    std::atomic<std::int64_t> worst_ns{0};
  };
  const Latency& latency() const { return latency_; }

 private:
  enum class Kind { play, play_loop, stop, terminate, add_to_group, delete_group, play_group };
  struct Command {
    Kind kind;
    std::string a, b;
    std::chrono::steady_clock::time_point posted;
  };
  void post(Kind kind, const char* a, const char* b, bool plays);
  void apply(const Command& command, Output& output);
  void start_if_stopped();  // under lock_

  Settings settings_;
  std::function<bool()> start_thread_;
  std::mutex lock_;                 // guards posted_ and running_
  std::vector<Command> posted_;
  bool running_ = false;            // a mixer thread runs (or has been started)
  std::atomic<bool> busy_{false};   // the status
  std::atomic<bool> ended_{false};  // TerminateSounds came last: the thread may go

  // The mixer thread's own.
  RefusalLog log_;
  PhraseCache phrases_;
  Mixer mixer_;
  std::vector<Command> applying_;
  std::vector<std::int16_t> block_;
  std::uint64_t written_ = 0;
  std::chrono::steady_clock::time_point first_unheard_{};  // earliest play not yet on the device
  Latency latency_;
};

}  // namespace talvorn::sound
