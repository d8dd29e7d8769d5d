// Stand-in for the Windows loader calls a gauge makes to find the sound library, for the native
// build: LoadLibraryA, GetModuleHandleA, GetProcAddress and FreeLibrary over the dynamic loader
// ("GaugeSound" is GaugeSound.so). The host that runs the gauges attaches itself and answers the
// calls, so that it sees each gauge's own load and free sequence, as it does on Windows.
#include <dlfcn.h>

#include <cstdio>

#include "host/standins/standin_hooks.h"

namespace {
TalvornLoaderHooks g_hooks{};

// "GaugeSound" -> "GaugeSound.so".
struct SharedObjectName {
  char text[256];
  explicit SharedObjectName(const char* name) { std::snprintf(text, sizeof text, "%s.so", name); }
};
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
  return library != nullptr ? dlsym(library, name) : nullptr;
}

__attribute__((visibility("default"))) int FreeLibrary(void* library) {
  if (g_hooks.host) return g_hooks.free(g_hooks.host, library);
  return library != nullptr && dlclose(library) == 0 ? 1 : 0;
}
}
