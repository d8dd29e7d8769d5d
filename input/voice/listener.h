// The voice answers' own thread: it records from the microphone and recognises the pilot's
// answers, and counts each into an atomic counter that the gauge reads at every update. The
// gauge starts it at its first update and stops it at pre-kill; nothing here is called from the
// thread in between but the atomic reads and the listening switch.
#pragma once

#include <cstdint>

namespace talvorn::voice {

// Starts the thread (once; a running one goes on). It loads the acoustic model from the folder
// "voice" beside the module this is built into; when it has no microphone, no model or a
// recogniser that fails, it notes one line and ends.
void start_listening();
// Stops the thread and waits for it; the counts start again from 0 at the next start.
void stop_listening();

// Whether what the microphone hears now is listened to (the mode and the talk button): switched
// off, an answer under way is recognised from what was heard until then.
void set_listening(bool on);
// While the crew's own voice plays nothing is listened to, and an answer under way is dropped
// unheard: the crew never answers itself through the pilot's speakers.
void set_crew_speaking(bool speaking);

// Answers heard since the start, by colour.
std::uint32_t green_answers();
std::uint32_t red_answers();

}  // namespace talvorn::voice
