/*
 * Sums the sounds now playing into blocks of 16-bit frames and turns loud sums down. A request
 * becomes a Voice, a row of sample buffers from the phrase cache; render() moves each voice
 * forward and drops it at its end. Ends are kept as frame numbers of the stream, to be compared
 * with what a device has played.
 */
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace talvorn::sound {
namespace {
constexpr double kReleaseSeconds = 0.1;  // the limiter lets go of a loud passage this quickly
}

Mixer::Mixer(PhraseCache& phrases, int rate)
    : phrases_(phrases), release_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * rate)))) {}

void Mixer::start(Voice voice) {
  // An empty part must not get through: with loop set, render() would take zero samples from it
  // again and again and never leave its inner loop.
  std::erase_if(voice.parts, [](const Samples& s) { return !s || s->empty(); });
  if (voice.parts.empty()) return;  // nothing that can be heard
  voices_.push_back(std::move(voice));
}

void Mixer::play(const std::string& path, const std::string& name, bool loop) {
  if (!name.empty() && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == name; }))
    return;
  start(Voice{{phrases_.get(path)}, name, loop});
}

void Mixer::stop(const std::string& name) {
  if (std::erase_if(voices_, [&](const Voice& v) { return v.name == name; }) > 0) ended_at(rendered_);
}

void Mixer::terminate() {
  if (!voices_.empty()) ended_at(rendered_);
  voices_.clear();
}

void Mixer::add_to_group(const std::string& path, const std::string& group) { groups_[group].push_back(path); }

void Mixer::delete_group(const std::string& group) { groups_.erase(group); }

void Mixer::play_group(const std::string& group) {
  const auto it = groups_.find(group);
  if (it == groups_.end()) return;
  Voice voice;
  for (const std::string& path : it->second) voice.parts.push_back(phrases_.get(path));
  start(std::move(voice));
}

void Mixer::render(std::span<std::int16_t> out) {
  mix_.assign(out.size(), 0.0f);
  for (Voice& v : voices_) {
    std::size_t i = 0;
    while (i < out.size() && v.part < v.parts.size()) {
      const std::vector<float>& s = *v.parts[v.part];
      const std::size_t n = std::min(out.size() - i, s.size() - v.at);
      for (std::size_t k = 0; k < n; ++k) mix_[i + k] += s[v.at + k];
      i += n;
      v.at += n;
      if (v.at == s.size()) {
        v.at = 0;
        if (!v.loop) ++v.part;
      }
    }
    // rendered_ is still the block's first frame here: 1000 samples started at frame 0 in blocks
    // of 882 end in the second block, at 882 + 118 = 1000.
    if (v.part == v.parts.size()) ended_at(rendered_ + i);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.part == v.parts.size(); });
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = mix_[i];
    // The envelope jumps to a peak at once and then decays: a sum of 1.5 goes out as 1.0, and a
    // 0.6 right after it as about 0.4.
    envelope_ = std::max(std::fabs(x), envelope_ * release_);
    const float y = envelope_ > 1.0f ? x / envelope_ : x;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(y, -1.0f, 1.0f) * 32767.0f));
  }
  rendered_ += out.size();
}

void Mixer::rewind() {
  if (playing()) return;
  rendered_ = sound_end_ = 0;
  envelope_ = 0;
}

}  // namespace talvorn::sound
