// The shipped gauge under Windows: it reads DirectInput 8 itself, with or without a simulator
// window, and carries its picture as a resource.
#include <windows.h>

#include "tests/input/answer_buttons.h"

namespace talvorn::host {
namespace {

// GetModuleHandleW finds only a module that is already loaded and adds no reference to it, so
// asking does not keep the gauge in memory, and null means it is gone.
HMODULE gauge_module() {
  const auto file = default_sim_folder() / "Gauges" / "talvorn" / "767" / "pelto0.gau";
  return GetModuleHandleW(file.wstring().c_str());
}

TEST_F(AnswerButtons, OpensDirectInputWithoutASimulatorWindowAndKeepsCounting) {
  ASSERT_EQ(FindWindowA("FS98MAIN", nullptr), nullptr) << "this test runs without the simulator";
  load();
  EXPECT_NE(GetModuleHandleA("dinput8.dll"), nullptr) << "the gauge links DirectInput 8";
  host.start();
  host.tick(18);
  EXPECT_TRUE(click_green(host));
  EXPECT_TRUE(click_green(host));
  host.tick(18);
  EXPECT_EQ(green, 2);
  EXPECT_EQ(red, 0);
  // Both the test's own handle and the host's must be released before the module can leave the
  // process.
  gauge.close();
  host.unload();
  EXPECT_EQ(gauge_module(), nullptr) << "the de-initialisation left the module free to unload";
}

TEST_F(AnswerButtons, CarriesItsBlackPictureAsBitmap256) {
  load();
  HMODULE module = gauge_module();
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(256), MAKEINTRESOURCEW(2) /* bitmap */);
  ASSERT_NE(found, nullptr);
  const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->biWidth, 55);
  EXPECT_EQ(info->biHeight, 49);
  EXPECT_EQ(info->biBitCount, 24);
  // A bitmap resource has no file header, and at 24 bits without a colour table the pixels follow
  // the info header directly.
  const auto* pixels = reinterpret_cast<const unsigned char*>(info) + info->biSize;
  // Bitmap rows are padded to four bytes: 55 * 3 = 165 becomes 168. The loop reads only the 165
  // colour bytes, so padding cannot count as lit.
  const DWORD row = (55 * 3 + 3) / 4 * 4;
  int lit = 0;
  for (DWORD y = 0; y < 49; ++y)
    for (DWORD x = 0; x < 55 * 3; ++x) lit += pixels[y * row + x] != 0 ? 1 : 0;
  EXPECT_EQ(lit, 0) << "every pixel is black";
}

}  // namespace
}  // namespace talvorn::host
