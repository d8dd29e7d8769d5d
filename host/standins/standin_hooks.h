// How the stand-in sound library and aircraft SDK reach the host that runs them. The host loads
// both libraries from the simulator folder and attaches itself before any gauge is loaded; the
// gauges then find the same, already loaded libraries by name.
#pragma once

#include "framework/gauge_abi.h"

extern "C" {

struct TalvornSoundHooks {
  void* host;
  int (*play)(void* host, const char* path, const char* name, int loop);
  int (*stop)(void* host, const char* name);
  int (*terminate)(void* host);
  int (*play_group)(void* host, const char* group);
  int (*delete_group)(void* host, const char* group);
  int (*add_to_group)(void* host, const char* path, const char* group);
  int (*status)(void* host);
  int (*clear_status)(void* host);
};

struct TalvornAircraftHooks {
  void* host;
  int (*session)(void* host, int a, int b);
  void (*read)(void* host, void* record);
  void (*command)(void* host, int code, int value);
};

// Exported by the stand-ins; a null argument detaches the host.
typedef void(GAUGE_CDECL* TalvornAttachSoundFn)(const TalvornSoundHooks* hooks);
typedef void(GAUGE_CDECL* TalvornAttachAircraftFn)(const TalvornAircraftHooks* hooks);
}
