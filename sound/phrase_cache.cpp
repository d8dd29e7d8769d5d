/*
 * Turns a gauge's phrase path into samples at the output rate and keeps them for the next request.
 * get() answers from the map if it can; otherwise it reads, decodes and resamples the file and
 * stores the result under the path as the gauge wrote it. A refusal is stored as null, so that
 * file is neither read nor logged again. Going over the byte budget drops phrases that nothing
 * else holds.
 */
#include "sound/phrase_cache.h"

#include <algorithm>
#include <cmath>

#include "sound/wav.h"

namespace talvorn::sound {
namespace {
constexpr double kLongestPhraseSeconds = 300;
}

std::filesystem::path phrase_file(const std::filesystem::path& simulator, const std::string& path) {
  std::string relative = path;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return simulator / relative;
}

std::vector<float> resample(std::span<const float> in, int from, int to) {
  if (from == to || in.empty()) return {in.begin(), in.end()};
  const auto length = static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) * to / from));
  std::vector<float> out(length);
  const double step = static_cast<double>(from) / to;
  // From 22050 to 44100 the step is 0.5, and the samples 0, 1 become 0, 0.5, 1, 1: at the end next
  // stays on the last input sample, which is held.
  for (std::size_t i = 0; i < length; ++i) {
    const double at = static_cast<double>(i) * step;
    const std::size_t k = std::min(static_cast<std::size_t>(at), in.size() - 1);
    const std::size_t next = std::min(k + 1, in.size() - 1);
    const auto frac = static_cast<float>(at - static_cast<double>(k));
    out[i] = in[k] + (in[next] - in[k]) * frac;
  }
  return out;
}

PhraseCache::PhraseCache(std::filesystem::path simulator, int rate, RefusalLog& log, std::size_t budget_bytes)
    : simulator_(std::move(simulator)), rate_(rate), log_(log), budget_(budget_bytes) {}

Samples PhraseCache::get(const std::string& path) {
  if (auto it = phrases_.find(path); it != phrases_.end()) return it->second;
  const std::filesystem::path file = phrase_file(simulator_, path);
  std::vector<std::uint8_t> bytes;
  std::string why;
  Samples samples;
  if (wav::read_phrase_file(file, bytes, why)) {
    if (const auto info = wav::parse_wav(bytes, why)) {
      // Brought to the output rate a long recording of a low rate would take far more memory.
      if (info->seconds() > kLongestPhraseSeconds)
        why = "longer than a phrase can be (" + std::to_string(static_cast<long>(info->seconds())) + " seconds)";
      else
        samples = std::make_shared<const std::vector<float>>(resample(wav::mono_samples(bytes, *info), info->rate, rate_));
    }
  }
  if (!samples) {
    const std::u8string name = file.u8string();  // whatever the letters of the pilot's folder
    log_.note(std::string(name.begin(), name.end()) + ": " + why);
  }
  if (samples) {
    held_ += samples->size() * sizeof(float);
    // Runs before the new phrase enters the map, so it counts toward held_ but cannot be the one
    // dropped.
    keep_within_budget();
  }
  phrases_.emplace(path, samples);
  return samples;
}

// Phrases no sound holds are let go, largest first, until the rest fit.
void PhraseCache::keep_within_budget() {
  while (held_ > budget_) {
    auto largest = phrases_.end();
    for (auto it = phrases_.begin(); it != phrases_.end(); ++it)
      if (it->second && it->second.use_count() == 1 &&
          (largest == phrases_.end() || it->second->size() > largest->second->size()))
        largest = it;
    // What remains is in use, and dropping it would free nothing, so the budget may be exceeded:
    // three playing phrases of 300 seconds at 44100 take about 159 MB against the default 128 MiB.
    if (largest == phrases_.end()) return;
    held_ -= largest->second->size() * sizeof(float);
    phrases_.erase(largest);
  }
}

}  // namespace talvorn::sound
