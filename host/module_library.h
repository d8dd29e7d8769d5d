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

 private:
  void* handle_ = nullptr;
};

// File name of a library on this platform: "GaugeSound" -> GaugeSound.dll / GaugeSound.so.
std::string library_file_name(const std::string& name);

}  // namespace talvorn::host
