// Phrase recordings written for the sound library's tests, the device the tests listen on, and
// waiting for what the mixer thread does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sound/clock_output.h"
#include "tests/host/damaged_wavs.h"

namespace talvorn::sound::testing {

namespace fs = std::filesystem;
using talvorn::host::testing::Bytes;

// A mono 16-bit PCM WAV file of these samples.
inline Bytes wav_of(std::span<const std::int16_t> samples, std::uint32_t rate) {
  using namespace talvorn::host::testing;
  Bytes b = make({.rate = rate, .samples = 0});
  b.resize(b.size() - 4);  // the data chunk's length, written again below
  put32(b, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  const auto riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

inline void write_file(const fs::path& file, const Bytes& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::int16_t> level(std::size_t frames, std::int16_t value) {
  return std::vector<std::int16_t>(frames, value);
}

inline std::vector<std::int16_t> tone(std::size_t frames, double hz, double amplitude, int rate) {
  std::vector<std::int16_t> s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  return s;
}

// The library's 16-bit output for a sum of 16-bit file samples within full scale.
inline int heard_as(int sum_of_samples) {
  return static_cast<int>(std::lround(static_cast<float>(sum_of_samples) / 32768.0f * 32767.0f));
}

// A sound device on a clock the test turns, keeping all it was given in order.
class TestDevice : public ClockOutput {
 public:
  TestDevice() : ClockOutput(kBlockFrames, kOutputRate, [this] { return now; }) {}
  void write(std::span<const std::int16_t> block) override {
    ClockOutput::write(block);
    stream.insert(stream.end(), block.begin(), block.end());
  }
  std::uint64_t now = 0;
  std::vector<std::int16_t> stream;
};

// True once `condition` holds, false when `most` passes first.
template <class Condition>
bool within(std::chrono::milliseconds most, Condition condition) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace talvorn::sound::testing
