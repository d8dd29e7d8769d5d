/*
 * Runs the recognition on a thread of its own and lets the gauge steer it through atomics. Each
 * round of the loop reads one piece of sound, then drops, finishes or feeds the answer under way
 * as the two switches say, and adds a recognised answer to its counter. The thread handle itself
 * is not atomic, so starting and stopping must not overlap.
 */
#include "input/voice/listener.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "input/voice/microphone.h"
#include "input/voice/recogniser.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace talvorn::voice {
namespace {

constexpr int kPiece = kSampleRate / 50;  // 20 ms: what one read hands on at most

std::thread listening_thread;
std::atomic<bool> stopping{false};
std::atomic<bool> listening{false};
std::atomic<bool> crew_speaking{false};
std::atomic<std::uint32_t> greens{0};
std::atomic<std::uint32_t> reds{0};

// The folder "voice" beside the module (the gauge) this code is built into.
std::string model_folder() {
  std::string module;
#if defined(_WIN32)
  HMODULE self = nullptr;
  char path[MAX_PATH];
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&model_folder), &self) != 0 &&
      GetModuleFileNameA(self, path, sizeof path) < sizeof path)
    module = path;
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&model_folder), &info) != 0 && info.dli_fname != nullptr) module = info.dli_fname;
#endif
  // For example "/sim/gauges/pelto1.so" gives "/sim/gauges/voice"; with no path found it is plain
  // "voice", relative to the working directory.
  const auto slash = module.find_last_of("/\\");
  return (slash == std::string::npos ? std::string() : module.substr(0, slash + 1)) + "voice";
}

void listen() {
  std::string error;
  RecogniserSettings settings;
  settings.model_folder = model_folder();
  auto recogniser = Recogniser::open(settings, error);
  if (!recogniser) {
    note("pelto1: voice answers are off: " + error);
    return;
  }
  auto microphone = open_microphone(error);
  if (!microphone) {
    note("pelto1: voice answers are off: no microphone (" + error + ")");
    return;
  }
  std::int16_t piece[kPiece];
  while (!stopping.load()) {
    // Read even while nothing is listened to, so that old sound is discarded and not taken for an
    // answer later.
    const int n = microphone->read(piece, kPiece);
    if (n < 0) {
      note("pelto1: voice answers are off: the microphone went away");
      return;
    }
    Heard heard;
    // Tested before the listening switch, so the crew's voice wins over a held talk key.
    if (crew_speaking.load()) {
      if (recogniser->in_speech()) recogniser->drop();
      continue;
    }
    if (!listening.load()) {
      if (!recogniser->in_speech()) continue;
      // The piece just read is not fed; the answer ends with the sound before it.
      heard = recogniser->finish();
    } else if (n > 0) {
      heard = recogniser->feed(piece, static_cast<std::size_t>(n));
    }
    if (heard.answer == Answer::kGreen) greens.fetch_add(1);
    if (heard.answer == Answer::kRed) reds.fetch_add(1);
  }
}

}  // namespace

void start_listening() {
  // A thread that ended by itself is still joinable, so it is not started again until
  // stop_listening has joined it.
  if (listening_thread.joinable()) return;
  stopping = false;
  greens = 0;
  reds = 0;
  listening_thread = std::thread(&listen);
}

void stop_listening() {
  if (!listening_thread.joinable()) return;
  stopping = true;
  // The switches are cleared only after the join, when the loop can no longer act on them.
  listening_thread.join();
  listening = false;
  crew_speaking = false;
}

// Relaxed order is enough, since no other data is passed along with the flag.
void set_listening(bool on) { listening.store(on, std::memory_order_relaxed); }
void set_crew_speaking(bool speaking) { crew_speaking.store(speaking, std::memory_order_relaxed); }

std::uint32_t green_answers() { return greens.load(std::memory_order_relaxed); }
std::uint32_t red_answers() { return reds.load(std::memory_order_relaxed); }

}  // namespace talvorn::voice
