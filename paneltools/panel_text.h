// Reading a panel.cfg line by line without changing a byte of it: which lines are sections,
// entries, comments and blank lines, and where each one begins and ends in the file. The crew's
// windows are added to an aircraft's own panel.cfg from this reading (paneltools/panel_merge.h),
// and the Start Center finds the answer-button entry with it.
//
// A panel.cfg is an INI text: "[Section]" lines, "key=value" entries, comments that start with
// ";" or "//", blank lines. Names of sections and keys are compared without regard to case.
// Files in an 8-bit encoding (ANSI, UTF-8 with or without its byte order mark) are read as bytes;
// files with a UTF-16 byte order mark are read by code unit, one character per unit (a character
// outside ASCII reads as '?'), so offsets in `text` map back to the file's bytes (see byte_offset).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvorn::panelswitch {

// The text without `blanks` at either end; an empty result still points into `text`.
inline constexpr std::string_view kBlanks = " \t\r\v\f";
std::string_view trim(std::string_view text, std::string_view blanks = kBlanks);

struct PanelLine {
  enum class Kind {
    blank,       // nothing but blanks
    comment,     // ";" or "//" first
    section,     // "[name]", anything after the "]" ignored
    entry,       // "key=value"
    unreadable,  // none of these: an INI reader skips it
  };
  Kind kind = Kind::blank;
  std::size_t begin = 0;  // offset in PanelText::text of its first character
  std::size_t end = 0;    // offset just past its last character, before the line ending
  std::size_t next = 0;   // offset of the next line: past the line ending, if it has one
  // Section: the name between the brackets; entry: the key and the value; trimmed, as offsets in
  // PanelText::text (see PanelText::name and PanelText::value).
  std::size_t name_begin = 0, name_end = 0;
  std::size_t value_begin = 0, value_end = 0;
  int section = -1;       // index in PanelText::sections of the section it is in; -1 before any
};

struct PanelSection {
  std::string name;      // as written, trimmed
  std::size_t header;    // index of its "[name]" line
  std::size_t last_entry;  // index of its last entry line, or of its header when it has none
  // The number of "WindowNN" (any case, one to six digits, nothing else); nothing for other names.
  std::optional<int> window;
};

struct PanelText {
  enum class Encoding { bytes, utf16le, utf16be };
  Encoding encoding = Encoding::bytes;
  std::size_t preamble = 0;      // bytes of the byte order mark at the start of the file
  std::string text;              // the file, one character per byte or per UTF-16 unit
  std::vector<PanelLine> lines;  // every line, in order; their text joined is `text` again
  std::vector<PanelSection> sections;
  std::string line_ending;       // the file's own: that of its first line, else "\r\n"
  bool ends_with_line_ending = false;  // the file's last line has its line ending (or is empty)

  std::string_view line_text(const PanelLine& line) const;
  std::string_view name(const PanelLine& line) const;
  std::string_view value(const PanelLine& line) const;
  // The first section of that name (any case), or nothing.
  const PanelSection* find_section(std::string_view name) const;
  // The first [WindowNN] section with that number, or nothing.
  const PanelSection* find_window(int number) const;
  // The byte of the file at which the character at `offset` of `text` begins.
  std::size_t byte_offset(std::size_t offset) const;
  // UTF-8 text as the file's bytes: as it is in an 8-bit file, in a UTF-16 file its code units
  // in the file's byte order (a byte that starts no valid UTF-8 sequence becomes U+FFFD).
  std::string encode(std::string_view utf8) const;
};

// Reads the file's bytes. Never fails: a line that is not INI text is an unreadable line.
PanelText read_panel_text(std::string_view file);

// Names of sections and keys are the same in any case.
bool same_name(std::string_view a, std::string_view b);

// The "WindowNN" or "gaugeNN" number of a name: the prefix in any case followed by one to six
// digits and nothing else; nothing when the name is not of that form.
std::optional<int> numbered(std::string_view name, std::string_view prefix);

// The [Window Titles] entries of the file, in order: the WindowNN number and the title.
std::vector<std::pair<int, std::string_view>> window_titles(const PanelText& panel);

// The gauge an entry value names: the text before its first comma, double quotes taken out and
// blanks trimmed, such as "talvorn\767\pelto0!pelto0".
std::string gauge_of_entry(std::string_view value);

// The answer-button entry: the first "gaugeNN=" entry of a [WindowNN] section whose gauge is
// "talvorn\767\pelto0!pelto0" (any case), whatever its number and wherever it stands. In the
// crew's own panel.cfg it is gauge03 of [Window00]; in an aircraft's panel.cfg with the crew added
// it is in the aircraft's main-panel window, numbered after the aircraft's own gauges. The Start
// Center rewrites its parameter string with the pilot's keys.
inline constexpr std::string_view kAnswerButtonGauge = "talvorn\\767\\pelto0!pelto0";
struct AnswerButtonEntry {
  std::string section;  // "Window00" as written in the file
  std::string key;      // "gauge03" as written in the file
  std::string value;    // the entry's value, trimmed
  int line = 0;         // its line in the file, from 1
};
std::optional<AnswerButtonEntry> find_answer_button_entry(const PanelText& panel);
// The same for another aircraft's entry: the first "gaugeNN=" whose gauge is `gauge` (any case)
// in the first [WindowNN] section numbered `window`, or in any window without a number.
std::optional<AnswerButtonEntry> find_answer_button_entry(const PanelText& panel, std::optional<int> window,
                                                          std::string_view gauge);
std::optional<AnswerButtonEntry> find_answer_button_entry(std::string_view file);

}  // namespace talvorn::panelswitch
