// The Start Center's INI files (its settings, the flight data of the 747 and the A320, the
// aircraft's panel.cfg) read and written the way the simulator and the crew gauges read them.
//
// Reading: section and key names match in any case and are trimmed; the first section and the
// first key of that name win; a value is trimmed, one pair of enclosing quotes (" or ') is
// dropped, and it is cut to 2047 characters. A missing file or key gives the default, and so
// does an integer that is not a whole decimal number. Values are the file's bytes (the system's
// ANSI code page).
//
// Writing: an existing value's bytes are replaced and every other byte of the file stays; a new
// key goes after the last entry of its section as "KEY=value" with CRLF, a new section at the end,
// a new file is "[Section]\r\nKEY=value\r\n". The whole new content goes to a temporary file
// beside the target that then replaces it, so a failed write leaves the target as it was; a
// read-only target is refused before anything is written. Several values of one action are one
// write.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace talvorn::startcenter {

inline constexpr std::size_t kMaxValue = 2047;

// Reads from the content of a file.
std::optional<std::string> profile_value(std::string_view content, std::string_view section,
                                         std::string_view key);
// A whole decimal number (a sign allowed), or nothing.
std::optional<int> whole_number(std::string_view text);

std::string read_profile_text(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback);
int read_profile_integer(const std::filesystem::path& file, std::string_view section,
                         std::string_view key, int fallback);

using ProfileValues = std::vector<std::pair<std::string, std::string>>;  // key, value, in order

enum class ProfileError {
  none,
  line_break_in_value,  // a value would break the line
  wide_file,            // the file is UTF-16: not written
};

// The content with the values written into `section`, or the reason it cannot be.
ProfileError edit_profile(std::string& content, std::string_view section, const ProfileValues& values);

// Writes the values into the file; the error tells why the file was not changed.
std::error_code write_profile(const std::filesystem::path& file, std::string_view section,
                              const ProfileValues& values);
// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);
// Writes `content` as the whole new file through a temporary file beside it; refuses a
// read-only or locked target before anything is written (paneltools/pilot_files.h).
std::error_code replace_file_content(const std::filesystem::path& file, std::string_view content);

}  // namespace talvorn::startcenter
