// Reading a panel configuration file (panel.cfg) the way the simulator does for the crew: its
// [WindowNN] sections with their ident= and gaugeNN= entries. The entry of a gauge reads
// "folder\file!gauge, x,y,w,h[, parameters]"; the parameter string is handed to the gauge.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvorn::host {

struct PanelGauge {
  std::string key;         // "gauge03"
  std::string value;       // the entry as written
  std::string file;        // "talvorn\767\pelto0": the gauge file below the simulator's gauge folder
  std::string gauge;       // "pelto0"
  int x = 0, y = 0, width = 0, height = 0;
  std::string parameters;  // "Gx4A Rx4E GBUTTON2 RBUTTON3", empty when there is none
  int line = 0;            // line in the file
};

struct PanelWindow {
  std::string section;       // "Window01"
  std::string ident;         // as written; empty when the window has none
  std::uint32_t id = 0;      // the window identifier; 0 for the main panel
  bool main = false;         // Window00: the main panel, always open
  bool visible = false;      // visible=1: open when the aircraft is loaded
  std::vector<PanelGauge> gauges;  // in the order of the file
  int line = 0;
};

struct PanelConfig {
  std::vector<PanelWindow> windows;  // in the order of the file
  std::vector<std::string> problems; // "line 12: ..." for entries that cannot be read
};

// Reads a panel.cfg text. Sections other than [WindowNN] are skipped; so are comment lines.
PanelConfig parse_panel_config(std::string_view text);
// Reads a panel.cfg file; nullopt with the reason in `error` when it cannot be read.
std::optional<PanelConfig> read_panel_config(const std::filesystem::path& file, std::string& error);
// One gauge entry value; nullopt with the reason in `error` when it is not one.
std::optional<PanelGauge> parse_gauge_entry(std::string_view value, std::string& error);

// What loading a crew from a panel.cfg did.
struct PanelLoad {
  struct NotLoaded {
    std::string gauge;   // gauge name, or the entry's key where the entry could not be read
    std::string window;  // "Window05 (ident 9400)"
    std::string reason;
    bool aircraft_own = false;  // a gauge of the aircraft's own, not in Gauges\talvorn\767
  };
  bool read = false;      // false: the file itself could not be read (see `error`)
  std::string error;
  std::vector<std::string> loaded;     // gauge names, in load order
  std::vector<NotLoaded> not_loaded;   // entries of gauges that are not there or failed
  PanelConfig config;
};

}  // namespace talvorn::host
