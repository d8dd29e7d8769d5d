#include "paneltools/panelswitch.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "install_layout.h"

namespace talvorn::panelswitch {

namespace {

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

std::u8string as_u8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

// The candidate folder of one registry value, or empty when it holds no fsx.exe.
fs::path folder_from(const Registry& registry, Hive hive, std::string_view value) {
  std::optional<std::string> text = registry.read_text(hive, kSimulatorKey, value);
  if (!text) return {};
  if (!text->empty() && (text->back() == '\\' || text->back() == kSeparator)) text->pop_back();
  // An empty value would name the root of the current drive, which is no simulator folder.
  if (text->empty()) return {};
  fs::path folder(as_u8(*text));
  if (!is_there(join(folder, "\\fsx.exe"))) return {};
  return folder;
}

// Shows what the switch reports the way setaside and putback word it.
class ProgramEvents : public SwitchEvents {
 public:
  ProgramEvents(Messages& messages, bool restoring) : messages_(messages), restoring_(restoring) {}

  void missing(Role, const fs::path& path) override {
    messages_.warning(std::string(kCaption), restoring_ ? putback_missing_backup_text(path)
                                                        : setaside_missing_file_text(path));
  }
  void failed(const StepFailure& failure) override {
    messages_.warning(std::string(kCaption), step_failed_text(failure));
  }
  void merge_problems(const MergeReport& report) override {
    messages_.warning(std::string(kCaption), merge_problems_text(report));
  }

 private:
  Messages& messages_;
  bool restoring_;
};

constexpr std::string_view kLine = "\r\n";
constexpr std::string_view kGap = "\r\n\r\n";

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

// The reason a stream operation failed, as the system told it.
std::error_code stream_error() {
  return errno != 0 ? std::error_code(errno, std::generic_category()) : std::make_error_code(std::errc::io_error);
}


std::error_code write_file(const fs::path& path, std::string_view bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.close();
  return out ? std::error_code() : stream_error();
}

// Writes `to` through its partial file: `write` fills the partial file, which then replaces `to`.
template <class Write>
std::error_code replacing(const fs::path& to, Write write) {
  fs::path partial = to;
  partial += kPartialSuffix;
  std::error_code error = write(partial);
  if (!error) fs::rename(partial, to, error);
  if (error) {
    std::error_code ignored;
    if (fs::is_regular_file(partial, ignored)) fs::remove(partial, ignored);
  }
  return error;
}

// At most this many lines of one file are listed in a message; the rest are counted.
constexpr std::size_t kListedProblems = 10;

}  // namespace

bool is_there(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::error_code read_file(const fs::path& path, std::string& bytes) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return error;
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (in) in.read(bytes.data(), static_cast<std::streamsize>(size));
  return in ? std::error_code() : stream_error();
}

fs::path join(const fs::path& folder, std::string_view windows_tail) {
  std::string tail(windows_tail);
  std::replace(tail.begin(), tail.end(), '\\', kSeparator);
  fs::path path = folder;
  path += as_u8(tail);
  return path;
}

fs::path find_simulator_folder(const Registry& registry) {
  fs::path folder = folder_from(registry, Hive::current_user, kUserFolderValue);
  if (folder.empty()) folder = folder_from(registry, Hive::local_machine, kMachineFolderValue);
  return folder;
}

PanelFiles panel_files(const fs::path& simulator_folder) {
  return panel_files(simulator_folder, layout::kAircraftPanel, layout::kCrewPanel);
}

PanelFiles panel_files(const fs::path& simulator_folder, std::string_view aircraft,
                       std::string_view product) {
  PanelFiles files;
  files.aircraft = join(simulator_folder, aircraft);
  files.product = join(simulator_folder, product);
  files.backup = files.aircraft;
  files.backup += ".talvorn_backup";
  return files;
}

bool crew_panel_in_place(const PanelFiles& files) { return is_there(files.backup); }

std::error_code copy_replacing(const fs::path& from, const fs::path& to) {
  return replacing(to, [&](const fs::path& partial) {
    std::error_code error;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    return error;
  });
}

std::error_code write_replacing(std::string_view bytes, const fs::path& to) {
  return replacing(to, [&](const fs::path& partial) { return write_file(partial, bytes); });
}

// The first steps of every set: the aircraft's own file kept as the backup (an existing backup is
// never replaced), and the product file found. False when the set must stop there.
static bool ready_to_set(const PanelFiles& files, SwitchEvents& events) {
  if (is_there(files.aircraft)) {
    if (!is_there(files.backup)) {
      if (std::error_code error = copy_replacing(files.aircraft, files.backup)) {
        // Without a backup the aircraft's own file must stay where it is.
        events.failed({StepFailure::Action::keep_backup, files.aircraft, files.backup, error});
        return false;
      }
    }
  } else {
    events.missing(Role::aircraft, files.aircraft);
  }
  if (!is_there(files.product)) {
    events.missing(Role::product, files.product);
    return false;
  }
  return true;
}

void set_product_panel(const PanelFiles& files, SwitchEvents& events) {
  if (!ready_to_set(files, events)) return;
  if (std::error_code error = copy_replacing(files.product, files.aircraft))
    events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, error});
}

