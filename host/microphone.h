// The pilot's microphone as the stand-in serves it to the voice answers (natively, through the
// stand-in's microphone library): what the pilot says is queued and heard in real time of the
// simulator, one update's worth of 16 kHz samples at the end of each update, over a faint room
// noise. While the microphone has something to hear, each update waits until the listener has
// taken and recognised that update's samples, as a recogniser that keeps up with a real
// microphone would have; with nothing to hear, updates do not wait at all.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "input/voice/microphone_driver.h"

namespace talvorn::host {

class Microphone {
 public:
  static constexpr int kSampleRate = 16000;

  Microphone();

  // The pilot speaks: the samples (16 kHz mono) are heard from the next update on, with a moment
  // of the room before and after them.
  void speak(const std::vector<std::int16_t>& samples);
  // Whether the pilot's machine has a microphone at all.
  void set_present(bool present);

  // The end of one update: hands the listener this update's samples and waits until it took
  // them (at most a few seconds of real time; a listener that does not keep up is noted).
  void end_update();

  bool recording() const;                     // the listener opened it and has not closed it
  std::size_t queued() const;                 // samples still to be heard
  std::vector<std::string> notes() const;     // lines the listener left for the record, in order
  std::size_t note_count() const;
  const TalvornMicrophoneTable* table() const { return &table_; }

  struct Calls;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::int16_t> queued_;     // what the pilot said, not yet heard
  std::deque<std::int16_t> delivered_;  // heard, not yet taken by the listener
  bool present_ = true;
  bool open_ = false;
  bool reader_waiting_ = false;
  double owed_ = 0;        // fraction of a sample carried from one update to the next
  std::uint32_t room_ = 1;  // the room noise's generator
  std::vector<std::string> notes_;
  TalvornMicrophoneTable table_;
};

// A recording as the microphone hears it: 16 kHz mono 16-bit, from a PCM WAV file at any rate
// and channel count. False, with the reason, when the file cannot be read.
bool read_recording(const std::filesystem::path& file, std::vector<std::int16_t>& samples, std::string& why);

}  // namespace talvorn::host
