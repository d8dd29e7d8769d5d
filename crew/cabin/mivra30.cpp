// mivra30, the cruise dialogue (window 19000): the pilot talks with the flight attendant in
// cruise. The special-request button lets the clock pick the cabin's special request, which the
// company's time report later answers; DRINK brings a coffee about three minutes later, window
// open or not.
#include <cmath>

#include "crew/cabin/dialogue_page.h"

namespace talvorn::cabin {
namespace {

SharedVariable lighton{"lighton"}, specl{"specl"};
SharedVariable* const kConnected[] = {&lighton, &specl};
Token tok_5{5};  // simulator clock seconds
Token tok_620{620};
Token* const kTokens[] = {&tok_5, &tok_620};

struct State {
  i32 drink_requested;
  i32 drink_ticks;
};
State st;

constexpr i32 kCoffeeAfter = 3200;  // ticks, about three minutes

// The clock's whole second picks the request: a fractional second such as 30.5 counts as 30,
// so exactly one request is made.
void special_request() {
  const double second = std::trunc(tok_5.value());
  if (second < 31) {
    sound::play("sound\\talvorn\\767\\facruise\\special1.wav");
    specl.set(0);
  }
  if (second > 30) {
    sound::play("sound\\talvorn\\767\\facruise\\special2.wav");
    specl.set(1);
  }
}

// A click while the coffee is on its way does not start the count again.
void ask_for_a_drink() { st.drink_requested = 1; }

constexpr u32 kWindow = 19000;
constexpr PageButton kButtons[] = {
    {{1, 2, 217, 19}, kSilent, kCloses},                                                             // title bar
    {{19, 26, 31, 20}, "sound\\talvorn\\767\\facruise\\incruise.wav", kStaysOpen},                   // CRZ
    {{55, 26, 32, 20}, kSilent, kStaysOpen, &special_request},                                       // SPCL REQ
    {{95, 26, 30, 20}, "sound\\talvorn\\767\\facruise\\nodist.wav", kStaysOpen},                     // NO DSRB
    {{135, 24, 28, 22}, "sound\\talvorn\\767\\facruise\\descent.wav", kStaysOpen},                   // TOD
    {{172, 20, 29, 26}, "sound\\talvorn\\767\\facruise\\arrearly.wav", kStaysOpen},                  // ARR EARLY
    {{18, 59, 30, 20}, "sound\\talvorn\\767\\facruise\\arrlate.wav", kStaysOpen},                    // ARR LATE
    {{55, 56, 30, 25}, "sound\\talvorn\\767\\facruise\\hold.wav", kStaysOpen},                       // HOLD
    {{93, 56, 32, 24}, "sound\\talvorn\\767\\facruise\\coffee.wav", kStaysOpen, &ask_for_a_drink},  // DRINK
    {{133, 58, 29, 21}, "sound\\talvorn\\767\\facruise\\food.wav", kStaysOpen},                      // FOOD
    {{172, 54, 31, 27}, "sound\\talvorn\\767\\facruise\\divertmech.wav", kStaysOpen},                // DVRT
};
constexpr auto kMouse = page_mouse_list<kWindow, kButtons>();

double GAUGE_STDCALL drink_service(abi::ElementHeader* e) {
  hide_tick(e);
  print(e, "%.2f", e->source_value);
  if (st.drink_requested == 1) ++st.drink_ticks;
  if (st.drink_ticks > kCoffeeAfter) {
    sound::play("sound\\talvorn\\767\\new\\coffee.wav");
    st = State{};
  }
  return 0;
}

void first_draw_reset() {
  st = State{};
  specl.set(0);
}

Text drink_tick{tick_look(184, 13, 38), &drink_service, nullptr};
Slider lit{0x1400, 0, 0, &overlay_shown_while<is_on<lighton>>, &overlay_shown_while<is_on<lighton>>, &drink_tick.h};
StaticPicture face{0x1300, &lit.h};

}  // namespace
}  // namespace talvorn::cabin

namespace talvorn {
const GaugeModule kModule = cabin::cabin_module(cabin::kConnected, cabin::kTokens, &cabin::first_draw_reset);
}

TALVORN_GAUGE("mivra30", &talvorn::cabin::face.h, talvorn::cabin::kMouse.data());
