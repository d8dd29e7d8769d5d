// The crew joins an aircraft's own panel.cfg: the aircraft's file, every byte of it kept in
// order, with the crew's windows and main-panel gauges added.
//
// - The crew's main-panel gauges go into the window the pilot sees: the aircraft's window with
//   ident=MAIN_PANEL, else its first [WindowNN] with visible=1; their places and sizes are scaled
//   from the crew's size_mm to that window's, each axis on its own, so that they lie inside it.
//   Without such a window the crew's main panel becomes a window of its own ([Window00] when the
//   aircraft has none, else numbered after the aircraft's highest), visible.
// - size_mm is read as the simulator reads it: "width,height"; a width alone takes its height from
//   the window's background picture ("file_1024=", else "file="), keeping the picture's shape; no
//   size_mm at all is the picture's size in pixels.
// - The two autopilot layers lie over the aircraft's own autopilot panel gauge (AutopilotLayers):
//   the layer over the panel as the main panel shows it takes the place and size of that gauge's
//   entry in the main-panel window; the layer over the larger view, those of its widest entry in
//   another 2D window. A layer whose entry the aircraft lacks stays at the crew's place (scaled
//   into the main-panel window when it is a main-panel gauge) and is reported. A crew window whose
//   every gauge went onto the aircraft's panel is not added.
// - [Window Titles]: the crew's titles are added after the aircraft's own entries, numbered after
//   the highest WindowNN the aircraft uses (in its titles or its sections).
// - Each other crew window is added at the end of the file as a new [WindowNN] under that number,
//   its lines (ident, size, position, gauges) as the crew file has them: the crew opens its
//   windows by ident, never by number.
// - Added gauges are numbered after the highest gaugeNN of the window they join.
// - Everything else of the aircraft ([VCockpitNN], [Views], comments, blank lines) stays as it
//   is; added lines end the way the aircraft's lines end (CRLF or LF) and are written in its
//   encoding (8-bit as they are, or UTF-16 when the file has a UTF-16 byte order mark).
//
// The merge never fails: what it cannot read stays as it is and is reported as a problem, and the
// crew still goes in. The same two files always give the same result.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvorn::panelswitch {

struct MergeProblem {
  enum class File { aircraft, crew };
  File file = File::aircraft;
  int line = 0;      // from 1; 0 for the file as a whole
  std::string text;  // in words, naming the section and entry where there is one
};

struct PanelMerge {
  std::string file;  // the aircraft's file with the crew added
  std::vector<MergeProblem> problems;
};

// The aircraft's autopilot panel gauge and the crew's two layers over it, as gauge entries name
// them ("LVLD\B767Afds!MCP", "talvorn\767\mivra5!mivra5"). Empty names: no layers.
struct AutopilotLayers {
  std::string_view aircraft_gauge;
  std::string_view panel_layer;   // over the panel as the main panel shows it
  std::string_view larger_layer;  // over the larger view
};

struct PixelSize {
  long width = 0, height = 0;
};
// The size of a window's background picture, by the name its "file=" gives; nothing when it
// cannot be read.
using BitmapSize = std::function<std::optional<PixelSize>(std::string_view file)>;
// The size a BMP file's header gives; nothing when the bytes are no BMP header.
std::optional<PixelSize> bitmap_size(std::string_view header);

PanelMerge merge_crew_panel(std::string_view aircraft_file, std::string_view crew_file,
                            const AutopilotLayers& layers = {}, const BitmapSize& bitmaps = {});

}  // namespace talvorn::panelswitch
