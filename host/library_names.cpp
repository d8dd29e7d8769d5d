/*
 * Answers repeated lookups from a fixed table, probed linearly from a slot derived from the name's
 * address. On a miss the caller resolves the name and calls remember; find has to run first,
 * because only find empties the table once the shared generation has moved on.
 */
#include "host/library_names.h"

#include "host/read_only_memory.h"

namespace talvorn::host {

bool LibraryName::same(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

std::size_t LibraryNames::slot_of(const char* name) const {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 32) & (kSlots - 1);
}

std::atomic<unsigned> LibraryNames::generation_{1};
std::atomic<void (*)()> LibraryNames::also_{nullptr};

const LibraryNames::Answer* LibraryNames::find(const char* name) {
  const unsigned generation = generation_.load(std::memory_order_acquire);
  if (seen_ != generation) {
    for (Entry& e : entries_) e.at = nullptr;
    count_ = 0;
    seen_ = generation;
  }
  for (std::size_t slot = slot_of(name); entries_[slot].at != nullptr; slot = (slot + 1) & (kSlots - 1)) {
    const Entry& e = entries_[slot];
    if (e.at == name && (e.read_only || std::strcmp(e.name, name) == 0)) return &e.answer;
  }
  return nullptr;
}

void LibraryNames::remember(const char* name, Answer answer) {
  const std::size_t length = std::strlen(name);
  // Filling stops at 64 of the 128 slots, so both probe loops are sure to meet an empty slot and
  // end; a name of 40 or more characters would not fit with its terminator.
  if (count_ >= kSlots / 2 || length >= sizeof entries_[0].name) return;
  std::size_t slot = slot_of(name);
  while (entries_[slot].at != nullptr) slot = (slot + 1) & (kSlots - 1);
  Entry& e = entries_[slot];
  e.at = name;
  std::strcpy(e.name, name);
  e.read_only = in_read_only_image(name, length + 1);
  e.answer = answer;
  ++count_;
}

}  // namespace talvorn::host
