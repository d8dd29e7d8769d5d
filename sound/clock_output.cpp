#include "sound/clock_output.h"

#include <algorithm>
#include <thread>

namespace talvorn::sound {

ClockOutput::ClockOutput(std::size_t block, int rate, Clock clock)
    : block_(block), rate_(rate), clock_(std::move(clock)) {
  if (!clock_) {
    const auto opened = std::chrono::steady_clock::now();
    clock_ = [opened, rate] {
      const std::chrono::duration<double> since = std::chrono::steady_clock::now() - opened;
      return static_cast<std::uint64_t>(since.count() * rate);
    };
  }
}

std::uint64_t ClockOutput::heard() {
  if (playing_) {
    heard_ = std::min(written_, heard_then_ + (clock_() - started_at_));
    // Starved: it stops, and starts again with the next block.
    if (heard_ == written_) playing_ = false;
  }
  return heard_;
}

// Two buffers, as a sound card's: a block is queued once one of them has been played out.
bool ClockOutput::has_room() { return written_ - heard() / block_ * block_ < 2 * block_; }

void ClockOutput::write(std::span<const std::int16_t> block) {
  heard();
  if (!playing_) {
    playing_ = true;
    started_at_ = clock_();
    heard_then_ = heard_;
  }
  written_ += block.size();
}

// What was queued is skipped: it counts as played, as a device reset does.
void ClockOutput::flush() {
  heard_ = written_;
  playing_ = false;
}

void ClockOutput::wait(std::chrono::milliseconds most) {
  auto pause = most;
  if (!has_room()) {
    const std::uint64_t until_room = block_ - heard_ % block_;
    pause = std::min(pause, std::chrono::milliseconds(until_room * 1000 / static_cast<std::uint64_t>(rate_) + 1));
  }
  std::this_thread::sleep_for(pause);
}

}  // namespace talvorn::sound
