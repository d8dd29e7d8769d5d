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
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "paneltools/panel_merge.h"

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

// The three files of the 767 switch.
struct PanelFiles {
  fs::path aircraft;  // the aircraft's panel.cfg, the one the simulator loads
  fs::path product;   // the crew's panel.cfg, shipped in the product's folder: its windows only
  fs::path backup;    // the aircraft's own file while the crew is in place
};
PanelFiles panel_files(const fs::path& simulator_folder);
// The files of any aircraft's switch: `aircraft` and `product` below the simulator folder, in the
// form join() takes; the backup beside the aircraft file.
PanelFiles panel_files(const fs::path& simulator_folder, std::string_view aircraft,
                       std::string_view product);

// The file or folder exists; a path that cannot be looked at counts as absent.
bool is_there(const fs::path& path);

// The backup's existence is the whole state of the switch: it exists exactly while the crew is
// in place.
bool crew_panel_in_place(const PanelFiles& files);

// ---- The switch -------------------------------------------------------------------------------

enum class Role { aircraft, product, backup };

// A file operation of the switch that the system refused.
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
};

// Sets the crew into the aircraft's panel.cfg. The aircraft's own file is first kept as the
// backup, unless a backup is already there (it is never replaced: it holds the aircraft's own file
// from the first set). The aircraft file then becomes the backup with the crew's windows and
// gauges added, always merged from the backup, so that setting again gives the same file and never
// adds the crew twice. Without a backup (there was no aircraft file) the crew's file is copied in
// alone. When the backup could not be made the aircraft file is left alone, so the pilot's own
// file is never lost. Every file is written to a temporary file beside its target that then
// replaces the target, so a write that fails half-way leaves the target as it was. A file that
// cannot be read is reported as a failed copy from that file.
void set_crew_panel(const PanelFiles& files, SwitchEvents& events);

// Sets the product's file, a whole panel.cfg of its own, in place of the aircraft's file: the same
// backup step as set_crew_panel (an existing backup is kept; no backup, no change), then the
// product's file is copied over the aircraft file as it is.
void set_product_panel(const PanelFiles& files, SwitchEvents& events);

// Puts the aircraft's own panel.cfg back: the backup takes the aircraft file's place in one
// replacing rename and so no longer exists. Without a backup nothing changes.
void restore_aircraft_panel(const PanelFiles& files, SwitchEvents& events);

// Reads the whole file into `bytes`; a read that ends before the file's size is a failure.
std::error_code read_file(const fs::path& path, std::string& bytes);

// Copies `from` over `to` through `to` + kPartialSuffix beside it. Returns the failure, if any;
// then `to` is as it was and the partial file is gone.
inline constexpr std::string_view kPartialSuffix = ".talvorn_partial";
std::error_code copy_replacing(const fs::path& from, const fs::path& to);
// Writes `bytes` as `to` the same way.
std::error_code write_replacing(std::string_view bytes, const fs::path& to);

// ---- The two programs -------------------------------------------------------------------------

inline constexpr std::string_view kCaption = "Talvorn Level-D 767 Edition";
// The shortcut that earlier versions put on the desktops.
inline constexpr std::string_view kOldShortcut = "\\Talvorn 747X Start Center.lnk";

std::string setaside_missing_file_text(const fs::path& path);
std::string setaside_no_simulator_text();
std::string putback_missing_backup_text(const fs::path& backup);
std::string putback_no_simulator_text();
std::string step_failed_text(const StepFailure& failure);
std::string merge_problems_text(const MergeReport& report);

// setaside: removes the old shortcut from both desktops, then sets the crew's panel.cfg in place.
void run_setaside(const Registry& registry, const Desktops& desktops, Messages& messages);
// putback: puts the aircraft's own panel.cfg back.
void run_putback(const Registry& registry, Messages& messages);

// A path as UTF-8 text, the way it is shown to the pilot.
std::string display(const fs::path& path);

}  // namespace talvorn::panelswitch
