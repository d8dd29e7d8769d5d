// The sound device through waveOut (winmm, on every Windows the simulator runs on): two buffers
// of one block each, one playing while the other waits, refilled as the device hands them back.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <memory>
#include <vector>

#include "sound/output.h"

namespace talvorn::sound {

class WaveOutput : public Output {
 public:
  // The default device at the output rate, 16-bit mono; null when there is none.
  static std::unique_ptr<WaveOutput> open();
  ~WaveOutput() override;
  WaveOutput(const WaveOutput&) = delete;
  WaveOutput& operator=(const WaveOutput&) = delete;

  bool has_room() override;
  void write(std::span<const std::int16_t> block) override;
  std::uint64_t heard() override;
  void flush() override;
  void wait(std::chrono::milliseconds most) override;

 private:
  struct Buffer {
    WAVEHDR header{};
    std::vector<std::int16_t> frames = std::vector<std::int16_t>(kBlockFrames);
    bool queued = false;
  };
  WaveOutput(HWAVEOUT device, HANDLE done);
  void collect();  // buffers the device has finished with

  HWAVEOUT device_;
  HANDLE done_;  // signalled by the device as it finishes a buffer
  std::array<Buffer, 2> buffers_;
  std::uint64_t heard_ = 0;
};

}  // namespace talvorn::sound
