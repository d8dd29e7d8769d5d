/*
 * Wraps the platform's loader behind one set of functions, written once for Windows and once for
 * dlopen systems. SharedLibrary owns one handle and releases it on close, on reopening and on
 * destruction. The free functions pass bare handles, so each successful open_library_file or
 * open_library_named needs its own close_library, while a handle from find_library_named brings no
 * reference with it.
 */
#include "host/module_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace talvorn::host {

SharedLibrary::~SharedLibrary() { close(); }

#if defined(_WIN32)
std::string library_file_name(const std::string& name) { return name + ".dll"; }

bool SharedLibrary::open(const std::filesystem::path& file, std::string& error) {
  close();
  // Only the gauge's own folder and the system: the simulator's libraries must already be loaded.
  HMODULE module = LoadLibraryExW(file.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    // Read at once, since a later system call may replace the thread's last error.
    const DWORD code = GetLastError();
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text - 1, nullptr);
    error = "cannot load " + file.string() + ": " + text + " (error " + std::to_string(code) + ")";
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    return false;
  }
  handle_ = module;
  return true;
}

void SharedLibrary::close() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
  // Clearing the handle makes a second close, or the destructor after a close, do nothing.
  handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return library_export(handle_, name); }

void* open_library_file(const std::filesystem::path& file) {
  return LoadLibraryExW(file.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
void* open_library_named(const char* name) { return LoadLibraryA(name); }
void* find_library_named(const char* name) { return GetModuleHandleA(name); }
bool close_library(void* handle) { return handle != nullptr && FreeLibrary(static_cast<HMODULE>(handle)) != 0; }
void* library_export(void* handle, const char* name) {
  return handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)) : nullptr;
}
#else
std::string library_file_name(const std::string& name) { return name + ".so"; }

bool SharedLibrary::open(const std::filesystem::path& file, std::string& error) {
  close();
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error = reason ? reason : ("cannot load " + file.string());
    return false;
  }
  return true;
}

void SharedLibrary::close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return library_export(handle_, name); }

void* open_library_file(const std::filesystem::path& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* open_library_named(const char* name) {
  // A null name is turned away first, because building a std::string from it is undefined.
  return name ? dlopen(library_file_name(name).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}
void* find_library_named(const char* name) {
  // RTLD_NOLOAD finds a library only if it is already loaded, but a hit still adds a reference.
  // dlclose gives it back at once, so the returned handle stays good only as long as some other
  // holder keeps the library loaded.
  void* handle = name ? dlopen(library_file_name(name).c_str(), RTLD_NOW | RTLD_NOLOAD) : nullptr;
  if (handle != nullptr) dlclose(handle);
  return handle;
}
bool close_library(void* handle) { return handle != nullptr && dlclose(handle) == 0; }
void* library_export(void* handle, const char* name) { return handle ? dlsym(handle, name) : nullptr; }
#endif

}  // namespace talvorn::host
