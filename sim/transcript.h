// The transcript a pilot reads: one line per thing the crew, the pilot or the rehearsal did, in
// the words the crew's pages use (phrase paths, phase names, key events and commands by name).
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/events.h"

namespace talvorn::sim {

// "mm:ss.t" of a simulator update (18 updates a second).
std::string flight_time(std::uint64_t update);

// "misc\cough" for "sound\talvorn\767\misc\cough.wav": the phrase as the crew's pages name it.
std::string phrase_name(const std::string& path);

// "5 B.START": a crew phase with the name the briefing pages show for it.
std::string phase_text(std::int32_t mode);

// "key event 66507 (0x103CB) open window".
std::string key_event_text(std::uint32_t event);

class Transcript {
 public:
  Transcript(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

  // One line, "mm:ss.t  module    what": printed unless quiet, and kept for the transcript file.
  void line(std::uint64_t update, const std::string& module, const std::string& what);
  // The line of one thing the stand-in simulator saw the crew do.
  void describe(const host::Event& e);

  // What the pilot sees in a window, "mivra13" or "mivra14 not built", for the lines about it.
  void set_window_contents(std::uint32_t window, std::string shown) { window_gauges_[window] = std::move(shown); }
  // "window 9000 (mivra13)".
  std::string window_text(std::uint32_t window) const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::ostream& out_;
  bool quiet_;
  std::map<std::uint32_t, std::string> window_gauges_;
  // Per gauge and key event: the value last shown and the update it was last sent in.
  struct Repeat {
    std::int32_t value;
    std::uint64_t update;
    int sent;  // in that update
  };
  std::map<std::pair<std::string, std::int32_t>, Repeat> key_repeats_;
  bool repeated(const host::Event& e);
  std::vector<std::string> lines_;
};

}  // namespace talvorn::sim
