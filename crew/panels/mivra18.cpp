// The fuel receipt (window 9500) that the ground engineer hands the captain after refuelling: the
// refuelling service's form with the flight, the times of the fuelling and the quantity filled in.
// A click hands it back: the window closes and the captain thanks him.
#include <cmath>

#include "crew/panels/paper.h"

namespace talvorn {
namespace {

using form::Blank;
using paper::handwriting;
using paper::print_at;

constexpr u32 kOwnWindow = 9500;
constexpr u32 kOrange = 0xFF8000;

Token tok_745{745}, tok_746{746};  // the date
Token tok_3{3}, tok_4{4};          // clock hour and minute
Token tok_791{791};                // fuel, pounds
Token tok_335{335};                // units: 0 imperial, 1 metric
Token* const kTokens[] = {&tok_745, &tok_746, &tok_3, &tok_4, &tok_791, &tok_335};

// The receipt's times lie `Before` minutes before the clock; across the hour the form prints
// the minute `Borrowed` of the hour before (the service's own reckoning), and hour 23 before 0.
template <int Before, int Borrowed>
double receipt_hour() {
  const i32 hour = static_cast<i32>(tok_3.value());
  if (static_cast<i32>(tok_4.value()) - Before >= 0) return hour;
  return hour > 0 ? hour - 1 : 23;
}
template <int Before, int Borrowed>
double receipt_minute() {
  const i32 minute = static_cast<i32>(tok_4.value()) - Before;
  return minute < 0 ? Borrowed : minute;
}

// Litres as the service meters them: what is on board above 5,000 (pounds, or kilograms in
// metric), each step truncated; nothing below that.
double quantity() {
  const double units = tok_335.value();
  double filled = 0;
  if (units == 0) {
    filled = std::trunc((std::trunc(tok_791.value()) - 5000) / 3.75);
  } else if (units == 1) {
    filled = std::trunc((std::trunc(tok_791.value() * paper::kKilogramsPerPound) - 5000) / 0.795);
  }
  return filled > 0 ? filled : 0;
}

Blank b_day = form::number(&paper::token<tok_745>, "%.0f/");
Blank b_month = form::number(&paper::token<tok_746>, "%.0f");
Blank b_airline = form::fixed("AIR CN");
Blank b_flight = form::text(&paper::flight_number, paper::kFlightNumberWidth);
Blank b_type = form::fixed("763");
Blank b_registration = form::fixed("G-BNWH");
Blank b_stand_grade = form::fixed("A1");
Blank b_destination = form::text(&paper::destination, paper::kAirportWidth);
Blank b_service = form::fixed("REFUEL");
Blank b_vehicle = form::fixed("34");
Blank b_arrival_hour = form::number(&receipt_hour<20, 29>, "%.0f:");
Blank b_arrival_minute = form::number(&receipt_minute<20, 29>, "%02.0f");
Blank b_start_hour = form::number(&receipt_hour<17, 30>, "%.0f:");
Blank b_start_minute = form::number(&receipt_minute<17, 30>, "%02.0f");
Blank b_finish_hour = form::number(&receipt_hour<5, 35>, "%.0f:");
Blank b_finish_minute = form::number(&receipt_minute<5, 35>, "%02.0f");
Blank b_meter_finish = form::fixed("7378393");
Blank b_meter_start = form::fixed("7375455");
Blank b_quantity = form::number(&quantity, "%.0f");
Blank b_signature = form::fixed("D. Kellaway");
Blank b_initials = form::fixed("DK");
Blank b_countersign = form::fixed("DK");

i32 GAUGE_STDCALL hand_back(const abi::MousePosition*, u32) {
  close_window(kOwnWindow);
  sound::play("sound\\talvorn\\767\\misc\\thanksfuel.wav");
  return 0;
}

extern Slider lit;
extern Text f_day, f_month, f_airline, f_flight, f_type, f_registration, f_stand_grade, f_destination, f_service,
    f_vehicle, f_arrival_hour, f_arrival_minute, f_start_hour, f_start_minute, f_finish_hour, f_finish_minute,
    f_meter_finish, f_meter_start, f_quantity, f_signature, f_initials, f_countersign;
StaticPicture background{0x1300, &lit.h};
Slider lit{0x1400, 0, 0, &overlay_shown_while<paper::panel_lit>, &overlay_shown_while<paper::panel_lit>, &f_day.h};
Text f_day{print_at(3, 17, 24), &form::blank<b_day>, &f_month.h};
Text f_month{print_at(26, 17, 24), &form::blank<b_month>, &f_airline.h};
Text f_airline{print_at(270, 78), &form::blank<b_airline>, &f_flight.h};
Text f_flight{print_at(270, 122), &form::blank<b_flight>, &f_type.h};
Text f_type{print_at(270, 144), &form::blank<b_type>, &f_registration.h};
Text f_registration{print_at(270, 169), &form::blank<b_registration>, &f_stand_grade.h};
Text f_stand_grade{print_at(270, 187), &form::blank<b_stand_grade>, &f_destination.h};
Text f_destination{print_at(270, 210), &form::blank<b_destination>, &f_service.h};
Text f_service{print_at(270, 233), &form::blank<b_service>, &f_vehicle.h};
Text f_vehicle{print_at(270, 255), &form::blank<b_vehicle>, &f_arrival_hour.h};
Text f_arrival_hour{print_at(271, 279, 20), &form::blank<b_arrival_hour>, &f_arrival_minute.h};
Text f_arrival_minute{print_at(291, 279, 24), &form::blank<b_arrival_minute>, &f_start_hour.h};
Text f_start_hour{print_at(270, 299, 21), &form::blank<b_start_hour>, &f_start_minute.h};
Text f_start_minute{print_at(291, 299, 24), &form::blank<b_start_minute>, &f_finish_hour.h};
Text f_finish_hour{print_at(270, 320, 21), &form::blank<b_finish_hour>, &f_finish_minute.h};
Text f_finish_minute{print_at(291, 320, 24), &form::blank<b_finish_minute>, &f_meter_finish.h};
Text f_meter_finish{print_at(270, 343), &form::blank<b_meter_finish>, &f_meter_start.h};
Text f_meter_start{print_at(270, 365), &form::blank<b_meter_start>, &f_quantity.h};
Text f_quantity{print_at(270, 390), &form::blank<b_quantity>, &f_signature.h};
Text f_signature{handwriting(56, 366, 300, 20, kOrange, 120), &form::blank<b_signature>, &f_initials.h};
Text f_initials{handwriting(69, 460, 300, 20, kOrange, 40), &form::blank<b_initials>, &f_countersign.h};
Text f_countersign{handwriting(254, 461, 300, 20, kOrange, 40), &form::blank<b_countersign>, nullptr};

const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(2, 4, 360, 155, &hand_back),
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

TALVORN_GAUGE("mivra18", &talvorn::background.h, talvorn::kMouse);
