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
// A phrase matches a wanted path when it is that path or ends with it ("cough", "misc\cough",
// "misc\cough.wav", the full path).
bool phrase_matches(const std::string& path, const std::string& wanted);

// "5 B.START": a crew phase with the name the briefing pages show for it.
std::string phase_text(std::int32_t mode);

// "key event 66507 (0x103CB) open window".
std::string key_event_text(std::uint32_t event);

class Transcript {
 public:
  Transcript(std::ostream& out, bool quiet) : out_(out), quiet_(quiet) {}

  // One line, "mm:ss.t  module    what": printed unless quiet, and kept for the transcript file.
  void line(std::uint64_t update, const std::string& module, const std::string& what);
  // The line of one thing the stand-in simulator saw the crew do. A run of the same key event
  // with the same value from the same gauge, in one update or on consecutive ones, is one line
  // with its count and span, in the place of its first event; lines after it are printed once
  // the run has ended.
  void describe(const host::Event& e);
  // The end of the flight: runs still open end, and every line is printed.
  void finish();

  // What the pilot sees in a window, "mivra13" or "mivra14 not loaded", for the lines about it.
  void set_window_contents(std::uint32_t window, std::string shown) { window_gauges_[window] = std::move(shown); }
  // "window 9000 (mivra13)".
  std::string window_text(std::uint32_t window) const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::ostream& out_;
  bool quiet_;
  std::map<std::uint32_t, std::string> window_gauges_;
  // A run of one key event with one value from one gauge, kept open while it goes on.
  struct Run {
    std::int32_t value;
    std::uint64_t first, last;  // updates
    int count;
    std::size_t line;  // its place among the lines
  };
  std::string run_text(const std::string& module, std::int32_t event, const Run& run) const;
  std::string stamped(std::uint64_t update, const std::string& module, const std::string& what) const;
  // Ends the runs that did not go on by `update`, and prints the lines before the first open run.
  void settle(std::uint64_t update);
  std::map<std::pair<std::string, std::int32_t>, Run> runs_;
  std::vector<std::string> lines_;
  std::size_t printed_ = 0;
};

}  // namespace talvorn::sim
