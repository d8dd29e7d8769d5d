// The pilot's voice: words spoken by espeak-ng, or a recording, into the stand-in simulator's
// microphone, which the voice answers (pelto1) listen to.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <lua.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/microphone.h"
#include "sim/flight.h"
#include "sim/scenario_functions.h"

extern char** environ;

namespace talvorn::sim {
namespace {

namespace fs = std::filesystem;

// Runs a program without a shell and waits for it; true when it exited with 0.
bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int error = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (error != 0) return false;
  int status = 0;
  pid_t done;
  while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pilot speaks `samples` into the microphone: the updates run while the microphone hears
// them, and one more, in which the gauge counts what was recognised last.
void speak(lua_State* L, const std::vector<std::int16_t>& samples, const std::string& what) {
  Flight& f = Flight::of(L);
  host::Host& host = f.host();
  if (host.loaded("pelto1") && !host.microphone().recording()) {
    // The listening starts at the gauge's first update and loads its model on a thread of its own.
    if (host.now() == 0) f.tick(L);
    for (int i = 0; i < 100 && !host.microphone().recording() && host.microphone().notes().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The pilot waits for the crew to finish speaking: the voice answers do not listen meanwhile.
  for (int i = 0; i < 60 * host::kUpdatesPerSecond && host.sound().playing(host.now()); ++i) f.tick(L);
  f.transcript().line(host.now(), "pilot", what + (host.microphone().recording() ? "" : ": no one is listening"));
  host.microphone().speak(samples);
  while (host.microphone().queued() > 0) f.tick(L);
  f.tick(L);
}

int say(lua_State* L) {
  const std::string words = luaL_checkstring(L, 1);
  const std::string voice = luaL_optstring(L, 2, "en-us");
  if (voice.empty() || voice[0] == '-') luaL_argerror(L, 2, "an espeak-ng voice such as en-us or en-gb-scotland");
  const fs::path file = fs::temp_directory_path() / ("talvorn-say-" + std::to_string(getpid()) + ".wav");
  // A leading blank keeps words that begin with '-' from being read as an option.
  if (!run({"espeak-ng", "-v", voice, "-w", file.string(), " " + words}))
    Flight::fail(L, "say: espeak-ng could not speak \"" + words + "\" in the voice " + voice);
  std::vector<std::int16_t> samples;
  std::string why;
  const bool read = host::read_recording(file, samples, why);
  std::error_code ignored;
  fs::remove(file, ignored);
  if (!read) Flight::fail(L, "say: espeak-ng's recording cannot be read: " + why);
  speak(L, samples, "says \"" + words + "\"");
  return 0;
}

int hear(lua_State* L) {
  const std::string file = luaL_checkstring(L, 1);
  std::vector<std::int16_t> samples;
  std::string why;
  if (!host::read_recording(file, samples, why)) Flight::fail(L, "hear: " + file + ": " + why);
  speak(L, samples, "speaks the recording " + file);
  return 0;
}

constexpr ScenarioFunction kFunctions[] = {
    {"say", &say, "say(words[, voice])",
     "the pilot waits for the crew to finish speaking (a minute at\n"
     "most), then says the words into the microphone (espeak-ng, in\n"
     "the voice given, en-us if none); the updates run while they\n"
     "are heard, and one more"},
    {"hear", &hear, "hear(file.wav)", "the same with a recording (PCM WAV, any rate)"},
};

}  // namespace

std::span<const ScenarioFunction> voice_functions() { return kFunctions; }

}  // namespace talvorn::sim
