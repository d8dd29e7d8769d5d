#include "paneltools/panel_merge.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "paneltools/panel_text.h"

namespace talvorn::panelswitch {

namespace {

using Kind = PanelLine::Kind;

std::string numbered_name(const char* prefix, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", prefix, number);
  return name;
}

std::optional<long> as_number(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

// Two idents name the same window: the same number ("09000" is 9000), else the same name in any
// case.
bool same_ident(std::string_view a, std::string_view b) {
  const auto na = as_number(a), nb = as_number(b);
  if (na || nb) return na == nb;
  return same_name(a, b);
}

// A line as it may be shown in a message: at most 60 characters, control characters as '?'.
std::string shown(std::string_view text) {
  std::string out(text.substr(0, 60));
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  if (text.size() > 60) out += "...";
  return out;
}

std::vector<MergeProblem> unreadable_lines(const PanelText& panel, MergeProblem::File file) {
  std::vector<MergeProblem> problems;
  for (std::size_t i = 0; i < panel.lines.size(); ++i) {
    if (panel.lines[i].kind != Kind::unreadable) continue;
    MergeProblem& problem = problems.emplace_back(MergeProblem{file, static_cast<int>(i) + 1, "\""});
    problem.text += shown(panel.line_text(panel.lines[i]));
    problem.text += "\" is not a [section], an entry or a comment";
  }
  return problems;
}

// The value of the first entry `key` of section `index`.
std::optional<std::string_view> entry_value(const PanelText& panel, std::size_t index, std::string_view key) {
  const PanelSection& section = panel.sections[index];
  for (std::size_t i = section.header + 1; i <= section.last_entry; ++i) {
    const PanelLine& line = panel.lines[i];
    if (line.kind == Kind::entry && same_name(panel.name(line), key)) return panel.value(line);
  }
  return std::nullopt;
}

// The crew file as the merge uses it.
struct Crew {
  struct Window {
    std::size_t section;  // index in the crew file's sections
    int number;           // its number in the crew file
  };
  std::optional<std::size_t> main;  // the [Window00] section
  std::vector<Window> windows;      // the others, in the order of the file
  std::vector<std::pair<int, std::string_view>> titles;  // [Window Titles]: number, title
};

Crew read_crew(const PanelText& crew) {
  Crew result;
  for (std::size_t s = 0; s < crew.sections.size(); ++s) {
    const PanelSection& section = crew.sections[s];
    if (!section.window) continue;
    if (*section.window != 0) {
      result.windows.push_back({s, *section.window});
    } else if (!result.main) {
      result.main = s;
    }
  }
  if (const PanelSection* titles = crew.find_section("Window Titles")) {
    for (std::size_t i = titles->header + 1; i <= titles->last_entry; ++i) {
      const PanelLine& line = crew.lines[i];
      if (line.kind != Kind::entry) continue;
      if (auto number = numbered(crew.name(line), "window")) result.titles.emplace_back(*number, crew.value(line));
    }
  }
  return result;
}

bool in_titles(const PanelText& panel, const PanelLine& line) {
  return line.section >= 0 && same_name(panel.sections[line.section].name, "Window Titles");
}

// The highest window number the aircraft uses, in its titles or its sections; 0 without any.
int highest_window(const PanelText& own) {
  int highest = 0;
  for (const PanelSection& section : own.sections)
    if (section.window) highest = std::max(highest, *section.window);
  for (const PanelLine& line : own.lines)
    if (line.kind == Kind::entry && in_titles(own, line))
      if (auto number = numbered(own.name(line), "window")) highest = std::max(highest, *number);
  return highest;
}

class Merge {
 public:
  Merge(std::string_view aircraft_file, std::string_view crew_file)
      : file_(aircraft_file), own_(read_panel_text(aircraft_file)), crew_text_(read_panel_text(crew_file)),
        crew_(read_crew(crew_text_)), eol_(own_.line_ending) {}

  PanelMerge run() {
    PanelMerge result;
    result.problems = unreadable_lines(own_, MergeProblem::File::aircraft);
    for (MergeProblem& problem : unreadable_lines(crew_text_, MergeProblem::File::crew))
      result.problems.push_back(std::move(problem));

    number_crew_windows();
    add_titles();
    add_main_panel();
    for (std::size_t k = 0; k < crew_.windows.size(); ++k)
      add_window(crew_.windows[k].section, numbered_name("Window", numbers_[k]));
    for (const Clash& clash : clashes_) result.problems.push_back(clash_problem(clash));
    result.file = apply();
    return result;
  }

 private:
  struct Insertion {
    std::size_t offset;  // in own_.text
    std::string text;
  };
  struct Clash {
    std::size_t own_line;
    std::string crew_window;  // the section name it is added under
  };

  void number_crew_windows() {
    int next = highest_window(own_);
    for (std::size_t k = 0; k < crew_.windows.size(); ++k) numbers_.push_back(++next);
  }

  // The new number of the crew's window `number`: that of the first crew section with it.
  std::optional<int> new_number(int number) const {
    for (std::size_t k = 0; k < crew_.windows.size(); ++k)
      if (crew_.windows[k].number == number) return numbers_[k];
    return std::nullopt;
  }

  void insert_after(std::size_t line, std::string text) {
    insertions_.push_back({own_.lines[line].next, std::move(text)});
  }

  // Appends a section at the end of the file, after a blank line.
  void append_section(const std::string& header, const std::vector<std::string>& lines) {
    std::string text = own_.lines.empty() && end_text_.empty() ? "" : eol_;
    text += "[" + header + "]" + eol_;
    for (const std::string& line : lines) text += line + eol_;
    end_text_ += text;
  }

  void add_titles() {
    const bool own_main = own_.find_window(0) != nullptr;
    const PanelSection* own_titles = own_.find_section("Window Titles");
    bool own_main_title = false;
    for (const PanelLine& line : own_.lines)
      if (line.kind == Kind::entry && in_titles(own_, line) && numbered(own_.name(line), "window") == 0)
        own_main_title = true;

    std::vector<std::string> titles;
    for (const auto& [number, title] : crew_.titles) {
      std::optional<int> added = number == 0 ? (own_main || own_main_title ? std::nullopt : std::optional<int>(0))
                                             : new_number(number);
      if (added) titles.push_back(numbered_name("Window", *added) + "=" + std::string(title));
    }
    if (titles.empty()) return;
    if (own_titles == nullptr) {
      append_section("Window Titles", titles);
      return;
    }
    std::string text;
    for (const std::string& title : titles) text += title + eol_;
    insert_after(own_titles->last_entry, std::move(text));
  }

  void add_main_panel() {
    if (!crew_.main) return;
    const PanelSection* own_main = own_.find_window(0);
    if (own_main == nullptr) {
      add_window(*crew_.main, "Window00");
      return;
    }
    const int main_index = static_cast<int>(own_main - own_.sections.data());
    int next = 0;
    for (const PanelLine& line : own_.lines)
      if (line.section == main_index && line.kind == Kind::entry)
        if (auto number = numbered(own_.name(line), "gauge")) next = std::max(next, *number + 1);
    std::string text;
    const PanelSection& crew_main = crew_text_.sections[*crew_.main];
    for (std::size_t i = crew_main.header + 1; i <= crew_main.last_entry; ++i) {
      const PanelLine& line = crew_text_.lines[i];
      if (line.kind == Kind::entry && numbered(crew_text_.name(line), "gauge"))
        text += numbered_name("gauge", next++) + "=" + std::string(crew_text_.value(line)) + eol_;
    }
    if (!text.empty()) insert_after(own_main->last_entry, std::move(text));
  }

  // A crew window section added at the end under `header`, its lines as the crew file has them.
  void add_window(std::size_t crew_section, const std::string& header) {
    std::vector<std::string> lines;
    const PanelSection& section = crew_text_.sections[crew_section];
    for (std::size_t i = section.header + 1; i <= section.last_entry; ++i)
      lines.emplace_back(crew_text_.line_text(crew_text_.lines[i]));
    const bool main = header == "Window00";
    if (main && !entry_value(crew_text_, crew_section, "visible")) lines.push_back("visible=1");
    append_section(header, lines);
    if (auto ident = entry_value(crew_text_, crew_section, "ident")) note_clashes(*ident, header);
  }

  void note_clashes(std::string_view crew_ident, const std::string& added_as) {
    for (std::size_t i = 0; i < own_.lines.size(); ++i) {
      const PanelLine& line = own_.lines[i];
      if (line.kind != Kind::entry || line.section < 0 || !own_.sections[line.section].window) continue;
      if (same_name(own_.name(line), "ident") && same_ident(own_.value(line), crew_ident))
        clashes_.push_back({i, added_as});
    }
  }

  MergeProblem clash_problem(const Clash& clash) const {
    const PanelLine& line = own_.lines[clash.own_line];
    return {MergeProblem::File::aircraft, static_cast<int>(clash.own_line) + 1,
            "[" + shown(own_.sections[line.section].name) + "] ident=" + shown(own_.value(line)) +
                " is also the ident of the crew's window added as [" + clash.crew_window + "]"};
  }

  std::string apply() {
    if (!end_text_.empty()) insertions_.push_back({own_.text.size(), end_text_});
    std::stable_sort(insertions_.begin(), insertions_.end(),
                     [](const Insertion& a, const Insertion& b) { return a.offset < b.offset; });
    std::string out;
    out.reserve(file_.size() + 4096);
    std::size_t copied = 0;
    bool ended = own_.ends_with_line_ending;
    for (const Insertion& insertion : insertions_) {
      const std::size_t at = own_.byte_offset(insertion.offset);
      out.append(file_.substr(copied, at - copied));
      copied = at;
      // The file's last line gets a line ending before anything is added after it.
      if (insertion.offset == own_.text.size() && !ended) {
        out += own_.encode(eol_);
        ended = true;
      }
      out += own_.encode(insertion.text);
    }
    out.append(file_.substr(copied));
    return out;
  }

  std::string_view file_;
  PanelText own_;
  PanelText crew_text_;
  Crew crew_;
  std::string eol_;
  std::vector<int> numbers_;  // the new numbers of crew_.windows
  std::vector<Insertion> insertions_;
  std::string end_text_;
  std::vector<Clash> clashes_;
};

}  // namespace

PanelMerge merge_crew_panel(std::string_view aircraft_file, std::string_view crew_file) {
  return Merge(aircraft_file, crew_file).run();
}

}  // namespace talvorn::panelswitch
