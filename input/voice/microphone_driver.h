// The table of entry points through which, natively, the simulator stand-in serves the pilot's
// microphone. Its microphone library ("Microphone") hands the table out; the stand-in fills it
// and decides what the microphone hears.
#pragma once

#include <cstdint>

extern "C" {

struct TalvornMicrophoneTable {
  void* host;
  // 0: recording starts; anything else: there is no microphone.
  int (*open)(void* host);
  // Up to `capacity` samples (16 kHz mono); waits a little and answers 0 when none came;
  // negative once the microphone is gone.
  int (*read)(void* host, std::int16_t* samples, int capacity);
  void (*close)(void* host);
  // One line for the simulator's record.
  void (*note)(void* host, const char* line);
};

// Exported by the microphone library: the table the stand-in attached, or null.
typedef const TalvornMicrophoneTable* (*TalvornMicrophoneFn)();
// Exported by the microphone library: attaches a stand-in's table (null detaches it).
typedef void (*TalvornAttachMicrophoneFn)(const TalvornMicrophoneTable* table);
}
