// The Start Center's messages to the pilot, each text once, and the simulator folder every action
// starts from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "startcenter/hangar.h"

namespace talvorn::startcenter {

inline constexpr std::string_view kGap = "\r\n\r\n";

// A topmost box with the program's caption.
Message topmost(Message::Kind kind, std::string text);
// A plain dialog with one OK button and its kind's caption.
Message dialog(Message::Kind kind, std::string text);
// The application's error box after a write that failed.
Message unable_to_write(const fs::path& file);
// A write that failed, told once: refused by Windows (a folder of the simulator or the system
// that the account may not write), with the offer to start the Start Center `program` again as
// administrator (the shell's "runas"); in use by another program; else the application's error box.
void tell_write_failed(Platform& platform, const fs::path& program, const fs::path& file, std::error_code error);
// Another program holds the file.
Message file_in_use(const fs::path& file);
// The file an edition needs is not there.
Message missing_file(const fs::path& file, Edition edition);
// No simulator found (no fsx.exe where the registry says it is).
Message simulator_missing();

// The simulator folder as the registry has it now; empty when there is none.
fs::path simulator_folder(Platform& platform);
// The same for an action: without a simulator the pilot is told and the action stops.
std::optional<fs::path> simulator_for_action(Platform& platform);

// The settings file beside the program: its name without ".exe", in lower case, then ".ini".
fs::path settings_file(const fs::path& program);

// A file copied over another through a temporary file; a read-only or locked target is refused.
std::error_code copy_over(const fs::path& from, const fs::path& to);

}  // namespace talvorn::startcenter
