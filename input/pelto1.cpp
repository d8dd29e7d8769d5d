// The pilot's voice answers: a recognised "check" or "standby" counts into the hub's `green` or
// `red` exactly as a press of the answer buttons would. The listening itself runs on a thread of
// the voice library's own; this gauge starts it at its first update, tells it at every update
// whether to listen (the mode, the talk key or button, the crew's own voice playing) and adds
// what it counted since, and stops it at pre-kill.
#include "framework/elements.h"
#include "framework/panel.h"
#include "framework/sound.h"
#include "input/devices.h"
#include "input/voice/listener.h"
#include "input/voice_choice.h"

namespace talvorn {
namespace {

namespace dev = input::devices;

struct State {
  input::VoiceChoice choice;
  bool listening_started;
  std::uint32_t greens_counted;  // the listener's counts already added to `green` and `red`
  std::uint32_t reds_counted;
  std::uint8_t keys[input::kKeyStates];
  std::uint8_t joystick[dev::kJoystickStateSize];
};
State st;

// The talk key and button, read through the same input devices as the answer buttons: the
// keyboard in the background, the joystick while the simulator is in front, both shared with
// the answer buttons (non-exclusive).
struct TalkDevices {
  dev::Api* api;
  dev::Device* keyboard;
  dev::Device* joystick;
};
TalkDevices talk;

SharedVariable green{"green"};
SharedVariable red{"red"};

bool take_first_controller(const dev::Instance& instance, void*) {
  return dev::failed(dev::create_device(talk.api, instance, &talk.joystick));
}

void open_talk_devices() {
  const dev::Window window = dev::find_window("FS98MAIN");
  if (dev::failed(dev::create(&talk.api))) return;
  if (!dev::failed(dev::create_keyboard(talk.api, &talk.keyboard))) {
    dev::set_cooperative_level(talk.keyboard, window, dev::kNonExclusive | dev::kBackground);
    dev::set_keyboard_format(talk.keyboard);
    dev::acquire(talk.keyboard);
  }
  dev::enumerate_game_controllers(talk.api, &take_first_controller, nullptr);
  if (talk.joystick != nullptr) {
    dev::set_joystick_format(talk.joystick);
    dev::set_cooperative_level(talk.joystick, window, dev::kNonExclusive | dev::kForeground);
  }
}

void close_talk_devices() {
  for (dev::Device** d : {&talk.keyboard, &talk.joystick}) {
    if (*d == nullptr) continue;
    dev::unacquire(*d);
    dev::release(*d);
    *d = nullptr;
  }
  if (talk.api != nullptr) dev::release(talk.api);
  talk.api = nullptr;
}

// A device read that fails is a released key or button for this update; the next asks again.
bool read_device(dev::Device* device, std::uint8_t* state, std::uint32_t size) {
  if (device == nullptr) return false;
  if (device == talk.joystick && dev::failed(dev::poll(device))) {
    dev::acquire(device);
    return false;
  }
  if (!dev::failed(dev::read_state(device, size, state))) return true;
  dev::acquire(device);
  return false;
}

bool talk_held() {
  const input::VoiceChoice& c = st.choice;
  const bool key = read_device(talk.keyboard, st.keys, sizeof st.keys) && input::key_down(st.keys, c.talk_key);
  const bool button = read_device(talk.joystick, st.joystick, sizeof st.joystick) &&
                      input::button_down(*reinterpret_cast<const std::uint8_t(*)[input::kButtons]>(
                                             st.joystick + dev::kJoystickButtonsOffset),
                                         c.talk_button);
  return key || button;
}

// What the listener heard since the last update counts as that many presses.
void count_answers() {
  const std::uint32_t greens = voice::green_answers();
  const std::uint32_t reds = voice::red_answers();
  green.add(static_cast<i32>(greens - st.greens_counted));
  red.add(static_cast<i32>(reds - st.reds_counted));
  st.greens_counted = greens;
  st.reds_counted = reds;
}

void listen_for_answers() {
  if (st.choice.mode == input::VoiceMode::kOff) return;
  if (!st.listening_started) {
    voice::start_listening();
    st.listening_started = true;
    st.greens_counted = 0;
    st.reds_counted = 0;
  }
  voice::set_crew_speaking(sound::status() != 0);
  voice::set_listening(st.choice.mode == input::VoiceMode::kAlways || talk_held());
  count_answers();
}

void stop_listening() {
  if (st.listening_started) voice::stop_listening();
  st.listening_started = false;
  close_talk_devices();
}

void GAUGE_STDCALL gauge_service(abi::GaugeHeader* header, u32 service, u32) {
  switch (service) {
    case abi::kPreInitialize:
      green.connect();
      red.connect();
      st.choice = input::parse_voice_parameters(header->parameters);
      sound::bind();
      if (st.choice.mode == input::VoiceMode::kPushToTalk && talk.api == nullptr) open_talk_devices();
      break;
    case abi::kPreUpdate:
      sound::rebind_and_poll();
      listen_for_answers();
      break;
    case abi::kPreKill:
      stop_listening();
      sound::release();
      break;
    default:
      break;
  }
}

void GAUGE_STDCALL module_nothing() {}

// A black 55 x 49 picture (resource 256) that gives the gauge its size.
StaticPicture background{0x100, nullptr};
abi::ElementHeader* const elements[1] = {&background.h};

}  // namespace

abi::GaugeHeader gauge_header = {abi::kHeaderVersion, "pelto1", elements, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, 0, 100, 0, kNoMouseAreas, &gauge_service, 0, nullptr, 0};

}  // namespace talvorn

#if defined(_WIN32)
#define PELTO1_EXPORT
#else
#define PELTO1_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
PELTO1_EXPORT talvorn::abi::ImportEntry ImportTable[2] = {{talvorn::abi::kImportPanelTable, nullptr}, {0, nullptr}};
PELTO1_EXPORT talvorn::abi::ModuleLinkage Linkage = {
    talvorn::abi::kModuleId, &talvorn::module_nothing, &talvorn::module_nothing, 0, 0,
    talvorn::abi::kCrewModuleVersion, {&talvorn::gauge_header, nullptr}};
}
