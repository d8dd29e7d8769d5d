// The tables that answer the gauges' library and entry-point look-ups by name: a name written in
// a gauge's code is answered from the table, a name in a buffer the gauge writes over by what the
// buffer says now, and nothing survives a library being loaded or freed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/host.h"
#include "host/library_names.h"
#include "host/read_only_memory.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace talvorn::host {
namespace {

const char kWrittenInCode[] = "GaugeSound";

TEST(NameTables, OnlyNamesInALibrarysReadOnlyDataAreTakenAsFixed) {
  char on_stack[] = "GaugeSound";
  const auto on_heap = std::make_unique<char[]>(16);
  std::strcpy(on_heap.get(), "GaugeSound");
  EXPECT_TRUE(in_read_only_image(kWrittenInCode, sizeof kWrittenInCode));
  EXPECT_FALSE(in_read_only_image(on_stack, sizeof on_stack));
  EXPECT_FALSE(in_read_only_image(on_heap.get(), 11));
}

TEST(NameTables, TheHostAnswersABufferByWhatItSaysNowAndForgetsAtEveryLoadOrFree) {
  LibraryNames names;
  char buffer[16] = "GaugeSound";
  ASSERT_EQ(names.find(buffer), nullptr);  // as the host asks: look up first, remember what it resolved
  names.remember(buffer, {true, nullptr});
  ASSERT_NE(names.find(buffer), nullptr);
  std::strcpy(buffer, "LVLDSDK");
  EXPECT_EQ(names.find(buffer), nullptr) << "the same buffer, another name";

  ASSERT_EQ(names.find(kWrittenInCode), nullptr);
  names.remember(kWrittenInCode, {true, nullptr});
  ASSERT_NE(names.find(kWrittenInCode), nullptr);
  EXPECT_TRUE(names.find(kWrittenInCode)->sound_library);
  LibraryNames::library_loaded_or_freed();
  EXPECT_EQ(names.find(kWrittenInCode), nullptr);
}

#if !defined(_WIN32)
// The loader stand-in the gauges call natively, on the thread the host attached it from.
TEST(NameTables, TheLoaderStandInAnswersABufferByWhatItSaysNow) {
  Host host;
  void* kernel = dlopen((default_sim_folder() / "Kernel32.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(kernel, nullptr) << "the host has not loaded the loader stand-in";
  const auto get_proc_address = reinterpret_cast<void* (*)(void*, const char*)>(dlsym(kernel, "GetProcAddress"));
  void* sound = dlopen((default_sim_folder() / "GaugeSound.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(sound, nullptr);

  char buffer[32] = "GaugePlaySound";
  EXPECT_EQ(get_proc_address(sound, buffer), dlsym(sound, "GaugePlaySound"));
  std::strcpy(buffer, "GaugeStopSound");
  EXPECT_EQ(get_proc_address(sound, buffer), dlsym(sound, "GaugeStopSound"));
  static const char kPlay[] = "GaugePlaySound";
  EXPECT_EQ(get_proc_address(sound, kPlay), dlsym(sound, "GaugePlaySound"));
  EXPECT_EQ(get_proc_address(sound, kPlay), dlsym(sound, "GaugePlaySound")) << "answered from the table";

  dlclose(sound);
  dlclose(kernel);
}
#endif

}  // namespace
}  // namespace talvorn::host
