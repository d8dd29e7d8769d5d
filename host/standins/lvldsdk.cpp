// Stand-in for the aircraft SDK: the session, the 1,728-byte state record filled from the host's
// aircraft, and the commands, which the host records and performs.
#include <cstring>

#define LVLDSDK_BUILD
#include "host/standins/standin_hooks.h"

namespace {
TalvornAircraftHooks g_hooks{};
}

extern "C" {

void GAUGE_CDECL TalvornAttachAircraft(const TalvornAircraftHooks* hooks) {
  g_hooks = hooks ? *hooks : TalvornAircraftHooks{};
}

int GAUGE_CDECL LVLDSession(int a, int b) { return g_hooks.host ? g_hooks.session(g_hooks.host, a, b) : 0; }

void GAUGE_CDECL ReadLVLDData(void* record) {
  if (g_hooks.host) {
    g_hooks.read(g_hooks.host, record);
  } else {
    std::memset(record, 0, talvorn::abi::kAircraftRecordSize);
  }
}

void GAUGE_CDECL SendLVLDCommand(int code, int value) {
  if (g_hooks.host) g_hooks.command(g_hooks.host, code, value);
}
}
