// What every crew fixture shares: the stand-in simulator (started afresh for the next case of a
// table by restart()), its faults reported as test failures, and the transcript read back by the
// phrases' short names ("to\set60") and by the commands and key events the crew sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"

namespace talvorn::host {

inline constexpr const char* kPhraseFolder = "sound\\talvorn\\767\\";

// "to\set60" -> the path the crew hands to the sound library.
inline std::string phrase(const std::string& folder_file) { return kPhraseFolder + folder_file + ".wav"; }

// The path the crew handed over -> "to\set60"; a path from elsewhere stays whole.
inline std::string short_name(const std::string& path) {
  const std::string prefix = kPhraseFolder;
  std::string s = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".wav") == 0) s.resize(s.size() - 4);
  return s;
}

class CrewFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& f : host.faults()) ADD_FAILURE() << f;
  }

  // A fresh simulator for the next case of a table: the crew loaded anew, sound groups empty.
  void restart() {
    TearDown();
    host_slot_.reset();
    host_slot_.emplace();
    SetUp();
  }

  std::size_t mark() const { return host.transcript().size(); }
  std::vector<Event> events_since(std::size_t from, EventKind kind) const {
    std::vector<Event> found;
    const auto& t = host.transcript();
    for (std::size_t i = from; i < t.size(); ++i)
      if (t[i].kind == kind) found.push_back(t[i]);
    return found;
  }

  // What the crew said from transcript position `from` on: phrases by short name, sentences as
  // "group:" followed by their parts' short names.
  std::vector<std::string> said_since(std::size_t from) const {
    std::vector<std::string> said;
    const auto& t = host.transcript();
    for (std::size_t i = from; i < t.size(); ++i) {
      if (t[i].kind == EventKind::Phrase) said.push_back(short_name(t[i].text));
      if (t[i].kind == EventKind::Sentence) {
        said.push_back(t[i].text + ":");
        for (const std::string& p : t[i].parts) said.push_back(short_name(p));
      }
    }
    return said;
  }
  // The phrases alone, sentences left out.
  std::vector<std::string> phrases_since(std::size_t from) const {
    std::vector<std::string> said;
    for (const Event& e : events_since(from, EventKind::Phrase)) said.push_back(short_name(e.text));
    return said;
  }
  int count_said(const std::string& folder_file, std::size_t from = 0) const {
    int n = 0;
    for (const std::string& s : phrases_since(from)) n += s == folder_file ? 1 : 0;
    return n;
  }
  // The update in which the crew said `folder_file` (the first time from `from` on), or 0.
  std::uint64_t said_at(const std::string& folder_file, std::size_t from = 0) const {
    for (const Event& e : events_since(from, EventKind::Phrase))
      if (e.text == phrase(folder_file)) return e.update;
    return 0;
  }

  // The update of the first aircraft command `code` (key event `event`) from `from` on, or 0, and
  // how many were sent.
  std::uint64_t sent_at(int code, std::size_t from = 0) const {
    for (const Event& e : events_since(from, EventKind::Command))
      if (e.code == code) return e.update;
    return 0;
  }
  int count_sent(int code, std::size_t from = 0) const {
    int n = 0;
    for (const Event& e : events_since(from, EventKind::Command)) n += e.code == code ? 1 : 0;
    return n;
  }
  std::uint64_t key_at(abi::u32 event, std::size_t from = 0) const {
    for (const Event& e : events_since(from, EventKind::KeyEvent))
      if (static_cast<abi::u32>(e.code) == event) return e.update;
    return 0;
  }
  int count_keys(abi::u32 event, std::size_t from = 0) const {
    int n = 0;
    for (const Event& e : events_since(from, EventKind::KeyEvent)) n += static_cast<abi::u32>(e.code) == event ? 1 : 0;
    return n;
  }

 private:
  std::optional<Host> host_slot_{std::in_place};

 protected:
  Host& host = *host_slot_;
};

}  // namespace talvorn::host
