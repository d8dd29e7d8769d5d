// Whether a string lies in the read-only data of a loaded program or library, as a name written
// in the code does: its text cannot change while that library stays loaded. The name tables use
// it to skip comparing the text again at each look-up of such a name; they forget every name
// whenever a library is loaded or freed, so that a library loaded in a freed one's place cannot
// answer for it.
#pragma once

#include <cstddef>

namespace talvorn::host {

bool in_read_only_image(const void* address, std::size_t size);

}  // namespace talvorn::host
