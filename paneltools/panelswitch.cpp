/*
 * Puts the crew's panel into an aircraft's panel.cfg and takes it out again, telling the user what
 * stood in the way. The state lies on disk beside the aircraft file: the backup holds the
 * aircraft's own bytes, and a second file holds the digest of what was last written.
 * set_crew_panel() finds the aircraft's own file, keeps it as the backup, merges the crew into it
 * and writes the result with its digest; restore_aircraft_panel() renames the backup over it. Both
 * compare the digest before replacing a file set earlier, so that later changes are not lost.
 * Steps report through SwitchEvents, which ProgramEvents turns into messages.
 */
#include "paneltools/panelswitch.h"

#include <algorithm>

#include "install_layout.h"
#include "paneltools/panel_text.h"

namespace talvorn::panelswitch {

namespace {

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

// Makes fs::path read the bytes as UTF-8; from a plain std::string it would take them in the
// system's own narrow encoding.
std::u8string as_u8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

// The candidate folder of one registry value, or empty when it holds no fsx.exe.
fs::path folder_from(const Registry& registry, Hive hive, std::string_view value) {
  std::optional<std::string> text = registry.read_text(hive, kSimulatorKey, value);
  if (!text) return {};
  // The tails joined to the folder begin with a separator of their own, so one at the end is taken
  // off: "C:\FSX\" becomes "C:\FSX". A lone "\" ends up empty and is caught by the next test.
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
    messages_.warning(std::string(kCaption), step_failed_text(failure, restoring_ ? "putback" : "setaside"));
  }
  void merge_problems(const MergeReport& report) override {
    messages_.warning(std::string(kCaption), merge_problems_text(report));
  }
  void crew_already_in(const fs::path& file) override {
    messages_.warning(std::string(kCaption), crew_already_in_text(file));
  }
  void changed_since_set(const PanelFiles& files) override {
    messages_.warning(std::string(kCaption), changed_since_set_text(files));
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

// At most this many lines of one file are listed in a message; the rest are counted.
constexpr std::size_t kListedProblems = 10;

}  // namespace

fs::path join(const fs::path& folder, std::string_view windows_tail) {
  std::string tail(windows_tail);
  std::replace(tail.begin(), tail.end(), '\\', kSeparator);
  fs::path path = folder;
  // Appended with += because /= would take a tail that starts with a separator as a path from the
  // root and drop the folder.
  path += as_u8(tail);
  return path;
}

fs::path find_simulator_folder(const Registry& registry) {
  fs::path folder = folder_from(registry, Hive::current_user, kUserFolderValue);
  // The machine's value also serves when the user's is there but names a folder without fsx.exe.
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
  // Both names are the aircraft file's with an ending added, so they lie in its folder: panel.cfg
  // gives panel.cfg.talvorn_backup and panel.cfg.talvorn_written.
  files.backup = files.aircraft;
  files.backup += ".talvorn_backup";
  files.written = files.aircraft;
  files.written += ".talvorn_written";
  return files;
}

bool crew_panel_in_place(const PanelFiles& files) { return is_there(files.backup); }

// Two signs count: a gauge from the crew's gauge folder, or a window title equal to one of the
// crew's own. own_file() relies on the answer to keep a file with the crew in it from becoming the
// backup or being merged again.
bool holds_crew(std::string_view file, std::string_view crew_file) {
  // The crew's gauges are those of its gauge folder: "talvorn\767\" before the gauge's name.
  const std::string_view folder = layout::kGauges.substr(std::string_view("\\Gauges\\").size());
  const PanelText panel = read_panel_text(file);
  for (const PanelLine& line : panel.lines) {
    if (line.kind != PanelLine::Kind::entry || !numbered(panel.name(line), "gauge")) continue;
    const std::string gauge = gauge_of_entry(panel.value(line));
    // The length is tested first so that the look at the character after the folder stays inside
    // the name. That character must be a backslash, or a folder whose name merely begins alike
    // would match.
    if (gauge.size() > folder.size() && same_name(std::string_view(gauge).substr(0, folder.size()), folder) &&
        gauge[folder.size()] == '\\')
      return true;
  }
  if (crew_file.empty()) return false;
  const PanelText crew = read_panel_text(crew_file);
  // The main panel's title ("Main Panel") is the aircraft's own word too: only the crew's own
  // windows count.
  for (const auto& [number, title] : window_titles(panel))
    for (const auto& [crew_number, crew_title] : window_titles(crew))
      if (crew_number != 0 && title == crew_title) return true;
  return false;
}

namespace {

std::optional<std::string> written_digest(const PanelFiles& files) {
  std::string text;
  if (read_file(files.written, text)) return std::nullopt;
  // write_digest() ends the digest with CR LF, and the default blanks do not include the newline,
  // so the set is given here.
  return std::string(trim(text, " \t\r\n"));
}

std::error_code write_digest(const PanelFiles& files, std::string_view bytes) {
  return write_replacing(digest(bytes) + "\r\n", files.written);
}

// A file the switch may not write now (read-only, locked, refused): told as the failure of
// `action`, before anything is changed.
bool refuses_writing(const fs::path& file, const fs::path& from, StepFailure::Action action, SwitchEvents& events) {
  const std::error_code error = check_writable(file);
  if (error) events.failed({action, from, file, error});
  return static_cast<bool>(error);
}

// The aircraft's own file, kept as the backup now or at an earlier set, into `own`; false when
// the set stops here (told). `own` stays empty without an aircraft file and a backup.
bool own_file(const PanelFiles& files, std::string_view crew, SwitchEvents& events, std::string& own) {
  using Action = StepFailure::Action;
  // Once there is a backup, that is the aircraft's own file, and the one in its place may already
  // hold the crew. Merging starts from the backup so that setting twice adds the crew once.
  const bool kept = is_there(files.backup);
  const fs::path& source = kept ? files.backup : files.aircraft;
  if (!kept && !is_there(files.aircraft)) {
    events.missing(Role::aircraft, files.aircraft);
    return true;
  }
  // Comes before the backup is written, so a refused file leaves the folder as it was.
  if (refuses_writing(files.aircraft, files.product, Action::copy_crew_panel, events)) return false;
  if (std::error_code error = read_file(source, own)) {
    events.failed({kept ? Action::copy_crew_panel : Action::keep_backup, source, kept ? files.aircraft : files.backup,
                   error});
    return false;
  }
  // A backup with the crew in it is turned down as well, since putting it back would not give the
  // aircraft's own panel.
  if (holds_crew(own, crew)) {
    events.crew_already_in(source);
    return false;
  }
  if (kept) {
    // The file in place is about to be replaced, so changes made to it since the last set stop the
    // work here.
    if (!aircraft_file_as_set(files)) {
      events.changed_since_set(files);
      return false;
    }
    // Only told, not a reason to stop: the backup is enough to merge from.
    if (!is_there(files.aircraft)) events.missing(Role::aircraft, files.aircraft);
    return true;
  }
  if (std::error_code error = write_replacing(own, files.backup)) {
    // Without a backup the aircraft's own file must stay where it is.
    events.failed({Action::keep_backup, files.aircraft, files.backup, error});
    return false;
  }
  return true;
}

// Sets `bytes` as the aircraft file; with a backup beside it, writes down what was set. False
// when it failed (told).
bool write_aircraft(const PanelFiles& files, std::string_view bytes, SwitchEvents& events) {
  std::error_code error = write_replacing(bytes, files.aircraft);
  // The digest follows the aircraft file, since it has to describe bytes that are really in place.
  // Without a backup there is nothing to put back and so nothing to compare later.
  if (!error && is_there(files.backup)) error = write_digest(files, bytes);
  if (error) events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, error});
  return !error;
}

// The background picture's size in pixels of a window of the aircraft file (its "file=").
BitmapSize bitmaps_beside(const fs::path& aircraft) {
  // The folder is captured by value, so the returned function does not depend on `aircraft`
  // staying alive. A picture that cannot be read gives no size.
  return [folder = aircraft.parent_path()](std::string_view name) -> std::optional<PixelSize> {
    std::string header;
    const fs::path picture = join(folder, "\\" + std::string(name));
    if (read_file(picture, header)) return std::nullopt;
    return bitmap_size(header);
  };
}

}  // namespace

