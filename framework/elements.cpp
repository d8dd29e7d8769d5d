#include "framework/elements.h"

#include <cstdio>

namespace talvorn {

const abi::u32 kNoFailures[1] = {0};

void print(abi::ElementHeader* e, const char* format, ...) {
  auto* text = reinterpret_cast<abi::TextElement*>(e);
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text->text, sizeof text->text, format, args);
  va_end(args);
}

}  // namespace talvorn
