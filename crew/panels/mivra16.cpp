// The takeoff performance sheet (window 9300) that the first officer hands the captain with his
// preflight report: the date, temperature, flight, altimeter setting and the takeoff speeds in
// his hand. A click hands it back; the first hand-back only is thanked.
#include "crew/panels/paper.h"

namespace talvorn {
namespace {

using form::Blank;
using paper::handwriting;

constexpr u32 kOwnWindow = 9300;
constexpr u32 kInk = 0x1F1F1F;
constexpr i32 kWeight = 400, kHeight = 20, kSpeedHeight = 26;

// Links the click to the sound: hand_back only counts, and thank_for_the_sheet acts on the count
// at a later tick.
struct State {
  i32 handed_back;  // clicks on the sheet
  i32 thanked;
};
State st;

SharedVariable lighton{"lighton"};
SharedVariable* const kConnected[] = {&lighton};

Token tok_745{745}, tok_746{746};  // the date
Token tok_341{341};                // outside air temperature
Token tok_75{75};                  // altimeter setting, hectopascals
Token tok_76{76};                  // altimeter setting, inches of mercury
Token tok_335{335};                // units: 0 imperial
Token* const kTokens[] = {&tok_745, &tok_746, &tok_341, &tok_75, &tok_76, &tok_335};

bool metric() { return tok_335.value() != 0; }
// Value and format both ask metric(), so they must change together: 1013 hectopascals prints
// without decimals, 29.92 inches with two.
double altimeter_setting() { return metric() ? tok_75.value() : tok_76.value(); }
const char* altimeter_format() { return metric() ? "%.0f" : "%.2f"; }
// The field is a template argument, so each speed gets its own plain function without parameters
// whose address a blank can hold. The record's integer is widened to double on return.
template <const aircraft::Field<i32>& F>
double speed() {
  return aircraft::read(F);
}
// This sheet takes its light from the shared variable, not from the record's panel_lighting field
// that paper::panel_lit reads.
bool lit() { return lighton.get() == 1; }

Blank b_day = form::number(&paper::token<tok_745>, "%.0f-");
Blank b_month = form::number(&paper::token<tok_746>, "%.0f");
Blank b_temperature = form::number(&paper::token<tok_341>, "%.0f");
Blank b_flight = form::text(&paper::flight_number, paper::kFlightNumberWidth);
// Takes a function for the format where the other blanks take a fixed string, because the number
// of decimals depends on the units.
Blank b_altimeter = form::number(&altimeter_setting, &altimeter_format);
Blank b_v1 = form::number(&speed<aircraft::field::v1>, "%.0f");
Blank b_vr = form::number(&speed<aircraft::field::vr>, "%.0f");
Blank b_v2 = form::number(&speed<aircraft::field::v2>, "%.0f");

// Clearing both counters lets the next hand-back be thanked again.
void first_draw_reset() { st = State{}; }

// Closes the window at once and leaves the sound to the tick element.
i32 GAUGE_STDCALL hand_back(const abi::MousePosition*, u32) {
  close_window(kOwnWindow);
  ++st.handed_back;
  return 0;
}

// Runs at every tick, so the thanked flag is what keeps the sound from repeating while the count
// stays at 1. After the first click the state goes from 1, 0 to 1, 1; a second click makes the
// count 2, and the test fails from then on.
void thank_for_the_sheet() {
  if (st.handed_back == 1 && st.thanked == 0) {
    sound::play("sound\\talvorn\\767\\misc\\pcsthanks.wav");
    st.thanked = 1;
  }
}

extern Slider lit_sheet;
extern Text f_day, f_month, f_temperature, f_flight, f_altimeter, f_v1, f_vr, f_v2, thanks;
StaticPicture background{0x1300, &lit_sheet.h};
Slider lit_sheet{0x1500, 0, 0, &overlay_shown_while<lit>, &overlay_shown_while<lit>, &f_day.h};
// The day brings its own dash and the month starts 17 pixels further right, so the two blanks read
// as one date such as 24-7.
Text f_day{handwriting(424, 64, kWeight, kHeight, kInk, 20), &form::lit_blank<b_day, lit>, &f_month.h};
Text f_month{handwriting(441, 64, kWeight, kHeight, kInk, 24), &form::lit_blank<b_month, lit>, &f_temperature.h};
Text f_temperature{handwriting(502, 62, kWeight, kHeight, kInk, 50), &form::lit_blank<b_temperature, lit>, &f_flight.h};
Text f_flight{handwriting(425, 80, kWeight, kHeight, kInk, 76), &form::lit_blank<b_flight, lit>, &f_altimeter.h};
Text f_altimeter{handwriting(502, 81, kWeight, kHeight, kInk, 60), &form::lit_blank<b_altimeter, lit>, &f_v1.h};
// The three speeds share one row at y 379 and use the taller kSpeedHeight.
Text f_v1{handwriting(171, 379, kWeight, kSpeedHeight, kInk, 50), &form::lit_blank<b_v1, lit>, &f_vr.h};
Text f_vr{handwriting(226, 379, kWeight, kSpeedHeight, kInk, 50), &form::lit_blank<b_vr, lit>, &f_v2.h};
Text f_v2{handwriting(279, 379, kWeight, kSpeedHeight, kInk, 50), &form::lit_blank<b_v2, lit>, &thanks.h};
// Prints no blank: it sits at the end of the chain to give thank_for_the_sheet its tick.
Text thanks{tick_look(0, 0), &tick_element<thank_for_the_sheet>, nullptr};

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 1, 668, 73, &hand_back),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// The speeds and the flight number need the aircraft binding, and the light needs the connected
// variable.
const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra16", &talvorn::background.h, talvorn::kMouse);
