// The command panel's twenty buttons and its title strip, in the order of the panel's rows.
// Most buttons are a phrase and one of the first officer's timed tasks; some open other crew
// windows; OIL CHECK and MAN EVENT also decide the flight's unplanned events.
#include "crew/guidance/mivra24/state.h"
#include "framework/aircraft.h"
#include "framework/aircraft_commands.h"
#include "framework/aircraft_fields.h"

namespace talvorn::mivra24 {
namespace {

constexpr u32 kPanelWindow = 12000;
constexpr u32 kEventRecordWindow = 13000;
constexpr u32 kFirstOfficerTakeoffWindow = 21000;
constexpr u32 kMonitoredApproachWindow = 25000;
constexpr u32 kEtopsWindow = 29000;

// A button that says its phrase and starts its task.
template <const Phrase& Said, Sequence Task>
abi::i32 GAUGE_STDCALL speak_and_start(const abi::MousePosition*, abi::u32) {
  sound::play(Said);
  start(Task);
  return 0;
}

// Named constants, because a template can take a reference to one of these as its argument but not
// a string literal.
constexpr Phrase kRvsm = "sound\\talvorn\\767\\focon\\rvsm.wav";
constexpr Phrase kPacksOn = "sound\\talvorn\\767\\focon\\packson.wav";
constexpr Phrase kCallClimb = "sound\\talvorn\\767\\to\\callclimb.wav";
constexpr Phrase kDeleteSpeeds = "sound\\talvorn\\767\\focon\\delspd.wav";
constexpr Phrase kEnrouteWeather = "sound\\talvorn\\767\\focon\\enwx.wav";
constexpr Phrase kWeatherRadar = "sound\\talvorn\\767\\focon\\wxcb.wav";
constexpr Phrase kBrakeCheck = "sound\\talvorn\\767\\focon\\bdcheck.wav";

abi::i32 GAUGE_STDCALL oil_check(const abi::MousePosition*, abi::u32) {
  if (on_ground()) sound::play("sound\\talvorn\\767\\focon\\oil.wav");
  // Drawn in the air as well as on the ground. With `sitavailable` at 0, second 43 arms the bird
  // strike with delay class 1: more than 2500 updates in the air, then below 8000 feet. Each click
  // sets the class anew, so a later one at second 50 moves a strike still waiting to class 2,
  // 40000 updates and 7000 feet.
  draw_at_oil_check(chance());
  return 0;
}

abi::i32 GAUGE_STDCALL seat_belts(const abi::MousePosition*, abi::u32) {
  // Only a reading of 2 leads to the automatic setting; any other reading asks for the belts on.
  if (aircraft::read(aircraft::field::seatbelt_sign) == 2) {
    sound::play("sound\\talvorn\\767\\focon\\sbauto.wav");
    start(kBeltsAuto);
  } else {
    sound::play("sound\\talvorn\\767\\focon\\sbon.wav");
    start(kBeltsOn);
  }
  return 0;
}

abi::i32 GAUGE_STDCALL man_event(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\focon\\event.wav");
  open_window(kEventRecordWindow);
  // The window opens whatever is drawn. With `sitavailable` at 0, seconds 10 and 11 arm the
  // situation, 45 the smoke, 3 and 31 the sick passenger; the rest arm nothing. Drawing the event
  // already running does not restart it, but a different one replaces it.
  draw_at_man_event(chance());
  return 0;
}

abi::i32 GAUGE_STDCALL engine_anti_ice(const abi::MousePosition*, abi::u32) {
  const i32 eai = aircraft::read(aircraft::field::engine_anti_ice);
  // Phrase and direction are both fixed by the reading at the click. A reading other than 0 or 1
  // gets no phrase and starts no task.
  if (eai == 0) {
    sound::play("sound\\talvorn\\767\\focon\\eaion.wav");
    start(kEngineAntiIceOn);
  } else if (eai == 1) {
    sound::play("sound\\talvorn\\767\\focon\\eaioff.wav");
    start(kEngineAntiIceOff);
  }
  return 0;
}

// The switch's side is chosen when the first officer acts; a switch that reads neither side
// gets no phrase, and the task waits.
abi::i32 GAUGE_STDCALL wing_anti_ice(const abi::MousePosition*, abi::u32) {
  const i32 wai = aircraft::read(aircraft::field::wing_anti_ice);
  if (wai == 0) sound::play("sound\\talvorn\\767\\focon\\waion.wav");
  if (wai == 1) sound::play("sound\\talvorn\\767\\focon\\waioff.wav");
  start(kWingAntiIce);
  return 0;
}

abi::i32 GAUGE_STDCALL control(const abi::MousePosition*, abi::u32) {
  sound::play(st.control == 0 ? Phrase("sound\\talvorn\\767\\focon\\passcontrol.wav")
                      : Phrase("sound\\talvorn\\767\\focon\\takecontrol.wav"));
  // The flag starts at 0 after the first-draw reset, so the first click passes control and the
  // second takes it back.
  st.control ^= 1;
  return 0;
}

abi::i32 GAUGE_STDCALL turbulence(const abi::MousePosition*, abi::u32) {
  if (st.turbulence == 0) {
    sound::play("sound\\talvorn\\767\\fot\\turbon.wav");
    start(kTurbulenceOn);
  } else {
    sound::play("sound\\talvorn\\767\\fot\\turboff.wav");
    start(kTurbulenceOff);
  }
  // Flipped at the click, without waiting for the task started above, so a quick second click
  // already asks for the opposite. The flag is the panel's own memory and is not read from the
  // aircraft.
  st.turbulence ^= 1;
  return 0;
}

abi::i32 GAUGE_STDCALL sick_passenger(const abi::MousePosition*, abi::u32) {
  // Seconds 0 to 30 give the diversion, 31 to 59 none: a click at 30 diverts, one at 31 does not.
  // This is speech only and arms no event, unlike the sick passenger drawn in `man_event`.
  sound::play(chance() < 31 ? Phrase("sound\\talvorn\\767\\sit\\sickpaxdivert.wav")
                    : Phrase("sound\\talvorn\\767\\sit\\sickpaxnodivert.wav"));
  return 0;
}

abi::i32 GAUGE_STDCALL raw_data(const abi::MousePosition*, abi::u32) {
  sound::play("sound\\talvorn\\767\\focon\\rawdata.wav");
  // The check itself runs in the panel's element chain, after the element that keeps the display's
  // reading, so it works on the value of the same update.
  start_raw_data();
  return 0;
}

abi::i32 GAUGE_STDCALL terminate(const abi::MousePosition*, abi::u32) {
  // In the air the click is silent and starts nothing.
  if (!on_ground()) return 0;
  sound::play("sound\\talvorn\\767\\misc\\sterm.wav");
  start_termination();
  return 0;
}

abi::i32 GAUGE_STDCALL first_officer_takeoff(const abi::MousePosition*, abi::u32) {
  // Only the window depends on being on the ground; the command below is sent on every click.
  if (on_ground()) open_window(kFirstOfficerTakeoffWindow);
  aircraft::command(aircraft::cmd::sequence_begin, 0);
  return 0;
}

}  // namespace

// Each area gives left, top, width and height, then its handler. The title strip ends at 27 and
// the highest button starts at 35, so closing the panel and pressing a button cannot overlap. A
// button that is moved must keep clear of the strip and its neighbours.
const abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(41, 38, 37, 27, &oil_check),
    mouse_area(106, 38, 38, 25, &speak_and_start<kPacksOn, kPacks>),
    mouse_area(172, 35, 38, 29, &speak_and_start<kCallClimb, kClimbThrust>),
    mouse_area(238, 36, 38, 29, &speak_and_start<kDeleteSpeeds, kSpeeds>),
    mouse_area(306, 37, 36, 26, &seat_belts),
    mouse_area(41, 97, 36, 30, &say_on_click<kRvsm>),
    mouse_area(106, 99, 38, 28, &man_event),
    mouse_area(172, 98, 38, 28, &engine_anti_ice),
    mouse_area(239, 97, 38, 30, &wing_anti_ice),
    mouse_area(305, 99, 38, 28, &say_on_click<kEnrouteWeather>),
    mouse_area(41, 164, 37, 26, &say_on_click<kWeatherRadar>),
    mouse_area(110, 161, 32, 28, &control),
    mouse_area(174, 162, 36, 28, &turbulence),
    mouse_area(239, 164, 39, 25, &sick_passenger),
    mouse_area(305, 161, 38, 29, &raw_data),
    mouse_area(371, 162, 38, 28, &terminate),
    mouse_area(40, 236, 40, 30, &open_on_click<kEtopsWindow>),
    mouse_area(105, 238, 39, 26, &first_officer_takeoff),
    mouse_area(172, 237, 39, 29, &open_on_click<kMonitoredApproachWindow>),
    mouse_area(239, 237, 38, 28, &say_on_click<kBrakeCheck>),
    mouse_area(4, 0, 446, 27, &close_on_click<kPanelWindow>),
    mouse_end_parent(),
    mouse_end(),
};

}  // namespace talvorn::mivra24
