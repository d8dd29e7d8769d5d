/*
 * Breaks a panel.cfg into lines, entries and window sections and remembers where each part stands,
 * so that callers can look things up by name or number. read_panel_text() first decodes the bytes
 * to one character per byte or UTF-16 unit, then cuts the text at each newline and lets classify()
 * sort the line and note its name and value. Lines refer to the text by offset and to sections by
 * index, and the lookups and the answer-button search work on that finished reading. encode() and
 * byte_offset() lead back to file bytes by the encoding that decode() found.
 */
#include "paneltools/panel_text.h"

#include <algorithm>

namespace talvorn::panelswitch {

std::string_view trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  // The empty result is taken at the end of `text` rather than as a default view, because
  // classify() subtracts pointers to get offsets.
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The file's characters: its bytes after a UTF-8 byte order mark, or its UTF-16 code units with
// those outside ASCII read as '?'.
void decode(std::string_view file, PanelText& panel) {
  auto starts = [&](std::string_view mark) { return file.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    const bool little = starts("\xFF\xFE");
    panel.encoding = little ? PanelText::Encoding::utf16le : PanelText::Encoding::utf16be;
    panel.preamble = 2;
    // A last odd byte makes no unit and is left out: 7 bytes with the mark give (7 - 2) / 2 = 2
    // units.
    const std::size_t units = (file.size() - 2) / 2;
    panel.text.resize(units);
    for (std::size_t i = 0; i < units; ++i) {
      const auto low = static_cast<unsigned char>(file[2 + 2 * i + (little ? 0 : 1)]);
      const auto high = static_cast<unsigned char>(file[2 + 2 * i + (little ? 1 : 0)]);
      // A unit outside ASCII still takes one place, as byte_offset() counts two bytes for each
      // character.
      panel.text[i] = high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
    }
    return;
  }
  panel.preamble = starts("\xEF\xBB\xBF") ? 3 : 0;
  panel.text = std::string(file.substr(panel.preamble));
}

// UTF-8 text as UTF-16 code units in the given byte order; a byte that starts no valid sequence
// becomes U+FFFD. The way back of decode() for the characters an edit adds.
std::string utf16(std::string_view text, bool little) {
  std::string out;
  auto unit = [&](unsigned u) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    out += little ? low : high;
    out += little ? high : low;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the sequence; 0 stands for a byte that cannot lead one,
    // which the check below turns into U+FFFD.
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    unsigned point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3F);
    }
    if (!valid || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      unit(0xFFFD);
      // Only one byte is passed over, so a valid character right after a broken sequence is still
      // read: the bytes E2 41 give U+FFFD and then 'A'.
      ++i;
      continue;
    }
    // Points above the 16-bit range take two units: U+1F600 leaves 0xF600, whose upper bits give
    // 0xD83D and lower ten 0xDE00.
    if (point >= 0x10000) {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    } else {
      unit(point);
    }
    i += length;
  }
  return out;
}

