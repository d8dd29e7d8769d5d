// The pilot's answer buttons: a keyboard key and a joystick button for green and for red, each
// press counted once into the hub's `green` and `red`, and a small mouse area that counts green.
// The gauge hands its one picture to the simulator's own element routines.
#include "framework/elements.h"
#include "framework/panel.h"
#include "input/buttons.h"
#include "input/devices.h"

namespace talvorn {
namespace {

namespace dev = input::devices;

// How often one update asks for a lost device back before it gives up until the next update.
constexpr int kReacquireTries = 8;

struct State {
  input::ButtonChoice choice;
  bool green_held;
  bool red_held;
  bool first_draw_done;
  std::uint8_t keys[input::kKeyStates];
  std::uint8_t joystick[dev::kJoystickStateSize];
};
State st;

struct Devices {
  dev::Window main_window;
  dev::Api* api;
  dev::Device* keyboard;
  dev::Device* joystick;
};
Devices opened;

SharedVariable green{"green"};
SharedVariable red{"red"};

const std::uint8_t (&joystick_buttons())[input::kButtons] {
  return *reinterpret_cast<const std::uint8_t(*)[input::kButtons]>(st.joystick + dev::kJoystickButtonsOffset);
}

void release_devices() {
  if (opened.keyboard != nullptr) dev::unacquire(opened.keyboard);
  if (opened.joystick != nullptr) dev::unacquire(opened.joystick);
  if (opened.keyboard != nullptr) dev::release(opened.keyboard);
  opened.keyboard = nullptr;
  if (opened.joystick != nullptr) dev::release(opened.joystick);
  opened.joystick = nullptr;
  if (opened.api != nullptr) dev::release(opened.api);
  opened.api = nullptr;
}

struct ControllerSearch {
  bool preferred_known;
  dev::Instance preferred;
};

bool same_instance(const dev::Instance& a, const dev::Instance& b) {
  const auto* x = reinterpret_cast<const std::uint8_t*>(&a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(&b);
  for (unsigned i = 0; i < sizeof(dev::Instance); ++i)
    if (x[i] != y[i]) return false;
  return true;
}

// The first attached controller that opens, or the preferred one when the configuration names it.
bool try_controller(const dev::Instance& instance, void* context) {
  const auto* search = static_cast<const ControllerSearch*>(context);
  if (search->preferred_known && !same_instance(instance, search->preferred)) return true;
  return dev::failed(dev::create_device(opened.api, instance, &opened.joystick));
}

// Each step of opening the devices needs the one before it: the first failure ends the opening,
// and what was made before it stays and is used.
bool open_keyboard() {
  return !dev::failed(dev::create_keyboard(opened.api, &opened.keyboard)) &&
         !dev::failed(dev::set_cooperative_level(opened.keyboard, opened.main_window,
                                                 dev::kNonExclusive | dev::kBackground)) &&
         !dev::failed(dev::set_keyboard_format(opened.keyboard)) && !dev::failed(dev::acquire(opened.keyboard));
}

// The controller the pilot configured as the first one, when the configuration names one.
bool read_joystick_configuration(ControllerSearch& search) {
  dev::JoyConfig* config = nullptr;
  if (dev::failed(dev::get_joystick_config(opened.api, &config))) return false;
  search.preferred_known = !dev::failed(dev::configured_instance(config, 0, &search.preferred));
  dev::release(config);
  return true;
}

void open_joystick() {
  ControllerSearch search{};
  if (!read_joystick_configuration(search)) return;
  if (dev::failed(dev::enumerate_game_controllers(opened.api, &try_controller, &search))) return;
  if (opened.joystick == nullptr) return;
  if (dev::failed(dev::set_joystick_format(opened.joystick))) return;
  // Read only while the simulator is in front; the first update acquires it.
  dev::set_cooperative_level(opened.joystick, opened.main_window, dev::kExclusive | dev::kForeground);
}

void GAUGE_STDCALL open_devices() {
  opened.main_window = dev::find_window("FS98MAIN");
  release_devices();
  if (dev::failed(dev::create(&opened.api))) return;
  if (!open_keyboard()) return;
  open_joystick();
}

void GAUGE_STDCALL close_devices() { release_devices(); }

// Asks for a device back while DirectInput answers that its input was lost.
void reacquire(dev::Device* device) {
  for (int tries = 0; tries < kReacquireTries; ++tries)
    if (dev::acquire(device) != dev::kInputLost) return;
}

void read_keyboard() {
  if (opened.keyboard == nullptr) return;
  for (std::uint8_t& k : st.keys) k = 0;
  if (dev::failed(dev::read_state(opened.keyboard, sizeof st.keys, st.keys))) {
    for (std::uint8_t& k : st.keys) k = 0;  // released for this update, whatever a failed read left
    reacquire(opened.keyboard);
  }
}

void read_joystick() {
  if (opened.joystick == nullptr) return;
  if (dev::failed(dev::poll(opened.joystick))) {
    reacquire(opened.joystick);  // the last state read stays
    return;
  }
  std::uint8_t fresh[dev::kJoystickStateSize];
  if (!dev::failed(dev::read_state(opened.joystick, sizeof fresh, fresh)))
    for (unsigned i = 0; i < sizeof fresh; ++i) st.joystick[i] = fresh[i];
}

// One press edge of a key or button adds one; holding it adds nothing more.
void count_press(bool down, bool& held, SharedVariable& counter) {
  if (down && !held) {
    counter.add(1);
    held = true;
  } else if (!down) {
    held = false;
  }
}

void count_answers() {
  const input::ButtonChoice& c = st.choice;
  count_press(input::key_down(st.keys, c.green_key) || input::button_down(joystick_buttons(), c.green_button),
              st.green_held, green);
  count_press(input::key_down(st.keys, c.red_key) || input::button_down(joystick_buttons(), c.red_button),
              st.red_held, red);
}

void GAUGE_STDCALL gauge_service(abi::GaugeHeader* header, u32 service, u32) {
  switch (service) {
    case abi::kPreInitialize:
      green.connect();
      red.connect();
      st.choice = input::parse_parameters(header->parameters);
      break;
    case abi::kPreUpdate:
      read_keyboard();
      read_joystick();
      count_answers();
      break;
    case abi::kPreDraw:
      if (!st.first_draw_done) {
        green.set(0);
        st.first_draw_done = true;
      }
      break;
    default:
      break;
  }
}

i32 GAUGE_STDCALL green_click(const abi::MousePosition*, u32) {
  green.add(1);
  return 0;
}

// The simulator's element routines do the gauge's drawing and updating of its picture.
abi::ElementHeader* first_element(abi::GaugeHeader* header) { return header->element_list[0]; }
void GAUGE_STDCALL query(abi::GaugeHeader* h) { element_routine(abi::kElementQuery, first_element(h)); }
void GAUGE_STDCALL install(abi::GaugeHeader* h, std::uintptr_t a) {
  element_routine(abi::kElementInstall, first_element(h), a);
}
void GAUGE_STDCALL initialize(abi::GaugeHeader* h) { element_routine(abi::kElementInitialize, first_element(h)); }
void GAUGE_STDCALL update(abi::GaugeHeader* h) { element_routine(abi::kElementUpdate, first_element(h)); }
void GAUGE_STDCALL generate(abi::GaugeHeader* h, std::uintptr_t a) {
  element_routine(abi::kElementGenerate, first_element(h), a);
}
void GAUGE_STDCALL draw(abi::GaugeHeader* h) { element_routine(abi::kElementDraw, first_element(h)); }
void GAUGE_STDCALL kill(abi::GaugeHeader* h) { element_routine(abi::kElementKill, first_element(h)); }

// A black 55 x 49 picture (resource 256) that gives the gauge its size.
StaticPicture background{0x100, nullptr};

constexpr abi::MouseRect kMouse[] = {
    mouse_parent(),
    mouse_area(3, 2, 48, 42, &green_click),
    mouse_end_parent(),
    mouse_end(),
};

abi::ElementHeader* const elements[1] = {&background.h};

}  // namespace

abi::GaugeHeader gauge_header = {abi::kHeaderVersion, "pelto0", elements, &query, &install, &initialize, &update,
                                 &generate, &draw, &kill, 0, 100, 0, kMouse, &gauge_service, 0, nullptr, 0};

}  // namespace talvorn

#if defined(_WIN32)
#define PELTO0_EXPORT
#else
#define PELTO0_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
PELTO0_EXPORT talvorn::abi::ImportEntry ImportTable[2] = {{talvorn::abi::kImportPanelTable, nullptr}, {0, nullptr}};
PELTO0_EXPORT talvorn::abi::ModuleLinkage Linkage = {
    talvorn::abi::kModuleId, &talvorn::open_devices, &talvorn::close_devices, 0, 0,
    talvorn::abi::kInputModuleVersion, {&talvorn::gauge_header, nullptr}};
}