void set_crew_panel(const PanelFiles& files, SwitchEvents& events) {
  if (!ready_to_set(files, events)) return;
  if (!is_there(files.backup)) {
    if (std::error_code error = copy_replacing(files.product, files.aircraft))
      events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, error});
    return;
  }

  // The crew always joins the aircraft's own file, never a file that has the crew already.
  std::string own, crew;
  for (auto [path, bytes] : {std::pair{&files.backup, &own}, std::pair{&files.product, &crew}}) {
    if (std::error_code error = read_file(*path, *bytes)) {
      events.failed({StepFailure::Action::copy_crew_panel, *path, files.aircraft, error});
      return;
    }
  }
  PanelMerge merged = merge_crew_panel(own, crew);
  if (std::error_code error = write_replacing(merged.file, files.aircraft)) {
    events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, error});
    return;
  }
  if (!merged.problems.empty())
    events.merge_problems({files.aircraft, files.backup, files.product, std::move(merged.problems)});
}

void restore_aircraft_panel(const PanelFiles& files, SwitchEvents& events) {
  if (!is_there(files.backup)) {
    events.missing(Role::backup, files.backup);
    return;
  }
  // One replacing rename: the aircraft file is never removed before the backup has taken its
  // place, so a refused rename leaves both files where they were.
  std::error_code error;
  fs::rename(files.backup, files.aircraft, error);
  if (error)
    events.failed({StepFailure::Action::restore_backup, files.backup, files.aircraft, error});
}

std::string display(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string setaside_missing_file_text(const fs::path& path) {
  return concat({"Sorry, unable to find this file:", kGap, display(path), kGap,
                 "Please make sure you have Level-D 767 and ", kCaption,
                 " correctly installed in the FSX folder!"});
}

std::string setaside_no_simulator_text() {
  return concat({"FSX is NOT installed correctly, the registry is not pointing to the location of "
                 "your fsx.exe file.",
                 kGap, "Before using Talvorn Level-D 767 Edition you will need to correctly "
                 "install Flight Simulator X", kLine, "or fix the FSX registry entry.", kGap,
                 "(If you need any assistance please contact Talvorn via our forum on AVSIM) "});
}

std::string putback_missing_backup_text(const fs::path& backup) {
  return concat({"Sorry, unable to find this file:", kGap, display(backup), kGap,
                 "You will need to restore the Panel Cfg files manually."});
}

std::string putback_no_simulator_text() {
  return concat({"FSX is NOT installed correctly, the registry is not pointing to the location of "
                 "your fsx.exe file.",
                 kGap, "Before Talvorn Level-D 767 Edition can restore your original FSX "
                 "panel.cfg files you will need to", kLine, "correctly install Flight Simulator X "
                 "or fix the FSX registry entry.", kGap,
                 "(If you need any assistance please contact Talvorn via our forum on AVSIM) "});
}

std::string step_failed_text(const StepFailure& failure) {
  std::string reason = failure.error.message();
  switch (failure.action) {
    case StepFailure::Action::keep_backup:
      return concat({"Sorry, unable to keep a backup of this file:", kGap, display(failure.from),
                     kGap, "as", kGap, display(failure.to), kGap, "(", reason, ")", kGap,
                     "The panel configuration has not been changed."});
    case StepFailure::Action::copy_crew_panel:
      return concat({"Sorry, unable to copy this file:", kGap, display(failure.from), kGap, "to",
                     kGap, display(failure.to), kGap, "(", reason, ")", kGap,
                     "The aircraft's panel configuration has been left as it was."});
    case StepFailure::Action::restore_backup:
      return concat({"Sorry, unable to put this file back:", kGap, display(failure.from), kGap,
                     "as", kGap, display(failure.to), kGap, "(", reason, ")", kGap,
                     "Both files have been left as they were."});
  }
  return reason;
}

std::string merge_problems_text(const MergeReport& report) {
  std::string text = concat({"The crew has been added to this file:", kGap, display(report.written), kGap,
                             "Some lines could not be read or clash with the crew's windows. They have been "
                             "kept as they were; please check them."});
  std::vector<MergeProblem> problems = report.problems;
  std::stable_sort(problems.begin(), problems.end(),
                   [](const MergeProblem& a, const MergeProblem& b) { return a.line < b.line; });
  for (auto file : {MergeProblem::File::aircraft, MergeProblem::File::crew}) {
    std::size_t count = 0;
    for (const MergeProblem& problem : problems) {
      if (problem.file != file) continue;
      if (count == 0)
        text += concat({kGap, "In ", display(file == MergeProblem::File::aircraft ? report.aircraft_own : report.crew),
                        ":", kLine});
      if (++count <= kListedProblems)
        text += concat({kLine, "line ", std::to_string(problem.line), ": ", problem.text});
    }
    if (count > kListedProblems)
      text += concat({kLine, "and ", std::to_string(count - kListedProblems), " more lines"});
  }
  return text;
}

void run_setaside(const Registry& registry, const Desktops& desktops, Messages& messages) {
  // A shortcut that cannot be removed (another user's desktop without the rights) only stays
  // where it was; it does not stop the panel from being set.
  for (const fs::path& desktop : desktops.folders()) {
    std::error_code ignored;
    fs::remove(join(desktop, kOldShortcut), ignored);
  }

  fs::path folder = find_simulator_folder(registry);
  if (folder.empty()) {
    messages.warning(std::string(kCaption), setaside_no_simulator_text());
    return;
  }
  ProgramEvents events(messages, /*restoring=*/false);
  set_crew_panel(panel_files(folder), events);
}

void run_putback(const Registry& registry, Messages& messages) {
  fs::path folder = find_simulator_folder(registry);
  if (folder.empty()) {
    messages.warning(std::string(kCaption), putback_no_simulator_text());
    return;
  }
  ProgramEvents events(messages, /*restoring=*/true);
  restore_aircraft_panel(panel_files(folder), events);
}

}  // namespace talvorn::panelswitch
