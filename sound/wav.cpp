/*
 * Turns a phrase recording into mono samples in three steps: read_phrase_file loads the bytes,
 * parse_wav checks the header and finds the samples, and mono_samples converts them. The last step
 * makes no checks of its own, so it must get the same bytes and a WavInfo that parse_wav accepted.
 * Nothing is kept between calls; the reason for a refusal goes back in `why`.
 */
#include "sound/wav.h"

#include <cstring>
#include <fstream>

namespace talvorn::wav {
namespace {

constexpr std::size_t kLargestPhrase = std::size_t{64} << 20;
constexpr int kHighestRate = 192000;
constexpr int kMostChannels = 8;

std::uint32_t le32(const std::uint8_t* p) {
  // The casts come before the shifts because a byte promoted to int would overflow at << 24 from
  // 0x80 up.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::optional<WavInfo> refuse(std::string& why, std::string reason) {
  why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> parse_wav(std::span<const std::uint8_t> file, std::string& why) {
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    return refuse(why, "not a RIFF WAVE file");
  bool have_format = false;
  int format = 0;
  std::uint32_t rate = 0;
  WavInfo info;
  std::size_t at = 12;
  // `at` never exceeds file.size() here, so the subtraction cannot wrap; a tail shorter than a
  // chunk header ends the walk.
  while (file.size() - at >= 8) {
    const std::uint8_t* chunk = file.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t body = at + 8;
    // Comparing with the bytes left avoids the overflow that body + size could have where size_t
    // is 32 bits.
    if (size > file.size() - body) {
      return refuse(why, std::string("its \"") + std::string(reinterpret_cast<const char*>(chunk), 4) +
                             "\" chunk runs past the end of the file");
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return refuse(why, "its format chunk is too short");
      const std::uint8_t* fmt = file.data() + body;
      format = le16(fmt);
      info.channels = le16(fmt + 2);
      rate = le32(fmt + 4);
      info.bits = le16(fmt + 14);
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return refuse(why, "its samples come before their format");
      if (format != 1 || (info.bits != 8 && info.bits != 16))
        return refuse(why, "not 8- or 16-bit PCM (format " + std::to_string(format) + ", " +
                               std::to_string(info.bits) + " bits)");
      if (info.channels < 1 || info.channels > kMostChannels)
        return refuse(why, std::to_string(info.channels) + " channels");
      if (rate == 0 || rate > static_cast<std::uint32_t>(kHighestRate))
        return refuse(why, "a sample rate of " + std::to_string(rate));
      info.rate = static_cast<int>(rate);
      // With a 16-byte format chunk first, its body starts at 20, the data chunk at 36 and the
      // samples at 44.
      info.data = body;
      info.bytes = size;
      return info;
    }
    // Chunks are padded to an even length, so a size of 5 advances 6. The pad may be absent at the
    // end of the file, which puts `at` one past it.
    at = body + size + (size & 1);
    if (at > file.size()) break;
  }
  return refuse(why, have_format ? "no samples (no data chunk)" : "no format chunk");
}

bool read_phrase_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& why) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = "cannot be read: " + ec.message();
    return false;
  }
  if (size > kLargestPhrase) {
    why = "larger than a phrase can be (" + std::to_string(size) + " bytes)";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    why = "cannot be read";
    return false;
  }
  return true;
}

std::vector<float> mono_samples(std::span<const std::uint8_t> file, const WavInfo& info) {
  const std::size_t width = static_cast<std::size_t>(info.bits / 8);
  const std::size_t frame = static_cast<std::size_t>(info.channels) * width;
  std::vector<float> samples;
  samples.reserve(info.bytes / frame);
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 samples.
  for (std::size_t at = info.data; at + frame <= info.data + info.bytes; at += frame) {
    float sum = 0;
    for (int c = 0; c < info.channels; ++c) {
      const std::uint8_t* p = file.data() + at + c * width;
      // 8-bit samples are unsigned around 128, so 0 gives -1 and 255 about 0.992; 16-bit ones are
      // signed.
      sum += width == 1 ? (p[0] - 128) / 128.0f : static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    }
    samples.push_back(sum / info.channels);
  }
  return samples;
}

}  // namespace talvorn::wav
