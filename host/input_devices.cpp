/*
 * Plays the DirectInput side of the answer-button gauge from plain memory. The gauge's calls
 * arrive through a table of static functions, each of which gets the InputDevices back from its
 * first argument and checks the handle it was given against the objects made so far. Tests set
 * keys, buttons, controllers and coming failures on the same object, and the next call from the
 * gauge sees them. A device has to be given its data format, then be acquired, before its state
 * can be read. Misused handles and wrong read sizes are kept as fault texts.
 */
#include "host/input_devices.h"

#include <cstring>

namespace talvorn::host {
namespace {

namespace dev = input::devices;

constexpr InputDevices::Result kNotAcquired = static_cast<InputDevices::Result>(0x8007000C);
constexpr InputDevices::Result kInvalidParameter = static_cast<InputDevices::Result>(0x80070057);
constexpr InputDevices::Result kBadWindow = static_cast<InputDevices::Result>(0x80070006);
constexpr InputDevices::Result kOtherProgramHasPriority = static_cast<InputDevices::Result>(0x80070005);
constexpr InputDevices::Result kNoInterface = static_cast<InputDevices::Result>(0x80004002);
constexpr InputDevices::Result kNotRegistered = static_cast<InputDevices::Result>(0x80040154);
// A success code in COM terms, being positive: a poll that works answers it, and so does
// unacquiring a device that was not acquired.
constexpr InputDevices::Result kNoEffect = 1;

enum Kind { kApi, kConfig, kKeyboard, kJoystick };

// Only the address counts: it is not null and nothing reads the character behind it.
char simulator_window;  // its address is the window handle

// Identifiers differ only in their first field: controller 0 gets 0x6A0F0000, controller 1 gets
// 0x6A0F0001. The same index gives the same bytes each time, which is what lets create_device turn
// an identifier back into an index.
dev::Instance instance_of(int controller) {
  return dev::Instance{0x6A0F0000u + static_cast<std::uint32_t>(controller), 0x4A1D, 0x11E7,
                       {0x80, 0x00, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
}

}  // namespace

// The entries of the driver table: each runs on the InputDevices passed as `host`.
struct InputDevices::Calls {
  static InputDevices& self(void* host) { return *static_cast<InputDevices*>(host); }

  static void* find_window(void* host, const char* window_class) {
    return self(host).window_ && std::strcmp(window_class, "FS98MAIN") == 0 ? &simulator_window : nullptr;
  }
  static Result create(void* host, void** api) {
    *api = nullptr;
    if (!self(host).direct_input_) return kNotRegistered;
    *api = self(host).make(kApi);
    return dev::kOk;
  }
  static Result create_keyboard(void* host, void* api, void** keyboard) {
    InputDevices& d = self(host);
    *keyboard = nullptr;
    if (d.find(api, "create the keyboard") == nullptr) return kInvalidParameter;
    *keyboard = d.make(kKeyboard);
    return dev::kOk;
  }
  static Result get_joystick_config(void* host, void* api, void** config) {
    InputDevices& d = self(host);
    *config = nullptr;
    if (d.find(api, "get the joystick configuration") == nullptr) return kInvalidParameter;
    if (!d.configuration_) return kNoInterface;
    *config = d.make(kConfig);
    return dev::kOk;
  }
  static Result configured_instance(void* host, void* config, std::uint32_t index, dev::Instance* instance) {
    InputDevices& d = self(host);
    if (d.find(config, "read the joystick configuration") == nullptr) return kInvalidParameter;
    // Only entry 0 exists. The index is not checked against the attached controllers, so a test
    // can name one that is absent: with one controller and 5 configured, this call succeeds and
    // create_device then answers kNotRegistered.
    if (index != 0 || d.configured_ < 0) return kFailure;
    *instance = instance_of(d.configured_);
    return dev::kOk;
  }
  static Result enumerate_game_controllers(void* host, void* api, int (*visit)(const dev::Instance*, void*),
                                           void* context) {
    InputDevices& d = self(host);
    if (d.find(api, "enumerate the game controllers") == nullptr) return kInvalidParameter;
    // Controllers that refuse to open are listed as well; the refusal comes only from
    // create_device. A visitor that returns 0 ends the walk, and the result is still success.
    for (std::size_t i = 0; i < d.controllers_.size(); ++i) {
      const dev::Instance instance = instance_of(static_cast<int>(i));
      if (visit(&instance, context) == 0) break;
    }
    return dev::kOk;
  }
  static Result create_device(void* host, void* api, const dev::Instance* instance, void** device) {
    InputDevices& d = self(host);
    *device = nullptr;
    if (d.find(api, "create a game controller") == nullptr) return kInvalidParameter;
    for (std::size_t i = 0; i < d.controllers_.size(); ++i) {
      const dev::Instance known = instance_of(static_cast<int>(i));
      // The whole identifier is compared, so one that instance_of did not produce for an attached
      // controller falls through to kNotRegistered, the same answer as for a controller that
      // refuses.
      if (std::memcmp(&known, instance, sizeof known) != 0) continue;
      if (!d.controllers_[i]) return kNotRegistered;
      *device = d.make(kJoystick, static_cast<int>(i));
      return dev::kOk;
    }
    return kNotRegistered;
  }
  static Result set_data_format(void* host, void* device, std::uint32_t state_size) {
    Object* o = self(host).find(device, "set a data format");
    if (o == nullptr) return kInvalidParameter;
    // The size recorded here is what read later demands, and a size of 0 means that no format was
    // set.
    const std::uint32_t expected = o->kind == kKeyboard ? dev::kKeyboardStateSize : dev::kJoystickStateSize;
    if (state_size != expected) return kInvalidParameter;
    o->state_size = state_size;
    return dev::kOk;
  }
  static Result set_cooperative_level(void* host, void* device, void* window, std::uint32_t flags) {
    Object* o = self(host).find(device, "set a cooperative level");
    if (o == nullptr) return kInvalidParameter;
    // Only background, non-exclusive use can do without a window of the simulator's own.
    if (window == nullptr && (flags & (dev::kExclusive | dev::kForeground)) != 0) return kBadWindow;
    o->cooperation = flags;
    return dev::kOk;
  }
  static Result acquire(void* host, void* device) {
    InputDevices& d = self(host);
    // Counted before any check, so refused attempts are in acquisitions() too.
    ++d.acquisitions_;
    Object* o = d.find(device, "acquire");
    if (o == nullptr) return kInvalidParameter;
    // Arranged losses come before the format and priority checks and are shared by all devices:
    // after lose_acquisitions(2), one attempt on the keyboard and one on the joystick use them up.
    if (d.lost_acquisitions_ > 0) {
      --d.lost_acquisitions_;
      return dev::kInputLost;
    }
    if (o->state_size == 0) return kInvalidParameter;
    // Foreground use needs the simulator in front at the moment of acquiring; a device acquired
    // earlier keeps its state when the simulator goes behind.
    if ((o->cooperation & dev::kForeground) != 0 && !d.in_front_) return kOtherProgramHasPriority;
    o->acquired = true;
    return dev::kOk;
  }
  static Result unacquire(void* host, void* device) {
    Object* o = self(host).find(device, "unacquire");
    if (o == nullptr) return kInvalidParameter;
    const bool was = o->acquired;
    o->acquired = false;
    return was ? dev::kOk : kNoEffect;
  }
  static Result poll(void* host, void* device) {
    InputDevices& d = self(host);
    Object* o = d.find(device, "poll");
    if (o == nullptr) return kInvalidParameter;
    // An unacquired device uses up no arranged failure. With two polls set to lose the input, the
    // first poll unacquires the device, further polls answer kNotAcquired, and the second loss
    // comes only after a new acquire.
    if (!o->acquired) return kNotAcquired;
    if (d.joystick_poll_failures_ > 0) {
      --d.joystick_poll_failures_;
      if (d.joystick_poll_result_ == dev::kInputLost) o->acquired = false;
      return d.joystick_poll_result_;
    }
    return kNoEffect;
  }
  static Result read_state(void* host, void* device, std::uint32_t size, void* state) {
    InputDevices& d = self(host);
    Object* o = d.find(device, "read a device state");
    return o != nullptr ? d.read(*o, size, state) : kInvalidParameter;
  }
  static void release(void* host, void* object) {
    // The object is only marked, not erased, so a later call on it, a second release included, can
    // be told from a call on an unknown handle.
    if (Object* o = self(host).find(object, "release")) o->released = true;
  }
};

// The table is filled by position, so the entries must keep the order of the fields in
// TalvornInputDriverTable. Its first field is this object's address, so the object must stay where
// it is while a gauge holds the table.
InputDevices::InputDevices()
    : controllers_{true},
      driver_{this,
              &Calls::find_window,
              &Calls::create,
              &Calls::create_keyboard,
              &Calls::get_joystick_config,
              &Calls::configured_instance,
              &Calls::enumerate_game_controllers,
              &Calls::create_device,
              &Calls::set_data_format,
              &Calls::set_cooperative_level,
              &Calls::acquire,
              &Calls::unacquire,
              &Calls::poll,
              &Calls::read_state,
              &Calls::release} {}

InputDevices::Object* InputDevices::make(int kind, int controller) {
  // Handles are the addresses of deque elements: adding at the end of a deque does not move the
  // others, as a vector's growth would.
  objects_.push_back(Object{kind, controller});
  return &objects_.back();
}

// Compares addresses without following the handle, so a null or foreign pointer is only recorded
// as a fault. `call` completes the sentence "the gauge tried to ...".
InputDevices::Object* InputDevices::find(void* handle, const char* call) {
  for (Object& o : objects_) {
    if (&o != handle) continue;
    if (!o.released) return &o;
    faults_.push_back(std::string("the gauge tried to ") + call + " on a released object");
    return nullptr;
  }
  faults_.push_back(std::string("the gauge tried to ") + call + " on an object it was never given");
  return nullptr;
}

InputDevices::Result InputDevices::read(Object& device, std::uint32_t size, void* state) {
  // The size is checked before anything is written, so a mismatch leaves the caller's buffer
  // untouched. A device without a format fails here too.
  if (device.state_size == 0 || size != device.state_size) {
    faults_.push_back("the gauge read " + std::to_string(size) + " bytes from a device whose state has " +
                      std::to_string(device.state_size));
    return kInvalidParameter;
  }
  // Unlike the failures in poll, these come before the acquired check, so a read of an unacquired
  // keyboard uses one up as well.
  if (device.kind == kKeyboard && keyboard_read_failures_ > 0) {
    --keyboard_read_failures_;
    std::memset(state, 0x80, size);  // a failed read promises nothing about the buffer
    if (keyboard_read_result_ == dev::kInputLost) device.acquired = false;
    return keyboard_read_result_;
  }
  if (!device.acquired) return kNotAcquired;
  if (device.kind == kKeyboard) {
    std::memcpy(state, keys_, sizeof keys_);
  } else {
    // Everything but the buttons reads as zero, the axes included.
    std::memset(state, 0, size);
    std::memcpy(static_cast<std::uint8_t*>(state) + dev::kJoystickButtonsOffset, buttons_, sizeof buttons_);
  }
  return dev::kOk;
}

// A key stays down until release_key, however often it is read; DirectInput marks a held key by
// the high bit of its byte.
void InputDevices::press_key(std::uint8_t scan_code) { keys_[scan_code] = 0x80; }
void InputDevices::release_key(std::uint8_t scan_code) { keys_[scan_code] = 0; }
// The mask keeps the index inside the 128 buttons by wrapping it: button 130 sets button 2.
void InputDevices::press_button(int button) { buttons_[button & 127] = 0x80; }
void InputDevices::release_button(int button) { buttons_[button & 127] = 0; }

void InputDevices::set_direct_input(bool available) { direct_input_ = available; }
// Affects later listing and opening only; a joystick already opened stays open with its old index.
void InputDevices::set_controllers(std::vector<bool> opens) { controllers_ = std::move(opens); }
void InputDevices::set_configured_controller(int index) { configured_ = index; }
void InputDevices::set_joystick_configuration(bool available) { configuration_ = available; }
void InputDevices::set_simulator_window(bool exists) { window_ = exists; }
void InputDevices::set_simulator_in_front(bool in_front) { in_front_ = in_front; }

// Replaces what was left of an earlier request, so a count of 0 ends the failures at once.
void InputDevices::fail_keyboard_reads(int count, Result result) {
  keyboard_read_failures_ = count;
  keyboard_read_result_ = result;
}

void InputDevices::fail_joystick_polls(int count, Result result) {
  joystick_poll_failures_ = count;
  joystick_poll_result_ = result;
}

void InputDevices::lose_acquisitions(int count) { lost_acquisitions_ = count; }

int InputDevices::opened_controller() const {
  for (const Object& o : objects_)
    if (o.kind == kJoystick && !o.released) return o.controller;
  return -1;
}

// The first keyboard not yet released decides, even if a later one is acquired.
bool InputDevices::keyboard_acquired() const {
  for (const Object& o : objects_)
    if (o.kind == kKeyboard && !o.released) return o.acquired;
  return false;
}

std::uint32_t InputDevices::keyboard_cooperation() const {
  for (const Object& o : objects_)
    if (o.kind == kKeyboard && !o.released) return o.cooperation;
  return 0;
}

std::uint32_t InputDevices::joystick_cooperation() const {
  for (const Object& o : objects_)
    if (o.kind == kJoystick && !o.released) return o.cooperation;
  return 0;
}

// Counts the API and configuration objects as well as devices, so 0 means that the gauge gave back
// all it was handed.
int InputDevices::open_objects() const {
  int n = 0;
  for (const Object& o : objects_) n += o.released ? 0 : 1;
  return n;
}

}  // namespace talvorn::host
