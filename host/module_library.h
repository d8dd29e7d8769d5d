// Loading a shared library by path and finding its exports: LoadLibraryW on Windows, dlopen
// natively.
#pragma once

#include <filesystem>
#include <string>

namespace talvorn::host {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // False, with the loader's reason in `error`, when it cannot be loaded.
  bool open(const std::filesystem::path& file, std::string& error);
  void close();
  void* symbol(const char* name) const;
  bool is_open() const { return handle_ != nullptr; }
  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;
};

// File name of a library on this platform: "GaugeSound" -> GaugeSound.dll / GaugeSound.so.
std::string library_file_name(const std::string& name);

// Plain handles, for the loader calls the host answers on behalf of the gauges: a library opened
// by its file, or by name as the platform searches for it; one already loaded (no reference
// taken); one reference given back (true when it was); an export.
void* open_library_file(const std::filesystem::path& file);
void* open_library_named(const char* name);
void* find_library_named(const char* name);
bool close_library(void* handle);
void* library_export(void* handle, const char* name);

}  // namespace talvorn::host
