// What the first officer reads as numbers, digit by digit: the four sentences of the approach
// briefing, the landing checklist's altimeters and the altitude check at the final approach fix.
#pragma once

#include "framework/gauge_abi.h"
#include "framework/sound.h"

namespace talvorn::mivra26 {

inline constexpr Sentence kElevationSentence{"apptdze"};
inline constexpr Sentence kSpeedsSentence{"vref"};
inline constexpr Sentence kAltimeterSentence{"alt"};
inline constexpr Sentence kCourseSentence{"course"};
inline constexpr Sentence kLandingAltimeterSentence{"lalt"};
inline constexpr Sentence kFixCheckSentence{"check"};

// Each built once per approach. At the first briefing line: touchdown zone elevation, reference speeds and minimums,
// altimeter setting and course, from this update's numbers.
void build_briefing_sentences();
// The landing checklist's altimeter setting.
void build_landing_altimeter_sentence();
// The altitude at the fix, `feet` (the altitude there less 30).
void build_fix_check_sentence(abi::i32 feet);
// Forgets the sentences of one approach, for the next.
void forget_approach_sentences();

// The briefing's autobrake line for the aircraft's autobrake selector (field 284), or none.
const Phrase* autobrake_briefing(abi::i32 selector);

}  // namespace talvorn::mivra26
