// Reading a phrase recording: a RIFF WAVE file of PCM samples. Files come from the pilot's
// installation and may be damaged, so every length and rate is checked against the bytes there.
// The sound library, the stand-in simulator's sound model and the rehearsal's recording all read
// phrases through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talvorn::wav {

struct WavInfo {
  int channels = 0;
  int rate = 0;            // samples a second per channel
  int bits = 0;            // 8 or 16
  std::size_t data = 0;    // offset of the samples in the file
  std::size_t bytes = 0;   // length of the samples
  double seconds() const { return static_cast<double>(bytes) / (static_cast<double>(rate) * channels * (bits / 8)); }
};

// The header of a PCM WAV file held in `file`; nullopt with the reason in `why` when it is not
// one this crew can play (not RIFF WAVE, no format or data chunk, a chunk running past the end,
// a format other than 8- or 16-bit PCM, a rate of 0 or above 192,000, 0 or more than 8 channels).
std::optional<WavInfo> parse_wav(std::span<const std::uint8_t> file, std::string& why);

// Reads a whole phrase file (at most 64 MiB); false with the reason in `why`.
bool read_phrase_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& why);

// The samples of a parsed file as one channel in -1..1 (the channels averaged), at the file's rate.
std::vector<float> mono_samples(std::span<const std::uint8_t> file, const WavInfo& info);

}  // namespace talvorn::wav
