// The phrase files the crew plays, read, decoded and brought to the output rate once each, on
// the mixer thread. A path is relative to the simulator's folder (the folder of the program that
// loaded the library), written with `\` or `/`. A file that cannot be played is refused once:
// it plays as nothing, and the reason goes to the refusal log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sound/refusal_log.h"

namespace talvorn::sound {

// One channel of samples in -1..1 at the output rate.
using Samples = std::shared_ptr<const std::vector<float>>;

// The file a gauge means by `path`.
std::filesystem::path phrase_file(const std::filesystem::path& simulator, const std::string& path);

// `in` at rate `from` brought to rate `to` by linear interpolation.
std::vector<float> resample(std::span<const float> in, int from, int to);

class PhraseCache {
 public:
  PhraseCache(std::filesystem::path simulator, int rate, RefusalLog& log,
              std::size_t budget_bytes = std::size_t{128} << 20);
  // The samples of a phrase; null when the file cannot be played.
  Samples get(const std::string& path);

 private:
  void keep_within_budget();

  std::filesystem::path simulator_;
  int rate_;
  RefusalLog& log_;
  std::size_t budget_;
  std::size_t held_ = 0;
  std::map<std::string, Samples> phrases_;  // null: refused
};

}  // namespace talvorn::sound
