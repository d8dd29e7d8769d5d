// The sound library's behaviour in simulated time: each phrase plays for its length (from its
// recording's WAV header when installed, else a default), a group plays its phrases one after
// another, and the status is nonzero while anything plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talvorn::host {

struct PlayedSound {
  std::string path;       // relative phrase path as the crew gave it
  std::string name;       // named sounds only
  bool loop = false;
  std::uint64_t start = 0;  // update it starts in
  std::uint64_t end = 0;    // first update it no longer plays (loops: until stopped)
};

class SoundModel {
 public:
  SoundModel(std::filesystem::path sim_folder, int default_ticks);

  // False when nothing new starts: a named loop asked for again while it plays stays one sound.
  bool play(const std::string& path, const std::string& name, bool loop, std::uint64_t now);
  // False when no sound of that name plays: nothing happens.
  bool stop(const std::string& name, std::uint64_t now);
  void terminate(std::uint64_t now);
  void delete_group(const std::string& group);
  void add_to_group(const std::string& path, const std::string& group);
  // Plays the group's phrases in order; returns them.
  std::vector<std::string> play_group(const std::string& group, std::uint64_t now);
  // The status the library reports: nonzero while something plays (or while it is stuck).
  bool playing(std::uint64_t now) const;
  // The status drops to 0 for what plays now; later sounds count again. A stuck status comes loose.
  void clear_status(std::uint64_t now);
  // A status that sticks nonzero, whatever plays, until a gauge sets it to 0, as the library's
  // status now and then does.
  void set_stuck(bool stuck) { stuck_ = stuck; }
  bool stuck() const { return stuck_; }
  // Something can be heard: a sound has begun and not ended, whatever the status says.
  bool heard(std::uint64_t now) const;

  // Length of a phrase in updates.
  int ticks_of(const std::string& path);
  void set_default_ticks(int ticks) { default_ticks_ = ticks; }
  // File of a phrase below the simulator folder, or empty when it is not installed.
  std::filesystem::path file_of(const std::string& path) const;

  // Everything played so far, in start order (for mixing a flight into one recording).
  const std::vector<PlayedSound>& history() const { return history_; }

 private:

  std::filesystem::path sim_folder_;
  int default_ticks_;
  std::map<std::string, std::vector<std::string>> groups_;
  std::map<std::string, int> lengths_;
  std::vector<PlayedSound> history_;
  mutable std::vector<std::size_t> live_;  // sounds in history_ that had not ended when last asked
  // Sounds asked for before the status was cleared and begun by then no longer count.
  std::size_t status_cleared_before_ = 0;
  std::uint64_t status_cleared_at_ = 0;
  bool stuck_ = false;
};

}  // namespace talvorn::host
