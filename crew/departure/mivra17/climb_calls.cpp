// The climb calls: "1000 to go" to the selected altitude, made again once the captain has
// selected a new altitude more than 1200 ft higher, and the 10,000-ft items (lights, then the
// first officer's reminder to lower the nose for speed and the window that follows).
#include "crew/departure/mivra17/state.h"
#include "crew/departure/mivra17/takeoff.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra17 {
namespace {

namespace cmd = aircraft::cmd;
namespace field = aircraft::field;
using schedule::command;
using schedule::ending;
using schedule::open;
using schedule::say;
using schedule::then;

constexpr double kCallBelow = 1000;  // feet below the selected altitude
constexpr i32 kRearmAbove = 1200;    // feet of a new selection above the last called one
constexpr double kTenThousand = 10000;
constexpr u32 kAfterTenThousandWindow = 19100;

bool silent() { return sound::silent(); }

constexpr schedule::Timed<schedule::Act> kTenThousandItems[] = {
    then(110, command(cmd::light_43, 0)),
    then(110, command(cmd::light_44, 0)),
    then(130, command(cmd::light_45, 0)),
    then(600, say("sound\\talvorn\\767\\focon\\lower.wav").when(&silent)),
    ending(then(620, open(kAfterTenThousandWindow))),
};

}  // namespace

void thousand_to_go() {
  ClimbCallState& c = st.climb;
  const double selected = aircraft::read(field::selected_altitude);
  if (c.armed_done == 0 && tok_74.value() > selected - kCallBelow && tok_60.value() == 0 && silent()) {
    sound::play("sound\\talvorn\\767\\misc\\1000togo.wav");
    c.called_target = static_cast<i32>(selected);
    c.armed_done = 1;
    c.rearmed = 0;
  }
  if (c.rearmed == 0 && selected > c.called_target + kRearmAbove && c.armed_done == 1) {
    c.rearmed = 1;
    c.armed_done = 0;
  }
}

// Unless the altitude setting of field 756 lies between 10,000 and 17,000 ft.
void ten_thousand_feet() {
  ClimbCallState& c = st.climb;
  const i32 setting = aircraft::read(field::altitude_gate);
  const bool gated = setting > 17000 || setting <= 9999;
  // Once per load: the timeline's start is the items' done-flag.
  schedule::start_once(c.ten_thousand, tok_74.value() > kTenThousand && silent() && gated);
  schedule::tick(kTenThousandItems, c.ten_thousand, schedule::Pace::EveryTick);
}

}  // namespace talvorn::mivra17