bool aircraft_file_as_set(const PanelFiles& files) {
  std::string bytes;
  // A file that is gone has no changes to lose; without this test the failed read below would
  // count as a change.
  if (!is_there(files.aircraft)) return true;
  if (read_file(files.aircraft, bytes)) return false;
  if (const std::optional<std::string> written = written_digest(files)) return *written == digest(bytes);
  // A digest that is there but cannot be read proves nothing, so the file counts as changed and is
  // left in place.
  if (is_there(files.written)) return false;
  // Set by a version that wrote nothing down: the crew's panel, or the product's file as it is.
  std::string product;
  return holds_crew(bytes) || (!read_file(files.product, product) && product == bytes);
}

void note_rewrite(const PanelFiles& files, std::string_view before, std::string_view after) {
  // Only when `before` is what the digest describes does it move on to `after`; otherwise changes
  // made by others would pass as the switch's own and be lost at the next set or putback. With no
  // digest on disk the comparison fails and nothing is written.
  if (written_digest(files) == digest(before)) write_digest(files, after);
}

void set_product_panel(const PanelFiles& files, SwitchEvents& events) {
  if (is_there(files.aircraft)) {
    if (refuses_writing(files.aircraft, files.product, StepFailure::Action::copy_crew_panel, events)) return;
    // An existing backup stays: at a second set the file in place is normally the product's, and
    // copying it would overwrite the aircraft's own panel.
    if (!is_there(files.backup)) {
      if (std::error_code error = copy_replacing(files.aircraft, files.backup)) {
        events.failed({StepFailure::Action::keep_backup, files.aircraft, files.backup, error});
        return;
      }
    }
  } else {
    events.missing(Role::aircraft, files.aircraft);
  }
  if (!is_there(files.product)) return events.missing(Role::product, files.product);
  std::string product;
  if (std::error_code error = read_file(files.product, product))
    return events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, error});
  write_aircraft(files, product, events);
}

