// The record of what the crew said and did, one event per call into the simulator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvorn::host {

enum class EventKind {
  Phrase,            // text: phrase path; name, loop for named sounds
  Sentence,          // text: group; parts: its phrases in order
  SoundStopped,      // text: sound name
  AllSoundsStopped,
  KeyEvent,          // code: event, value
  WindowOpened,      // code: window
  WindowClosed,      // code: window
  Command,           // code, value
  Session,           // code, value: the two session arguments
  StatusCleared,     // the sound status set to 0 (Set_sound_status_zero)
};

struct Event {
  std::uint64_t update = 0;
  std::string module = {};  // the gauge that did it
  EventKind kind = EventKind::Phrase;
  std::string text = {};
  std::vector<std::string> parts = {};
  std::int32_t code = 0;
  std::int32_t value = 0;
};

const char* to_string(EventKind kind);

}  // namespace talvorn::host
