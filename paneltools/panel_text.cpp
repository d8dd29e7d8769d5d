#include "paneltools/panel_text.h"

#include <algorithm>

namespace talvorn::panelswitch {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The file's characters: its bytes after a UTF-8 byte order mark, or its UTF-16 code units with
// those outside ASCII read as '?'.
void decode(std::string_view file, PanelText& panel) {
  auto starts = [&](std::string_view mark) { return file.substr(0, mark.size()) == mark; };
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    const bool little = starts("\xFF\xFE");
    panel.encoding = little ? PanelText::Encoding::utf16le : PanelText::Encoding::utf16be;
    panel.preamble = 2;
    const std::size_t units = (file.size() - 2) / 2;
    panel.text.resize(units);
    for (std::size_t i = 0; i < units; ++i) {
      const auto low = static_cast<unsigned char>(file[2 + 2 * i + (little ? 0 : 1)]);
      const auto high = static_cast<unsigned char>(file[2 + 2 * i + (little ? 1 : 0)]);
      panel.text[i] = high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
    }
    return;
  }
  panel.preamble = starts("\xEF\xBB\xBF") ? 3 : 0;
  panel.text = std::string(file.substr(panel.preamble));
}

void classify(std::string_view content, PanelLine& line) {
  const std::string_view text = trim(content);
  if (text.empty()) {
    line.kind = PanelLine::Kind::blank;
  } else if (text.front() == ';' || text.starts_with("//")) {
    line.kind = PanelLine::Kind::comment;
  } else if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      line.kind = PanelLine::Kind::unreadable;
    } else {
      line.kind = PanelLine::Kind::section;
      line.name = std::string(trim(text.substr(1, close - 1)));
    }
  } else if (const std::size_t equals = text.find('=');
             equals != std::string_view::npos && !trim(text.substr(0, equals)).empty()) {
    line.kind = PanelLine::Kind::entry;
    line.name = std::string(trim(text.substr(0, equals)));
    line.value = std::string(trim(text.substr(equals + 1)));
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
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 6) return std::nullopt;
  if (!same_name(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  int number = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string gauge_of_entry(std::string_view value) {
  std::string target(value.substr(0, value.find(',')));
  std::replace(target.begin(), target.end(), '"', ' ');
  return std::string(trim(target));
}

std::string_view PanelText::line_text(const PanelLine& line) const {
  return std::string_view(text).substr(line.begin, line.end - line.begin);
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

std::size_t PanelText::byte_offset(std::size_t offset) const {
  return preamble + (encoding == Encoding::bytes ? offset : 2 * offset);
}

PanelText read_panel_text(std::string_view file) {
  PanelText panel;
  decode(file, panel);
  const std::string_view text = panel.text;
  std::size_t begin = 0;
  while (begin < text.size()) {
    PanelLine line;
    line.begin = begin;
    const std::size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
      line.end = line.next = text.size();
    } else {
      const bool crlf = newline > begin && text[newline - 1] == '\r';
      line.end = crlf ? newline - 1 : newline;
      line.next = newline + 1;
      if (panel.line_ending.empty()) panel.line_ending = crlf ? "\r\n" : "\n";
    }
    classify(text.substr(line.begin, line.end - line.begin), line);
    const std::size_t index = panel.lines.size();
    if (line.kind == PanelLine::Kind::section) {
      panel.sections.push_back({line.name, index, index, numbered(line.name, "window")});
    } else if (line.kind == PanelLine::Kind::entry && !panel.sections.empty()) {
      panel.sections.back().last_entry = index;
    }
    line.section = static_cast<int>(panel.sections.size()) - 1;
    begin = line.next;
    panel.lines.push_back(std::move(line));
  }
  if (panel.line_ending.empty()) panel.line_ending = "\r\n";
  panel.ends_with_line_ending = text.empty() || text.back() == '\n';
  return panel;
}

std::optional<AnswerButtonEntry> find_answer_button_entry(const PanelText& panel) {
  const PanelSection* main = panel.find_window(0);
  if (main == nullptr) return std::nullopt;
  const int main_index = static_cast<int>(main - panel.sections.data());
  for (std::size_t i = main->header + 1; i < panel.lines.size() && panel.lines[i].section == main_index; ++i) {
    const PanelLine& line = panel.lines[i];
    if (line.kind == PanelLine::Kind::entry && numbered(line.name, "gauge") &&
        same_name(gauge_of_entry(line.value), kAnswerButtonGauge))
      return AnswerButtonEntry{main->name, line.name, line.value, static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

std::optional<AnswerButtonEntry> find_answer_button_entry(std::string_view file) {
  return find_answer_button_entry(read_panel_text(file));
}

}  // namespace talvorn::panelswitch
