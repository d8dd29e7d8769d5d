// Ready for pushback: at the scheduled departure the first officer reports ready and asks the
// captain on his dialogue (window 33000). After YES he works through his before-pushback items
// on a fixed schedule. When the captain signals to the ground, the ground crew calls in the
// voice of the region and opens their panel: the tug crew, or the crew that only disconnects.
#include "crew/ground/mivra13/pushback.h"

#include "crew/ground/mivra13/state.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra13 {
namespace {

using namespace schedule;
namespace cmd = aircraft::cmd;
namespace field = aircraft::field;

constexpr i32 kPushbackPhase = 31;
constexpr u32 kDialogueWindow = 33000;
constexpr u32 kPushbackCrewWindow = 9800, kDisconnectCrewWindow = 9900;
constexpr double kFlowValueAbove = 178.0;  // token 305

void enter_pushback_phase() { owned.mode = kPushbackPhase; }

// A late item of the flow (the dialogue stays open until answered) does not take a taxiing or
// departing crew back to pushback.
void back_to_pushback() {
  if (!past_pushback(owned.mode)) owned.mode = kPushbackPhase;
}

// The last item, and the dialogue's confirmation is used up.
void last_item() {
  aircraft::command(aircraft::cmd::selector_315, 1);
  owned.pushflow = 0;
}

i32 flow_value() { return st.pushback.flow_value; }

constexpr Timed<Act> kReadyCall[] = {
    at(20, open(kDialogueWindow)),
    at(20, call(enter_pushback_phase)),
};

// The first officer's items after YES. From 250 on each waits for the one before it; the two
// phase writes at 60 and 320 stand at the end, on their own thresholds.
constexpr Timed<Act> kPushbackFlow[] = {
    at(220, command(cmd::item_34, 1)),
    at(250, command(281, 1)),
    then(260, command(277, 1)),
    then(270, command(276, 1)),
    then(280, command(280, 1)),
    then(300, command(279, 1)),
    then(320, command(308, 1)),
    then(350, command(307, 1)),
    then(380, command(306, 1)),
    then(410, command(305, 1)),
    then(440, command(310, 0).value_from(flow_value)),
    then(470, command(309, 0).value_from(flow_value)),
    then(500, command(cmd::pack_left, 0)),
    then(530, command(cmd::pack_right, 0)),
    ending(then(640, call(last_item))),
    at(60, call(back_to_pushback)),
    at(320, call(back_to_pushback)),
};

// The ground crew's call by region (us, es, uk, fr, de) and by whether a tug pushes.
constexpr Phrase kCrewCall[5][2] = {
    {"sound\\talvorn\\767\\startcrew\\us\\pb1.wav", "sound\\talvorn\\767\\startcrew\\us\\epb1.wav"},
    {"sound\\talvorn\\767\\startcrew\\es\\pb1.wav", "sound\\talvorn\\767\\startcrew\\es\\epb1.wav"},
    {"sound\\talvorn\\767\\startcrew\\uk\\pb1.wav", "sound\\talvorn\\767\\startcrew\\uk\\epb1.wav"},
    {"sound\\talvorn\\767\\startcrew\\fr\\pb1.wav", "sound\\talvorn\\767\\startcrew\\fr\\epb1.wav"},
    {"sound\\talvorn\\767\\startcrew\\de\\pb1.wav", "sound\\talvorn\\767\\startcrew\\de\\epb1.wav"},
};

bool tug_planned_known() { return owned.pushback == 0 || owned.pushback == 1; }

void crew_calls() {
  if (owned.region >= 0 && owned.region < 5 && tug_planned_known()) sound::play(kCrewCall[owned.region][owned.pushback]);
}

void open_crew_panel() {
  if (tug_planned_known()) open_window(owned.pushback == 0 ? kPushbackCrewWindow : kDisconnectCrewWindow);
}

constexpr Timed<Act> kCrewCallTable[] = {
    at(100, call(crew_calls)),
    at(120, call(open_crew_panel)),
};

// The captain's signal to the ground: field 636, with its lowest bit set while field 632 is 1.
i32 ground_signal() {
  i32 s = aircraft::read(field::ground_call_switch_b);
  if (aircraft::read(field::ground_call_switch_a) == 1) s |= 1;
  return s;
}

}  // namespace

bool past_pushback(i32 mode) {
  return mode == 30 || mode == 32 || mode == 33 || mode == 50 || mode == 60 || mode == 70 || mode == 71 ||
         mode >= 91;
}

void ground_crew_call() {
  PushbackState& p = st.pushback;
  if (st.deptime < 2 && owned.mode != 0 &&
      start_once(p.crew_call, ground_signal() == 1 && owned.mode == kPushbackPhase)) {
    green.set(0);
    red.set(0);
  }
  tick(kCrewCallTable, p.crew_call, Pace::EveryTick);
}

void ready_for_pushback() {
  PushbackState& p = st.pushback;
  if (start_once(p.ready_call, st.deptime == 0 && owned.mode != 0 && owned.pushbackrequired == 0)) {
    const i32 choice = pbshare.get();
    if (choice == 0) sound::play("sound\\talvorn\\767\\misc\\pushready.wav");
    if (choice == 1) sound::play("sound\\talvorn\\767\\new\\6.wav");
    green.set(0);
    red.set(0);
  }
  tick(kReadyCall, p.ready_call, Pace::EveryTick);

  start_once(p.flow, owned.pushflow == 1);
  tick(kPushbackFlow, p.flow, Pace::EveryTick);
  // At the end of the tick, so the flow's commands carry the previous tick's value.
  p.flow_value = tok_305.value() > kFlowValueAbove ? 1 : 0;
}

}  // namespace talvorn::mivra13
