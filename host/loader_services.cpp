// The gauges' LoadLibraryA, GetModuleHandleA and FreeLibrary (natively through the Kernel32
// stand-in the gauges link, on Windows through their import tables): the sound library by the
// rules of who holds it, every other library as the platform's loader answers.
#include "host/module_library.h"
#include "host/services.h"

namespace talvorn::host {

void* Host::Services::load_library(void*, const char* name) {
  LibraryNames::library_loaded_or_freed();
  if (name == nullptr || !is_sound_library(name, LibraryName::of(name))) return open_library_named(name);
  Entry entry("loads the sound library");
  if (entry.refused()) return nullptr;
  return entry.host.load_sound_library();
}

// Each name is resolved once (on the update thread: another thread asks the platform each
// time); the sound library is found where its holders hold it.
void* Host::Services::find_library(void*, const char* name) {
  if (name == nullptr) return find_library_named(name);
  const auto resolve = [name]() -> LibraryNames::Answer {
    const bool sound = is_sound_library(name, LibraryName::of(name));
    return {sound, sound ? nullptr : find_library_named(name)};
  };
  LibraryNames::Answer answer;
  if (!Entry::on_update_thread()) {
    answer = resolve();
  } else if (const LibraryNames::Answer* known = host().library_names_.find(name)) {
    answer = *known;
  } else {
    answer = resolve();
    host().library_names_.remember(name, answer);
  }
  if (!answer.sound_library) return answer.handle;
  Entry entry("looks for the sound library");
  if (entry.refused()) return nullptr;
  return entry.host.sound_holds_.held();
}

int Host::Services::free_library(void*, void* library) {
  LibraryNames::library_loaded_or_freed();
  Host& h = host();
  if (!h.sound_holds_.is_held(library)) return close_library(library) ? 1 : 0;
  Entry entry("frees the sound library");
  if (entry.refused()) return 0;
  return h.free_sound_library(library);
}

std::filesystem::path Host::sound_library_file() const { return options_.sim_folder / library_file_name("GaugeSound"); }

void* Host::load_sound_library() {
  if (!options_.sound_library) return nullptr;
  void* library = open_library_file(sound_library_file());
  if (library == nullptr) return nullptr;
  int* gauge_holds = current_ != nullptr ? &current_->sound_holds : nullptr;
  if (sound_holds_.load(library, gauge_holds)) {
    // Loaded afresh: the stand-in plays through this host.
    const TalvornSoundHooks hooks = Services::sound_hooks(*this);
    if (auto attach = reinterpret_cast<TalvornAttachSoundFn>(library_export(library, "TalvornAttachSound"))) attach(&hooks);
  }
  return library;
}

int Host::free_sound_library(void* library) {
  if (!sound_holds_.free(current_ != nullptr ? &current_->sound_holds : nullptr)) {
    fault(current_->name + " frees the sound library, which it does not hold (it freed it already or never loaded it)");
    return 0;
  }
  return close_library(library) ? 1 : 0;
}

void Host::check_sound_hold(const char* what) {
  if (current_ == nullptr || SoundLibraryHolds::holds(&current_->sound_holds)) return;
  fault(current_->name + " " + what + " without holding the sound library (it has not loaded it, or freed it)");
}

TalvornLoaderHooks Host::Services::loader_hooks(Host& host) { return {&host, &load_library, &find_library, &free_library}; }

#if defined(_WIN32)
HMODULE WINAPI Host::Services::win_load_library(LPCSTR name) { return static_cast<HMODULE>(load_library(nullptr, name)); }
HMODULE WINAPI Host::Services::win_get_module_handle(LPCSTR name) { return static_cast<HMODULE>(find_library(nullptr, name)); }
BOOL WINAPI Host::Services::win_free_library(HMODULE library) { return free_library(nullptr, library); }
#endif

}  // namespace talvorn::host
