/*
 * Builds the pilot's messages and settles what happens when a write fails or no simulator is
 * found. Most functions just return a Message or a path, while tell_write_failed and
 * simulator_for_action also show theirs through the Platform. copy_over reports failure as an
 * error code, the form tell_write_failed takes.
 */
#include "startcenter/messages.h"

#include <algorithm>

#include "paneltools/panelswitch.h"
#include "startcenter/profile.h"

namespace talvorn::startcenter {

Message topmost(Message::Kind kind, std::string text) {
  return {kind, Message::Box::topmost, std::string(kAppTitle), std::move(text)};
}

Message dialog(Message::Kind kind, std::string text) { return {kind, Message::Box::dialog, "", std::move(text)}; }

Message unable_to_write(const fs::path& file) {
  return {Message::Kind::error, Message::Box::error_box, std::string(kAppTitle),
          "Unable to write to " + panelswitch::display(file)};
}

Message file_in_use(const fs::path& file) {
  return topmost(Message::Kind::warning, "Sorry, this file is in use by another program:" + std::string(kGap) +
                                             panelswitch::display(file) + std::string(kGap) +
                                             "Please close the simulator (or the program that holds the file) and "
                                             "try again.");
}

// Expects a real error: a cleared code would end in the "Unable to write" box. Comparing with
// std::errc matches by meaning, so a system's own code counts when it maps to that condition.
// After the first two tests only a refused write is left. The failed write is not repeated here.
void tell_write_failed(Platform& platform, const fs::path& program, const fs::path& file, std::error_code error) {
  if (error == std::errc::device_or_resource_busy) return platform.show(file_in_use(file));
  if (error != std::errc::permission_denied) return platform.show(unable_to_write(file));
  if (platform.confirm(panelswitch::refused_text(file, "the Start Center") + std::string(kGap) +
                       "Start the Start Center again as administrator now?"))
    platform.shell({"runas", program, "", "", program.parent_path(), ShellRequest::Show::normal, true});
}

Message missing_file(const fs::path& file, Edition edition) {
  // The edition's words follow "FSX" directly, so they must bring their own leading blank.
  return topmost(Message::Kind::warning, "Sorry, unable to find this file:\r\n\r\n" + panelswitch::display(file) +
                                             std::string(kGap) + "Please make sure you have FSX" +
                                             std::string(edition_table(edition).missing_words) +
                                             " correctly installed!");
}

Message simulator_missing() {
  return dialog(Message::Kind::warning,
                "Sorry, unable to find the fsx.exe, you will need to correct the registry entry\r\n"
                "for FSX before using this feature. See the Talvorn Forum for support.");
}

fs::path simulator_folder(Platform& platform) { return panelswitch::find_simulator_folder(platform.registry()); }

// Nothing returned means the message has already been shown, so the caller just stops.
std::optional<fs::path> simulator_for_action(Platform& platform) {
  fs::path folder = simulator_folder(platform);
  if (!folder.empty()) return folder;
  platform.show(simulator_missing());
  return std::nullopt;
}

// "Hangar.EXE" loses its last four characters, whatever they are, and becomes "hangar.ini". A name
// shorter than four is emptied, leaving ".ini".
fs::path settings_file(const fs::path& program) {
  std::string name = panelswitch::display(program.filename());
  name.resize(name.size() >= 4 ? name.size() - 4 : 0);
  // Changes ASCII letters only, so the bytes of other UTF-8 characters stay whole.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  // The u8string makes the path read these bytes as UTF-8; a plain string would be taken in the
  // ANSI code page on Windows.
  return program.parent_path() / fs::path(std::u8string(name.begin(), name.end()) + u8".ini");
}

std::error_code copy_over(const fs::path& from, const fs::path& to) {
  // Checked before the copy begins, so a refused target is left as it is.
  if (std::error_code error = panelswitch::check_writable(to)) return error;
  return panelswitch::copy_replacing(from, to);
}


}  // namespace talvorn::startcenter
