// The Start Center's core: everything the hangar window does when the pilot clicks, without a
// window. The window (startcenter/win32/) builds the controls and calls one function of
// `StartCenter` per event; the core reads and writes the files, decides and words the messages,
// and reaches the system only through `Platform`, which the window implements over Win32 and the
// tests implement over a temporary simulator tree with recorded dialogs.
//
// Texts are UTF-8 (the window turns them into UTF-16 for its controls); file names are paths of
// the system the program runs on. Every path below the simulator folder is looked up afresh at
// every use, as the simulator may have been moved or removed since the window opened.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paneltools/panelswitch.h"

namespace talvorn::startcenter {

namespace fs = std::filesystem;

// ---- Platform -----------------------------------------------------------------------------------

// One modal message to the pilot.
struct Message {
  enum class Kind { information, warning, error };
  // `dialog`: a plain dialog with one OK button, the kind's own caption ("Information",
  // "Warning", "Error") and no owner topmost flag. `topmost`: a message box that stays on top,
  // with `caption`. `error_box`: the application's standard error box, caption kAppTitle.
  enum class Box { dialog, topmost, error_box };
  Kind kind = Kind::information;
  Box box = Box::dialog;
  std::string caption;  // empty for `dialog`
  std::string text;
  bool operator==(const Message&) const = default;
};

// A request to the shell to open, print or start a file or address (ShellExecute).
struct ShellRequest {
  enum class Show { normal, hidden };
  std::string verb;        // "open", "printto"
  fs::path file;           // a file, or for a web address: empty
  std::string address;     // a web address (http or https) when `file` is empty
  std::string parameters;  // for "printto": the printer, see print_loadsheet
  fs::path folder;         // the working folder, or empty
  Show show = Show::normal;
  bool owned = false;      // the main window is the owner
  bool operator==(const ShellRequest&) const = default;
};

// The system's default printer.
struct Printer {
  std::string device, driver, port;
};

// Time of day, as the clock shows it.
struct ClockTime {
  int year = 0, month = 1, day = 1;  // month 1..12
  int weekday = 0;                   // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void show(const Message& message) = 0;
  // The confirmation with the buttons Yes and Cancel; true for Yes.
  virtual bool confirm(const std::string& text) = 0;
  // Hands the request to the shell; whether the shell could do it is not asked.
  virtual void shell(const ShellRequest& request) = 0;
  // The default printer; nothing when the system has none.
  virtual std::optional<Printer> default_printer() = 0;
  // The Windows system folder (GetSystemDirectoryW).
  virtual fs::path system_folder() = 0;
  // The registry in which the simulator records its folder.
  virtual const panelswitch::Registry& registry() = 0;
  virtual ClockTime local_time() = 0;
  virtual ClockTime utc_time() = 0;
  // Keeps handling the window's messages for `milliseconds`.
  virtual void wait(int milliseconds) = 0;
  // Texts of the INI files are in the system's ANSI code page: from the core's UTF-8 and back.
  // The defaults keep the bytes as they are.
  virtual std::string to_ansi(std::string_view utf8) { return std::string(utf8); }
  virtual std::string from_ansi(std::string_view ansi) { return std::string(ansi); }
};

// ---- Editions, tabs and their tables --------------------------------------------------------------

inline constexpr std::string_view kAppTitle = "Talvorn - Start Center";

// In the order the not-detected test runs through them (and their tabs stand on the window).
enum class Edition { a320, b767, b747, c172 };
inline constexpr std::array<Edition, 4> kEditions = {Edition::a320, Edition::b767, Edition::b747,
                                                    Edition::c172};

// The nine tabs, in their order on the page control.
enum class Tab { news, a320, b767, b747, c172, weather, avsim, civil_aviation, military_aviation };
struct TabTable {
  Tab tab;
  std::string_view name;     // "tabNews"
  std::string_view caption;  // "Talvorn News"
};
extern const std::array<TabTable, 9> kTabs;
std::optional<Edition> edition_of(Tab tab);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

// One aircraft panel.cfg and the product's copy of it (C172: no product file).
struct PanelPair {
  std::string_view aircraft;  // below the simulator folder, Windows form ("\SimObjects\...")
  std::string_view product;   // empty for the C172
};

// Everything an edition's tab shows and does, held as data.
struct EditionTable {
  Edition edition;
  std::string_view detection_file;   // "\Gauges\talvorn\767\mivra1.gau"
  std::string_view not_detected;     // the message when its tab comes to the front uninstalled
  std::string_view missing_words;    // words in the missing-file message, "" when it has none
  std::array<PanelPair, 2> pairs;    // the A320 has two; others one (the second empty)
  std::string_view status_label;     // "lbPanelCfgStat"
  std::string_view switch_button;    // "btnToggle767PanelCfg"
  std::string_view restore_text;     // red: the next click restores
  std::string_view set_text;         // blue: the next click sets
  std::string_view switch_hint;      // the switch button's and the status label's hint
  std::string_view sound_button;     // "btnCopyGauDll767"
  std::string_view sound_source;     // "\Talvorn\...\GaugeSound.dll"
  std::string_view sound_words;      // "Talvorn 767" (C172: its own message)
  std::string_view sound_hint;
  std::string_view manual_button;    // "btnDocs"
  std::string_view manual_label;
  std::string_view manual_file;
  std::string_view manual_name;      // "LVLD 767"
};
const EditionTable& edition_table(Edition edition);

// The flight data of the 747 and the A320: one edit box per key.
struct FlightDataField {
  std::string_view key;    // "PILOT"
  std::string_view label;  // "Name"
};
struct FlightDataTable {
  Edition edition;                        // b747 or a320
  std::string_view file;                  // below the simulator folder
  std::vector<FlightDataField> fields;    // in the order they are written
};
const FlightDataTable& flight_data_table(Edition edition);  // b747 or a320 only
using FlightData = std::vector<std::string>;  // one value per field, in the table's order

// ---- Keys and joystick buttons ----------------------------------------------------------------------

struct KeyItem {
  std::string_view name;  // "SUBTRACT"
  int code;               // DirectInput scan code; 0 for NONE
};
inline constexpr int kKeyItems = 136;
inline constexpr int kJoystickItems = 25;
const std::array<KeyItem, kKeyItems>& key_items();
std::string joystick_item(int position);  // "Joystick Button 1" for 0

// The two tabs with button choices and their four lists.
enum class KeyTab { b767, a320 };
enum class KeyList { green_key, red_key, green_joystick, red_joystick };
// List positions, counted from 0; -1 when the list shows no item.
struct ListPositions {
  int green_key = 74, red_key = 78, green_joystick = 2, red_joystick = 3;
  bool operator==(const ListPositions&) const = default;
};
inline constexpr ListPositions kDefaultPositions{};
// The control and settings names of a list ("cbGreenBtn767").
std::string_view list_name(KeyTab tab, KeyList list);

// The parameter string of the pilot's answer keys saved in the Start Center's settings file for
// a tab (as Save writes it into the answer-button entry); nothing when the file holds no choice.
std::optional<std::string> saved_answer_parameters(const fs::path& settings, KeyTab tab);
// The last step of every set of the 767's panel.cfg: the pilot's keys saved in `settings` written
// into the answer-button entry, so that the entry and the Start Center's lists never disagree.
panelswitch::FinishPanel keep_pilots_keys(const fs::path& settings);

// ---- What the window shows at start ---------------------------------------------------------------

struct PanelStatus {
  bool backup_exists = false;  // red: the next click restores
  Rgb colour = kBlue;
  std::string_view text;
  std::string_view hint;
};

struct Startup {
  std::string title;        // "Talvorn" or "Main"/"Title"
  std::string description;  // "Main"/"Desc" or its default
  std::array<bool, 4> installed{};           // by Edition
  std::array<PanelStatus, 4> statuses{};     // by Edition
  FlightData b747, a320;                     // by their tables' fields
  std::array<ListPositions, 2> lists{};      // by KeyTab; -1 where the settings hold a position
                                             // outside the list
};

// ---- The handlers ------------------------------------------------------------------------------

class StartCenter {
 public:
  // `program` is hangar.exe's own path: the settings file lies beside it.
  StartCenter(Platform& platform, fs::path program);

