// The captain's answer to a crew situation (window 31000): one button, ANSWER, whose phrase
// depends on the situation the first-officer command panel raised.
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 31000;

// Neither variable is owned here; kModule only connects to them, so their values are shared with
// other gauges.
SharedVariable lighton{"lighton"}, situation{"situation"};
SharedVariable* const kConnected[] = {&lighton, &situation};

// Writes the shared lighton, so other gauges connected to it see the 0 too. The situation is left
// as it was raised.
void first_draw_reset() { lighton.set(0); }

bool lit() { return lighton.get() == 1; }

double GAUGE_STDCALL answer_text(abi::ElementHeader* e) {
  print(e, "ANSWER");
  show_lit_if(e, lit());
  return 0;
}

constexpr TextLook kAnswerLook{47, 36, 122, 18, 0xFFFFFF, "Arial", 400};

// Declared ahead because each element holds the address of the next: background, lit_picture,
// answer.
extern Slider lit_picture;
extern Text answer;
StaticPicture background{0x1100, &lit_picture.h};
Slider lit_picture{0x1200, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &answer.h};
Text answer{kAnswerLook, &answer_text, nullptr};

struct Answer {
  i32 situation;
  Phrase phrase;
};
// Codes must stay distinct, because the click handler plays every row that matches.
constexpr Answer kAnswers[] = {
    {1, "sound\\talvorn\\767\\sit\\ar1.wav"},     {11, "sound\\talvorn\\767\\sit\\ar3.wav"},
    {2, "sound\\talvorn\\767\\sit\\smoke.wav"},   {3, "sound\\talvorn\\767\\sit\\sicpax1.wav"},
    {33, "sound\\talvorn\\767\\sit\\sicpax2.wav"},
};

// Any other situation closes the window without a word.
abi::i32 GAUGE_STDCALL answer_situation(const abi::MousePosition*, abi::u32) {
  // The loop has no break: 33 matches only the last row and plays sicpax2.wav, while 4 matches
  // none. The situation is not cleared, so another click with the same value plays the same
  // phrase.
  for (const Answer& a : kAnswers)
    if (a.situation == situation.get()) sound::play(a.phrase);
  close_window(kWindow);
  return 0;
}

// The click area has the text's left edge and width but is taller, 31 to 59 against 36 to 54.
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(47, 31, 122, 28, &answer_situation),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra39", &talvorn::background.h, talvorn::kMouse);
