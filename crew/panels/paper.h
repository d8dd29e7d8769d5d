// What the paper forms share: the record's texts and the simulator's values as their blanks
// print them, whether the panel is lit, and the looks of print and handwriting.
#pragma once

#include "framework/aircraft_fields.h"
#include "framework/form.h"
#include "framework/module.h"

namespace talvorn::paper {

// A simulator value as a blank prints it.
template <Token& T>
double token() {
  return T.value();
}

inline bool panel_lit() { return aircraft::read(aircraft::field::panel_lighting) == 1; }

inline const char* flight_number() { return aircraft::chars(aircraft::field::flight_number); }
inline const char* destination() { return aircraft::chars(aircraft::field::destination); }
inline const char* origin() { return aircraft::chars(aircraft::field::origin); }
inline constexpr unsigned kFlightNumberWidth = aircraft::field::flight_number.size;
inline constexpr unsigned kAirportWidth = aircraft::field::destination.size;

// Token 335: 0 imperial, otherwise metric.
inline constexpr double kKilogramsPerPound = 0.45359237;

// Element looks of the forms' handwriting and print.
constexpr TextLook handwriting(i32 x, i32 y, i32 weight, i32 height, u32 colour, i32 width = 90) {
  return TextLook{x, y, width, height, colour, "LTFeltpen Regular", weight};
}
constexpr TextLook print_at(i32 x, i32 y, i32 width = 90, i32 height = 20) {
  return TextLook{x, y, width, height, 0x000000, "Arial", 400};
}

}  // namespace talvorn::paper
