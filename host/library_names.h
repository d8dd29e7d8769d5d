// Library names as the Windows loader compares them, letter case ignored, answered from a table
// of the names already looked up: a gauge asks for its libraries by the same name at every
// update, and each name is resolved once. The table is keyed by the name's address (the
// interned name), the name compared where the address matches unless it lies in a library's
// read-only data; it forgets every library it found whenever a library is loaded or freed (a
// freed handle may come back as another library, a freed name as another name).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace talvorn::host {

// A name's hash with its letter case folded, and its length.
struct LibraryName {
  std::uint64_t hash = 0;
  std::size_t length = 0;

  static constexpr unsigned char fold(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
  }
  static constexpr LibraryName of(const char* name) {
    LibraryName key{0xcbf29ce484222325ull, 0};
    for (const char* c = name; *c != '\0'; ++c, ++key.length) {
      key.hash ^= fold(static_cast<unsigned char>(*c));
      key.hash *= 0x100000001b3ull;
    }
    return key;
  }
  // The same name, letter case ignored.
  static bool same(const char* a, const char* b);
  constexpr bool operator==(const LibraryName&) const = default;
};

class LibraryNames {
 public:
  // What a name asked for before resolved to: the sound library, or a library's handle.
  struct Answer {
    bool sound_library;
    void* handle;
  };
  // The answer for `name` if the table knows it. Used on one thread.
  const Answer* find(const char* name);
  // Remembers an answer; a full table remembers nothing more (the names are looked up again).
  void remember(const char* name, Answer answer);
  // A library was loaded or freed, on any thread: every table forgets what it found, and so does
  // the one `also` names (the loader stand-in's table of exports), while it is set.
  static void library_loaded_or_freed() {
    generation_.fetch_add(1, std::memory_order_release);
    if (void (*forget)() = also_.load(std::memory_order_acquire)) forget();
  }
  static void forget_also(void (*also)()) { also_.store(also, std::memory_order_release); }

 private:
  struct Entry {
    const char* at = nullptr;
    char name[40];
    bool read_only;  // the name lies in a library's read-only data
    Answer answer;
  };
  static constexpr std::size_t kSlots = 128;
  std::size_t slot_of(const char* name) const;
  std::array<Entry, kSlots> entries_{};
  std::size_t count_ = 0;
  unsigned seen_ = 0;  // the generation the entries belong to
  static std::atomic<unsigned> generation_;
  static std::atomic<void (*)()> also_;
};

}  // namespace talvorn::host
