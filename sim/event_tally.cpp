/*
 * Counts matching events in a flight's growing transcript without rereading it: a question's own
 * counter holds the total and the place reached, so the transcript must only grow and one tally
 * must serve one host.
 */
#include "sim/event_tally.h"

#include "sim/transcript.h"

namespace talvorn::sim {

using host::Event;
using host::EventKind;

std::int64_t EventTally::phrases(const host::Host& host, const std::string& wanted) {
  Count& c = phrases_[wanted];
  const auto& events = host.transcript();
  for (; c.seen < events.size(); ++c.seen) {
    const Event& e = events[c.seen];
    if (e.kind == EventKind::Phrase && phrase_matches(e.text, wanted)) ++c.n;
    // Counts parts, not sentences: a phrase spoken twice in one sentence adds 2.
    if (e.kind == EventKind::Sentence)
      for (const auto& part : e.parts) c.n += phrase_matches(part, wanted) ? 1 : 0;
  }
  return c.n;
}

std::int64_t EventTally::events(const host::Host& host, EventKind kind, std::int32_t code,
                                std::optional<std::int32_t> value) {
  Count& c = events_[{kind, code, value}];
  const auto& events = host.transcript();
  for (; c.seen < events.size(); ++c.seen) {
    const Event& e = events[c.seen];
    if (e.kind == kind && e.code == code && (!value || e.value == *value)) ++c.n;
  }
  return c.n;
}

}  // namespace talvorn::sim
