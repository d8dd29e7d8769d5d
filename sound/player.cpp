/*
 * Passes sound requests from the gauges' threads to one mixer thread and tells the gauges whether
 * something is still to be heard. post() queues a command under lock_ and has the thread started
 * if none runs; step() takes the whole queue, applies it to the mixer, fills the device and
 * settles the status. run() repeats step() until terminate was the last request and the linger has
 * passed. Without a start_thread function the owner has to call step().
 */
#include "sound/player.h"

#include <exception>

namespace talvorn::sound {
namespace {
const char* text(const char* s) { return s != nullptr ? s : ""; }
}  // namespace

Player::Player(Settings settings, std::function<bool()> start_thread)
    : settings_(std::move(settings)),
      start_thread_(std::move(start_thread)),
      log_(settings_.log),
      phrases_(settings_.simulator, kOutputRate, log_),
      mixer_(phrases_, kOutputRate),
      block_(kBlockFrames) {}

void Player::start_if_stopped() {
  if (running_ || !start_thread_) return;
  running_ = start_thread_();
  if (running_) return;
  // No thread to be had: the crew is silent, and what was asked for is let go.
  posted_.clear();
  busy_.store(false);
}

void Player::post(Kind kind, const char* a, const char* b, bool plays) {
  Command command{kind, text(a), text(b), std::chrono::steady_clock::now()};
  std::lock_guard hold(lock_);
  ended_.store(kind == Kind::terminate);
  // Without a mixer thread nothing plays and nothing waits: there is nothing to stop.
  if (kind == Kind::terminate && !running_ && start_thread_) return;
  posted_.push_back(std::move(command));
  if (plays) busy_.store(true);
  start_if_stopped();
}

void Player::play(const char* path, const char* name, bool loop) {
  if (path == nullptr || *path == '\0') return;
  post(loop ? Kind::play_loop : Kind::play, path, name, true);
}
void Player::stop(const char* name) { post(Kind::stop, name, nullptr, false); }
void Player::terminate() { post(Kind::terminate, nullptr, nullptr, false); }
void Player::add_to_group(const char* path, const char* group) { post(Kind::add_to_group, path, group, false); }
void Player::delete_group(const char* group) { post(Kind::delete_group, group, nullptr, false); }
void Player::play_group(const char* group) { post(Kind::play_group, group, nullptr, true); }

int Player::status() {
  // The first poll of a gauge brings the mixer up before its first phrase.
  if (!ended_.load(std::memory_order_relaxed)) {
    // A poll does not wait for the lock: if another thread has it, the start is left to a later
    // poll or command.
    std::unique_lock hold(lock_, std::try_to_lock);
    if (hold.owns_lock()) start_if_stopped();
  }
  return busy_.load() ? 1 : 0;
}

void Player::clear_status() { busy_.store(false); }

void Player::apply(const Command& c, Output& output) {
  switch (c.kind) {
    case Kind::play:
    case Kind::play_loop:
    case Kind::play_group:
      if (first_unheard_ == std::chrono::steady_clock::time_point{}) first_unheard_ = c.posted;
      if (c.kind == Kind::play_group) mixer_.play_group(c.a);
      else mixer_.play(c.a, c.b, c.kind == Kind::play_loop);
      break;
    case Kind::stop: mixer_.stop(c.a); break;
    case Kind::terminate:
      mixer_.terminate();
      output.flush();
      break;
    case Kind::add_to_group: mixer_.add_to_group(c.a, c.b); break;
    case Kind::delete_group: mixer_.delete_group(c.a); break;
  }
}

void Player::step(Output& output) {
  {
    std::lock_guard hold(lock_);
    // The swap keeps the lock short, so gauges' calls need not wait while phrase files are read
    // and decoded.
    applying_.swap(posted_);
  }
  for (const Command& c : applying_) {
    // A command the mixer cannot carry out (no memory for a phrase) is dropped; the rest go on.
    try {
      apply(c, output);
    } catch (const std::exception& e) {
      log_.note(c.a + ": " + e.what());
    }
  }
  applying_.clear();

  while (mixer_.playing() && output.has_room()) {
    const std::uint64_t ahead = written_ - output.heard();
    mixer_.render(block_);
    output.write(block_);
    if (first_unheard_ != std::chrono::steady_clock::time_point{}) {
      // Frames queued ahead still delay the sound: one block of 882 adds 882 / 44100 seconds, or
      // 20 ms, to the time since the call.
      const auto queued = std::chrono::nanoseconds(static_cast<std::int64_t>(ahead * 1'000'000'000 / kOutputRate));
      const std::int64_t ns = (std::chrono::steady_clock::now() - first_unheard_ + queued).count();
      latency_.last_ns.store(ns);
      if (ns > latency_.worst_ns.load()) latency_.worst_ns.store(ns);
      first_unheard_ = {};
    }
    written_ += block_.size();
  }
  // A play that gave no sound, such as a refused file, must not leave its time behind to be
  // charged to the next one.
  if (!mixer_.playing()) first_unheard_ = {};

  if (!mixer_.playing() && output.heard() >= mixer_.sound_end()) {
    // A play posted since the swap set busy_ under this same lock and still waits in posted_;
    // clearing the status without looking there would hide it.
    std::lock_guard hold(lock_);
    if (posted_.empty()) busy_.store(false);
  }
}

void Player::run(Output& output) {
  // The device's count starts at frame 0, so the mixer's and written_ must too, or heard() would
  // be compared with frames of an earlier run.
  mixer_.rewind();
  written_ = 0;
  auto quiet_since = std::chrono::steady_clock::now();
  for (;;) {
    step(output);
    const auto now = std::chrono::steady_clock::now();
    if (!ended_.load() || mixer_.playing()) quiet_since = now;
    if (now - quiet_since >= settings_.linger) {
      std::lock_guard hold(lock_);
      // Decided under the lock post() takes, so a command either is seen here and keeps the
      // thread, or finds running_ false and starts a new one.
      if (posted_.empty() && ended_.load()) {
        running_ = false;
        return;
      }
    }
    output.wait(settings_.poll);
  }
}

}  // namespace talvorn::sound
