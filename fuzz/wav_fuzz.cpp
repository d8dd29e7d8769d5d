// libFuzzer target: the WAV reader of the phrase recordings, any bytes at all. A file it takes
// has its samples inside the file, a rate and channel count it can play, and a finite length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "sound/wav.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto info = talvorn::wav::parse_wav(std::span<const std::uint8_t>(data, size), why);
  if (!info) {
    check(!why.empty());
    return 0;
  }
  check(info->data <= size && info->bytes <= size - info->data);
  check(info->rate > 0 && info->channels > 0 && (info->bits == 8 || info->bits == 16));
  check(std::isfinite(info->seconds()) && info->seconds() >= 0);
  return 0;
}
