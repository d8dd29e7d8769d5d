// mivra22, the public address page (window 10000): the captain's announcements to the
// passengers. Most buttons say one announcement at once; T/O SEQ says the takeoff number set on
// its display, and CRZ MSG the cruise message put together from the city, ride and arrival time
// set on the page.
#include "crew/cabin/dialogue_page.h"
#include "crew/cabin/mivra22/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"
#include "framework/stepper.h"

namespace talvorn::mivra22 {

State st;
SharedVariable padest{"padest"};
Token tok_3{3};

namespace {

using cabin::kStaysOpen;
using cabin::PageButton;

SharedVariable lightson{"lightson"}, grossw{"grossw"};
SharedVariable* const kConnected[] = {&padest, &lightson, &grossw};
Token* const kTokens[] = {&tok_3};

constexpr u32 kWindow = 10000;

// --- The announcements of one button each.
constexpr PageButton kAnnouncements[] = {
    {{39, 32, 31, 28}, "sound\\talvorn\\767\\capa\\welcome.wav", kStaysOpen},        // WELCOME
    {{118, 29, 34, 29}, "sound\\talvorn\\767\\capa\\depdelay.wav", kStaysOpen},      // DEP DELAY
    {{198, 30, 35, 30}, "sound\\talvorn\\767\\capa\\depdelayatc.wav", kStaysOpen},   // RAMP HOLD
    {{277, 31, 34, 28}, "sound\\talvorn\\767\\capa\\gatereturn.wav", kStaysOpen},    // GATE RTRN
    {{200, 86, 32, 31}, "sound\\talvorn\\767\\capa\\rejected.wav", kStaysOpen},      // RTO
    {{280, 86, 30, 33}, "sound\\talvorn\\767\\capa\\rejectedcont.wav", kStaysOpen},  // RTO CONT
    {{21, 236, 31, 28}, "sound\\talvorn\\767\\capa\\tod.wav", kStaysOpen},           // TOD
    {{73, 235, 33, 29}, "sound\\talvorn\\767\\capa\\mapann.wav", kStaysOpen},        // MAP
    {{129, 234, 30, 28}, "sound\\talvorn\\767\\capa\\nosmoke.wav", kStaysOpen},      // NO SMOKE LAV
    {{184, 236, 30, 25}, "sound\\talvorn\\767\\capa\\turb.wav", kStaysOpen},         // TURB
    {{36, 310, 34, 28}, "sound\\talvorn\\767\\capa\\divertwx.wav", kStaysOpen},      // DIVERT (WX)
    {{118, 310, 34, 30}, "sound\\talvorn\\767\\capa\\divertmech.wav", kStaysOpen},   // DIVERT(MECH)
    {{199, 313, 31, 29}, "sound\\talvorn\\767\\capa\\sickpax.wav", kStaysOpen},      // DIVERT(SICK)
    {{278, 313, 32, 27}, "sound\\talvorn\\767\\capa\\airrage.wav", kStaysOpen},      // DIVERT (AR)
};
template <std::size_t I>
constexpr abi::MouseRect announcement() {
  return cabin::button_area<kWindow, kAnnouncements, I>();
}

constexpr Phrase kTakeoffNumbers[] = {
    "sound\\talvorn\\767\\capa\\no1.wav", "sound\\talvorn\\767\\capa\\no2.wav", "sound\\talvorn\\767\\capa\\no3.wav",
    "sound\\talvorn\\767\\capa\\no4.wav", "sound\\talvorn\\767\\capa\\no5.wav",
};
constexpr Bounds kTakeoffSequence{1, 5}, kCity{0, kNoCity}, kArrivalTime{0, 2};

// --- The other buttons and the displays.
i32 GAUGE_STDCALL close_page(const abi::MousePosition*, u32) {
  aircraft::command(aircraft::cmd::item_379, 1);
  close_window(kWindow);
  return 0;
}
i32 GAUGE_STDCALL announce_takeoff_sequence(const abi::MousePosition*, u32) {
  // Bounded: before the page's first draw the number is still 0.
  sound::play_entry(kTakeoffNumbers, st.takeoff_sequence - 1);
  return 0;
}
i32 GAUGE_STDCALL set_takeoff_sequence(const abi::MousePosition*, u32 flags) {
  st.takeoff_sequence = stepped(st.takeoff_sequence, kTakeoffSequence, flags);
  return 0;
}
i32 GAUGE_STDCALL ask_for_cruise_message(const abi::MousePosition*, u32) {
  st.cruise_requested = 1;
  return 0;
}
i32 GAUGE_STDCALL set_city(const abi::MousePosition*, u32 flags) {
  padest.set(stepped(city(), kCity, flags));
  return 0;
}
i32 GAUGE_STDCALL switch_ride(const abi::MousePosition*, u32) {
  st.ride = 1 - st.ride;
  return 0;
}
i32 GAUGE_STDCALL set_arrival_time(const abi::MousePosition*, u32 flags) {
  st.arrival_time = stepped(st.arrival_time, kArrivalTime, flags);
  return 0;
}

constexpr u32 kLeft = abi::kMouseLeftSingle;
constexpr u32 kStepper = 0xA0200000;  // left steps down, right up
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 0, 346, 26, &close_page, kLeft),  // title bar
    announcement<0>(),                              // WELCOME
    announcement<1>(),                              // DEP DELAY
    announcement<2>(),                              // RAMP HOLD
    announcement<3>(),                              // GATE RTRN
    mouse_area(39, 93, 29, 29, &announce_takeoff_sequence, kLeft),  // T/O SEQ
    mouse_area(128, 99, 38, 22, &set_takeoff_sequence, kStepper),   // its display
    announcement<4>(),                                              // RTO
    announcement<5>(),                                              // RTO CONT
    mouse_area(36, 168, 34, 29, &ask_for_cruise_message, kLeft),    // CRZ MSG
    mouse_area(197, 145, 90, 21, &set_city, kStepper),              // CITY display
    mouse_area(198, 173, 89, 20, &switch_ride, kLeft),              // RIDE display
    mouse_area(197, 200, 88, 22, &set_arrival_time, kStepper),      // TIME display
    announcement<6>(),                                              // TOD
    announcement<7>(),                                              // MAP
    announcement<8>(),                                              // NO SMOKE LAV
    announcement<9>(),                                              // TURB
    announcement<10>(),                                             // DIVERT (WX)
    announcement<11>(),                                             // DIVERT(MECH)
    announcement<12>(),                                             // DIVERT(SICK)
    announcement<13>(),                                             // DIVERT (AR)
    mouse_end_parent(),
    mouse_end(),
};

