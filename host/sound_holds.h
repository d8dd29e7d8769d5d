// Who holds the sound library. The host keeps no hold of its own: each gauge holds it as often
// as it loaded it and has not freed it, and the library goes when its last holder frees it. A
// gauge that calls the library without holding it, or frees it without holding it (which would
// unload it under the gauges that do), is at fault.
#pragma once

#include "host/library_names.h"

namespace talvorn::host {

// The sound library's name as a gauge asks the loader for it, letter case ignored as Windows
// ignores it: "GaugeSound" or "GaugeSound.dll" (`key`: the name's).
bool is_sound_library(const char* name, const LibraryName& key);

class SoundLibraryHolds {
 public:
  // A gauge loaded the library (`gauge_holds`: its own count; null when no gauge runs). True
  // when nobody held it before: the stand-in is loaded afresh and needs the host's hooks.
  bool load(void* library, int* gauge_holds);
  // The library while someone holds it, else null.
  void* held() const { return count_ > 0 ? library_ : nullptr; }
  bool is_held(const void* library) const { return library != nullptr && library == held(); }
  // A gauge frees the library; false, and nothing changes, when it does not hold it.
  bool free(int* gauge_holds);
  static bool holds(const int* gauge_holds) { return gauge_holds == nullptr || *gauge_holds > 0; }

 private:
  void* library_ = nullptr;
  int count_ = 0;
};

}  // namespace talvorn::host
