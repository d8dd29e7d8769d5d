// The sound library stand-in's calls into the host: each is the calling gauge's, which must hold
// the library, and each phrase must be in the phrase library.
#include "host/services.h"

namespace talvorn::host {
// Fills the table with captureless lambdas, which convert to plain function pointers. Each ignores
// its void* argument and reaches the host through its Entry. A refused Entry returns 0 before the
// sound model or the transcript is touched.
TalvornSoundHooks Host::Services::sound_hooks(Host& host) {
  TalvornSoundHooks hooks{};
  hooks.host = &host;
  hooks.play = [](void*, const char* path, const char* name, int loop) {
    Entry e("plays a phrase", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    Host& h = e.host;
    h.check_phrase(path);
    // False here means a loop of that name already plays. The gauge still gets 1, but no Phrase
    // event is recorded, so the transcript shows just the sounds that started.
    if (!h.sound_.play(path, name ? name : "", loop != 0, h.now_)) return 1;
    h.record(Event{h.now_, h.current_module(), EventKind::Phrase, path, {}, loop, 0});
    // Adds the name to the event recorded just above, taken to be the last in transcript_; nothing
    // may be recorded between the two lines.
    if (name && *name) h.transcript_.back().parts = {name};
    return 1;
  };
  hooks.stop = [](void*, const char* name) {
    Entry e("stops a sound", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    Host& h = e.host;
    // A name that matches no playing sound leaves no event, yet the gauge still gets 1.
    if (h.sound_.stop(name ? name : "", h.now_)) h.record(Event{h.now_, h.current_module(), EventKind::SoundStopped, name});
    return 1;
  };
  hooks.terminate = [](void*) {
    Entry e("stops every sound", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    Host& h = e.host;
    h.sound_.terminate(h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::AllSoundsStopped});
    return 1;
  };
  hooks.play_group = [](void*, const char* group) {
    Entry e("plays a sound group", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    Host& h = e.host;
    // Played before recording, because the event carries the phrases the model returns.
    auto parts = h.sound_.play_group(group, h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::Sentence, group, std::move(parts)});
    return 1;
  };
  hooks.delete_group = [](void*, const char* group) {
    Entry e("deletes a sound group", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    e.host.sound_.delete_group(group);
    return 1;
  };
  hooks.add_to_group = [](void*, const char* path, const char* group) {
    Entry e("adds to a sound group", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    e.host.check_phrase(path);
    e.host.sound_.add_to_group(path, group);
    return 1;
  };
  hooks.status = [](void*) {
    Entry e("asks the sound status", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    // A refused call also gives 0, so to the gauge it reads the same as silence.
    return e.host.sound_.playing(e.host.now_) ? 1 : 0;
  };
  hooks.clear_status = [](void*) {
    Entry e("clears the sound status", Entry::kSoundLibrary);
    if (e.refused()) return 0;
    Host& h = e.host;
    h.sound_.clear_status(h.now_);
    h.record(Event{h.now_, h.current_module(), EventKind::StatusCleared});
    return 1;
  };
  return hooks;
}

}  // namespace talvorn::host
