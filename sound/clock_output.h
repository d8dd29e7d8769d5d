// A device that plays by the clock and is heard by no one: what the library uses where Windows
// offers no sound device, so the crew's sound status still follows the length of each phrase.
// The clock is the device's: frames elapsed since it was opened (tests give a clock of their own).
#pragma once

#include <cstdint>
#include <functional>

#include "sound/output.h"

namespace talvorn::sound {

class ClockOutput : public Output {
 public:
  using Clock = std::function<std::uint64_t()>;
  // Without a clock, the steady clock at `rate`.
  explicit ClockOutput(std::size_t block = kBlockFrames, int rate = kOutputRate, Clock clock = {});

  bool has_room() override;
  void write(std::span<const std::int16_t> block) override;
  std::uint64_t heard() override;
  void flush() override;
  void wait(std::chrono::milliseconds most) override;

 private:
  std::size_t block_;
  int rate_;
  Clock clock_;
  std::uint64_t written_ = 0;
  std::uint64_t heard_ = 0;
  bool playing_ = false;          // frames are queued and the device is playing them
  std::uint64_t started_at_ = 0;  // clock when it last began to play
  std::uint64_t heard_then_ = 0;  // frames heard at that moment
};

}  // namespace talvorn::sound
