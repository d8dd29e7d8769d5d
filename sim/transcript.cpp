/*
 * Turns the events of a flight into time-stamped lines, keeps them in order and prints them once
 * they can no longer change. Most events become a line at once, but a key event opens or extends a
 * run, whose single line is rewritten in place as the run grows. Settling drops the runs that have
 * lapsed and prints up to the first line an open run still holds, with printed_ marking how far
 * that got. Updates are expected in rising order, and finish comes last to release the lines still
 * held back.
 */
#include "sim/transcript.h"

#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "sim/names.h"

namespace talvorn::sim {
namespace {

constexpr char kPhrasePrefix[] = "sound\\talvorn\\767\\";

}  // namespace

std::string flight_time(std::uint64_t update) {
  // Whole tenths of a second, rounded down: update 100 at 18 a second gives 1000 / 18 = 55, shown
  // as 00:05.5.
  const std::uint64_t tenths = update * 10 / host::kUpdatesPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu.%llu", static_cast<unsigned long long>(tenths / 600),
                static_cast<unsigned long long>(tenths / 10 % 60), static_cast<unsigned long long>(tenths % 10));
  return text;
}

// "misc\cough" for "sound\talvorn\767\misc\cough.wav": the phrase as the crew's pages name it.
std::string phrase_name(const std::string& path) {
  std::string s = path;
  if (s.starts_with(kPhrasePrefix)) s.erase(0, sizeof kPhrasePrefix - 1);
  // A name that is nothing but ".wav" is kept, so stripping the ending never leaves an empty
  // phrase.
  if (s.size() > 4 && s.ends_with(".wav")) s.resize(s.size() - 4);
  return s;
}

bool phrase_matches(const std::string& path, const std::string& wanted) {
  if (wanted.empty()) return false;
  const std::string name = phrase_name(path);
  std::string want = wanted;
  std::replace(want.begin(), want.end(), '/', '\\');
  if (path == want || name == want) return true;
  // The tail must start right after a backslash, so "cough" matches "misc\cough" but "ough" does
  // not.
  auto ends_with_part = [](const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.ends_with(tail) && s[s.size() - tail.size() - 1] == '\\';
  };
  return ends_with_part(name, phrase_name(want)) || ends_with_part(path, want);
}

std::string phase_text(std::int32_t mode) {
  auto name = phase_name(mode);
  return std::to_string(mode) + (name ? " " + *name : " (the pages show no name for it)");
}

std::string key_event_text(std::uint32_t event) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", event);
  std::string text = "key event " + std::to_string(event) + " (" + hex + ")";
  if (auto name = key_event_name(event); !name.empty()) text += " " + name;
  return text;
}

std::string Transcript::stamped(std::uint64_t update, const std::string& module, const std::string& what) const {
  std::string text = flight_time(update) + "  " + module;
  // Short module names are padded to 8 characters to line the texts up; a longer name is kept
  // whole and pushes its text to the right.
  if (module.size() < 8) text.append(8 - module.size(), ' ');
  return text + "  " + what;
}

void Transcript::line(std::uint64_t update, const std::string& module, const std::string& what) {
  settle(update);
  lines_.push_back(stamped(update, module, what));
  // The new line is printed now if no run is open; otherwise it waits behind the run's line.
  settle(update);
}

std::string Transcript::run_text(const std::string& module, std::int32_t event, const Run& run) const {
  std::string what = key_event_text(static_cast<std::uint32_t>(event)) + ", value " + std::to_string(run.value);
  if (run.count > 1)
    what += ", \u00d7" + std::to_string(run.count) + " from " + flight_time(run.first) + " to " + flight_time(run.last);
  return stamped(run.first, module, what);
}

void Transcript::settle(std::uint64_t update) {
  std::size_t open_from = lines_.size();
  for (auto it = runs_.begin(); it != runs_.end();) {
    // A run last seen at update 10 is still open at 11, where it may go on, and has ended at 12.
    if (it->second.last + 1 < update) {
      it = runs_.erase(it);
    } else {
      open_from = std::min(open_from, it->second.line);
      ++it;
    }
  }
  for (; printed_ < open_from; ++printed_)
    if (!quiet_) out_ << lines_[printed_] << '\n';
}

void Transcript::finish() {
  // With no runs left, nothing holds a line back, so the update passed to settle makes no
  // difference.
  runs_.clear();
  settle(0);
}

std::string Transcript::window_text(std::uint32_t window) const {
  auto it = window_gauges_.find(window);
  const std::string shown = it != window_gauges_.end() ? it->second : "no crew module";
  return "window " + std::to_string(window) + " (" + shown + ")";
}

void Transcript::describe(const host::Event& e) {
  const std::string& who = e.module.empty() ? std::string("sim") : e.module;
  switch (e.kind) {
    case host::EventKind::Phrase: {
      std::string what = "says " + phrase_name(e.text);
      if (e.code != 0) what += " (looped)";
      if (!e.parts.empty()) what += " as sound \"" + e.parts.front() + "\"";
      line(e.update, who, what);
      break;
    }
    case host::EventKind::Sentence: {
      std::string what = "sentence \"" + e.text + "\":";
      for (const auto& part : e.parts) what += " " + phrase_name(part);
      if (e.parts.empty()) what += " (empty)";
      line(e.update, who, what);
      break;
    }
    case host::EventKind::SoundStopped:
      line(e.update, who, "stops sound \"" + e.text + "\"");
      break;
    case host::EventKind::AllSoundsStopped:
      line(e.update, who, "stops all sounds");
      break;
    case host::EventKind::KeyEvent: {
      // Lapsed runs must go before the lookup, or an event after a gap would be counted into an
      // old run.
      settle(e.update);
      auto key = std::make_pair(who, e.code);
      auto it = runs_.find(key);
      if (it != runs_.end() && it->second.value == e.value) {
        ++it->second.count;
        it->second.last = e.update;
      } else {
        // The same key with another value ends the old run, whose line stays as last written, and
        // starts a new one on a new line.
        if (it != runs_.end()) runs_.erase(it);
        lines_.emplace_back();
        it = runs_.emplace(key, Run{e.value, e.update, e.update, 1, lines_.size() - 1}).first;
      }
      // Rewritten for each event, so the count and the end time are current whenever the line is
      // finally printed.
      lines_[it->second.line] = run_text(who, e.code, it->second);
      settle(e.update);
      break;
    }
    case host::EventKind::WindowOpened:
      line(e.update, who, window_text(static_cast<std::uint32_t>(e.code)) + " opened");
      break;
    case host::EventKind::WindowClosed:
      line(e.update, who, window_text(static_cast<std::uint32_t>(e.code)) + " closed");
      break;
    case host::EventKind::Command: {
      std::string what = "aircraft command " + std::to_string(e.code);
      if (auto name = command_name(e.code); !name.empty()) what += " (" + name + ")";
      line(e.update, who, what + ", value " + std::to_string(e.value));
      break;
    }
    case host::EventKind::StatusCleared:
      line(e.update, who, "clears the sound status");
      break;
    case host::EventKind::Session:
      line(e.update, who, "opens the aircraft SDK session (" + std::to_string(e.code) + ", " + std::to_string(e.value) + ")");
      break;
  }
}

}  // namespace talvorn::sim
