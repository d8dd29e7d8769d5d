/*
 * Recognises the two names of the sound library and counts its holds, in total and for each gauge.
 */
#include "host/sound_holds.h"

namespace talvorn::host {
namespace {
constexpr const char* kNames[] = {"GaugeSound", "GaugeSound.dll"};
constexpr LibraryName kKeys[] = {LibraryName::of(kNames[0]), LibraryName::of(kNames[1])};
}  // namespace

bool is_sound_library(const char* name, const LibraryName& key) {
  for (int i = 0; i < 2; ++i)
    if (key == kKeys[i]) return LibraryName::same(name, kNames[i]);
  return false;
}

bool SoundLibraryHolds::load(void* library, int* gauge_holds) {
  const bool afresh = count_ == 0;
  library_ = library;
  ++count_;
  if (gauge_holds != nullptr) ++*gauge_holds;
  return afresh;
}

// After two loads the first free leaves the total at 1 and the library held; the second brings it
// to 0 and forgets the pointer.
bool SoundLibraryHolds::free(int* gauge_holds) {
  if (!holds(gauge_holds)) return false;
  if (gauge_holds != nullptr) --*gauge_holds;
  if (--count_ == 0) library_ = nullptr;
  return true;
}

}  // namespace talvorn::host
