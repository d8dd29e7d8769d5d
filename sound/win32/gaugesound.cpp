// GaugeSound.dll, the crew's voice in the simulator: the eight entry points the gauges call,
// over the player and a mixer thread of the library's own. The thread holds the library while
// it runs, so a gauge that frees the library while sounds play never pulls the code from under
// it; it leaves, and lets the library go, through FreeLibraryAndExitThread when nothing has been
// asked for a while after TerminateSounds. Nothing ever waits for it under the loader lock.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "sound/clock_output.h"
#include "sound/player.h"
#include "sound/win32/waveout_output.h"

namespace {

using talvorn::sound::Player;

HMODULE g_self = nullptr;
std::mutex g_creation;
std::atomic<Player*> g_player{nullptr};

// The folder of the program that loaded the library: the simulator's.
std::filesystem::path simulator_folder() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (n < file.size()) {
      file.resize(n);
      break;
    }
    file.resize(file.size() * 2);
  }
  return std::filesystem::path(file).parent_path();
}

std::filesystem::path log_file() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  return std::filesystem::path(folder) / "talvorn-sound.log";
}

DWORD WINAPI mixer_thread(void*) {
  Player& player = *g_player.load();
  {
    std::unique_ptr<talvorn::sound::Output> output = talvorn::sound::WaveOutput::open();
    if (!output) output = std::make_unique<talvorn::sound::ClockOutput>();  // no device: silent, on time
    try {
      player.run(*output);
    } catch (...) {
      // Out of memory while mixing: the crew falls silent rather than take the simulator down.
    }
  }
  FreeLibraryAndExitThread(g_self, 0);
}

// Called with the player's lock held, on the thread of the call that wants the mixer.
bool start_mixer() {
  HMODULE held = nullptr;
  // The thread's own hold of the library, given back as it exits.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&mixer_thread), &held))
    return false;
  HANDLE thread = CreateThread(nullptr, 0, mixer_thread, nullptr, 0, nullptr);
  if (thread == nullptr) {
    FreeLibrary(held);
    return false;
  }
  CloseHandle(thread);
  return true;
}

Player& player() {
  Player* p = g_player.load(std::memory_order_acquire);
  if (p != nullptr) return *p;
  std::lock_guard hold(g_creation);
  p = g_player.load();
  if (p == nullptr) {
    p = new Player({.simulator = simulator_folder(), .log = log_file()}, start_mixer);
    g_player.store(p, std::memory_order_release);
  }
  return *p;
}

// Nothing a call meets (no memory to post it) reaches the simulator.
template <class Call>
int guarded(Call call) {
  try {
    return call(player());
  } catch (...) {
    return 0;
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_self = self;
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Freed by its last holder: no mixer thread runs (it holds the library while it does).
    delete g_player.exchange(nullptr);
  }
  return TRUE;
}

int __cdecl GaugePlaySound(const char* path, const char* name, int loop) {
  return guarded([&](Player& p) { return p.play(path, name, loop != 0), 1; });
}
int __cdecl GaugeStopSound(const char* name) {
  return guarded([&](Player& p) { return p.stop(name), 1; });
}
int __cdecl TerminateSounds() {
  return guarded([&](Player& p) { return p.terminate(), 1; });
}
int __cdecl PlaySoundGroup(const char* group) {
  return guarded([&](Player& p) { return p.play_group(group), 1; });
}
int __cdecl DeleteSoundGroup(const char* group) {
  return guarded([&](Player& p) { return p.delete_group(group), 1; });
}
int __cdecl AddSoundToGroup(const char* path, const char* group) {
  return guarded([&](Player& p) { return p.add_to_group(path, group), 1; });
}
int __cdecl Playing_Sound_Status() {
  return guarded([&](Player& p) { return p.status(); });
}
int __cdecl Set_sound_status_zero() {
  return guarded([&](Player& p) { return p.clear_status(), 0; });
}
}
