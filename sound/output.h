// Where the mixer's stream goes: a sound device that takes blocks of 16-bit mono frames and plays
// them in order. The mixer keeps at most two blocks queued (one playing, one waiting), so what a
// gauge starts reaches the device within about two blocks.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace talvorn::sound {

inline constexpr int kOutputRate = 44100;
inline constexpr std::size_t kBlockFrames = kOutputRate / 50;  // 20 ms

class Output {
 public:
  virtual ~Output() = default;
  // A block can be queued now.
  virtual bool has_room() = 0;
  virtual void write(std::span<const std::int16_t> block) = 0;
  // Frames the device has played since it was opened.
  virtual std::uint64_t heard() = 0;
  // Drops what is queued and not yet played (everything stops at once); it counts as heard.
  virtual void flush() = 0;
  // Sleeps until a block can be queued, at most `most`.
  virtual void wait(std::chrono::milliseconds most) = 0;
};

}  // namespace talvorn::sound
