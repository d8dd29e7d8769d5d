// The broadcast gauge: owns the St. Elmo's fire request and the pushback mirror, and animates
// St. Elmo's fire on the windshield while it is requested and the aircraft allows it.
#include "framework/aircraft_fields.h"
#include "framework/module.h"

namespace talvorn {
namespace {

struct Owned {
  i32 startelmobroad, pbshare;
};
Owned owned;

struct State {
  i32 animating;
  i32 frame;  // ticks since the cycle (re)started
};
State st;

constexpr OwnedVariable kOwned[] = {{"startelmobroad", &owned.startelmobroad}, {"pbshare", &owned.pbshare}};

constexpr i32 kTicksPerPicture = 5;
constexpr i32 kCycleTicks = 40;  // the counter wraps on the tick after it passes 40

void first_draw_reset() {
  owned = Owned{};
  st = State{};
}

// Picture for a frame count: the first picture for 5 ticks, then one per 5 ticks, 8 in all.
double picture_for(abi::ElementHeader* e, i32 frame) {
  if (frame <= kTicksPerPicture) return e->source_value;
  return (frame - 1) / kTicksPerPicture;
}

double GAUGE_STDCALL st_elmos_fire(abi::ElementHeader* e) {
  const i32 request = owned.startelmobroad;
  if (request == 1) {
    e->state &= ~abi::kHidden;
    st.animating = 1;
  } else if (request == 0) {
    e->state |= abi::kHidden;
    st = State{};
  }
  if (request == 1 && aircraft::read(aircraft::field::autobrake) == 0) {
    // The aircraft does not allow it: the request is dropped.
    e->state |= abi::kHidden;
    owned.startelmobroad = 0;
    st = State{};
  }
  if (st.animating == 1) ++st.frame;
  double picture;
  if (st.frame > kCycleTicks) {
    // The wrap tick shows the first picture, as the new cycle does: an index past the eight
    // pictures names none the simulator could draw.
    st.frame = 0;
    picture = e->source_value;
  } else {
    picture = picture_for(e, st.frame);
  }
  e->state |= abi::kBright;
  return picture;
}

Icon fire{0x1200, 0, 0, 8, &st_elmos_fire, nullptr};
StaticPicture background{0x1100, &fire.h};

}  // namespace

const GaugeModule kModule = {
    .owned = kOwned,
    .connected = {},
    .tokens = {},
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra52", &talvorn::background.h, talvorn::kNoMouseAreas);
