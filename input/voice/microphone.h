// The pilot's microphone as the voice answers hear it: 16 kHz mono, 16-bit, read in pieces on
// the listening thread. On Windows it is waveIn's default recording device; natively the stand-in
// simulator's microphone. Also where the listening thread says why it is not listening.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace talvorn::voice {

class Microphone {
 public:
  virtual ~Microphone() = default;
  // Up to `capacity` samples; waits a little for them and answers 0 when none came. Negative
  // when the device is gone.
  virtual int read(std::int16_t* samples, int capacity) = 0;
};

// Null, with the reason in `error`, when there is no microphone to record from.
std::unique_ptr<Microphone> open_microphone(std::string& error);

// One line where the pilot or a maintainer finds it (natively: the simulator stand-in's record;
// on Windows: %TEMP%\talvorn-voice.log).
void note(const std::string& line);

}  // namespace talvorn::voice
