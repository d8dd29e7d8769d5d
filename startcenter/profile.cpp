/*
 * Looks up and changes single values of an INI text, using the panel.cfg parser for its lines and
 * offsets. Reads run from read_whole_file through profile_value, and whole_number for integers, to
 * the caller's fallback when a step yields nothing. write_profile loads the whole text, has
 * edit_profile change it in memory and replaces the file once at the end, so a rejected edit does
 * not reach the disk. Both directions share find_entry, so a write replaces the same line a read
 * would return.
 */
#include "startcenter/profile.h"

#include <charconv>

#include "paneltools/panel_text.h"
#include "paneltools/panelswitch.h"

namespace talvorn::startcenter {

namespace fs = std::filesystem;
using panelswitch::PanelLine;
using panelswitch::PanelText;

namespace {

// The first entry `key` of the first section `section`, or nothing.
const PanelLine* find_entry(const PanelText& panel, std::string_view section, std::string_view key) {
  const panelswitch::PanelSection* found = panel.find_section(section);
  if (found == nullptr) return nullptr;
  // Lines carry their section as an index, so the pointer is turned into one. The walk stops at
  // the first line of another section; a later section of the same name is not searched.
  const int index = static_cast<int>(found - panel.sections.data());
  for (std::size_t i = found->header + 1; i < panel.lines.size() && panel.lines[i].section == index; ++i) {
    const PanelLine& line = panel.lines[i];
    if (line.kind == PanelLine::Kind::entry && panelswitch::same_name(panel.name(line), key)) return &line;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> profile_value(std::string_view content, std::string_view section,
                                         std::string_view key) {
  const PanelText panel = panelswitch::read_panel_text(content);
  const PanelLine* line = find_entry(panel, section, key);
  if (line == nullptr) return std::nullopt;
  std::string_view value = panel.value(*line);
  // Only a matching pair is taken off: "'A'" gives "A", while a lone quote, being one character,
  // stays. The length limit applies after that.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, kMaxValue));
}

// from_chars takes a minus but no plus, so the plus is removed here. A digit must then follow, or
// "+-5" would pass as -5. "12x", " 12", an empty text and a number too large for int all give
// nothing.
std::optional<int> whole_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::string read_profile_text(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  const std::optional<std::string> content = read_whole_file(file);
  std::optional<std::string> value;
  if (content) value = profile_value(*content, section, key);
  // An entry found with an empty value gives "", not the fallback.
  return value ? *value : std::string(fallback);
}

int read_profile_integer(const fs::path& file, std::string_view section, std::string_view key,
                         int fallback) {
  const std::optional<std::string> content = read_whole_file(file);
  if (!content) return fallback;
  const std::optional<std::string> value = profile_value(*content, section, key);
  const std::optional<int> number = value ? whole_number(*value) : std::nullopt;
  return number.value_or(fallback);
}

ProfileError edit_profile(std::string& content, std::string_view section, const ProfileValues& values) {
  // Every pair is checked before the first edit, so a bad one leaves `content` unchanged. A line
  // break would split the entry in two, and a "=" in the key would move the point where the value
  // starts.
  for (const auto& [key, value] : values)
    if (value.find_first_of("\r\n") != std::string::npos || key.find_first_of("\r\n=") != std::string::npos)
      return ProfileError::line_break_in_value;
  for (const auto& [key, value] : values) {
    // Parsed anew for each pair, because the edit before it shifted the offsets. It also lets a
    // key given twice find its first entry and replace it, and a second key find the section just
    // added.
    const PanelText panel = panelswitch::read_panel_text(content);
    if (panel.encoding != PanelText::Encoding::bytes) return ProfileError::wide_file;
    // The line offsets count from behind the preamble, so each position in `content` needs it
    // added.
    const std::size_t start = panel.preamble;
    if (const PanelLine* line = find_entry(panel, section, key)) {
      content.replace(start + line->value_begin, line->value_end - line->value_begin, value);
      continue;
    }
    const std::string entry = key + "=" + value + "\r\n";
    if (const panelswitch::PanelSection* found = panel.find_section(section)) {
      const PanelLine& last = panel.lines[found->last_entry];
      // After the entry's line ending; the file's last line gets one first when it has none.
      const bool ended = last.next != last.end;
      // A section ending in "Title=A" without a line break becomes "Title=A", a break, then
      // "Desc=B" with its own; text below the last entry moves down unchanged.
      content = content.substr(0, start + last.next) + (ended ? "" : "\r\n") + entry + content.substr(start + last.next);
      continue;
    }
    // Puts the new header on a line of its own when the text ends in mid-line.
    if (!content.empty() && content.back() != '\n') content += "\r\n";
    content += '[';
    content += section;
    content += "]\r\n";
    content += entry;
  }
  return ProfileError::none;
}

std::optional<std::string> read_whole_file(const fs::path& file) {
  std::string content;
  // An error code counts as true when it holds an error. An empty file is no error and gives an
  // empty string.
  if (panelswitch::read_file(file, content)) return std::nullopt;
  return content;
}

std::error_code replace_file_content(const fs::path& file, std::string_view content) {
  if (std::error_code error = panelswitch::check_writable(file)) return error;
  return panelswitch::write_replacing(content, file);
}

std::error_code write_profile(const fs::path& file, std::string_view section, const ProfileValues& values) {
  std::string content;
  std::error_code error;
  if (fs::exists(file, error)) {
    std::optional<std::string> read = read_whole_file(file);
    // Going on with empty content would replace an existing file by one holding just the new
    // entries. A file that is not there does start out empty.
    if (!read) return std::make_error_code(std::errc::io_error);
    content = std::move(*read);
  }
  switch (edit_profile(content, section, values)) {
    case ProfileError::none: break;
    case ProfileError::line_break_in_value: return std::make_error_code(std::errc::invalid_argument);
    case ProfileError::wide_file: return std::make_error_code(std::errc::not_supported);
  }
  return replace_file_content(file, content);
}

}  // namespace talvorn::startcenter