void set_crew_panel(const PanelFiles& files, SwitchEvents& events, const FinishPanel& finish) {
  // The crew's file is read first, to know its windows; a file that is not there is told after
  // the aircraft's, in the order of the steps.
  std::string own, crew;
  // The error is kept but not told yet; own_file() then gets an empty view and can go by the
  // gauges alone.
  const std::error_code crew_error = read_file(files.product, crew);
  if (!own_file(files, crew_error ? std::string_view() : crew, events, own)) return;
  if (!is_there(files.product)) return events.missing(Role::product, files.product);
  if (crew_error) return events.failed({StepFailure::Action::copy_crew_panel, files.product, files.aircraft, crew_error});

  if (!is_there(files.backup)) {
    // No aircraft file and so no backup: the crew's file alone.
    if (finish) finish(crew);
    write_aircraft(files, crew, events);
    return;
  }
  PanelMerge merged = merge_crew_panel(own, crew, k767AutopilotLayers, bitmaps_beside(files.aircraft));
  // Runs before the write so that the digest covers the finished bytes; a later change to the file
  // has to go through note_rewrite().
  if (finish) finish(merged.file);
  // Problems are told only once the merged file is in place, as their text says that the crew has
  // been added.
  if (write_aircraft(files, merged.file, events) && !merged.problems.empty())
    events.merge_problems({files.aircraft, files.backup, files.product, std::move(merged.problems)});
}

void restore_aircraft_panel(const PanelFiles& files, SwitchEvents& events) {
  if (!is_there(files.backup)) return events.missing(Role::backup, files.backup);
  if (refuses_writing(files.aircraft, files.backup, StepFailure::Action::restore_backup, events)) return;
  // Renaming over a changed file would lose those changes, so both files stay and the user is told
  // where the backup is.
  if (!aircraft_file_as_set(files)) return events.changed_since_set(files);
  // One replacing rename: the aircraft file is never removed before the backup has taken its
  // place, so a refused rename leaves both files where they were.
  if (std::error_code error = rename_over(files.backup, files.aircraft))
    return events.failed({StepFailure::Action::restore_backup, files.backup, files.aircraft, error});
  std::error_code ignored;
  // Goes last, because the digest still describes the aircraft file if the rename is refused. A
  // failure to remove it is not reported.
  fs::remove(files.written, ignored);
}