  // The splash: "Good Morning Captain!" and so on, by the local hour.
  std::string splash_text();
  // The main window's creation: reads the settings, the flight data, the editions and the panel
  // statuses, and runs the eight select handlers on the lists' positions.
  Startup start();
  // "Sun 15 Dec 2026 09:30:00" style text of the UTC clock.
  std::string clock_text();

  // A tab comes to the front: shows the not-detected message of an edition tab whose edition is
  // not installed; for a browser tab, the address to load (http or https only).
  std::optional<std::string> page_change(Tab tab);
  // The fallback's "Open in web browser": hands an http or https address to the shell.
  void open_address(const std::string& address);

  // Flight data "Save Data" (747, A320).
  void save_flight_data(Edition edition, const FlightData& values);

  // A list's selection changed (also run at start). -1 changes nothing.
  void select(KeyTab tab, KeyList list, int position);
  // The chosen-code text of a list ("0x4A", "GBUTTON2"; "" for NONE or never chosen).
  const std::string& chosen(KeyTab tab, KeyList list) const;
  // Save with the lists as shown.
  void save_buttons(KeyTab tab, const ListPositions& shown);
  // Restore: returns the positions the lists show afterwards, or nothing when they stay as they
  // were (the action stopped before resetting them).
  std::optional<ListPositions> restore_buttons(KeyTab tab);

  // The panel status of an edition as on disk now.
  PanelStatus panel_status(Edition edition);
  // The switch button: sets or restores by the status label's colour, then the new status.
  PanelStatus toggle_panel(Edition edition, const PanelStatus& shown);
  // "Restore Gaugesound.dll".
  void restore_sound_library(Edition edition);

  void open_manual(Edition edition);
  void print_loadsheet();
  void open_website();
  // "Exit to FSX": the window closes afterwards in every case.
  void exit_to_simulator();

 private:
  struct Chosen {
    std::array<std::string, 4> texts;  // by KeyList
  };
  Platform& platform_;
  fs::path program_;
  std::array<Chosen, 2> chosen_;
};

}  // namespace talvorn::startcenter
