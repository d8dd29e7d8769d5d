// The voice answers in a build that has no recogniser (the Windows build, until the recogniser
// library is built for it): the gauge loads and stays silent, and the first start says why in
// %TEMP%\talvorn-voice.log, one line.
#include <windows.h>

#include <cstdio>

#include "input/voice/listener.h"

namespace talvorn::voice {

void start_listening() {
  char folder[MAX_PATH];
  const DWORD n = GetTempPathA(sizeof folder, folder);
  if (n == 0 || n >= sizeof folder) return;
  char file[MAX_PATH + 32];
  std::snprintf(file, sizeof file, "%stalvorn-voice.log", folder);
  if (FILE* log = std::fopen(file, "wb")) {
    std::fputs("pelto1: voice answers are off: this build has no recogniser\r\n", log);
    std::fclose(log);
  }
}

void stop_listening() {}
void set_listening(bool) {}
void set_crew_speaking(bool) {}
std::uint32_t green_answers() { return 0; }
std::uint32_t red_answers() { return 0; }

}  // namespace talvorn::voice
