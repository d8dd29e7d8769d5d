// The phrase files the sound library refused, one line each, for the pilot and the Start Center
// to read (%TEMP%\talvorn-sound.log on Windows). The file never grows past its limit: a line
// that would take it there starts the file afresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace talvorn::sound {

class RefusalLog {
 public:
  explicit RefusalLog(std::filesystem::path file, std::uintmax_t limit = 64 * 1024)
      : file_(std::move(file)), limit_(limit) {}
  // Appends `line` and a line break; a log that cannot be written is let go without a word.
  void note(const std::string& line);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::uintmax_t limit_;
};

}  // namespace talvorn::sound
