// Stand-in for the pilot's microphone: hands the voice answers the table of the host that
// attached itself. Without an attached host there is no microphone.
#include "input/voice/microphone_driver.h"

namespace {
const TalvornMicrophoneTable* g_table = nullptr;
}

extern "C" {
__attribute__((visibility("default"))) void TalvornAttachMicrophone(const TalvornMicrophoneTable* table) {
  g_table = table;
}
__attribute__((visibility("default"))) const TalvornMicrophoneTable* TalvornMicrophone() { return g_table; }
}