std::string display(const fs::path& path) {
  // Gives UTF-8 whatever the system's narrow encoding is; the way back of as_u8().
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

std::string refused_text(const fs::path& file, std::string_view program) {
  return concat({"Windows refused to write this file:", kGap, display(file), kGap,
                 "The simulator's folder can only be changed with an administrator's rights. Please run ",
                 program, " as administrator."});
}

// The kind of error is looked at before the step: missing rights, a read-only file and a file in
// use each have a remedy the user can apply, whichever step failed. Other errors get the text of
// their step with the system's reason in brackets.
std::string step_failed_text(const StepFailure& failure, std::string_view program) {
  const std::string reason = failure.error.message();
  if (failure.error == std::errc::permission_denied) return refused_text(failure.to, program);
  if (failure.error == std::errc::read_only_file_system)
    return concat({"Sorry, this file is read-only:", kGap, display(failure.to), kGap,
                   "Nothing has been changed and no backup made. Please clear its read-only attribute "
                   "(Properties in its context menu) and try again."});
  if (failure.error == std::errc::device_or_resource_busy)
    return concat({"Sorry, this file is in use by another program:", kGap, display(failure.to), kGap,
                   "Nothing has been changed. Please close the simulator (or the program that holds the "
                   "file) and try again."});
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

std::string crew_already_in_text(const fs::path& file) {
  return concat({"The crew is already in this file:", kGap, display(file), kGap,
                 "It is not the aircraft's own panel configuration, so it has been left as it is and the crew "
                 "has not been added again."});
}

std::string changed_since_set_text(const PanelFiles& files) {
  return concat({"This file has changed since the crew was set (the aircraft's updater or you wrote it):", kGap,
                 display(files.aircraft), kGap, "It has been left in place, with your changes. The aircraft's "
                 "panel configuration as it was before the crew was set is kept here:", kGap, display(files.backup),
                 kGap, "Put it back by hand if you want it, or delete it to keep the changed file."});
}

std::string merge_problems_text(const MergeReport& report) {
  std::string text = concat({"The crew has been added to this file:", kGap, display(report.written), kGap,
                             "Some lines could not be read or do not fit the crew's windows and gauges. They "
                             "have been kept as they were; please check them."});
  std::vector<MergeProblem> problems = report.problems;
  std::stable_sort(problems.begin(), problems.end(),
                   [](const MergeProblem& a, const MergeProblem& b) { return a.line < b.line; });
  // The sorted list mixes both files, so it is gone through once for each, the aircraft's first.
  // Line numbers refer to the files the merge read, which is why the heading names the aircraft's
  // own file and not the merged one.
  for (auto file : {MergeProblem::File::aircraft, MergeProblem::File::crew}) {
    std::size_t count = 0;
    for (const MergeProblem& problem : problems) {
      if (problem.file != file) continue;
      if (count == 0)
        text += concat({kGap, "In ", display(file == MergeProblem::File::aircraft ? report.aircraft_own : report.crew),
                        ":", kLine});
      // Goes on counting past the limit for the closing line: with 13 problems ten are listed and
      // "and 3 more lines" follows.
      if (++count > kListedProblems) continue;
      text += kLine;
      if (problem.line > 0) text += concat({"line ", std::to_string(problem.line), ": "});
      text += problem.text;
    }
    if (count > kListedProblems)
      text += concat({kLine, "and ", std::to_string(count - kListedProblems), " more lines"});
  }
  return text;
}

void run_setaside(const Registry& registry, const Desktops& desktops, Messages& messages,
                  const FinishPanel& finish) {
  // A shortcut that cannot be removed (another user's desktop without the rights) only stays
  // where it was; it does not stop the panel from being set.
  for (const fs::path& desktop : desktops.folders()) {
    std::error_code ignored;
    // The overload with an error code does not throw, so one failure leaves the loop running for
    // the other desktops.
    fs::remove(join(desktop, kOldShortcut), ignored);
  }

  fs::path folder = find_simulator_folder(registry);
  // An empty folder must stop here: the joined paths would otherwise start at the root of the
  // current drive.
  if (folder.empty()) {
    messages.warning(std::string(kCaption), setaside_no_simulator_text());
    return;
  }
  ProgramEvents events(messages, /*restoring=*/false);
  set_crew_panel(panel_files(folder), events, finish);
}

// The way back of run_setaside(): the same folder search and the same paths, so it looks for the
// backup where that one put it. The removed shortcuts are not brought back.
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
