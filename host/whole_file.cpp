/*
 * Saves bytes by writing a temporary and then renaming it over the target, reporting failure
 * through the result and a message.
 */
#include "host/whole_file.h"

#include <fstream>

namespace talvorn::host {

bool write_whole_file(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  auto temporary = file;
  temporary += ".part";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one test catches those too.
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace talvorn::host
