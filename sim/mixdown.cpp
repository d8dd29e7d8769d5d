/*
 * Adds up the phrases of a flight on one float track and writes that track as a 16-bit mono WAV.
 * Positions in time arrive as update counts and become sample indexes through the two rates. A
 * phrase file is decoded when its path is first met, resampled while it is added, and the sum is
 * clipped at the very end. The file is built in memory, so the output path is touched by a single
 * whole-file write.
 */
#include "sim/mixdown.h"

#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "host/whole_file.h"

namespace talvorn::sim {
namespace {

constexpr int kUpdatesPerSecond = 18;

// A phrase recording as mono samples in -1..1 at its own rate.
struct Recording {
  int rate = 0;
  std::vector<float> samples;
};

// Reads an 8- or 16-bit PCM WAV phrase, any channel count (mixed down to mono); nullopt with the
// reason in `why` when the file is not one.
std::optional<Recording> read_recording(const std::filesystem::path& file, std::string& why) {
  std::vector<std::uint8_t> bytes;
  if (!wav::read_phrase_file(file, bytes, why)) return std::nullopt;
  const auto info = wav::parse_wav(bytes, why);
  if (!info) return std::nullopt;
  return Recording{info->rate, wav::mono_samples(bytes, *info)};
}

// Low byte first, as WAV requires: 22050 is 0x5622, and put32 writes it as 22 56 00 00.
void put16(std::ostream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ostream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool write_mix(const std::vector<host::PlayedSound>& played, const std::filesystem::path& sim_folder,
               std::uint64_t updates, const std::filesystem::path& out, MixReport& report, std::string& error) {
  std::error_code ec;
  report = MixReport{};
  report.library_installed = std::filesystem::is_directory(sim_folder / "sound" / "talvorn" / "767", ec);
  report.phrases = static_cast<int>(played.size());

  // 22050 / 18 is exactly 1225 samples an update, so the division loses nothing; multiplying first
  // keeps it exact.
  const auto length = static_cast<std::size_t>(updates * kMixRate / kUpdatesPerSecond);
  std::vector<float> mix(length, 0.0f);
  if (report.library_installed) {
    std::map<std::string, std::optional<Recording>> cache;
    for (const host::PlayedSound& s : played) {
      std::string relative = s.path;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      const auto file = sim_folder / relative;
      // An entry left empty stands for a missing or unreadable file, so a phrase played ten times
      // is decoded, or reported unreadable, once. A missing file is skipped without a report.
      auto [it, fresh] = cache.try_emplace(s.path);
      if (fresh && std::filesystem::is_regular_file(file, ec)) {
        std::string why;
        it->second = read_recording(file, why);
        if (!it->second) report.unreadable.push_back(file.string() + ": " + why);
      }
      if (!it->second) continue;
      const Recording& r = *it->second;
      ++report.mixed;
      const std::size_t from = static_cast<std::size_t>(s.start * kMixRate / kUpdatesPerSecond);
      // The marker is tested before any arithmetic because multiplying the largest 64-bit value by
      // the rate would wrap around.
      const bool unending = s.end == std::numeric_limits<std::uint64_t>::max();  // a loop never stopped
      const std::size_t to = std::min<std::size_t>(
          length, unending ? length : static_cast<std::size_t>(s.end * kMixRate / kUpdatesPerSecond));
      // Source samples per output sample: an 11025 Hz phrase gives 0.5, so output sample 3 lies at
      // 1.5 and is the mean of source samples 1 and 2.
      const double step = static_cast<double>(r.rate) / kMixRate;
      for (std::size_t i = from, n = 0; i < to; ++i, ++n) {
        double pos = n * step;
        if (s.loop) pos = std::fmod(pos, static_cast<double>(r.samples.size()));
        const auto k = static_cast<std::size_t>(pos);
        // The last sample has no right-hand neighbour to blend with: a plain phrase ends here,
        // while a loop holds that sample until fmod wraps round.
        if (k + 1 >= r.samples.size()) {
          if (!s.loop || r.samples.size() < 2) break;
          mix[i] += r.samples[k];
          continue;
        }
        const float frac = static_cast<float>(pos - k);
        mix[i] += r.samples[k] * (1 - frac) + r.samples[k + 1] * frac;
      }
    }
  }
  report.seconds = static_cast<double>(length) / kMixRate;

  std::ostringstream file;
  const auto bytes = static_cast<std::uint32_t>(length * 2);
  file.write("RIFF", 4);
  // 36 is what follows the size field before the samples: 4 for WAVE, 24 for the format chunk, 8
  // for the data header.
  put32(file, 36 + bytes);
  file.write("WAVEfmt ", 8);
  put32(file, 16);
  put16(file, 1);
  put16(file, 1);
  put32(file, kMixRate);
  put32(file, kMixRate * 2);
  put16(file, 2);
  put16(file, 16);
  file.write("data", 4);
  put32(file, bytes);
  for (float v : mix) {
    // Overlapping phrases can add up beyond full scale, so 1.5 becomes 32767 rather than wrapping
    // to a negative value.
    const float clipped = std::clamp(v, -1.0f, 1.0f);
    put16(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
  }
  return host::write_whole_file(out, file.str(), error);
}

}  // namespace talvorn::sim
