// mivra20, the pushback crew (window 9800). The captain sets how far to push straight (DIST),
// which way the tail swings (TAIL) and by how much (ANGLE), and answers GO AHEAD. The crew then
// waits for the brakes, pushes straight, turns the tail to the target heading, pushes on, waits
// for the parking brake and the engines, and disconnects, in the voice of the region.
//
// Its elements keep running while the window is closed: the pushback happens after GO AHEAD has
// closed it.
#include <cmath>

#include "framework/key_events.h"
#include "framework/module.h"

namespace talvorn {
namespace {

constexpr u32 kWindow = 9800;
// Simulator key events.
constexpr u32 kParkingBrakeToggle = keys::parking_brake_toggle;
constexpr u32 kTogglePushback = keys::toggle_pushback;
constexpr u32 kTailLeft = keys::select_1, kTailRight = keys::select_2;

constexpr i32 kTailRightSetting = 0, kStraight = 1, kTailLeftSetting = 2;
constexpr i32 kDistStep = 18, kTicksPerShownDist = 18, kAngleStep = 10, kAngleMax = 90;
constexpr double kEngineUpAbove = 50.0;  // token 625

SharedVariable region{"region"}, lighton{"lighton"};
SharedVariable* const kConnected[] = {&region, &lighton};

Token heading_token{81};  // degrees
Token token_744{744};
Token parking_brake{323};  // 0.0 = released
Token clock_second{5};
Token engine_644{644}, engine_625{625};
Token on_ground_token{60};  // 1.0 on the ground
Token* const kTokens[] = {&heading_token, &token_744, &parking_brake, &clock_second,
                          &engine_644,    &engine_625, &on_ground_token};

bool on_ground() { return on_ground_token.value() == 1.0; }
bool brake_released() { return parking_brake.value() == 0.0; }

// The ground crew's voice, by region; outside the five regions they say nothing.
struct Voice {
  Phrase pb2, pb3, breleased, pb5, pb8left, pb8right, uncouple, upb8left, upb8right;
};
#define TALVORN_VOICE(folder)                                                                           \
  Voice {                                                                                               \
    "sound\\talvorn\\767\\startcrew\\" folder "\\pb2.wav", "sound\\talvorn\\767\\startcrew\\" folder "\\pb3.wav", \
        "sound\\talvorn\\767\\startcrew\\" folder "\\breleased.wav",                                     \
        "sound\\talvorn\\767\\startcrew\\" folder "\\pb5.wav",                                           \
        "sound\\talvorn\\767\\startcrew\\" folder "\\pb8left.wav",                                       \
        "sound\\talvorn\\767\\startcrew\\" folder "\\pb8right.wav",                                      \
        "sound\\talvorn\\767\\startcrew\\" folder "\\uncouple.wav",                                      \
        "sound\\talvorn\\767\\startcrew\\" folder "\\upb8left.wav",                                      \
        "sound\\talvorn\\767\\startcrew\\" folder "\\upb8right.wav"                                      \
  }
constexpr Voice kVoices[] = {TALVORN_VOICE("us"), TALVORN_VOICE("es"), TALVORN_VOICE("uk"), TALVORN_VOICE("fr"),
                             TALVORN_VOICE("de")};
#undef TALVORN_VOICE

void say(Phrase Voice::*phrase) {
  const i32 r = region.get();
  if (r >= 0 && r < static_cast<i32>(std::size(kVoices))) sound::play(kVoices[r].*phrase);
}

// One segment of the pushback: it runs and counts its ticks; `mark` remembers what it has done.
struct Segment {
  i32 running, ticks, mark, mark2;
};

void begin(Segment& s) {
  s = Segment{};
  s.running = 1;
}
void end(Segment& s) { s = Segment{}; }
// Counts the tick of a running segment; false when it does not run.
bool count(Segment& s) {
  if (s.running == 0) return false;
  ++s.ticks;
  return true;
}

struct State {
  i32 dist, tail, angle;
  i32 heading;          // token 81 in whole degrees
  i32 start_heading;
  float target;         // frozen while GO AHEAD is in force
  i32 go_ahead, engine_watch, remark_slot;
  i32 released;         // the brake release was announced: one push per load
  Segment straight, turn_call, turn, final_push, disconnect, after_start, pin;
  i32 engine_compare, engines_ready, engine_started;
  i32 watch_started, watch_ticks;
  i32 remarked;
  // What the displays last printed.
  i32 shown_dist, shown_tail, shown_angle, printed;
};
State st;

void first_draw_reset() {
  st = State{};
  st.dist = 252;
  st.tail = kTailLeftSetting;
  st.angle = 90;
}

// --- Panel.
double GAUGE_STDCALL lit_overlay(abi::ElementHeader* e) {
  show_if(e, lighton.get() == 1);
  return 0;
}

// The displays are always drawn, bright while the panel is lit.
void show_display(abi::ElementHeader* e) { show_lit_if(e, lighton.get() == 1); }

// Printing is the dearest thing the panel does: each display prints only on a change.
constexpr i32 kDistShown = 1, kTailShown = 2, kAngleShown = 4;
bool changed(i32 flag, i32& shown, i32 value) {
  if ((st.printed & flag) != 0 && shown == value) return false;
  st.printed |= flag;
  shown = value;
  return true;
}

double GAUGE_STDCALL dist_display(abi::ElementHeader* e) {
  const i32 shown = st.dist / kTicksPerShownDist;
  if (changed(kDistShown, st.shown_dist, shown)) print(e, "%.0f", static_cast<double>(shown));
  show_display(e);
  return 0;
}

double GAUGE_STDCALL tail_display(abi::ElementHeader* e) {
  static constexpr const char* kWords[] = {"RIGHT", "STR", "LEFT"};
  if (changed(kTailShown, st.shown_tail, st.tail) && st.tail >= 0 && st.tail < 3) print(e, "%s", kWords[st.tail]);
  show_display(e);
  return 0;
}

// Shows the angle as set, then holds it within 0 to 90: a click past the end shows once.
double GAUGE_STDCALL angle_display(abi::ElementHeader* e) {
  if (changed(kAngleShown, st.shown_angle, st.angle)) print(e, "%.0f", static_cast<double>(st.angle));
  if (st.angle > kAngleMax) st.angle = kAngleMax;
  if (st.angle < 0) st.angle = 0;
  show_display(e);
  return 0;
}

bool right_click(u32 flags) { return (flags & abi::kMouseRightSingle) != 0; }

abi::i32 GAUGE_STDCALL dist_click(const abi::MousePosition*, abi::u32 flags) {
  st.dist += right_click(flags) ? kDistStep : -kDistStep;
  if (st.dist < 0) st.dist = 0;
  return 0;
}

abi::i32 GAUGE_STDCALL tail_click(const abi::MousePosition*, abi::u32 flags) {
  st.tail += right_click(flags) ? -1 : 1;
  if (st.tail < 0) st.tail = 2;
  if (st.tail > 2) st.tail = 0;
  return 0;
}

abi::i32 GAUGE_STDCALL angle_click(const abi::MousePosition*, abi::u32 flags) {
  st.angle += right_click(flags) ? -kAngleStep : kAngleStep;
  return 0;
}

abi::i32 GAUGE_STDCALL standby(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\misc\\standby.wav");
  return 0;
}

// On every click: brakes set, "go ahead", the heading target frozen, the window closed, the
// remark's moment drawn from the clock second, and the crew watches for an engine start.
abi::i32 GAUGE_STDCALL go_ahead(const abi::MousePosition*, abi::u32) {
  if (brake_released()) key_event(kParkingBrakeToggle, 0);
  say(&Voice::pb2);
  st.go_ahead = 1;
  close_window(kWindow);
  const i32 second = static_cast<i32>(clock_second.value());
  st.remark_slot = second < 20 ? 0 : second < 40 ? 1 : 2;
  st.engine_watch = 1;
  return 0;
}

// --- The pushback.
void heading_target() {
  st.heading = static_cast<i32>(heading_token.value());
  st.start_heading = st.heading;
  if (st.go_ahead != 0) return;
  const i32 h = st.start_heading, a = st.angle;
  if (st.tail == kTailRightSetting) st.target = static_cast<float>(h - a < 0 ? h - a + 360 : h - a);
  if (st.tail == kStraight) st.target = static_cast<float>(h);
  if (st.tail == kTailLeftSetting) st.target = static_cast<float>(h + a > 359 ? h + a - 360 : h + a);
}

void brake_release() {
  if (st.go_ahead == 1 && brake_released() && st.released == 0) {
    say(&Voice::breleased);
    st.released = 1;
    begin(st.straight);
  }
}

// The tug pushes straight for DIST + 162 ticks, from tick 91.
void straight_push() {
  Segment& s = st.straight;
  if (!count(s)) return;
  if (s.ticks > 70 && s.mark == 0) {
    sound::play("sound\\talvorn\\767\\startcrew\\tug.wav");
    s.mark = 1;
  }
  if (s.ticks > 90 && s.mark2 == 0) {
    key_event(kTogglePushback, 0);
    s.mark2 = 1;
  }
  if (s.ticks > 90 && s.ticks > st.dist + 252) {
    key_event(kTogglePushback, 0);
    end(s);
    sound::play("sound\\talvorn\\767\\startcrew\\pb.wav");
    begin(st.turn_call);
  }
}

void turn_call() {
  Segment& s = st.turn_call;
  if (!count(s) || s.ticks <= 15 || !on_ground()) return;
  key_event(kTogglePushback, 0);
  if (st.tail == kTailRightSetting) key_event(kTailRight, 0);
  if (st.tail == kTailLeftSetting) key_event(kTailLeft, 0);
  sound::play("sound\\talvorn\\767\\startcrew\\pb.wav");
  end(s);
  begin(st.turn);
}

// The heading has reached the target, or passed it between two updates: less than half a
// circle beyond it in the direction of the turn (the tail right turns the nose to lower headings).
bool target_reached() {
  const double heading = st.heading, target = st.target;
  if (heading == target) return true;
  double beyond = 0.0;
  if (st.tail == kTailRightSetting) beyond = std::fmod(target - heading + 720.0, 360.0);
  if (st.tail == kTailLeftSetting) beyond = std::fmod(heading - target + 720.0, 360.0);
  return beyond > 0.0 && beyond < 180.0;
}

void turn() {
  Segment& s = st.turn;
  if (!count(s) || s.ticks <= 18 || !target_reached()) return;
  key_event(kTogglePushback, 0);
  end(s);
  begin(st.final_push);
}

void final_push() {
  Segment& s = st.final_push;
  if (!count(s)) return;
  if (s.ticks > 10 && s.mark == 0) {
    key_event(kTogglePushback, 0);
    sound::play("sound\\talvorn\\767\\startcrew\\pb.wav");
    s.mark = 1;
  }
  if (s.ticks > 200) {
    key_event(kTogglePushback, 0);
    sound::play("sound\\talvorn\\767\\startcrew\\pb.wav");
    end(s);
    begin(st.disconnect);
  }
}

// With the parking brake set: disconnect at once when the engines run, else ask for the
// engines first ("uncouple") and disconnect after they are started.
void disconnect() {
  Segment& s = st.disconnect;
  if (!count(s)) return;
  if (s.ticks > 30 && on_ground() && s.mark == 0) {
    say(&Voice::pb5);
    s.mark = 1;
  }
  if (s.ticks <= 0 || brake_released() || !on_ground()) return;
  if (st.engine_compare == 1 && st.tail != kTailRightSetting) {
    say(&Voice::pb8left);
  } else if (st.engine_compare == 1) {
    say(&Voice::pb8right);
    begin(st.pin);
  } else {
    say(&Voice::uncouple);
    begin(st.after_start);
  }
  end(s);
  st.go_ahead = 0;  // the heading target follows the aircraft again
}

void after_start_disconnect() {
  Segment& s = st.after_start;
  if (!count(s) || s.ticks <= 90 || st.engines_ready != 1 || !on_ground()) return;
  if (st.tail != kTailRightSetting) {
    say(&Voice::upb8left);
  } else {
    say(&Voice::upb8right);
    begin(st.pin);
  }
  end(s);
}

void pin_call() {
  Segment& s = st.pin;
  if (!count(s) || s.ticks <= 320 || !on_ground()) return;
  sound::play("sound\\talvorn\\767\\startcrew\\pin.wav");
  end(s);
}

// Once per load: an engine has come up and run for 280 ticks.
void engine_watch() {
  if (st.engine_watch == 1 && st.watch_started == 0 && engine_625.value() > kEngineUpAbove) st.watch_started = 1;
  if (st.watch_started == 1 && st.engine_watch == 1 && ++st.watch_ticks > 280) {
    st.engine_started = 1;
    st.engine_watch = 0;
  }
}

double GAUGE_STDCALL pushback_sequence(abi::ElementHeader* e) {
  hide_tick(e);
  heading_target();
  brake_release();
  straight_push();
  turn_call();
  turn();
  final_push();
  disconnect();
  st.engines_ready = st.engine_compare == 1 && st.after_start.running == 1 && st.engine_started == 1 ? 1 : 0;
  after_start_disconnect();
  pin_call();
  engine_watch();
  // At the end of the tick: the disconnect sees the previous tick's comparison.
  st.engine_compare = engine_625.value() > engine_644.value() - 1.0 ? 1 : 0;
  return 0;
}

// Once per load, at a moment drawn at GO AHEAD: the ground crew's remark.
double GAUGE_STDCALL remark(abi::ElementHeader* e) {
  hide_tick(e);
  const bool now = (st.remark_slot == 0 && st.turn_call.running == 1) || (st.remark_slot == 1 && st.turn.running == 1) ||
                   (st.remark_slot == 2 && st.final_push.running == 1);
  if (now && st.remarked == 0) {
    say(&Voice::pb3);
    st.remarked = 1;
  }
  return 0;
}

constexpr TextLook kDistLook{96, 129, 100, 20, 0xFF8000, "Quartz", 500};
constexpr TextLook kTailLook{96, 166, 100, 20, 0xFF8000, "Quartz", 400};
constexpr TextLook kAngleLook{96, 205, 100, 20, 0xFF8000, "Quartz", 400};

Text remark_element{tick_look(0, 0), &remark, nullptr};
Text sequence_element{tick_look(0, 0), &pushback_sequence, &remark_element.h};
Text angle_text{kAngleLook, &angle_display, &sequence_element.h};
Text tail_text{kTailLook, &tail_display, &angle_text.h};
Text dist_text{kDistLook, &dist_display, &tail_text.h};
Icon lit{0x101, 0, 0, 2, &lit_overlay, &dist_text.h};
StaticPicture background{0x100, &lit.h};

constexpr u32 kLeft = abi::kMouseLeftSingle;
constexpr u32 kLeftOrRight = abi::kMouseLeftSingle | abi::kMouseRightSingle;
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(34, 54, 42, 37, &go_ahead, kLeft),             // GO AHEAD
    mouse_area(84, 124, 92, 25, &dist_click, kLeftOrRight),   // DIST
    mouse_area(85, 161, 90, 27, &tail_click, kLeftOrRight),   // TAIL
    mouse_area(87, 199, 89, 26, &angle_click, kLeftOrRight),  // ANGLE
    mouse_area(115, 53, 42, 35, &standby, kLeft),             // STANDBY
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace

const GaugeModule kModule = {
    .owned = {},
    .connected = kConnected,
    .tokens = kTokens,
    .aircraft = nullptr,
    .session_at_post_install = false,
    .post_install = nullptr,
    .pre_update = nullptr,
    .first_draw_reset = &first_draw_reset,
};

}  // namespace talvorn

TALVORN_GAUGE("mivra20", &talvorn::background.h, talvorn::kMouse);
