// Stand-in for the Windows loader calls a gauge makes to find the sound library, for the native
// build: LoadLibraryA, GetModuleHandleA, GetProcAddress and FreeLibrary over the dynamic loader
// ("GaugeSound" is GaugeSound.so). The host that runs the gauges attaches itself and answers the
// calls, so that it sees each gauge's own load and free sequence, as it does on Windows.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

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
// points each update. Windows answers from the library's export table; so does this table, filled
// on the first lookup of each name and emptied whenever a library is freed (a freed handle may
// come back as another library). Fixed size, no allocation in the gauges' calls.
struct KnownExport {
  void* library;
  char name[48];
  void* address;
};
KnownExport g_exports[64];
int g_export_count = 0;

void* known_export(void* library, const char* name) {
  for (int i = 0; i < g_export_count; ++i)
    if (g_exports[i].library == library && std::strcmp(g_exports[i].name, name) == 0) return g_exports[i].address;
  void* address = dlsym(library, name);
  if (address != nullptr && g_export_count < 64 && std::strlen(name) < sizeof g_exports[0].name) {
    KnownExport& entry = g_exports[g_export_count++];
    entry.library = library;
    std::strcpy(entry.name, name);
    entry.address = address;
  }
  return address;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void TalvornAttachLoader(const TalvornLoaderHooks* hooks) {
  g_hooks = hooks ? *hooks : TalvornLoaderHooks{};
}

__attribute__((visibility("default"))) void* LoadLibraryA(const char* name) {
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
  g_export_count = 0;
  if (g_hooks.host) return g_hooks.free(g_hooks.host, library);
  return library != nullptr && dlclose(library) == 0 ? 1 : 0;
}
}
