/*
 * Keeps a timeline of sounds, in update ticks, and plays nothing itself. Starting a sound appends
 * its start and end to history_, and live_ holds the indices of entries that may still be running
 * or waiting. The questions about what plays compare those spans with the caller's `now`, which
 * must not go back, because ended entries are dropped from live_ for good.
 */
#include "host/sound_model.h"

#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvorn::host {
namespace {
constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();
constexpr int kUpdatesPerSecond = 18;

}  // namespace

SoundModel::SoundModel(std::filesystem::path sim_folder, int default_ticks)
    : sim_folder_(std::move(sim_folder)), default_ticks_(default_ticks) {}

std::filesystem::path SoundModel::file_of(const std::string& path) const {
  std::string relative = path;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  std::filesystem::path file = sim_folder_ / relative;
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

int SoundModel::ticks_of(const std::string& path) {
  auto it = lengths_.find(path);
  if (it != lengths_.end()) return it->second;
  int ticks = default_ticks_;
  if (auto file = file_of(path); !file.empty()) {
    // A damaged recording plays for the default length, as one that is not installed.
    std::vector<std::uint8_t> bytes;
    std::string why;
    // Rounded up so that a sound is not cut short: 1.21 seconds times 18 is 21.78, hence 22 ticks.
    // Even an empty recording lasts one tick.
    if (wav::read_phrase_file(file, bytes, why))
      if (auto info = wav::parse_wav(bytes, why)) ticks = std::max(1, static_cast<int>(std::ceil(info->seconds() * kUpdatesPerSecond)));
  }
  // The default length is remembered too, so a recording installed later is not noticed by this
  // model.
  lengths_.emplace(path, ticks);
  return ticks;
}

bool SoundModel::play(const std::string& path, const std::string& name, bool loop, std::uint64_t now) {
  // A named loop that still runs is not started twice; one-shot sounds and loops without a name
  // may overlap themselves.
  if (loop && !name.empty())
    for (std::size_t i : live_)
      if (history_[i].loop && history_[i].name == name && history_[i].end > now) return false;
  PlayedSound s{path, name, loop, now, loop ? kForever : now + static_cast<std::uint64_t>(ticks_of(path))};
  live_.push_back(history_.size());
  history_.push_back(std::move(s));
  return true;
}

bool SoundModel::stop(const std::string& name, std::uint64_t now) {
  bool stopped = false;
  for (std::size_t i : live_) {
    PlayedSound& s = history_[i];
    if (s.name == name && s.end > now) {
      s.end = std::max(s.start, now);
      stopped = true;
    }
  }
  return stopped;
}

void SoundModel::terminate(std::uint64_t now) {
  // A group's later recordings may not have begun yet. One due at 40 and ended at 30 gets the end
  // 40, an empty span, instead of an end before its start.
  for (PlayedSound& s : history_)
    if (s.end > now) s.end = std::max(s.start, now);
}

void SoundModel::delete_group(const std::string& group) { groups_.erase(group); }

void SoundModel::add_to_group(const std::string& path, const std::string& group) { groups_[group].push_back(path); }

std::vector<std::string> SoundModel::play_group(const std::string& group, std::uint64_t now) {
  auto it = groups_.find(group);
  if (it == groups_.end()) return {};
  // Queues the recordings end to end: from tick 100, lengths of 20 and 30 give 100 to 120 and 120
  // to 150.
  std::uint64_t at = now;
  for (const std::string& path : it->second) {
    const auto length = static_cast<std::uint64_t>(ticks_of(path));
    live_.push_back(history_.size());
    history_.push_back(PlayedSound{path, {}, false, at, at + length});
    at += length;
  }
  return it->second;
}

bool SoundModel::playing(std::uint64_t now) const {
  if (stuck_) return true;
  // Time only moves forward: a sound that has ended stays ended.
  std::erase_if(live_, [&](std::size_t i) { return history_[i].end <= now; });
  for (std::size_t i : live_) {
    const PlayedSound& s = history_[i];
    // Clearing the status hides what had been added and had started by then. After a clear at 110,
    // the first span above no longer counts, but the second does from 120 on.
    if (i < status_cleared_before_ && s.start <= status_cleared_at_) continue;
    if (s.start <= now && now < s.end) return true;
  }
  return false;
}

// Unlike playing(), this ignores both the stuck flag and a cleared status.
bool SoundModel::heard(std::uint64_t now) const {
  std::erase_if(live_, [&](std::size_t i) { return history_[i].end <= now; });
  for (std::size_t i : live_)
    if (history_[i].start <= now && now < history_[i].end) return true;
  return false;
}

void SoundModel::clear_status(std::uint64_t now) {
  stuck_ = false;
  status_cleared_before_ = history_.size();
  status_cleared_at_ = now;
}

}  // namespace talvorn::host
