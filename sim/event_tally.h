// How often something happened so far, kept up to date as the flight's events come in: a scenario
// asks the same question at every update while it waits (`said("v1")` in a wait_until), and each
// answer reads only the events recorded since the same question was last asked, not the whole
// flight again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "host/host.h"

namespace talvorn::sim {

class EventTally {
 public:
  // Phrases said that match `wanted` (as phrase_matches does), alone or in a sentence.
  std::int64_t phrases(const host::Host& host, const std::string& wanted);
  // Events of `kind` with `code`, and with `value` when one is given.
  std::int64_t events(const host::Host& host, host::EventKind kind, std::int32_t code,
                      std::optional<std::int32_t> value);

 private:
  struct Count {
    std::size_t seen = 0;  // events read so far
    std::int64_t n = 0;
  };
  std::map<std::string, Count> phrases_;
  std::map<std::tuple<host::EventKind, std::int32_t, std::optional<std::int32_t>>, Count> events_;
};

}  // namespace talvorn::sim
