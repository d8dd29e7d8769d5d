// The captain's cruise message: a greeting by the hour, the schedule, the destination, the ride
// and the arrival time, put together in one update and said as one sentence. For two minutes
// after it started a further CRZ MSG changes nothing; then the sentence is dropped and CRZ MSG
// works again. The page's settings are read when the sentence is built.
#include "crew/cabin/mivra22/state.h"

namespace talvorn::mivra22 {
namespace {

const Sentence kCruiseMessage{"crw"};
constexpr i32 kHoldTicks = 2160;  // two minutes

constexpr Phrase kRides[] = {"sound\\talvorn\\767\\capa\\smooth.wav", "sound\\talvorn\\767\\capa\\bumpy.wav"};
constexpr Phrase kArrivals[] = {"sound\\talvorn\\767\\capa\\1a.wav", "sound\\talvorn\\767\\capa\\2a.wav",
                                "sound\\talvorn\\767\\capa\\3a.wav"};
constexpr i32 kHouston = 25;  // its schedule is said differently

Phrase greeting(i32 hour) {
  if (hour > 17) return "sound\\talvorn\\767\\capa\\1.wav";
  if (hour >= 12) return "sound\\talvorn\\767\\capa\\2.wav";
  return "sound\\talvorn\\767\\capa\\3.wav";
}

void build_and_say() {
  if (st.cruise_requested != 1 || st.sentence_step != 0) return;
  kCruiseMessage.add(greeting(st.clock_hour));
  kCruiseMessage.add(city() == kHouston ? Phrase{"sound\\talvorn\\767\\capa\\scheda.wav"}
                                        : Phrase{"sound\\talvorn\\767\\capa\\sched.wav"});
  kCruiseMessage.add(kCities[city()].phrase);
  kCruiseMessage.add(kRides[st.ride]);
  kCruiseMessage.add(kArrivals[st.arrival_time]);
  kCruiseMessage.play();
  st.sentence_step = 6;
  st.sentence_played = 1;
}

// The hour as a whole number; only its place against 12 and 17 matters.
i32 whole_hour(double hour) {
  if (hour >= 24) return 24;
  return hour > -1 ? static_cast<i32>(hour) : -1;
}

}  // namespace

void cruise_message() {
  build_and_say();
  st.clock_hour = whole_hour(tok_3.value());
  if (st.sentence_played == 1) ++st.hold_ticks;
  if (st.hold_ticks > kHoldTicks) {
    kCruiseMessage.clear();
    st.cruise_requested = 0;
    st.sentence_step = 0;
    st.sentence_played = 0;
    st.hold_ticks = 0;
  }
}

}  // namespace talvorn::mivra22
