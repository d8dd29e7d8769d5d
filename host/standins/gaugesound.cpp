// Stand-in for the sound library: the eight entry points the crew calls, played by the host's
// sound model in simulated time. Without an attached host the library is present but mute.
#include "host/standins/standin_hooks.h"

namespace {
TalvornSoundHooks g_hooks{};
bool attached() { return g_hooks.host != nullptr; }
}  // namespace

extern "C" {

void GAUGE_CDECL TalvornAttachSound(const TalvornSoundHooks* hooks) { g_hooks = hooks ? *hooks : TalvornSoundHooks{}; }

int GAUGE_CDECL GaugePlaySound(const char* path, const char* name, int loop) {
  return attached() ? g_hooks.play(g_hooks.host, path, name, loop) : 0;
}
int GAUGE_CDECL GaugeStopSound(const char* name) { return attached() ? g_hooks.stop(g_hooks.host, name) : 0; }
int GAUGE_CDECL TerminateSounds() { return attached() ? g_hooks.terminate(g_hooks.host) : 0; }
int GAUGE_CDECL PlaySoundGroup(const char* group) {
  return attached() ? g_hooks.play_group(g_hooks.host, group) : 0;
}
int GAUGE_CDECL DeleteSoundGroup(const char* group) {
  return attached() ? g_hooks.delete_group(g_hooks.host, group) : 0;
}
int GAUGE_CDECL AddSoundToGroup(const char* path, const char* group) {
  return attached() ? g_hooks.add_to_group(g_hooks.host, path, group) : 0;
}
int GAUGE_CDECL Playing_Sound_Status() { return attached() ? g_hooks.status(g_hooks.host) : 0; }
int GAUGE_CDECL Set_sound_status_zero() { return attached() ? g_hooks.clear_status(g_hooks.host) : 0; }
}
