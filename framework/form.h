// The blanks of a paper form (and other texts that change seldom, such as a menu's labels): each
// is a text element at the blank's place that prints one of the
// flight's values (a number, a text of the aircraft record, or a fixed text). A blank prints its
// value again only when it changed, and never more of a record text than the field holds, as an
// aircraft may leave a full field without its terminator.
#pragma once

#include "framework/elements.h"
#include "framework/gauge_abi.h"

namespace talvorn::form {

inline constexpr unsigned kLongestText = 16;

struct Blank {
  // What it shows: a fixed text, a number printed with `format`, or `text_width` characters of
  // a text at most (up to its first zero).
  const char* fixed;
  double (*number)();
  const char* format;
  const char* (*text)();
  unsigned text_width;
  // The format, when it depends on the flight (a setting in inches or hectopascals).
  const char* (*choose_format)();

  // What was printed last.
  bool printed;
  const char* printed_format;
  double printed_number;
  char printed_text[kLongestText];
};

constexpr Blank fixed(const char* text) { return Blank{text, nullptr, nullptr, nullptr, 0, nullptr, false, nullptr, 0, {}}; }
constexpr Blank number(double (*value)(), const char* format) {
  return Blank{nullptr, value, format, nullptr, 0, nullptr, false, nullptr, 0, {}};
}
constexpr Blank number(double (*value)(), const char* (*choose_format)()) {
  return Blank{nullptr, value, nullptr, nullptr, 0, choose_format, false, nullptr, 0, {}};
}
constexpr Blank text(const char* (*chars)(), unsigned width) {
  return Blank{nullptr, nullptr, nullptr, chars, width < kLongestText ? width : kLongestText, nullptr, false, nullptr, 0, {}};
}

// Prints the blank's value into the text element `e` when it changed since it was last printed.
void fill(Blank& blank, abi::ElementHeader* e);

// Drawn, bright or not.
inline void draw(abi::ElementHeader* e, bool bright) {
  e->state = bright ? (e->state & ~abi::kHidden) | abi::kBright : e->state & ~(abi::kHidden | abi::kBright);
}

// The callback of a blank's element on a form without a lit copy: always drawn bright.
template <Blank& B>
double GAUGE_STDCALL blank(abi::ElementHeader* e) {
  draw(e, true);
  fill(B, e);
  return 0;
}

// On a form with a lit copy: always drawn, bright while `Lit` holds.
template <Blank& B, bool (*Lit)()>
double GAUGE_STDCALL lit_blank(abi::ElementHeader* e) {
  draw(e, Lit());
  fill(B, e);
  return 0;
}

}  // namespace talvorn::form
