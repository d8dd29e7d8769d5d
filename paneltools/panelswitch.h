// The 767 panel configuration switch: where the simulator is, which panel.cfg files take part,
// how the crew is set into the aircraft's panel.cfg (the aircraft's own file with the crew's
// windows and gauges added, paneltools/panel_merge.h) and how the aircraft's own file is put
// back. setaside and putback run it on their own; the Start Center runs the same steps from its
// 767 tab, so either side can undo what the other did. The Start Center finds the answer-button
// entry of the aircraft file with find_answer_button_entry (paneltools/panel_text.h).
//
// The core is portable. The registry, the desktop folders and the message boxes are reached
// through the small interfaces below: the Windows build implements them over the real system
// (paneltools/windows_shell.h), tests implement them over a temporary folder tree.
//
// Texts (registry values, messages) are UTF-8. File names below a folder are written the Windows
// way, with backslashes; join() turns them into paths of the system the program runs on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "paneltools/panel_merge.h"
#include "paneltools/pilot_files.h"

namespace talvorn::panelswitch {

namespace fs = std::filesystem;

// ---- Platform ---------------------------------------------------------------------------------

enum class Hive { current_user, local_machine };

// Read access to the registry.
class Registry {
 public:
  virtual ~Registry() = default;
  // The text value `value` of `key` under `hive`; nothing when the key or the value is absent or
  // is not text. `key` has no trailing backslash.
  virtual std::optional<std::string> read_text(Hive hive, std::string_view key,
                                               std::string_view value) const = 0;
};

// The folders whose files the pilot sees on the desktop.
class Desktops {
 public:
  virtual ~Desktops() = default;
  // The current user's desktop folder and the desktop folder of all users, those that exist.
  virtual std::vector<fs::path> folders() const = 0;
};

// Modal messages to the pilot.
class Messages {
 public:
  virtual ~Messages() = default;
  // A warning with one OK button; returns when the pilot has closed it.
  virtual void warning(const std::string& caption, const std::string& text) = 0;
};

// ---- The simulator and its files --------------------------------------------------------------

// The key under which the simulator records its folder, for the current user and the machine.
inline constexpr std::string_view kSimulatorKey =
    "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
inline constexpr std::string_view kUserFolderValue = "AppPath";
inline constexpr std::string_view kMachineFolderValue = "SetupPath";

// `folder` followed by `windows_tail` (which starts with a backslash), exactly as the text would
// be joined on Windows; elsewhere the backslashes become the system's separator.
fs::path join(const fs::path& folder, std::string_view windows_tail);

// The simulator folder: the current user's "AppPath", else the machine's "SetupPath", without a
// trailing backslash, taken only when "fsx.exe" is in it. Empty when neither names such a folder.
// Looked up afresh on every call.
fs::path find_simulator_folder(const Registry& registry);

// The files of the 767 switch.
struct PanelFiles {
  fs::path aircraft;  // the aircraft's panel.cfg, the one the simulator loads
  fs::path product;   // the crew's panel.cfg, shipped in the product's folder: its windows only
  fs::path backup;    // the aircraft's own file while the crew is in place
  fs::path written;   // beside the backup: the digest of the aircraft file as the crew set it
};
PanelFiles panel_files(const fs::path& simulator_folder);
// The files of any aircraft's switch: `aircraft` and `product` below the simulator folder, in the
// form join() takes; the backup and the digest beside the aircraft file.
PanelFiles panel_files(const fs::path& simulator_folder, std::string_view aircraft,
                       std::string_view product);

// The 767's autopilot panel, over which the crew's two autopilot layers lie.
inline constexpr AutopilotLayers k767AutopilotLayers{"LVLD\\B767Afds!MCP", "talvorn\\767\\mivra5!mivra5",
                                                     "talvorn\\767\\mivra41!mivra41"};

// The backup's existence is the whole state of the switch: it exists exactly while the crew is
// in place.
bool crew_panel_in_place(const PanelFiles& files);

// The file holds the crew already: an entry of one of the crew's gauges (any gauge of the crew's
// gauge folder) or, with the crew's file given, a title of one of the crew's windows.
bool holds_crew(std::string_view file, std::string_view crew_file = {});

// The aircraft file is the one set wrote: its digest is the one set wrote down, or, set by a
// version that wrote none, it holds the crew or is the product's file as it is. A missing aircraft
// file counts as set (nothing of the pilot's is there to lose).
bool aircraft_file_as_set(const PanelFiles& files);
// After the Start Center rewrote the aircraft file (`before` became `after`): the digest follows,
// when the file was the one the crew set.
void note_rewrite(const PanelFiles& files, std::string_view before, std::string_view after);

// ---- The switch -------------------------------------------------------------------------------

enum class Role { aircraft, product, backup };

// A file operation of the switch that the system refused. An error of
// std::errc::read_only_file_system: the file carries the read-only attribute.
struct StepFailure {
  enum class Action { keep_backup, copy_crew_panel, restore_backup } action;
  fs::path from;
  fs::path to;
  std::error_code error;
};

// The crew has been added to the aircraft's own file, and the merge found lines it could not
// read or crew windows whose ident the aircraft already uses. Those lines are kept as they were.
struct MergeReport {
  fs::path written;       // the aircraft file, now with the crew
  fs::path aircraft_own;  // the aircraft's own file the crew was added to (the backup)
  fs::path crew;          // the crew's file
  std::vector<MergeProblem> problems;  // never empty
};

// What the switch tells its caller while it runs, in the order it happens.
class SwitchEvents {
 public:
  virtual ~SwitchEvents() = default;
  // A file the step needs is not there (for a restore: the backup, at `path`).
  virtual void missing(Role role, const fs::path& path) = 0;
  // A copy or rename failed; the files it would have changed are as they were.
  virtual void failed(const StepFailure& failure) = 0;
  // The crew went in, but some lines of the files were not as the merge expects.
  virtual void merge_problems(const MergeReport& report) = 0;
  // `file` (the aircraft file with no backup beside it, or the backup) holds the crew already: it
  // is no aircraft's own file to add the crew to, and nothing was changed.
  virtual void crew_already_in(const fs::path& file) = 0;
  // The aircraft file changed since the crew was set (the aircraft's updater or the pilot wrote
  // it): it stays in place and the backup is kept.
  virtual void changed_since_set(const PanelFiles& files) = 0;
};

// The caller's last word on the file set writes, before it is written (the Start Center's pilot's
// keys in the answer-button entry).
using FinishPanel = std::function<void(std::string& file)>;

// Sets the crew into the aircraft's panel.cfg. The aircraft's own file is first kept as the
// backup, unless a backup is already there (it is never replaced: it holds the aircraft's own file
// from the first set). The aircraft file then becomes the backup with the crew's windows and
// gauges added, always merged from the backup, so that setting again gives the same file and never
// adds the crew twice; `finish` has the last word on it, and its digest is written down beside the
// backup. Without a backup (there was no aircraft file) the crew's file is copied in alone.
//
// Nothing is changed when the aircraft file cannot be written (read-only, locked, refused), when a
// file that would be the aircraft's own holds the crew already (crew_already_in), or when the
// aircraft file changed since the crew was set (changed_since_set). When the backup could not be
// made the aircraft file is left alone, so the pilot's own file is never lost. A file that cannot
// be read is reported as a failed copy from that file.
void set_crew_panel(const PanelFiles& files, SwitchEvents& events, const FinishPanel& finish = {});

// Sets the product's file, a whole panel.cfg of its own, in place of the aircraft's file: the same
// backup step as set_crew_panel (an existing backup is kept; no backup, no change), then the
// product's file is copied over the aircraft file as it is, and its digest written down.
void set_product_panel(const PanelFiles& files, SwitchEvents& events);

// Puts the aircraft's own panel.cfg back: the backup takes the aircraft file's place in one
// replacing rename and so no longer exists; so does the digest. Without a backup nothing changes;
// nor over an aircraft file that changed since the crew was set (changed_since_set).
void restore_aircraft_panel(const PanelFiles& files, SwitchEvents& events);

// ---- The two programs -------------------------------------------------------------------------

inline constexpr std::string_view kCaption = "Talvorn Level-D 767 Edition";
// The shortcut that earlier versions put on the desktops.
inline constexpr std::string_view kOldShortcut = "\\Talvorn 747X Start Center.lnk";

std::string setaside_missing_file_text(const fs::path& path);
std::string setaside_no_simulator_text();
std::string putback_missing_backup_text(const fs::path& backup);
std::string putback_no_simulator_text();
// `program` names who asks, in the advice to run it as administrator: "setaside", "the Start Center".
std::string step_failed_text(const StepFailure& failure, std::string_view program);
std::string merge_problems_text(const MergeReport& report);
std::string crew_already_in_text(const fs::path& file);
std::string changed_since_set_text(const PanelFiles& files);
// Windows refused to write `file`: one message naming it and saying to run `program` as administrator.
std::string refused_text(const fs::path& file, std::string_view program);

// setaside: removes the old shortcut from both desktops, then sets the crew's panel.cfg in place,
// `finish` having the last word on it.
void run_setaside(const Registry& registry, const Desktops& desktops, Messages& messages,
                  const FinishPanel& finish = {});
// putback: puts the aircraft's own panel.cfg back.
void run_putback(const Registry& registry, Messages& messages);

// A path as UTF-8 text, the way it is shown to the pilot.
std::string display(const fs::path& path);

}  // namespace talvorn::panelswitch
