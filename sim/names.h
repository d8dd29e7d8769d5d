// Readable names for the transcript: the crew phases as the briefing pages show them, the
// simulator key events and the aircraft commands the crew sends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvorn::sim {

// The name the briefing pages show for a crew phase (`mode`); nullopt for the phases the
// pages show no name of their own for (they keep the previous text).
std::optional<std::string> phase_name(std::int32_t mode);

// "open window" for 66507; empty when the event has no name here (it is shown by number).
std::string key_event_name(std::uint32_t event);

// The command's name in the crew's command list; empty when it has none.
std::string command_name(std::int32_t code);

}  // namespace talvorn::sim
