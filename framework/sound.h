// The crew's voice: the sound library, loaded by name at pre-initialise, bound again and polled
// at every pre-update, stopped and released at pre-kill. Without the library the crew is silent.
#pragma once

#include <cstddef>

#include "framework/gauge_abi.h"
#include "framework/phrase_catalogue.h"

namespace talvorn {

// A phrase file of the crew's library, checked against the catalogue when the module is built.
struct Phrase {
  const char* path;
  consteval Phrase(const char* p) : path(phrases::phrase(p)) {}  // NOLINT: implicit on purpose
};

namespace sound {

void bind();             // pre-initialise
void rebind_and_poll();  // pre-update
void release();          // pre-kill: stops every sound, then frees the library

// This update's status as polled at pre-update: nonzero while something plays. For what counts
// busy updates; a step that must not talk over a phrase asks `silent`.
abi::i32 status();
// Nothing plays at this moment: the library is asked now, so a phrase that any gauge started
// earlier in this same update counts. Without the library the crew is silent.
bool silent();

void play(Phrase phrase);
// The phrase of `table` for `index`; nothing when the index is outside the table.
template <std::size_t N>
void play_entry(const Phrase (&table)[N], abi::i32 index) {
  if (static_cast<abi::u32>(index) < N) play(table[index]);
}
// A named sound that plays until stopped.
void play_looped(Phrase phrase, const char* name);
void stop(const char* name);
void clear_status();

}  // namespace sound

// A sentence: a named sound group whose phrases play one after another in the order added.
class Sentence {
 public:
  constexpr explicit Sentence(const char* group) : group_(group) {}
  void clear() const;  // forgets the group's phrases
  void add(Phrase phrase) const;
  void play() const;
  const char* group() const { return group_; }

 private:
  const char* group_;
};

}  // namespace talvorn
