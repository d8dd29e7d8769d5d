// libFuzzer target: the Start Center's INI reader and writer on any bytes. Every read is cut to
// its limit, a refused write leaves the bytes as they were, and what was written reads back as
// written, whatever the case of the section and key names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "startcenter/profile.h"

namespace {

namespace sc = talvorn::startcenter;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  for (const char* key : {"cbGreenBtn", "Title", "PILOT"}) {
    const std::optional<std::string> value = sc::profile_value(content, "KeybJoySettings", key);
    check(!value || value->size() <= sc::kMaxValue);
    if (value) sc::whole_number(*value);
  }
  // A value made of the file's letters and digits, so that it reads back exactly.
  std::string value;
  for (char c : content.substr(0, 64))
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) value += c;
  std::string written = content;
  const sc::ProfileError error =
      sc::edit_profile(written, "KeybJoySettings", {{"cbGreenBtn", value}, {"cbRedJoy", "3"}});
  if (error != sc::ProfileError::none) {
    check(written == content);
    return 0;
  }
  check(sc::profile_value(written, "keybjoysettings", "CBGREENBTN") == value);
  check(sc::profile_value(written, "KeybJoySettings", "cbRedJoy") == std::string("3"));
  return 0;
}
