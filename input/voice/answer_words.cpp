/*
 * Holds the fixed table that gives each answer word its phones and its colour, and hands it out as
 * a read-only view.
 */
#include "input/voice/answer_words.h"

namespace talvorn::voice {
namespace {

constexpr AnswerWord kWords[] = {
    {"check", "CH EH K", Answer::kGreen},
    {"checked", "CH EH K T", Answer::kGreen},
    {"set", "S EH T", Answer::kGreen},
    {"yes", "Y EH S", Answer::kGreen},
    {"go ahead", "G OW|AH HH EH D", Answer::kGreen},
    {"affirmative", "AH F ER M AH T IH V", Answer::kGreen},
    {"roger", "R AA JH ER", Answer::kGreen},
    {"standby", "S T AE N D B AY", Answer::kRed},
    {"stand by", "S T AE N D|B AY", Answer::kRed},
    {"negative", "N EH G AH T IH V", Answer::kRed},
    {"no", "N OW", Answer::kRed},
    {"wait", "W EY T", Answer::kRed},
};

}  // namespace

// The view points into a constant with static lifetime, so callers may keep it.
std::span<const AnswerWord> answer_words() { return kWords; }

}  // namespace talvorn::voice
