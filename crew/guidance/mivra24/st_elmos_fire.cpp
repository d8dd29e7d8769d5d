// St. Elmo's fire on the windshield (the broadcast gauge draws it while `startelmobroad` is 1):
// it shows once per load, when OIL CHECK has made the flight eligible, in a strong storm below
// three times the storm's ceiling plus 2000 ft, and goes when the aircraft climbs well above it,
// the storm weakens, or the aircraft comes down near the ground.
//
// The storm's strength and ceiling are read as the unsigned 32-bit numbers they are.
#include "crew/guidance/mivra24/state.h"

namespace talvorn::mivra24 {
namespace {

constexpr u32 kStrongStorm = 30000;
constexpr double kLowLevel = 3000.0;  // radio altitude, feet
constexpr u32 kLowestCeiling = 3000;

}  // namespace

void run_st_elmos_fire() {
  const u32 strength = static_cast<u32>(stormy.get());
  const u32 ceiling = static_cast<u32>(stormceiling.get());
  const double altitude = tok_74.value(), radio_altitude = tok_614.value();
  const double shows_below = 3 * ceiling + 2000, goes_above = 3 * ceiling + 4000;

  if (strength > kStrongStorm && st.storm_eligible == 1 && !on_ground() && radio_altitude > kLowLevel &&
      st.storm == kNoStorm && ceiling > kLowestCeiling && altitude < shows_below) {
    startelmobroad.set(1);
    st.storm = kStormShown;
  }
  if ((altitude > goes_above || strength < kStrongStorm) && st.storm == kStormShown) {
    startelmobroad.set(0);
    st.storm = kStormOver;
  }
  if (st.storm_eligible == 1 && radio_altitude < kLowLevel && startelmobroad.get() == 1 && st.storm_low == 0) {
    startelmobroad.set(0);
    st.storm_low = 1;
  }
}

}  // namespace talvorn::mivra24
