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

// The library loader calls a gauge makes (natively, through the Kernel32 stand-in; on Windows,
// through its import table, which the host points at these). Each returns what the Windows call
// would: a module handle or null, and nonzero for a library freed.
struct TalvornLoaderHooks {
  void* host;
  void* (*load)(void* host, const char* name);
  void* (*find)(void* host, const char* name);
  int (*free)(void* host, void* library);
};

// Exported by the stand-ins; a null argument detaches the host.
typedef void(GAUGE_CDECL* TalvornAttachSoundFn)(const TalvornSoundHooks* hooks);
typedef void(GAUGE_CDECL* TalvornAttachAircraftFn)(const TalvornAircraftHooks* hooks);
typedef void(GAUGE_CDECL* TalvornAttachLoaderFn)(const TalvornLoaderHooks* hooks);
}
