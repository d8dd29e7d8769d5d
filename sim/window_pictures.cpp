/*
 * Draws gauges' windows into PNG files and, when a folder is set, builds an HTML page that shows
 * them. Both ways to a picture go through draw(), which puts problems in the transcript; write()
 * then hands its outcome to the caller, while take() names the file itself, records a Shot and
 * remembers a failure. start() has to succeed before take() runs, since the pictures go straight
 * into the folder it creates. The page is built from the recorded shots, so it comes last.
 */
#include "sim/window_pictures.h"

#include <algorithm>
#include <chrono>
#include "host/host.h"
#include "host/whole_file.h"

namespace talvorn::sim {
namespace {

// Works in one pass over the original text, so the ampersand an entity brings in is not escaped
// again. The double quote is covered because results also land inside double-quoted attributes.
std::string html_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

bool WindowPictures::start(std::string& error) {
  if (folder_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_)) {
    error = "cannot make the snapshots folder " + folder_.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

host::Snapshot WindowPictures::draw(const host::Host& host, const std::string& gauge) {
  host::Snapshot shot = painter_.draw(host, gauge);
  // The set is keyed by the problem's text alone and lasts as long as the object, so the same text
  // from another gauge or a later picture is not told again.
  for (const auto& problem : shot.problems)
    if (problems_told_.insert(problem).second) transcript_.line(host.now(), "sim", "picture of " + gauge + ": " + problem);
  return shot;
}

bool WindowPictures::write(const host::Host& host, const std::string& gauge, const std::filesystem::path& file,
                           std::string& error) {
  const auto began = std::chrono::steady_clock::now();
  const host::Snapshot shot = draw(host, gauge);
  bool written = false;
  if (shot.picture.width == 0) {
    error = "nothing to draw " + gauge + "'s window on" + (shot.problems.empty() ? "" : ": " + shot.problems.front());
  } else {
    written = host::write_png(shot.picture, file, error);
  }
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return written;
}

void WindowPictures::take(const host::Host& host, const std::string& gauge, const std::string& why) {
  std::string name = flight_time(host.now());
  // Windows allows no colon in a file name: 12:34.5 for a gauge called radar gives
  // 12-34.5-radar.png.
  std::replace(name.begin(), name.end(), ':', '-');
  name += "-" + gauge + ".png";
  const auto began = std::chrono::steady_clock::now();
  const host::Snapshot shot = draw(host, gauge);
  if (shot.picture.width == 0) return;  // the reason is in the transcript
  std::string error;
  const bool written = host::write_png(shot.picture, folder_ / name, error);
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (!written) {
    transcript_.line(host.now(), "sim", error);
    failed_ = true;
    return;
  }
  // A window drawn twice within a tenth of a second keeps one entry, with its latest picture.
  const bool listed = std::any_of(shots_.begin(), shots_.end(), [&](const Shot& s) { return s.file == name; });
  // A repeat keeps the first entry's time and reason, so a window that opens just before the
  // flight ends stays listed as opened.
  if (!listed) shots_.push_back(Shot{name, host.now(), host.window_of(gauge), gauge, why});
}

void WindowPictures::window_opened(const host::Host& host, std::uint32_t window) {
  if (folder_.empty()) return;
  // Two gauges in the same window give two pictures, one under each gauge's name; window 0 matches
  // none.
  for (const auto& gauge : host.gauges())
    if (window != 0 && host.window_of(gauge) == window) take(host, gauge, "opened");
}

void WindowPictures::flight_ended(const host::Host& host) {
  if (folder_.empty()) return;
  for (const auto& gauge : host.gauges()) {
    const auto window = host.window_of(gauge);
    if (window != 0 && host.window_open(window)) take(host, gauge, "open at the end of the flight");
  }
  std::string error;
  if (!write_index(error)) {
    transcript_.line(host.now(), "sim", error);
    failed_ = true;
    return;
  }
  transcript_.line(host.now(), "sim",
                   std::to_string(shots_.size()) + " window pictures in " + (folder_ / "index.html").string());
}

bool WindowPictures::write_index(std::string& error) const {
  const std::string title = "The crew's windows: " + html_escaped(flight_);
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title>\n"
      "<style>body{background:#202428;color:#e0e0e0;font-family:sans-serif}"
      "figure{display:inline-block;vertical-align:top;margin:8px}"
      "img{display:block;border:1px solid #606468}</style></head><body>\n"
      "<h1>" + title + "</h1>\n<p>In the order they were drawn: each window when it opened, and every window open at the end.</p>\n";
  // The bare file name works as the image source because the page lies in the same folder as the
  // pictures.
  for (const Shot& s : shots_)
    html += "<figure><img src=\"" + html_escaped(s.file) + "\" alt=\"" + html_escaped(s.gauge) + "\"><figcaption>" +
            flight_time(s.update) + " window " + std::to_string(s.window) + " (" + html_escaped(s.gauge) + "), " +
            html_escaped(s.why) + "</figcaption></figure>\n";
  html += "</body></html>\n";
  return host::write_whole_file(folder_ / "index.html", html, error);
}

}  // namespace talvorn::sim
