/*
 * Reads a panel configuration into windows and their gauges, collecting complaints instead of
 * giving up. read_panel_config loads the whole file and parse_panel_config walks it line by line,
 * the current window deciding where each key goes. Gauge lines are handed to parse_gauge_entry,
 * whose error text goes into the problem list with the line number. Only a file that cannot be
 * opened makes the whole read fail.
 */
#include "host/panel_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace talvorn::host {
namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](unsigned char a, unsigned char b) {
           return std::tolower(a) == std::tolower(b);
         });
}

// "Window" followed by digits only.
bool is_window_section(std::string_view name) {
  if (!starts_with_nocase(name, "window") || name.size() == 6) return false;
  return std::all_of(name.begin() + 6, name.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool is_gauge_key(std::string_view key) {
  if (!starts_with_nocase(key, "gauge") || key.size() == 5) return false;
  return std::all_of(key.begin() + 5, key.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The simulator's own windows have names for idents, such as GPS_PANEL or OVERHEAD_PANEL: a letter
// or underscore, then letters, digits and underscores. The crew cannot open them by number.
bool is_named_ident(std::string_view ident) {
  if (ident.empty() || std::isdigit(static_cast<unsigned char>(ident.front()))) return false;
  return std::all_of(ident.begin(), ident.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::optional<int> to_int(std::string_view s) {
  s = trim(s);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to be a number: "12px" stops early, while an empty text or a number too
  // large for an int sets ec, and each gives no value.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PanelGauge> parse_gauge_entry(std::string_view value, std::string& error) {
  PanelGauge g;
  g.value = std::string(value);
  std::string text(value);
  std::replace(text.begin(), text.end(), '"', ' ');
  // g.value already holds the entry untouched; here everything from the first // on is dropped,
  // inside the parameters too.
  if (auto comment = text.find("//"); comment != std::string::npos) text.erase(comment);

  std::vector<std::string> fields;
  std::size_t start = 0;
  // Path, x, y, width, height; whatever follows the fifth comma is the parameter string.
  while (fields.size() < 5) {
    const auto comma = text.find(',', start);
    // With a!b,1,2,3,4,P,Q the loop takes five fields and leaves P,Q as the parameters; with
    // a!b,1,2 it stops after two, and the rest, 2, becomes the third field below. Either way
    // fields is not empty afterwards.
    if (comma == std::string::npos) break;
    fields.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  const std::string rest = text.substr(start);
  if (fields.size() < 5) {
    fields.push_back(rest);
  } else {
    g.parameters = std::string(trim(rest));
  }

  const std::string_view target = trim(fields[0]);
  const auto bang = target.find('!');
  if (bang == std::string_view::npos || bang == 0 || bang + 1 == target.size()) {
    error = "\"" + std::string(target) + "\" does not name a gauge as folder\\file!gauge";
    return std::nullopt;
  }
  g.file = std::string(trim(target.substr(0, bang)));
  g.gauge = std::string(trim(target.substr(bang + 1)));
  // Width and height may be left out and then keep what PanelGauge starts with; x and y may not.
  if (fields.size() < 3) {
    error = "the entry has no position (x,y)";
    return std::nullopt;
  }
  int* const numbers[] = {&g.x, &g.y, &g.width, &g.height};
  for (std::size_t i = 1; i < fields.size(); ++i) {
    auto n = to_int(fields[i]);
    if (!n) {
      error = "\"" + std::string(trim(fields[i])) + "\" is not a number";
      return std::nullopt;
    }
    *numbers[i - 1] = *n;
  }
  return g;
}

PanelConfig parse_panel_config(std::string_view text) {
  PanelConfig config;
  PanelWindow* window = nullptr;
  int line_no = 0;
  auto problem = [&](const std::string& what) {
    config.problems.push_back("line " + std::to_string(line_no) + ": " + what);
  };
  // Lines end at '\n'; a '\r' before it is blank space, trimmed with the rest.
  for (std::size_t at = 0; at < text.size();) {
    // A last line without '\n' makes find return npos, which min cuts to the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = trim(text.substr(at, end - at));
    at = end + 1;
    ++line_no;
    if (line.empty() || line.front() == ';' || line.starts_with("//")) continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      const std::string_view name = trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
      // Any section header ends the current window, so keys under sections that are not windows
      // are skipped.
      window = nullptr;
      if (is_window_section(name)) {
        PanelWindow w;
        w.section = std::string(name);
        // Window00 (any run of zeros) is the main panel; the number may be longer than an int.
        w.main = name.substr(6).find_first_not_of('0') == std::string_view::npos;
        w.visible = w.main;
        w.line = line_no;
        config.windows.push_back(std::move(w));
        // The pointer stays good until the next push_back, which may move the vector; by then the
        // next header has already reset it.
        window = &config.windows.back();
      }
      continue;
    }
    if (window == nullptr) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = lower(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));
    if (key == "ident") {
      window->ident = std::string(value);
      if (!window->main) {
        auto id = to_int(value);
        // An ident of 3 sets the id; GPS_PANEL leaves the id as it was, without complaint; 0, a
        // negative number or an empty ident is reported.
        if (id && *id > 0) {
          window->id = static_cast<std::uint32_t>(*id);
        } else if (!is_named_ident(value)) {
          problem("[" + window->section + "] ident \"" + std::string(value) + "\" is not a window number");
        }
      }
    } else if (key == "visible") {
      // The main window stays visible whatever the key says; elsewhere a value that is no number
      // counts as 0 and hides the window.
      window->visible = window->main || to_int(value).value_or(0) != 0;
    } else if (is_gauge_key(key)) {
      std::string error;
      auto g = parse_gauge_entry(value, error);
      // One bad entry costs only itself: the window and its other gauges stay.
      if (!g) {
        problem("[" + window->section + "] " + key + ": " + error);
        continue;
      }
      g->key = key;
      g->line = line_no;
      window->gauges.push_back(std::move(*g));
    }
  }
  return config;
}

std::optional<PanelConfig> read_panel_config(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the panel configuration " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_panel_config(text.str());
}

}  // namespace talvorn::host
