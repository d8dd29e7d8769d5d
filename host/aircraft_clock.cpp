/*
 * Recomputes the time of day at each step from one stored start, the update and the second of the
 * day taken in set(), so rounding does not build up, and leaves a token changed by others alone
 * until set() claims all three again.
 */
#include "host/aircraft_clock.h"

#include "host/aircraft_behaviours.h"
#include "host/host.h"
#include "host/simulator_tokens.h"

namespace talvorn::host {
namespace {
constexpr abi::u32 kTokens[3] = {token::local_hour, token::local_minute, token::local_second};
constexpr std::int64_t kDay = 24 * 3600;
}  // namespace

void Clock::set(Host& host, int hour, int minute, int second) {
  running_ = true;
  set_at_ = host.now();
  set_to_ = (std::int64_t{hour} * 3600 + minute * 60 + second) % kDay;
  for (bool& owned : owned_) owned = true;
  // Taking the present values as last written keeps the first write() from seeing a foreign change
  // and dropping the tokens.
  for (int i = 0; i < 3; ++i) written_[i] = host.token(kTokens[i]);
  write(host);
}

void Clock::step(Host& host) {
  if (running_) write(host);
}

void Clock::write(Host& host) {
  const auto elapsed = static_cast<std::int64_t>((host.now() - set_at_) / kUpdatesPerSecond);
  // 23:59:50 plus 15 seconds is 86405, which wraps to 5, so 0:00:05.
  const std::int64_t t = (set_to_ + elapsed) % kDay;
  const double values[3] = {double(t / 3600), double(t / 60 % 60), double(t % 60)};
  for (int i = 0; i < 3; ++i) {
    // Someone else set the token since the clock wrote it: it is theirs now.
    if (owned_[i] && host.token(kTokens[i]) != written_[i]) owned_[i] = false;
    if (!owned_[i]) continue;
    host.set_token(kTokens[i], values[i]);
    written_[i] = values[i];
  }
}

std::unique_ptr<AircraftBehaviour> clock() { return std::make_unique<Clock>(); }

}  // namespace talvorn::host
