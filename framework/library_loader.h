// Finding the sound library at run time, the way the simulator's process offers it:
// LoadLibraryA / GetModuleHandleA / GetProcAddress / FreeLibrary on Windows, the dynamic
// loader natively ("GaugeSound" is then GaugeSound.so, found among the loaded objects or on
// the search path).
#pragma once

namespace talvorn::platform {

using LibraryHandle = void*;

LibraryHandle load_library(const char* name);
LibraryHandle find_loaded_library(const char* name);
void* library_symbol(LibraryHandle library, const char* symbol);
void free_library(LibraryHandle library);

}  // namespace talvorn::platform