// Sorts the line `text.substr(line.begin, line.end - line.begin)` into its kind.
void classify(std::string_view text, PanelLine& line) {
  const std::string_view content = trim(text.substr(line.begin, line.end - line.begin));
  auto offset = [&](std::string_view part) { return static_cast<std::size_t>(part.data() - text.data()); };
  auto set = [&](std::size_t& begin, std::size_t& end, std::string_view part) {
    part = trim(part);
    begin = offset(part);
    end = begin + part.size();
  };
  // The order of the tests decides: ";gauge00=x" is a comment although it has a '=', and "[a=b]"
  // is a section.
  if (content.empty()) {
    line.kind = PanelLine::Kind::blank;
  } else if (content.front() == ';' || content.starts_with("//")) {
    line.kind = PanelLine::Kind::comment;
  } else if (content.front() == '[') {
    const std::size_t close = content.find(']');
    if (close == std::string_view::npos) {
      line.kind = PanelLine::Kind::unreadable;
    } else {
      line.kind = PanelLine::Kind::section;
      set(line.name_begin, line.name_end, content.substr(1, close - 1));
    }
  } else if (const std::size_t equals = content.find('=');
             equals != std::string_view::npos && !trim(content.substr(0, equals)).empty()) {
    line.kind = PanelLine::Kind::entry;
    set(line.name_begin, line.name_end, content.substr(0, equals));
    set(line.value_begin, line.value_end, content.substr(equals + 1));
  } else {
    line.kind = PanelLine::Kind::unreadable;
  }
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<int> numbered(std::string_view name, std::string_view prefix) {
  // At least one digit and at most six, so the number stays within 999999 and cannot overflow the
  // int. Leading zeros do not count: Window07 and Window7 are both 7.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 6) return std::nullopt;
  if (!same_name(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  int number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::vector<std::pair<int, std::string_view>> window_titles(const PanelText& panel) {
  // The titles are views into `panel.text`, so the panel has to outlive the list. Repeated numbers
  // are kept, and so are the entries of a repeated [Window Titles] section.
  std::vector<std::pair<int, std::string_view>> titles;
  for (const PanelLine& line : panel.lines)
    if (line.kind == PanelLine::Kind::entry && line.section >= 0 &&
        same_name(panel.sections[static_cast<std::size_t>(line.section)].name, "Window Titles"))
      if (auto number = numbered(panel.name(line), "window")) titles.emplace_back(*number, panel.value(line));
  return titles;
}

std::string gauge_of_entry(std::string_view value) {
  std::string target(value.substr(0, value.find(',')));
  // Quotes become blanks so that one trim takes them off together with the padding around them:
  // the value "a!b" , 1,2 gives a!b.
  std::replace(target.begin(), target.end(), '"', ' ');
  return std::string(trim(target));
}

std::string_view PanelText::line_text(const PanelLine& line) const {
  return std::string_view(text).substr(line.begin, line.end - line.begin);
}

std::string_view PanelText::name(const PanelLine& line) const {
  return std::string_view(text).substr(line.name_begin, line.name_end - line.name_begin);
}

std::string_view PanelText::value(const PanelLine& line) const {
  return std::string_view(text).substr(line.value_begin, line.value_end - line.value_begin);
}

const PanelSection* PanelText::find_section(std::string_view name) const {
  for (const PanelSection& section : sections)
    if (same_name(section.name, name)) return &section;
  return nullptr;
}

const PanelSection* PanelText::find_window(int number) const {
  for (const PanelSection& section : sections)
    if (section.window == number) return &section;
  return nullptr;
}

std::string PanelText::encode(std::string_view utf8) const {
  if (encoding == Encoding::bytes) return std::string(utf8);
  return utf16(utf8, encoding == Encoding::utf16le);
}

std::size_t PanelText::byte_offset(std::size_t offset) const {
  // Character 5 stands at byte 5 in a plain 8-bit file, at 8 behind a UTF-8 mark and at 2 + 10 =
  // 12 in UTF-16.
  return preamble + (encoding == Encoding::bytes ? offset : 2 * offset);
}

PanelText read_panel_text(std::string_view file) {
  PanelText panel;
  decode(file, panel);
  // Taken after decode(), and `panel.text` must not change from here on: this view and the offsets
  // stored below depend on it.
  const std::string_view text = panel.text;
  panel.lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t begin = 0;
  while (begin < text.size()) {
    PanelLine line;
    line.begin = begin;
    const std::size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
      line.end = line.next = text.size();
    } else {
      // The test against `begin` keeps an empty line from looking back past its own start. A
      // carriage return without a newline ends no line.
      const bool crlf = newline > begin && text[newline - 1] == '\r';
      line.end = crlf ? newline - 1 : newline;
      line.next = newline + 1;
      if (panel.line_ending.empty()) panel.line_ending = crlf ? "\r\n" : "\n";
    }
    classify(text, line);
    const std::size_t index = panel.lines.size();
    if (line.kind == PanelLine::Kind::section) {
      const std::string_view name = panel.name(line);
      panel.sections.push_back({std::string(name), index, index, numbered(name, "window")});
    } else if (line.kind == PanelLine::Kind::entry && !panel.sections.empty()) {
      panel.sections.back().last_entry = index;
    }
    // Counted after the push above, so a header line belongs to the section it opens; before the
    // first header this gives -1.
    line.section = static_cast<int>(panel.sections.size()) - 1;
    begin = line.next;
    panel.lines.push_back(line);
  }
  if (panel.line_ending.empty()) panel.line_ending = "\r\n";
  panel.ends_with_line_ending = text.empty() || text.back() == '\n';
  return panel;
}

std::optional<AnswerButtonEntry> find_answer_button_entry(const PanelText& panel) {
  return find_answer_button_entry(panel, std::nullopt, kAnswerButtonGauge);
}

std::optional<AnswerButtonEntry> find_answer_button_entry(const PanelText& panel, std::optional<int> window,
                                                          std::string_view gauge) {
  const PanelSection* numbered_window = window ? panel.find_window(*window) : nullptr;
  if (window && numbered_window == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < panel.lines.size(); ++i) {
    const PanelLine& line = panel.lines[i];
    if (line.kind != PanelLine::Kind::entry || line.section < 0) continue;
    const PanelSection& section = panel.sections[static_cast<std::size_t>(line.section)];
    // Compared by address, so a later section with the same number is passed over. Without a
    // wanted window the test is only whether there is a number, so [Window00] counts.
    if (window ? &section != numbered_window : !section.window) continue;
    if (numbered(panel.name(line), "gauge") && same_name(gauge_of_entry(panel.value(line)), gauge))
      return AnswerButtonEntry{section.name, std::string(panel.name(line)), std::string(panel.value(line)),
                               static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

// The reading is a temporary; the result outlives it because AnswerButtonEntry holds strings of
// its own.
std::optional<AnswerButtonEntry> find_answer_button_entry(std::string_view file) {
  return find_answer_button_entry(read_panel_text(file));
}

}  // namespace talvorn::panelswitch
