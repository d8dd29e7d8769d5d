/*
 * Keeps a size-capped text log by choosing, for each line, between appending and truncating.
 */
#include "sound/refusal_log.h"

#include <fstream>

namespace talvorn::sound {

void RefusalLog::note(const std::string& line) {
  if (file_.empty()) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // An unreadable size, as when no file exists yet, also starts afresh.
  const bool fresh = ec || size + line.size() + 2 > limit_;
  std::ofstream out(file_, std::ios::binary | (fresh ? std::ios::trunc : std::ios::app));
  out << line.substr(0, static_cast<std::size_t>(limit_ > 2 ? limit_ - 2 : 0)) << "\r\n";
}

}  // namespace talvorn::sound
