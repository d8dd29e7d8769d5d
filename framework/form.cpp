/*
 * Prints a blank's value into its text element and keeps a copy, so an unchanged value costs only
 * a comparison.
 */
#include "framework/form.h"

#include <cstring>

namespace talvorn::form {
namespace {

// Characters of the text up to its first zero, at most `width`.
unsigned text_length(const char* chars, unsigned width) {
  // Testing the width first keeps the loop from reading beyond a full field.
  unsigned n = 0;
  while (n < width && chars[n] != '\0') ++n;
  return n;
}

}  // namespace

void fill(Blank& blank, abi::ElementHeader* e) {
  if (blank.fixed != nullptr) {
    if (!blank.printed) print(e, "%s", blank.fixed);
  } else if (blank.number != nullptr) {
    const double value = blank.number();
    const char* format = blank.choose_format != nullptr ? blank.choose_format() : blank.format;
    // Formats are compared by address, not by content.
    if (blank.printed && value == blank.printed_number && format == blank.printed_format) return;
    blank.printed_number = value;
    blank.printed_format = format;
    print(e, format, value);
  } else if (blank.text != nullptr) {
    const char* chars = blank.text();
    const unsigned n = text_length(chars, blank.text_width);
    if (blank.printed && std::strncmp(blank.printed_text, chars, blank.text_width) == 0) return;
    // Clears a longer old text's tail: XY copied over ABCDE would leave XYCDE, which never matches
    // XY, forcing a reprint every time.
    std::memset(blank.printed_text, 0, sizeof blank.printed_text);
    std::memcpy(blank.printed_text, chars, n);
    print(e, "%.*s", static_cast<int>(n), chars);
  }
  blank.printed = true;
}

}  // namespace talvorn::form
