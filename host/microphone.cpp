/*
 * Passes samples from the simulator's updates to a listener on another thread, both sides working
 * under one mutex and one condition variable. speak queues samples, end_update moves one update's
 * worth into delivered_ with noise added, and the listener's read takes them from there.
 * end_update then blocks until the listener has emptied delivered_ and come back for more.
 * read_recording stands apart and turns a WAV file into samples that speak accepts.
 */
#include "host/microphone.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "sound/wav.h"

namespace talvorn::host {
namespace {

constexpr int kUpdatesPerSecond = 18;
constexpr auto kReaderWait = std::chrono::milliseconds(50);  // a read with nothing to take
constexpr auto kKeepUpWait = std::chrono::seconds(10);       // the listener recognising an update's samples
constexpr int kRoomBefore = Microphone::kSampleRate * 3 / 10;
constexpr int kRoomAfter = Microphone::kSampleRate;

}  // namespace

struct Microphone::Calls {
  static Microphone& self(void* host) { return *static_cast<Microphone*>(host); }
  static int open(void* host) {
    Microphone& m = self(host);
    std::lock_guard lock(m.mutex_);
    if (!m.present_) return 1;
    m.open_ = true;
    m.changed_.notify_all();
    return 0;
  }
  static int read(void* host, std::int16_t* samples, int capacity) {
    Microphone& m = self(host);
    std::unique_lock lock(m.mutex_);
    if (!m.open_) return -1;
    if (m.delivered_.empty()) {
      // Coming back with nothing left to take tells end_update, which may be blocked on the same
      // condition, that the earlier samples are dealt with. The wait releases the mutex so that
      // end_update can go on; if nothing arrives in time, read returns 0, as opposed to -1 for a
      // closed microphone.
      m.reader_waiting_ = true;
      m.changed_.notify_all();
      m.changed_.wait_for(lock, kReaderWait, [&] { return !m.delivered_.empty(); });
      m.reader_waiting_ = false;
    }
    const int n = std::min(capacity, static_cast<int>(m.delivered_.size()));
    std::copy_n(m.delivered_.begin(), n, samples);
    m.delivered_.erase(m.delivered_.begin(), m.delivered_.begin() + n);
    return n;
  }
  static void close(void* host) {
    Microphone& m = self(host);
    std::lock_guard lock(m.mutex_);
    m.open_ = false;
    m.delivered_.clear();
    m.changed_.notify_all();
  }
  static void note(void* host, const char* line) {
    Microphone& m = self(host);
    std::lock_guard lock(m.mutex_);
    m.notes_.emplace_back(line);
  }
};

Microphone::Microphone()
    : table_{this, &Calls::open, &Calls::read, &Calls::close, &Calls::note} {}

void Microphone::speak(const std::vector<std::int16_t>& samples) {
  std::lock_guard lock(mutex_);
  queued_.insert(queued_.end(), kRoomBefore, 0);
  queued_.insert(queued_.end(), samples.begin(), samples.end());
  queued_.insert(queued_.end(), kRoomAfter, 0);
}

void Microphone::set_present(bool present) {
  std::lock_guard lock(mutex_);
  present_ = present;
}

void Microphone::end_update() {
  std::unique_lock lock(mutex_);
  if (queued_.empty()) return;
  // 16000 / 18 is 888.89 samples, so the first update hands over 888 and carries 0.89; the next is
  // owed 889.78 and hands over 889.
  owed_ += static_cast<double>(kSampleRate) / kUpdatesPerSecond;
  const auto n = std::min(queued_.size(), static_cast<std::size_t>(owed_));
  owed_ -= static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    room_ = room_ * 1664525u + 1013904223u;
    const int noise = static_cast<int>(room_ >> 23) - 256;  // about 45 dB below full scale
    const int sample = std::clamp(queued_.front() + noise, -32768, 32767);
    queued_.pop_front();
    if (open_) delivered_.push_back(static_cast<std::int16_t>(sample));
  }
  if (!open_) return;  // nobody records: it is said into the room
  changed_.notify_all();
  // An emptied delivered_ is not enough, since the listener may still be working on what it took;
  // reader_waiting_ shows that it has asked again. A close also ends the wait.
  if (!changed_.wait_for(lock, kKeepUpWait, [&] { return !open_ || (delivered_.empty() && reader_waiting_); }))
    notes_.emplace_back("microphone: the listener did not take an update's samples in time");
}

bool Microphone::recording() const {
  std::lock_guard lock(mutex_);
  return open_;
}

std::size_t Microphone::queued() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

std::vector<std::string> Microphone::notes() const {
  std::lock_guard lock(mutex_);
  return notes_;
}

std::size_t Microphone::note_count() const {
  std::lock_guard lock(mutex_);
  return notes_.size();
}

bool read_recording(const std::filesystem::path& file, std::vector<std::int16_t>& samples, std::string& why) {
  std::vector<std::uint8_t> bytes;
  if (!wav::read_phrase_file(file, bytes, why)) return false;
  const auto info = wav::parse_wav(bytes, why);
  if (!info) return false;
  const std::vector<float> mono = wav::mono_samples(bytes, *info);
  // Brought to 16 kHz by linear interpolation between the file's samples.
  const double step = static_cast<double>(info->rate) / Microphone::kSampleRate;
  samples.clear();
  // An 8 kHz file gives a step of 0.5, so the value at 0.5 is the mean of samples 0 and 1; 48 kHz
  // gives 3 and takes every third sample. The bound keeps i + 1 inside mono, so fewer than two
  // samples yield none.
  for (double at = 0; at + 1 < static_cast<double>(mono.size()); at += step) {
    const auto i = static_cast<std::size_t>(at);
    const double f = at - static_cast<double>(i);
    const double v = mono[i] * (1 - f) + mono[i + 1] * f;
    samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
  }
  return true;
}

}  // namespace talvorn::host
