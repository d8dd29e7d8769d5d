/*
 * Calls the sound library through function pointers looked up by name and kept in one shared
 * g_sound. bind and rebind_and_poll fill the pointers, and the playing and group functions do
 * nothing while theirs is null, so callers need no check of their own. Sentence holds only a group
 * name and forwards to the group functions. After release every pointer is null until the next
 * bind or rebind_and_poll.
 */
#include "framework/sound.h"

#include "framework/library_loader.h"

namespace talvorn::sound {
namespace {

constexpr const char* kLibrary = "GaugeSound";

struct Binding {
  platform::LibraryHandle library;
  abi::GaugePlaySoundFn play;
  abi::GaugeStopSoundFn stop;
  abi::TerminateSoundsFn terminate;
  abi::PlaySoundGroupFn play_group;
  abi::DeleteSoundGroupFn delete_group;
  abi::AddSoundToGroupFn add_to_group;
  abi::PlayingSoundStatusFn status;
  abi::SetSoundStatusZeroFn clear_status;
  abi::i32 last_status;
};
Binding g_sound{};

template <class Fn>
Fn entry(const char* name) {
  // The cast accepts whatever address the name gives, so a name paired with the wrong Fn still
  // compiles and goes wrong only when called.
  return reinterpret_cast<Fn>(platform::library_symbol(g_sound.library, name));
}

void take_entry_points() {
  g_sound.play = entry<abi::GaugePlaySoundFn>("GaugePlaySound");
  g_sound.stop = entry<abi::GaugeStopSoundFn>("GaugeStopSound");
  g_sound.terminate = entry<abi::TerminateSoundsFn>("TerminateSounds");
  g_sound.play_group = entry<abi::PlaySoundGroupFn>("PlaySoundGroup");
  g_sound.delete_group = entry<abi::DeleteSoundGroupFn>("DeleteSoundGroup");
  g_sound.add_to_group = entry<abi::AddSoundToGroupFn>("AddSoundToGroup");
  g_sound.status = entry<abi::PlayingSoundStatusFn>("Playing_Sound_Status");
  g_sound.clear_status = entry<abi::SetSoundStatusZeroFn>("Set_sound_status_zero");
}

void find_library() {
  // The handle is looked up afresh on each call, replacing the stored one; the library is loaded
  // only when no loaded copy is found.
  g_sound.library = platform::find_loaded_library(kLibrary);
  if (g_sound.library == nullptr) g_sound.library = platform::load_library(kLibrary);
}

}  // namespace

void bind() {
  if (g_sound.library == nullptr) g_sound.library = platform::load_library(kLibrary);
  take_entry_points();
}

void rebind_and_poll() {
  find_library();
  take_entry_points();
  // Without the entry point the status becomes 0, so an old nonzero value does not linger.
  g_sound.last_status = g_sound.status != nullptr ? g_sound.status() : 0;
}

void release() {
  find_library();
  g_sound.play = entry<abi::GaugePlaySoundFn>("GaugePlaySound");
  g_sound.stop = entry<abi::GaugeStopSoundFn>("GaugeStopSound");
  g_sound.terminate = entry<abi::TerminateSoundsFn>("TerminateSounds");
  // Must run before the library is freed, since the pointer leads into its code.
  if (g_sound.terminate != nullptr) g_sound.terminate();
  if (g_sound.library != nullptr) platform::free_library(g_sound.library);
  g_sound = Binding{};
}

abi::i32 status() { return g_sound.last_status; }

// Asks the library directly, so it can differ from status(), which keeps the polled value until
// the next rebind_and_poll.
bool silent() { return g_sound.status == nullptr || g_sound.status() == 0; }

void play(Phrase phrase) {
  if (g_sound.play != nullptr) g_sound.play(phrase.path, "", 0);
}

void play_looped(Phrase phrase, const char* name) {
  if (g_sound.play != nullptr) g_sound.play(phrase.path, name, 1);
}

void stop(const char* name) {
  if (g_sound.stop != nullptr) g_sound.stop(name);
}

void clear_status() {
  if (g_sound.clear_status != nullptr) g_sound.clear_status();
}

void delete_group(const char* group) {
  if (g_sound.delete_group != nullptr) g_sound.delete_group(group);
}
void add_to_group(const char* path, const char* group) {
  if (g_sound.add_to_group != nullptr) g_sound.add_to_group(path, group);
}
void play_group(const char* group) {
  if (g_sound.play_group != nullptr) g_sound.play_group(group);
}

}  // namespace talvorn::sound

namespace talvorn {

void Sentence::clear() const { sound::delete_group(group_); }
void Sentence::add(Phrase phrase) const { sound::add_to_group(phrase.path, group_); }
void Sentence::play() const { sound::play_group(group_); }

}  // namespace talvorn
