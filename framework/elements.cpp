/*
 * Formats values into text elements' buffers, skipping numbers that have not changed.
 */
#include "framework/elements.h"

#include <cstdio>

namespace talvorn {

const abi::u32 kNoFailures[1] = {0};

void print(abi::ElementHeader* e, const char* format, ...) {
  auto* text = reinterpret_cast<abi::TextElement*>(e);
  std::va_list args;
  va_start(args, format);
  // Output is cut to the buffer's 96 bytes, terminator included.
  std::vsnprintf(text->text, sizeof text->text, format, args);
  va_end(args);
}

void print_number(abi::ElementHeader* e, const char* format, double value, ShownNumber& shown) {
  // Without the printed test, a zeroed record would match a first value of 0 and leave the text
  // blank.
  if (shown.printed != 0 && shown.value == value) return;
  print(e, format, value);
  shown.printed = 1;
  shown.value = value;
}

void print_tick_number(abi::ElementHeader* e, const char* format) {
  if (e->source_token == 0 && reinterpret_cast<abi::TextElement*>(e)->text[0] != '\0') return;
  print(e, format, e->source_value);
}

}  // namespace talvorn
