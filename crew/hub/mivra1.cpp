// The hub: owns most of the crew's shared variables (the answer counters among them), proves it is
// loaded by rewriting the presence marker at every update, and shows the windshield crack.
#include "framework/aircraft_commands.h"
#include "framework/module.h"
#include "framework/presence.h"

namespace talvorn {
namespace {

// Shared variables owned here; all but `glass` go back to 0 at the first draw.
struct Owned {
  i32 shatterglass, inst, cabinpa, situation, sitavailable, green, red, gross, padest, lightson, grossw,
      oxygentested;
  // Connected by crew gauges but owned by none of the others; the hub keeps them after its own.
  i32 cstate, modex, pils, stormy, stormceiling;
};
Owned owned;
i32 glass;

struct State {
  i32 crack_played;
  i32 command_sent;
};
State st;

constexpr OwnedVariable kOwned[] = {
    {"shatterglass", &owned.shatterglass}, {"inst", &owned.inst},       {"cabinpa", &owned.cabinpa},
    {"situation", &owned.situation},       {"sitavailable", &owned.sitavailable},
    {"glass", &glass},                     {"green", &owned.green},     {"red", &owned.red},
    {"gross", &owned.gross},               {"padest", &owned.padest},   {"lightson", &owned.lightson},
    {"grossw", &owned.grossw},             {"oxygentested", &owned.oxygentested},
    {"cstate", &owned.cstate},             {"modex", &owned.modex},     {"pils", &owned.pils},
    {"stormy", &owned.stormy},             {"stormceiling", &owned.stormceiling},
};

// Looked up like every module's tokens; the hub does not read them.
Token token_40{40};
Token token_41{41};
Token* const kTokens[] = {&token_40, &token_41};

void send_one_time_command() {
  if (st.command_sent != 0) return;
  aircraft::command(aircraft::cmd::item_33, 1);
  st.command_sent = 1;
}

void write_presence_marker() { glass = kHubPresenceMarker; }

void first_draw_reset() {
  owned = Owned{};
  st = State{};
}

double GAUGE_STDCALL windshield_crack(abi::ElementHeader* e) {
  const bool cracked = owned.shatterglass == 1;
  if (cracked) {
    e->state &= ~abi::kHidden;
  } else {
    e->state |= abi::kHidden;
  }
  if (cracked && st.crack_played == 0) {
    sound::play("sound\\talvorn\\767\\misc\\crack.wav");
    st.crack_played = 1;
  }
  return e->source_value;
}

Icon crack{0x1700, 0, 0, 2, &windshield_crack, nullptr};
StaticPicture background{0x1600, &crack.h};

}  // namespace

const GaugeModule kModule = {
    .owned = kOwned,
    .connected = {},
    .tokens = kTokens,
    .aircraft = &aircraft::kBinding,
    .session_at_post_install = true,
    .post_install = &send_one_time_command,
    .pre_update = &write_presence_marker,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra1", &talvorn::background.h, talvorn::kNoMouseAreas);
