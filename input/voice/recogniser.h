// The pilot's spoken answers recognised offline from 16 kHz mono audio. Two searches hear every
// utterance: one that knows only the answer words, and a loop of the acoustic model's phones that
// fits any speech at all. An utterance counts as the answer the first found only when that
// answer explains the sound nearly as well as the free phones do (the confidence, per 10 ms
// frame); a word outside the answers fits the phones far better than the nearest answer and is
// rejected instead of being forced onto it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "input/voice/answer_words.h"

namespace talvorn::voice {

inline constexpr int kSampleRate = 16000;

struct RecogniserSettings {
  std::string model_folder;  // the acoustic model (mdef, means, variances...)
  // The lowest confidence that counts: the answer's score less the phones' score, per frame
  // (log units of the recogniser, base 1.0001; 0 means as good as the free phones).
  double min_confidence = 3;
  // Silence that ends an utterance, in 10 ms frames: the answer is counted that long after the
  // pilot stops speaking.
  int end_silence_frames = 25;
  // How far above the background a frame must be to count as speech (the detector's threshold).
  double speech_threshold = 2.5;
};

// What one piece of audio brought.
struct Heard {
  Answer answer = Answer::kNone;  // counted: the nearest answer, confident enough
  bool utterance_ended = false;   // an utterance ended in this piece, answered or rejected
  std::string words;              // the nearest answer's words
  double confidence = 0;          // its confidence
};

class Recogniser {
 public:
  // Null, with the reason in `error`, when the model cannot be loaded.
  static std::unique_ptr<Recogniser> open(const RecogniserSettings& settings, std::string& error);
  ~Recogniser();
  Recogniser(const Recogniser&) = delete;
  Recogniser& operator=(const Recogniser&) = delete;

  // Audio as it comes: an utterance that ends in it is recognised at once.
  Heard feed(const std::int16_t* samples, std::size_t count);
  // Ends the utterance under way now and recognises it (the pilot let go of the talk button).
  Heard finish();
  // Drops the utterance under way unheard (the crew started speaking).
  void drop();
  bool in_speech() const { return in_utterance_; }

 private:
  struct Decoders;
  Recogniser(std::unique_ptr<Decoders> decoders, double min_confidence);

  std::unique_ptr<Decoders> decoders_;
  double min_confidence_;
  bool in_utterance_ = false;
};

// The answer an utterance heard as `words` gives: one answer entry alone, else none.
Answer answer_of(const std::string& words);

}  // namespace talvorn::voice
