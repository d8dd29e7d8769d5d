// The blanks of a paper form: what each prints, bounded record texts, and printing only on change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/form.h"

namespace talvorn::form {
namespace {

// Fills the blanks of a form into text elements and compares the printed text. The blanks hold
// functions, not values, so the tests steer them by changing the globals those functions read
// between two calls of fill(). A blank also remembers what it last printed, which is why every
// test makes its own.
double g_value = 0;
double value() { return g_value; }
// Twelve bytes with no room kept for a terminator, as in a record whose next field follows
// directly.
char g_record_text[12] = {};
const char* record_text() { return g_record_text; }
bool g_hectopascals = false;
const char* setting_format() { return g_hectopascals ? "%.0f" : "%.2f"; }

struct Element {
  abi::TextElement t{};
  abi::ElementHeader* e() { return &t.h; }
  std::string text() const { return t.text; }
};

TEST(FormBlank, PrintsFixedTextsNumbersAndFormatsChosenByTheFlight) {
  Blank fixed_text = fixed("AIR CN");
  Blank quantity = number(&value, "%.0f");
  Blank setting = number(&value, &setting_format);
  Element a, b, c;
  g_value = 29.92;
  fill(fixed_text, a.e());
  fill(quantity, b.e());
  fill(setting, c.e());
  EXPECT_EQ(a.text(), "AIR CN");
  EXPECT_EQ(b.text(), "30");
  EXPECT_EQ(c.text(), "29.92");
  g_hectopascals = true;
  fill(setting, c.e());
  EXPECT_EQ(c.text(), "30") << "a new format prints the same value again";
  // Puts the global back, so that a later test does not start with the other format.
  g_hectopascals = false;
}

TEST(FormBlank, ReprintsOnlyWhenTheValueChanged) {
  Blank quantity = number(&value, "%.0f");
  Element a;
  g_value = 12533;
  fill(quantity, a.e());
  std::strcpy(a.t.text, "scribbled");  // what was printed stays until the value changes
  fill(quantity, a.e());
  EXPECT_EQ(a.text(), "scribbled");
  g_value = 12534;
  fill(quantity, a.e());
  EXPECT_EQ(a.text(), "12534");
}

// The width is 10, so the "KS" in the last two bytes must never appear. Printing ends at the first
// zero byte or after ten characters, whichever comes first: "TV1234" ends at the zero,
// "TALVORN123" at the width.
TEST(FormBlank, ARecordTextIsPrintedUpToItsWidthEvenWithoutATerminator) {
  Blank flight = text(&record_text, 10);
  Element a;
  std::memcpy(g_record_text, "TV1234\0\0\0\0KSEA", 12);
  fill(flight, a.e());
  EXPECT_EQ(a.text(), "TV1234");
  std::memcpy(g_record_text, "TALVORN123KS", 12);  // ten characters, the next field follows at once
  fill(flight, a.e());
  EXPECT_EQ(a.text(), "TALVORN123");
  std::memcpy(g_record_text, "TV12\0\0\0\0\0\0\0\0", 12);
  fill(flight, a.e());
  EXPECT_EQ(a.text(), "TV12") << "a shorter text after a longer one";
}

}  // namespace
}  // namespace talvorn::form
