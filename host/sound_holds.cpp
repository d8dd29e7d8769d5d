#include "host/sound_holds.h"

#include <cctype>

namespace talvorn::host {
namespace {
bool same_name(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}
}  // namespace

bool is_sound_library(const char* name) {
  return name != nullptr && (same_name(name, "GaugeSound") || same_name(name, "GaugeSound.dll"));
}

bool SoundLibraryHolds::load(void* library, int* gauge_holds) {
  const bool afresh = count_ == 0;
  library_ = library;
  ++count_;
  if (gauge_holds != nullptr) ++*gauge_holds;
  return afresh;
}

bool SoundLibraryHolds::free(int* gauge_holds) {
  if (!holds(gauge_holds)) return false;
  if (gauge_holds != nullptr) --*gauge_holds;
  if (--count_ == 0) library_ = nullptr;
  return true;
}

}  // namespace talvorn::host
