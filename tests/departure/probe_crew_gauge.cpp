// A test gauge that owns the seventeen crew variables of the ground operations module and runs
// no flow, so that the departure can be tested with the crew phase, the takeoff data and the
// answers set directly: the ground module itself would answer green counts and clear red while
// its own flows run.
#include "framework/module.h"

namespace talvorn {
namespace {

struct Owned {
  i32 mode, region, altxmit, pushbackrequired, flap, packs, icereq, sid, units, tovref30, climbtrp, pushback,
      toclimbpower, approachtype, specl, pushflow, lighton;
};
Owned owned;

constexpr OwnedVariable kOwned[] = {
    {"mode", &owned.mode},
    {"region", &owned.region},
    {"altxmit", &owned.altxmit},
    {"pushbackrequired", &owned.pushbackrequired},
    {"flap", &owned.flap},
    {"packs", &owned.packs},
    {"icereq", &owned.icereq},
    {"sid", &owned.sid},
    {"units", &owned.units},
    {"tovref30", &owned.tovref30},
    {"climbtrp", &owned.climbtrp},
    {"pushback", &owned.pushback},
    {"toclimbpower", &owned.toclimbpower},
    {"approachtype", &owned.approachtype},
    {"specl", &owned.specl},
    {"pushflow", &owned.pushflow},
    {"lighton", &owned.lighton},
};

StaticPicture background{0x100, nullptr};

}  // namespace

const GaugeModule kModule = {
    .owned = kOwned,
    .connected = {},
    .tokens = {},
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = nullptr,
};

}  // namespace talvorn

TALVORN_GAUGE("probe_crew", &talvorn::background.h, talvorn::kNoMouseAreas);
