// The loadsheet (window 9200) that load control sends up before departure: route and flight,
// the date, traffic load, zero-fuel weight, takeoff fuel and the balance figures. A click hands
// it back.
#include "crew/panels/paper.h"

namespace talvorn {
namespace {

using form::Blank;
using paper::print_at;

constexpr u32 kOwnWindow = 9200;
// A rounded factor that serves the traffic load alone: 10,000 kg prints as 22000 in imperial
// units. The two pound figures convert with the finer kKilogramsPerPound from paper.h.
constexpr double kPoundsPerKilogram = 2.2;

Token tok_745{745}, tok_746{746};  // the date
Token tok_335{335};                // units: 0 imperial
Token tok_791{791};                // fuel, pounds
Token* const kTokens[] = {&tok_745, &tok_746, &tok_335, &tok_791};

// Any value of the token other than 0 counts as metric.
bool metric() { return tok_335.value() != 0; }
// The record keeps the traffic load in kilograms and the zero-fuel weight in pounds.
double traffic_load() { return aircraft::read(aircraft::field::traffic_load) * (metric() ? 1 : kPoundsPerKilogram); }
// Multiplies only in metric: 250,000 lb in the record prints as 113398, and in imperial it passes
// through unchanged.
double zero_fuel_weight() {
  return aircraft::read(aircraft::field::zero_fuel_weight) * (metric() ? paper::kKilogramsPerPound : 1);
}
// Works from the fuel token at each call, so the figure follows the present quantity and is not
// stored when the sheet arrives.
double takeoff_fuel() { return tok_791.value() * (metric() ? paper::kKilogramsPerPound : 1); }
double mactow() { return aircraft::read(aircraft::field::mactow); }
double stab_trim() { return aircraft::read(aircraft::field::stab_trim); }

Blank b_from = form::text(&paper::origin, paper::kAirportWidth);
Blank b_to = form::text(&paper::destination, paper::kAirportWidth);
Blank b_flight = form::text(&paper::flight_number, paper::kFlightNumberWidth);
// The day carries the slash and the month stands in its own box right beside it, so 24 and 7 read
// as 24/7, without leading zeros.
Blank b_day = form::number(&paper::token<tok_745>, "%.0f/");
Blank b_month = form::number(&paper::token<tok_746>, "%.0f");
Blank b_traffic_load = form::number(&traffic_load, "%.0f");
Blank b_zero_fuel_weight = form::number(&zero_fuel_weight, "%.0f");
Blank b_takeoff_fuel = form::number(&takeoff_fuel, "%.0f");
Blank b_mactow = form::number(&mactow, "%.2f");
Blank b_stab_trim = form::number(&stab_trim, "%.2f");

// One lighting test for the overlay and for each blank below, so a change here moves them all
// together.
constexpr auto kLit = &paper::panel_lit;
extern Slider lit;
extern Text f_from, f_to, f_flight, f_day, f_month, f_traffic_load, f_zero_fuel_weight, f_takeoff_fuel, f_mactow,
    f_stab_trim;
// The background heads a chain in which each element names the next and nullptr ends it. A new
// blank has to be linked in, and declared extern above if an earlier element refers to it.
StaticPicture background{0x1200, &lit.h};
Slider lit{0x1300, 0, 0, &overlay_shown_while<kLit>, &overlay_shown_while<kLit>, &f_from.h};
Text f_from{print_at(35, 51, 46), &form::lit_blank<b_from, kLit>, &f_to.h};
Text f_to{print_at(82, 51, 56), &form::lit_blank<b_to, kLit>, &f_flight.h};
Text f_flight{print_at(140, 51, 110), &form::lit_blank<b_flight, kLit>, &f_day.h};
Text f_day{print_at(372, 53, 28), &form::lit_blank<b_day, kLit>, &f_month.h};
Text f_month{print_at(401, 53, 28), &form::lit_blank<b_month, kLit>, &f_traffic_load.h};
Text f_traffic_load{print_at(214, 132), &form::lit_blank<b_traffic_load, kLit>, &f_zero_fuel_weight.h};
Text f_zero_fuel_weight{print_at(212, 155), &form::lit_blank<b_zero_fuel_weight, kLit>, &f_takeoff_fuel.h};
Text f_takeoff_fuel{print_at(212, 170), &form::lit_blank<b_takeoff_fuel, kLit>, &f_mactow.h};
Text f_mactow{print_at(106, 307, 60), &form::lit_blank<b_mactow, kLit>, &f_stab_trim.h};
Text f_stab_trim{print_at(106, 327, 60), &form::lit_blank<b_stab_trim, kLit>, nullptr};

// The area spans the route and date lines and ends above the traffic load at y 132.
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(1, 2, 565, 111, &close_on_click<kOwnWindow>),  // handed back
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

// The aircraft binding is needed because the texts, weights and balance figures come from the
// record, which stays zero until its first refresh. No reset is given, as the file keeps no state
// of its own.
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

TALVORN_GAUGE("mivra15", &talvorn::background.h, talvorn::kMouse);
