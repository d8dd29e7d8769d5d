#include "paneltools/panel_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>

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
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  long number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return negative ? -number : number;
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

// The value without a "//" comment after it, trimmed.
std::string_view without_comment(std::string_view value) { return trim(value.substr(0, value.find("//"))); }

// The numbers of a list such as "1024,768": nothing when one of them is no whole number.
std::optional<std::vector<long>> numbers(std::string_view list) {
  std::vector<long> result;
  list = without_comment(list);
  if (list.empty()) return result;
  for (std::size_t begin = 0; begin <= list.size();) {
    const std::size_t comma = std::min(list.find(',', begin), list.size());
    const std::optional<long> number = as_number(trim(list.substr(begin, comma - begin)));
    if (!number) return std::nullopt;
    result.push_back(*number);
    begin = comma + 1;
  }
  return result;
}

struct Size {
  long width = 0, height = 0;
};

// Where a gauge entry puts its gauge: "name, x, y[, width, height][, parameters]". The numbers
// and the bytes of the value they stand in.
struct GaugePlace {
  std::array<long, 4> values{};                                // x, y, width, height
  std::array<std::pair<std::size_t, std::size_t>, 4> spans{};  // begin, end in the value
  int count = 0;                                               // 2 (no size) or 4
};

std::optional<GaugePlace> gauge_place(std::string_view value) {
  const std::string_view body = value.substr(0, value.find("//"));
  GaugePlace place;
  std::size_t begin = body.find(',');
  while (begin != std::string_view::npos && place.count < 4) {
    ++begin;
    const std::size_t end = std::min(body.find(',', begin), body.size());
    const std::string_view field = trim(body.substr(begin, end - begin));
    const std::optional<long> number = as_number(field);
    if (!number) break;
    const auto at = static_cast<std::size_t>(field.data() - value.data());
    place.values[static_cast<std::size_t>(place.count)] = *number;
    place.spans[static_cast<std::size_t>(place.count)] = {at, at + field.size()};
    ++place.count;
    begin = end < body.size() ? end : std::string_view::npos;
  }
  if (place.count < 2) return std::nullopt;
  if (place.count == 3) place.count = 2;  // a width without its height is no size
  return place;
}

// The entry value with the place's numbers replaced by `values` (as many as the place has).
std::string with_place(std::string_view value, const GaugePlace& place, const std::array<long, 4>& values) {
  std::string out(value);
  for (int i = place.count - 1; i >= 0; --i) {
    const auto [begin, end] = place.spans[static_cast<std::size_t>(i)];
    out.replace(begin, end - begin, std::to_string(values[static_cast<std::size_t>(i)]));
  }
  return out;
}

// One axis of a crew gauge scaled from the crew's window to the aircraft's, inside it.
std::pair<long, long> scaled(long at, long length, long from, long to) {
  if (from <= 0 || to <= 0) return {at, length};
  long begin = static_cast<long>(static_cast<long long>(at) * to / from);
  long size = static_cast<long>(static_cast<long long>(at + length) * to / from) - begin;
  size = std::clamp(size, 1L, to);
  begin = std::clamp(begin, 0L, to - size);
  return {begin, size};
}

// The crew file as the merge uses it.
struct Crew {
  struct Window {
    std::size_t section;  // index in the crew file's sections
    int number;           // its number in the crew file
  };
  std::optional<std::size_t> main;  // the [Window00] section
  std::vector<Window> windows;      // the others, in the order of the file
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
  return result;
}

// The highest window number the aircraft uses, in its titles or its sections; 0 without any.
int highest_window(const PanelText& own) {
  int highest = 0;
  for (const PanelSection& section : own.sections)
    if (section.window) highest = std::max(highest, *section.window);
  for (const auto& [number, title] : window_titles(own)) highest = std::max(highest, number);
  return highest;
}

bool is_gauge_entry(const PanelText& panel, const PanelLine& line) {
  return line.kind == Kind::entry && numbered(panel.name(line), "gauge").has_value();
}

class Merge {
 public:
  Merge(std::string_view aircraft_file, std::string_view crew_file, const AutopilotLayers& layers,
        const BitmapSize& bitmaps)
      : file_(aircraft_file), own_(read_panel_text(aircraft_file)), crew_text_(read_panel_text(crew_file)),
        crew_(read_crew(crew_text_)), layers_(layers), bitmaps_(bitmaps), eol_(own_.line_ending) {}

