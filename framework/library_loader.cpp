#include "framework/library_loader.h"

#if defined(_WIN32)
#include <windows.h>

namespace talvorn::platform {

LibraryHandle load_library(const char* name) { return reinterpret_cast<LibraryHandle>(LoadLibraryA(name)); }
LibraryHandle find_loaded_library(const char* name) {
  return reinterpret_cast<LibraryHandle>(GetModuleHandleA(name));
}
void* library_symbol(LibraryHandle library, const char* symbol) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), symbol));
}
void free_library(LibraryHandle library) { FreeLibrary(static_cast<HMODULE>(library)); }

}  // namespace talvorn::platform

#else
#include <dlfcn.h>

#include <cstdio>

namespace talvorn::platform {
namespace {
// "GaugeSound" -> "GaugeSound.so"; the buffer lives on the stack, nothing is allocated.
struct SharedObjectName {
  char text[128];
  explicit SharedObjectName(const char* name) { std::snprintf(text, sizeof text, "%s.so", name); }
};
}  // namespace

LibraryHandle load_library(const char* name) { return dlopen(SharedObjectName(name).text, RTLD_NOW | RTLD_LOCAL); }

LibraryHandle find_loaded_library(const char* name) {
  // Like GetModuleHandleA this takes no reference of its own.
  void* handle = dlopen(SharedObjectName(name).text, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle;
}

void* library_symbol(LibraryHandle library, const char* symbol) {
  return library != nullptr ? dlsym(library, symbol) : nullptr;
}

void free_library(LibraryHandle library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace talvorn::platform
#endif
