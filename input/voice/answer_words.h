// The words the pilot answers the crew with: each counts as one press of the green or the red
// button. Everything else the pilot or the cockpit says counts nothing.
#pragma once

#include <span>

namespace talvorn::voice {

enum class Answer { kNone, kGreen, kRed };

struct AnswerWord {
  const char* words;           // as spoken, lower case, words separated by one blank
  const char* pronunciation;   // the acoustic model's phones, one entry per word of `words`, by "|"
  Answer answer;
};

std::span<const AnswerWord> answer_words();

}  // namespace talvorn::voice
