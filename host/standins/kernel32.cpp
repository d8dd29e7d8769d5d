// Stand-in for the Windows loader calls a gauge makes to find the sound library, for the native
// build: LoadLibraryA, GetModuleHandleA, GetProcAddress and FreeLibrary over the dynamic loader
// ("GaugeSound" is GaugeSound.so). The host that runs the gauges attaches itself and answers the
// calls, so that it sees each gauge's own load and free sequence, as it does on Windows.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/read_only_memory.h"
#include "host/standins/standin_hooks.h"

namespace {
TalvornLoaderHooks g_hooks{};

// "GaugeSound" -> "GaugeSound.so".
struct SharedObjectName {
  char text[256];
  explicit SharedObjectName(const char* name) { std::snprintf(text, sizeof text, "%s.so", name); }
};
// The dynamic loader's lookup walks every library in the handle's scope, comparing names: about
// half of a whole crew's update went there, since the gauges ask for the sound library's entry
// points each update. Windows answers from the library's export table; so does this table,
// filled on the first lookup of each name and emptied whenever a library is loaded or freed (a
// freed handle may come back as another library). A gauge names an entry point by the same
// string at every update, so the table is keyed by the library and the name's address, and the
// name is compared (with its letter case, as Windows compares it) only where the key matches,
// and only when the name is not written in a library's read-only data: such a name stays as it
// is until its library is freed, and the host empties the table whenever a library is loaded or
// freed (TalvornForgetExports).
// Fixed size, no allocation in the gauges' calls. The table serves the thread the host attached
// from (the simulator's); other threads ask the dynamic loader. A load or free on any thread
// empties it (its generation moves on), so that no call waits for a lock.
struct KnownExport {
  const void* library;
  const char* name_at;
  char name[48];
  bool read_only;  // the name lies in a loaded library's read-only data
  void* address;
};
// A power of two, twice the names the whole crew asks for (each gauge its own eight).
constexpr std::size_t kSlots = 1024;
struct KnownExports {
  KnownExport slots[kSlots];
  std::size_t count = 0;
  unsigned generation = 0;
};
KnownExports g_exports;
std::atomic<unsigned> g_generation{1};
pthread_t g_owner;  // the simulator's thread, while a host is attached
bool g_owned = false;

void forget_exports() { g_generation.fetch_add(1, std::memory_order_release); }

std::size_t slot_of(const void* library, const char* name) {
  const auto key = reinterpret_cast<std::uintptr_t>(library) ^ (reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull);
  return static_cast<std::size_t>(key >> 32) & (kSlots - 1);
}

void* known_export(void* library, const char* name) {
  if (!g_owned || !pthread_equal(pthread_self(), g_owner)) return dlsym(library, name);
  KnownExports& table = g_exports;
  const unsigned generation = g_generation.load(std::memory_order_acquire);
  if (table.generation != generation) {
    for (KnownExport& e : table.slots) e.library = nullptr;
    table.count = 0;
    table.generation = generation;
  }
  KnownExport* const slots = table.slots;
  std::size_t slot = slot_of(library, name);
  for (; slots[slot].library != nullptr; slot = (slot + 1) & (kSlots - 1)) {
    const KnownExport& e = slots[slot];
    if (e.library == library && e.name_at == name && (e.read_only || std::strcmp(e.name, name) == 0)) return e.address;
  }
  void* address = dlsym(library, name);
  // The table stays at most half full, so that a lookup ends at an empty slot soon.
  const std::size_t length = std::strlen(name);
  if (address != nullptr && table.count < kSlots / 2 && length < sizeof slots[0].name) {
    KnownExport& entry = slots[slot];
    entry.library = library;
    entry.name_at = name;
    std::strcpy(entry.name, name);
    entry.read_only = talvorn::host::in_read_only_image(name, length + 1);
    entry.address = address;
    ++table.count;
  }
  return address;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void TalvornAttachLoader(const TalvornLoaderHooks* hooks) {
  g_hooks = hooks ? *hooks : TalvornLoaderHooks{};
  g_owned = hooks != nullptr;
  if (g_owned) g_owner = pthread_self();
  forget_exports();
}

// The host loaded or freed a library of its own (a gauge): the names it held are gone.
__attribute__((visibility("default"))) void TalvornForgetExports() { forget_exports(); }

__attribute__((visibility("default"))) void* LoadLibraryA(const char* name) {
  forget_exports();
  if (g_hooks.host) return g_hooks.load(g_hooks.host, name);
  return name ? dlopen(SharedObjectName(name).text, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

__attribute__((visibility("default"))) void* GetModuleHandleA(const char* name) {
  if (g_hooks.host) return g_hooks.find(g_hooks.host, name);
  // Like the Windows call this takes no reference of its own.
  void* handle = name ? dlopen(SharedObjectName(name).text, RTLD_NOW | RTLD_NOLOAD) : nullptr;
  if (handle != nullptr) dlclose(handle);
  return handle;
}

__attribute__((visibility("default"))) void* GetProcAddress(void* library, const char* name) {
  return library != nullptr && name != nullptr ? known_export(library, name) : nullptr;
}

__attribute__((visibility("default"))) int FreeLibrary(void* library) {
  forget_exports();
  if (g_hooks.host) return g_hooks.free(g_hooks.host, library);
  return library != nullptr && dlclose(library) == 0 ? 1 : 0;
}
}
