// Finding the sound library at run time, the way the simulator's process offers it:
// LoadLibraryA / GetModuleHandleA / GetProcAddress / FreeLibrary, from Windows itself or,
// natively, from the stand-in of those calls that the gauges link ("GaugeSound" is then
// GaugeSound.so).
#pragma once

namespace talvorn::platform {

using LibraryHandle = void*;

LibraryHandle load_library(const char* name);
LibraryHandle find_loaded_library(const char* name);
void* library_symbol(LibraryHandle library, const char* symbol);
void free_library(LibraryHandle library);

}  // namespace talvorn::platform