// --- The page's face and displays.
constexpr const char* kRides[] = {"SMOOTH", "BUMPY"};
constexpr const char* kArrivalTimes[] = {"ON TIME", "EARLY", "LATE"};

bool panel_lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }
double GAUGE_STDCALL takeoff_sequence_display(abi::ElementHeader* e) {
  show(e);
  print(e, "%.0f", static_cast<double>(st.takeoff_sequence));
  return 0;
}
double GAUGE_STDCALL ride_display(abi::ElementHeader* e) {
  show(e);
  print(e, "%s", kRides[st.ride]);
  return 0;
}
double GAUGE_STDCALL arrival_time_display(abi::ElementHeader* e) {
  show(e);
  print(e, "%s", kArrivalTimes[st.arrival_time]);
  return 0;
}
double GAUGE_STDCALL city_display(abi::ElementHeader* e) {
  show(e);
  print(e, "%s", kCities[city()].name);
  return 0;
}

void first_draw_reset() {
  st = State{};
  st.takeoff_sequence = 1;
  grossw.set(0);
}

constexpr u32 kDisplayColour = 0x80FFFF;
constexpr TextLook kTakeoffSequenceLook{137, 101, 215, 20, kDisplayColour, "Quartz", 400};
constexpr TextLook kRideLook{205, 174, 147, 20, kDisplayColour, "Quartz", 400};
constexpr TextLook kArrivalTimeLook{205, 201, 147, 20, kDisplayColour, "Quartz", 400};
constexpr TextLook kCityLook{205, 147, 147, 20, kDisplayColour, "Quartz", 400};

extern Text e_takeoff_sequence, e_ride, e_arrival_time, e_cruise_message, e_city;
Text e_city{kCityLook, &city_display, nullptr};
Text e_cruise_message{tick_look(47, 214, 305), &tick_element<cruise_message>, &e_city.h};
Text e_arrival_time{kArrivalTimeLook, &arrival_time_display, &e_cruise_message.h};
Text e_ride{kRideLook, &ride_display, &e_arrival_time.h};
Text e_takeoff_sequence{kTakeoffSequenceLook, &takeoff_sequence_display, &e_ride.h};
Slider night{0x1700, 0, 0, &overlay_shown_while<panel_lit>, &overlay_shown_while<panel_lit>, &e_takeoff_sequence.h};
StaticPicture face{0x1600, &night.h};

}  // namespace
}  // namespace talvorn::mivra22

namespace talvorn {
const GaugeModule kModule = {
    .owned = {},
    .connected = mivra22::kConnected,
    .tokens = mivra22::kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &mivra22::first_draw_reset,
};
}

TALVORN_GAUGE("mivra22", &talvorn::mivra22::face.h, talvorn::mivra22::kMouse);
