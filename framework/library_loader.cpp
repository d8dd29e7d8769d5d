#include "framework/library_loader.h"

#if defined(_WIN32)
#include <windows.h>
#else
// Natively the simulator's process offers the same four loader calls (a stand-in of the Windows
// ones, over the dynamic loader), so a gauge finds the sound library exactly as on Windows.
extern "C" {
void* LoadLibraryA(const char* name);
void* GetModuleHandleA(const char* name);
void* GetProcAddress(void* library, const char* name);
int FreeLibrary(void* library);
}
using HMODULE = void*;
#endif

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
