// Numbers in text elements are formatted only when they change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/elements.h"

namespace talvorn {
namespace {

struct PrintedNumbers : ::testing::Test {
  abi::TextElement text{};
  abi::ElementHeader* e = &text.h;
  std::string shown() const { return text.text; }
  // Marks the buffer, so that a call that does not print leaves the mark.
  void mark() { std::strcpy(text.text, "mark"); }
};

TEST_F(PrintedNumbers, ANumberIsPrintedOnlyWhenItChanges) {
  ShownNumber last{};
  struct Step {
    double value;
    const char* shown;
  } steps[] = {{0.0, "0.00"}, {0.0, "mark"}, {1.234, "1.23"}, {1.234, "mark"}, {-2.0, "-2.00"}};
  for (const Step& s : steps) {
    mark();
    print_number(e, "%.2f", s.value, last);
    EXPECT_EQ(shown(), s.shown) << s.value;
  }
  last = ShownNumber{};  // the module's reset: the next number is printed whatever it is
  mark();
  print_number(e, "%.2f", -2.0, last);
  EXPECT_EQ(shown(), "-2.00");
}

TEST_F(PrintedNumbers, ATickElementPrintsItsSourceValueOnceUnlessItHasASourceToken) {
  print_tick_number(e, "%.2f");
  EXPECT_EQ(shown(), "0.00");
  mark();
  print_tick_number(e, "%.2f");
  EXPECT_EQ(shown(), "mark") << "no source token: the value never changes";
  text.h.source_token = 783;
  text.h.source_value = 1.5;
  print_tick_number(e, "%.0f");
  EXPECT_EQ(shown(), "2");
}

}  // namespace
}  // namespace talvorn
