// Mixing the phrases of a flight into one WAV recording: each phrase from the phrase library at
// the simulated time it was played, cut where the crew stopped it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sound_model.h"

namespace talvorn::sim {

inline constexpr int kMixRate = 22050;  // 16-bit mono

struct MixReport {
  bool library_installed = false;  // <sim>/sound/talvorn/767 exists
  int phrases = 0;                 // phrases played in the flight
  int mixed = 0;                   // of them, found and mixed in
  std::vector<std::string> unreadable;  // "<file>: <why>" for phrase files there but not PCM WAV
  double seconds = 0;              // length of the recording
};

// Writes the recording of a flight of `updates` simulator updates to `out` (through a
// temporary file beside it). Without the phrase library the recording is silence.
bool write_mix(const std::vector<host::PlayedSound>& played, const std::filesystem::path& sim_folder,
               std::uint64_t updates, const std::filesystem::path& out, MixReport& report, std::string& error);

}  // namespace talvorn::sim
