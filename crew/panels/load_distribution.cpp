// The load distribution sheet, in two copies: the one the pilot opens from his papers (mivra28,
// window 16000, no lit copy) and the one the dispatcher brings to the flight deck (mivra19,
// window 9600, TALVORN_DISPATCH_COPY: lit with the panel and filled in a heavier hand). A click
// hands it back: the window closes and the dispatcher says thanks.
#include "crew/panels/paper.h"

namespace talvorn {
namespace {

using form::Blank;
using paper::handwriting;

constexpr u32 kGrey = 0x4F4F4F;
constexpr i32 kLight = 300, kLightHeight = 17;
#if defined(TALVORN_DISPATCH_COPY)
constexpr u32 kOwnWindow = 9600;
constexpr i32 kWeight = 400, kHeight = 20;
#define TALVORN_SHEET_NAME "mivra19"
#else
constexpr u32 kOwnWindow = 16000;
constexpr i32 kWeight = kLight, kHeight = kLightHeight;
#define TALVORN_SHEET_NAME "mivra28"
#endif

Token tok_745{745}, tok_746{746};  // the date
Token* const kTokens[] = {&tok_745, &tok_746};

Blank b_flight = form::text(&paper::flight_number, paper::kFlightNumberWidth);
Blank b_from = form::text(&paper::origin, paper::kAirportWidth);
Blank b_to = form::text(&paper::destination, paper::kAirportWidth);
Blank b_day = form::number(&paper::token<tok_745>, "%.0f/");
Blank b_month = form::number(&paper::token<tok_746>, "%.0f");
Blank b_printed_name = form::fixed("M. Ostrander");
Blank b_signed = form::fixed("MO");

i32 GAUGE_STDCALL hand_back(const abi::MousePosition*, u32) {
  close_window(kOwnWindow);
  sound::play("sound\\talvorn\\767\\dist\\thanks.wav");
  return 0;
}

extern Text f_flight, f_from, f_to, f_day, f_month, f_printed_name, f_signed;
Text f_flight{handwriting(45, 38, kWeight, kHeight, kGrey), &form::blank<b_flight>, &f_from.h};
Text f_from{handwriting(117, 37, kWeight, kHeight, kGrey), &form::blank<b_from>, &f_to.h};
// The second routing entry keeps the light hand on both copies.
Text f_to{handwriting(254, 36, kLight, kLightHeight, kGrey), &form::blank<b_to>, &f_day.h};
Text f_day{handwriting(275, 262, kWeight, kHeight, kGrey, 24), &form::blank<b_day>, &f_month.h};
Text f_month{handwriting(295, 262, kWeight, kHeight, kGrey, 24), &form::blank<b_month>, &f_printed_name.h};
Text f_printed_name{handwriting(277, 246, kWeight, kHeight, kGrey, 84), &form::blank<b_printed_name>, &f_signed.h};
Text f_signed{handwriting(363, 244, kWeight, kHeight, kGrey, 40), &form::blank<b_signed>, nullptr};

#if defined(TALVORN_DISPATCH_COPY)
extern Slider lit;
StaticPicture background{0x1100, &lit.h};
Slider lit{0x1200, 0, 0, &overlay_shown_while<paper::panel_lit>, &overlay_shown_while<paper::panel_lit>, &f_flight.h};
#else
StaticPicture background{0x1100, &f_flight.h};
#endif

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(0, 0, 829, 81, &hand_back),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = {},
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE(TALVORN_SHEET_NAME, &talvorn::background.h, talvorn::kMouse);
