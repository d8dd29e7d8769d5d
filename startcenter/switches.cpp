// The panel configuration switches of the four editions and the sound library restore.
#include "install_layout.h"
#include "startcenter/editions.h"
#include "startcenter/messages.h"

namespace talvorn::startcenter {

namespace {

constexpr std::string_view kC172Restore = "\\Talvorn\\C172 Edition\\Misc\\RestorePanelCfg.exe";
constexpr std::string_view kC172Backup = "\\Talvorn\\C172 Edition\\Misc\\BackupPanelCfg.exe";
constexpr int kC172Settle = 500;  // ms the C172 programs get before the status is read again

// What the switch reports, told the Start Center's way.
class SwitchMessages : public panelswitch::SwitchEvents {
 public:
  SwitchMessages(Platform& platform, const fs::path& program, Edition edition)
      : platform_(platform), program_(program), edition_(edition) {}
  void missing(panelswitch::Role, const fs::path& path) override { platform_.show(missing_file(path, edition_)); }
  void failed(const panelswitch::StepFailure& failure) override {
    // Comparing with std::errc goes by meaning, so the Windows code for access denied matches as
    // well. That case goes to tell_write_failed with the target path; other failures show the text
    // of the step that failed.
    if (failure.error == std::errc::permission_denied)
      return tell_write_failed(platform_, program_, failure.to, failure.error);
    platform_.show(topmost(Message::Kind::warning, panelswitch::step_failed_text(failure, "the Start Center")));
  }
  void merge_problems(const panelswitch::MergeReport& report) override {
    platform_.show(topmost(Message::Kind::warning, panelswitch::merge_problems_text(report)));
  }
  void crew_already_in(const fs::path& file) override {
    platform_.show(topmost(Message::Kind::warning, panelswitch::crew_already_in_text(file)));
  }
  void changed_since_set(const panelswitch::PanelFiles& files) override {
    platform_.show(topmost(Message::Kind::warning, panelswitch::changed_since_set_text(files)));
  }

 private:
  Platform& platform_;
  // Held by reference, so this object must not outlive the path it was given. toggle_panel keeps
  // it on the stack for the length of one switch.
  const fs::path& program_;
  Edition edition_;
};

Message c172_program_missing(std::string_view what, const fs::path& simulator, std::string_view program) {
  return dialog(Message::Kind::warning, "Sorry, unable to find the Talvorn - C172 Panel Config " + std::string(what) +
                                            " Utility in the path:\r\n\r\n" +
                                            panelswitch::display(panelswitch::join(simulator, program)) +
                                            std::string(kGap) +
                                            "Please reinstall the program to restore the documentation.");
}

}  // namespace

// Works the state out from the disk at each call and keeps nothing. Only the edition's first
// aircraft is checked and stands for the others. Without a simulator folder the answer is "no
// backup": the blue colour and the set text.
PanelStatus StartCenter::panel_status(Edition edition) {
  const EditionTable& table = edition_table(edition);
  const fs::path simulator = simulator_folder(platform_);
  const bool backup = !simulator.empty() &&
                      panelswitch::crew_panel_in_place(panelswitch::panel_files(simulator, table.pairs[0].aircraft, ""));
  return {backup, backup ? kRed : kBlue, backup ? table.restore_text : table.set_text, table.switch_hint};
}

// The status the user had in view decides the direction: restore when it said a backup exists, set
// when it did not. A fresh read at this point could do the opposite of what the button offered.
// The returned status is read from the disk afterwards, so a switch that failed is shown as the
// files really stand.
PanelStatus StartCenter::toggle_panel(Edition edition, const PanelStatus& shown) {
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return panel_status(edition);
  // The C172 leaves the panel change to two programs of its own, so this branch returns before the
  // pairs are looked at and uses none of the SwitchMessages.
  if (edition == Edition::c172) {
    const std::string_view program = shown.backup_exists ? kC172Restore : kC172Backup;
    const fs::path file = panelswitch::join(*simulator, program);
    if (panelswitch::is_there(file))
      platform_.shell({"open", file, "", "", {}, ShellRequest::Show::normal, false});
    else
      platform_.show(c172_program_missing(shown.backup_exists ? "Restore" : "Backup", *simulator, program));
    // The status comes from the files the program changes, so reading it at once could still show
    // the old state. The pause also follows the message about a missing program.
    platform_.wait(kC172Settle);
    return panel_status(edition);
  }
  SwitchMessages messages(platform_, program_, edition);
  for (const PanelPair& pair : edition_table(edition).pairs) {
    // A pair without an aircraft has no folder to build file paths from.
    if (pair.aircraft.empty()) continue;
    // Each pair is switched on its own and reports through the messages object. No result is
    // checked here, so a reported failure on one aircraft does not stop the next.
    const panelswitch::PanelFiles files = panelswitch::panel_files(*simulator, pair.aircraft, pair.product);
    if (shown.backup_exists)
      panelswitch::restore_aircraft_panel(files, messages);
    else if (edition == Edition::b767)  // the crew joins the aircraft's own file, with the pilot's keys
      panelswitch::set_crew_panel(files, messages, keep_pilots_keys(settings_file(program_)));
    else
      panelswitch::set_product_panel(files, messages);
  }
  return panel_status(edition);
}

// Copies the edition's own GaugeSound.DLL over the one in the system folder and the one in the
// simulator folder. The source is checked first, so when it is missing neither target is touched.
void StartCenter::restore_sound_library(Edition edition) {
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  const EditionTable& table = edition_table(edition);
  const fs::path source = panelswitch::join(*simulator, table.sound_source);
  if (!panelswitch::is_there(source)) {
    if (edition == Edition::c172)
      return platform_.show(dialog(Message::Kind::warning, "Sorry, cannot locate the GaugeSound.DLL file here:\r\n\r\n" +
                                                               panelswitch::display(source) + std::string(kGap) +
                                                               "Please re-install Talvorn C172 to restore this file."));
    return platform_.show(topmost(Message::Kind::error, "Sorry, cannot locate the GaugeSound.DLL file!\r\n\r\nPlease re-install " +
                                                            std::string(table.sound_words) + " to restore this file."));
  }
  std::string failures;
  std::optional<fs::path> refused;  // the first copy Windows refused: one offer to run as administrator
  // Both targets are tried even when the first fails, so one locked copy does not keep the other
  // from being restored.
  for (const fs::path& folder : {platform_.system_folder(), *simulator}) {
    const fs::path target = panelswitch::join(folder, layout::kSoundLibrary);
    const std::error_code copy = copy_over(source, target);
    // Only the first refusal is kept; a second one joins the failures like any other error. If the
    // system folder refuses and the simulator folder accepts, refused holds the system target and
    // failures stays empty.
    if (copy == std::errc::permission_denied && !refused) refused = target;
    else if (copy) failures += "\r\n" + panelswitch::display(target) + ": " + copy.message();
  }
  // A refusal takes precedence: the collected failures are shown only when no copy was refused.
  // The error is built anew because the loop kept the path and not the code.
  if (refused) return tell_write_failed(platform_, program_, *refused, std::make_error_code(std::errc::permission_denied));
  if (failures.empty())
    return platform_.show(topmost(Message::Kind::information, "The GaugeSound.DLL has been restored!"));
  platform_.show(topmost(Message::Kind::warning, "Sorry, the GaugeSound.DLL could not be restored to:\r\n" + failures));
}

}  // namespace talvorn::startcenter
