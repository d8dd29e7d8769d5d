// The crew's sounds mixed into one stream, on the mixer thread alone. Sounds play at once side
// by side; a group plays its phrases back to back without a gap; a named sound plays once under
// its name (asked again while it plays, it stays one sound) and a loop until stopped. The sum is
// held inside full scale by a peak limiter, so loud overlaps are turned down, not clipped.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "sound/phrase_cache.h"

namespace talvorn::sound {

class Mixer {
 public:
  Mixer(PhraseCache& phrases, int rate);

  void play(const std::string& path, const std::string& name, bool loop);
  void stop(const std::string& name);
  void terminate();
  void add_to_group(const std::string& path, const std::string& group);
  void delete_group(const std::string& group);
  void play_group(const std::string& group);

  // The next frames of the stream, 16-bit.
  void render(std::span<std::int16_t> out);
  // A sound has samples still to render.
  bool playing() const { return !voices_.empty(); }
  // Frames rendered so far, and the frame after the last sample of every sound that has ended.
  std::uint64_t rendered() const { return rendered_; }
  std::uint64_t sound_end() const { return sound_end_; }
  // The stream starts again at frame 0 (a new device); only while nothing plays.
  void rewind();

 private:
  struct Voice {
    std::vector<Samples> parts;
    std::string name;
    bool loop = false;
    std::size_t part = 0;
    std::size_t at = 0;  // next sample of the part
  };
  void start(Voice voice);
  void ended_at(std::uint64_t frame) { sound_end_ = std::max(sound_end_, frame); }

  PhraseCache& phrases_;
  float release_;  // the limiter's envelope falls by this factor a sample
  float envelope_ = 0;
  std::vector<Voice> voices_;
  std::map<std::string, std::vector<std::string>> groups_;
  std::vector<float> mix_;
  std::uint64_t rendered_ = 0;
  std::uint64_t sound_end_ = 0;
};

}  // namespace talvorn::sound
