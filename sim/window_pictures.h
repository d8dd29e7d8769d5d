// Pictures of the crew's windows during a rehearsal: snapshot(gauge, file) from the scenario,
// and with --snapshots one PNG per crew window each time it opens and once at the end of the
// flight for every window open then, named "mm-ss.t-<gauge>.png", with an index.html contact
// sheet that lists them in order with their time and window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/snapshot.h"
#include "sim/transcript.h"

namespace talvorn::sim {

class WindowPictures {
 public:
  // `folder` empty: no --snapshots, only the scenario's own snapshots. `flight` names the
  // flight on the contact sheet.
  WindowPictures(std::filesystem::path folder, std::string flight, Transcript& transcript)
      : folder_(std::move(folder)), flight_(std::move(flight)), transcript_(transcript) {}

  // Creates the --snapshots folder; false, with the reason, when it cannot.
  bool start(std::string& error);

  // The gauge's window as it is now, written to `file`. False, with the reason, when there is
  // nothing to draw or the file cannot be written; what could not be drawn goes to the
  // transcript once.
  bool write(const host::Host& host, const std::string& gauge, const std::filesystem::path& file, std::string& error);

  // --snapshots: the gauges shown in a window that opened, and every open window at the end.
  void window_opened(const host::Host& host, std::uint32_t window);
  void flight_ended(const host::Host& host);

  // Pictures written for --snapshots, the time spent drawing and writing every picture, and
  // whether one failed.
  int pictures() const { return static_cast<int>(shots_.size()); }
  double seconds() const { return seconds_; }
  bool failed() const { return failed_; }

 private:
  host::Snapshot draw(const host::Host& host, const std::string& gauge);
  void take(const host::Host& host, const std::string& gauge, const std::string& why);
  bool write_index(std::string& error) const;

  struct Shot {
    std::string file;
    std::uint64_t update;
    std::uint32_t window;
    std::string gauge;
    std::string why;
  };

  std::filesystem::path folder_;
  std::string flight_;
  Transcript& transcript_;
  host::WindowPainter painter_;
  std::vector<Shot> shots_;
  std::set<std::string> problems_told_;
  double seconds_ = 0;
  bool failed_ = false;
};

}  // namespace talvorn::sim