  PanelMerge run() {
    problems_ = unreadable_lines(own_, MergeProblem::File::aircraft);
    for (MergeProblem& problem : unreadable_lines(crew_text_, MergeProblem::File::crew))
      problems_.push_back(std::move(problem));

    find_target();
    lay_over_autopilot_panel(layers_.panel_layer, panel_view(), "the main panel");
    lay_over_autopilot_panel(layers_.larger_layer, larger_view(), "a second 2D window");
    number_crew_windows();
    add_titles();
    add_main_panel();
    for (std::size_t k = 0; k < crew_.windows.size(); ++k)
      if (numbers_[k]) add_window(crew_.windows[k].section, numbered_name("Window", *numbers_[k]));
    for (const Clash& clash : clashes_) problems_.push_back(clash_problem(clash));
    return {apply(), std::move(problems_)};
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
  struct AutopilotEntry {
    std::size_t section;  // of the aircraft's file
    GaugePlace place;
  };

  // ---- Where the crew goes -------------------------------------------------------------------

  void find_target() {
    for (std::size_t s = 0; s < own_.sections.size() && !target_; ++s)
      if (own_.sections[s].window)
        if (auto ident = entry_value(own_, s, "ident"); ident && same_name(without_comment(*ident), "MAIN_PANEL"))
          target_ = s;
    for (std::size_t s = 0; s < own_.sections.size() && !target_; ++s)
      if (own_.sections[s].window)
        if (auto visible = entry_value(own_, s, "visible"); visible && as_number(without_comment(*visible)) == 1)
          target_ = s;
  }

  // The size of a window in its design units, as the simulator reads it. Nothing when the window
  // gives none (no size_mm, no picture: the crew's places are kept), and nothing, told, when what
  // it gives cannot be read.
  std::optional<Size> window_size(const PanelText& panel, std::size_t s, MergeProblem::File file) {
    const std::optional<std::string_view> size_mm = entry_value(panel, s, "size_mm");
    std::optional<std::string_view> name = entry_value(panel, s, "file_1024");
    if (!name) name = entry_value(panel, s, "file");
    if (!size_mm && !name) return std::nullopt;
    const std::optional<std::vector<long>> given = size_mm ? numbers(*size_mm) : std::vector<long>{};
    if (given && given->size() == 2 && (*given)[0] > 0 && (*given)[1] > 0) return Size{(*given)[0], (*given)[1]};
    std::optional<PixelSize> picture;
    if (name && bitmaps_) picture = bitmaps_(without_comment(*name));
    if (given && picture && picture->width > 0 && picture->height > 0) {
      if (given->size() == 1 && (*given)[0] > 0)
        return Size{(*given)[0], static_cast<long>(static_cast<long long>((*given)[0]) * picture->height / picture->width)};
      if (given->empty()) return Size{picture->width, picture->height};
    }
    problems_.push_back({file, static_cast<int>(panel.sections[s].header) + 1,
                         "[" + shown(panel.sections[s].name) + "]: its size (size_mm and its background picture) "
                         "cannot be read, so the crew's gauges keep their own places and sizes in it"});
    return std::nullopt;
  }

  // The aircraft's entries of its autopilot panel gauge in its 2D windows.
  std::vector<AutopilotEntry> autopilot_entries() const {
    std::vector<AutopilotEntry> entries;
    if (layers_.aircraft_gauge.empty()) return entries;
    for (const PanelLine& line : own_.lines) {
      if (!is_gauge_entry(own_, line) || line.section < 0) continue;
      const auto s = static_cast<std::size_t>(line.section);
      if (!own_.sections[s].window || !same_name(gauge_of_entry(own_.value(line)), layers_.aircraft_gauge)) continue;
      if (auto place = gauge_place(own_.value(line))) entries.push_back({s, *place});
    }
    return entries;
  }

  // The autopilot panel as the main panel shows it: its entry in the main-panel window.
  std::optional<AutopilotEntry> panel_view() const {
    for (const AutopilotEntry& entry : autopilot_entries())
      if (entry.section == target_) return entry;
    return std::nullopt;
  }

  // The larger view: its widest entry in another window.
  std::optional<AutopilotEntry> larger_view() const {
    std::optional<AutopilotEntry> widest;
    for (const AutopilotEntry& entry : autopilot_entries()) {
      if (entry.section == target_) continue;
      const long width = entry.place.count == 4 ? entry.place.values[2] : 0;
      if (!widest || width > (widest->place.count == 4 ? widest->place.values[2] : 0)) widest = entry;
    }
    return widest;
  }

  // Puts the crew's gauge `gauge` over the aircraft's autopilot panel entry, or reports why not.
  void lay_over_autopilot_panel(std::string_view gauge, const std::optional<AutopilotEntry>& view, const char* where) {
    if (gauge.empty()) return;
    for (std::size_t i = 0; i < crew_text_.lines.size(); ++i) {
      const PanelLine& line = crew_text_.lines[i];
      if (!is_gauge_entry(crew_text_, line) || !same_name(gauge_of_entry(crew_text_.value(line)), gauge)) continue;
      const std::optional<GaugePlace> own_place = gauge_place(crew_text_.value(line));
      if (!view || !own_place) {
        problems_.push_back({MergeProblem::File::aircraft, 0,
                             "the aircraft's autopilot panel (" + std::string(layers_.aircraft_gauge) + ") is not in " +
                                 where + ": the crew's " + shown(gauge) + " lies at the crew's place"});
        return;
      }
      std::array<long, 4> values = own_place->values;
      for (int k = 0; k < view->place.count; ++k) values[static_cast<std::size_t>(k)] = view->place.values[static_cast<std::size_t>(k)];
      add_gauge(view->section, with_place(crew_text_.value(line), *own_place, values));
      laid_over_.push_back(i);
      return;
    }
  }

  bool laid_over(std::size_t crew_line) const {
    return std::find(laid_over_.begin(), laid_over_.end(), crew_line) != laid_over_.end();
  }

  // A crew window with gauges, every one of them laid over the aircraft's panel: not added.
  bool emptied(std::size_t crew_section) const {
    const PanelSection& section = crew_text_.sections[crew_section];
    bool any = false;
    for (std::size_t i = section.header + 1; i <= section.last_entry; ++i) {
      if (!is_gauge_entry(crew_text_, crew_text_.lines[i])) continue;
      if (!laid_over(i)) return false;
      any = true;
    }
    return any;
  }

  void number_crew_windows() {
    int next = highest_window(own_);
    if (crew_.main && !target_) main_number_ = own_.find_window(0) ? ++next : 0;
    for (const Crew::Window& window : crew_.windows)
      numbers_.push_back(emptied(window.section) ? std::nullopt : std::optional<int>(++next));
  }

  // The new number of the crew's window `number`.
  std::optional<int> new_number(int number) const {
    if (number == 0) return main_number_;
    for (std::size_t k = 0; k < crew_.windows.size(); ++k)
      if (crew_.windows[k].number == number) return numbers_[k];
    return std::nullopt;
  }

  // ---- What is added ---------------------------------------------------------------------------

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

  // A gauge entry added to the aircraft's window `s`, numbered after its highest gaugeNN.
  void add_gauge(std::size_t s, const std::string& value) {
    auto [at, added] = gauges_added_.try_emplace(s);
    if (added) {
      int next = 0;
      for (const PanelLine& line : own_.lines)
        if (line.section == static_cast<int>(s) && line.kind == Kind::entry)
          if (auto number = numbered(own_.name(line), "gauge")) next = std::max(next, *number + 1);
      at->second.first = next;
    }
    at->second.second += numbered_name("gauge", at->second.first++) + "=" + value + eol_;
  }

  void add_titles() {
    const auto own_titles_read = window_titles(own_);
    const bool own_main_title = std::any_of(own_titles_read.begin(), own_titles_read.end(),
                                            [](const auto& title) { return title.first == 0; });
    std::vector<std::string> titles;
    for (const auto& [number, title] : window_titles(crew_text_)) {
      const std::optional<int> added = new_number(number);
      if (added && !(*added == 0 && own_main_title)) titles.push_back(numbered_name("Window", *added) + "=" + std::string(title));
    }
    if (titles.empty()) return;
    const PanelSection* own_titles = own_.find_section("Window Titles");
    if (own_titles == nullptr) return append_section("Window Titles", titles);
    std::string text;
    for (const std::string& title : titles) text += title + eol_;
    insert_after(own_titles->last_entry, std::move(text));
  }

  void add_main_panel() {
    if (!crew_.main) return;
    if (!target_) return add_window(*crew_.main, numbered_name("Window", *main_number_));
    const std::optional<Size> from = window_size(crew_text_, *crew_.main, MergeProblem::File::crew);
    const std::optional<Size> to = window_size(own_, *target_, MergeProblem::File::aircraft);
    const PanelSection& crew_main = crew_text_.sections[*crew_.main];
    for (std::size_t i = crew_main.header + 1; i <= crew_main.last_entry; ++i) {
      const PanelLine& line = crew_text_.lines[i];
      if (!is_gauge_entry(crew_text_, line) || laid_over(i)) continue;
      const std::string_view value = crew_text_.value(line);
      const std::optional<GaugePlace> place = gauge_place(value);
      if (!place || !from || !to) {
        add_gauge(*target_, std::string(value));
        continue;
      }
      std::array<long, 4> values = place->values;
      const long width = place->count == 4 ? values[2] : 0, height = place->count == 4 ? values[3] : 0;
      std::tie(values[0], values[2]) = scaled(values[0], width, from->width, to->width);
      std::tie(values[1], values[3]) = scaled(values[1], height, from->height, to->height);
      add_gauge(*target_, with_place(value, *place, values));
    }
  }

  // A crew window section added at the end under `header`, its lines as the crew file has them
  // but for gauges laid over the aircraft's panel.
  void add_window(std::size_t crew_section, const std::string& header) {
    std::vector<std::string> lines;
    const PanelSection& section = crew_text_.sections[crew_section];
    for (std::size_t i = section.header + 1; i <= section.last_entry; ++i)
      if (!laid_over(i)) lines.emplace_back(crew_text_.line_text(crew_text_.lines[i]));
    if (crew_.main == crew_section && !entry_value(crew_text_, crew_section, "visible")) lines.push_back("visible=1");
    append_section(header, lines);
    if (auto ident = entry_value(crew_text_, crew_section, "ident")) note_clashes(*ident, header);
  }

  void note_clashes(std::string_view crew_ident, const std::string& added_as) {
    for (std::size_t i = 0; i < own_.lines.size(); ++i) {
      const PanelLine& line = own_.lines[i];
      if (line.kind != Kind::entry || line.section < 0 || !own_.sections[static_cast<std::size_t>(line.section)].window)
        continue;
      if (same_name(own_.name(line), "ident") && same_ident(own_.value(line), crew_ident))
        clashes_.push_back({i, added_as});
    }
  }

  MergeProblem clash_problem(const Clash& clash) const {
    const PanelLine& line = own_.lines[clash.own_line];
    return {MergeProblem::File::aircraft, static_cast<int>(clash.own_line) + 1,
            "[" + shown(own_.sections[static_cast<std::size_t>(line.section)].name) + "] ident=" + shown(own_.value(line)) +
                " is also the ident of the crew's window added as [" + clash.crew_window + "]"};
  }

  std::string apply() {
    for (const auto& [s, added] : gauges_added_) insert_after(own_.sections[s].last_entry, added.second);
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
  const AutopilotLayers& layers_;
  const BitmapSize& bitmaps_;
  std::string eol_;
  std::optional<std::size_t> target_;       // the aircraft's main-panel window, a section of own_
  std::optional<int> main_number_;          // the crew's main panel as a window of its own
  std::vector<std::optional<int>> numbers_;  // the new numbers of crew_.windows; nothing: not added
  std::vector<std::size_t> laid_over_;       // crew lines laid over the aircraft's autopilot panel
  std::map<std::size_t, std::pair<int, std::string>> gauges_added_;  // by own section: next number, lines
  std::vector<Insertion> insertions_;
  std::string end_text_;
  std::vector<Clash> clashes_;
  std::vector<MergeProblem> problems_;
};

}  // namespace

std::optional<PixelSize> bitmap_size(std::string_view header) {
  if (header.size() < 26 || header.substr(0, 2) != "BM") return std::nullopt;
  auto int32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(header[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
  };
  const long width = int32(18), height = int32(22);  // a negative height: rows from the top
  if (width <= 0 || height == 0) return std::nullopt;
  return PixelSize{width, height < 0 ? -height : height};
}

PanelMerge merge_crew_panel(std::string_view aircraft_file, std::string_view crew_file, const AutopilotLayers& layers,
                            const BitmapSize& bitmaps) {
  return Merge(aircraft_file, crew_file, layers, bitmaps).run();
}

}  // namespace talvorn::panelswitch
