// Writing a file that is never left half-written: the bytes go to "<file>.part" beside it, which
// takes the file's name only once it is whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvorn::host {

// False, with the reason naming the file, when it cannot be written; nothing is left behind then.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace talvorn::host
