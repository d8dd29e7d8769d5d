// The crew joins an aircraft's own panel.cfg: the aircraft's file, every byte of it kept in
// order, with the crew's windows and main-panel gauges added.
//
// - [Window Titles]: the crew's titles are added after the aircraft's own entries, numbered after
//   the highest WindowNN the aircraft uses (in its titles or its sections).
// - Each crew window other than the main panel is added at the end of the file as a new
//   [WindowNN] under that number, its lines (ident, size, position, gauges) as the crew file has
//   them: the crew opens its windows by ident, never by number.
// - The crew's main-panel gauges are added to the aircraft's [Window00] after its own entries,
//   numbered after its highest gaugeNN. An aircraft without a [Window00] gets the crew's main
//   panel as its [Window00], visible.
// - Everything else of the aircraft ([VCockpitNN], [Views], comments, blank lines) stays as it
//   is; added lines end the way the aircraft's lines end (CRLF or LF) and are written in its
//   encoding (8-bit as they are, or UTF-16 when the file has a UTF-16 byte order mark).
//
// The merge never fails: what it cannot read stays as it is and is reported as a problem, and the
// crew still goes in. The same two files always give the same result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvorn::panelswitch {

struct MergeProblem {
  enum class File { aircraft, crew };
  File file = File::aircraft;
  int line = 0;      // from 1
  std::string text;  // in words, naming the section and entry where there is one
};

struct PanelMerge {
  std::string file;  // the aircraft's file with the crew added
  std::vector<MergeProblem> problems;
};

PanelMerge merge_crew_panel(std::string_view aircraft_file, std::string_view crew_file);

}  // namespace talvorn::panelswitch
