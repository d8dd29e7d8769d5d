// The input devices natively: the simulator stand-in's input library, found by name among the
// libraries loaded in the process, like the sound library. Without it there is no DirectInput.
#include "framework/library_loader.h"
#include "input/device_driver.h"
#include "input/devices.h"

namespace talvorn::input::devices {
namespace {

// The top bit is set, so by the HRESULT rules this counts as a failure, like an error from the
// driver itself.
constexpr Result kNotInstalled = static_cast<Result>(0x80040154);  // class not registered

const TalvornInputDriverTable* driver() {
  // Looked up anew at each call and kept nowhere, so a driver attached or detached while the
  // program runs shows at the next call. The answer is null when the entry point is missing or
  // hands out no table.
  platform::LibraryHandle library = platform::find_loaded_library("InputDevices");
  auto get = reinterpret_cast<TalvornInputDriverFn>(platform::library_symbol(library, "TalvornInputDriver"));
  return get != nullptr ? get() : nullptr;
}

struct Enumeration {
  ControllerVisit visit;
  void* context;
};

// Turns the driver's callback, with its pointer and int, back into the caller's visit. The
// visitors in pelto0 and pelto1 answer true to be shown the next controller, which becomes 1 here.
int each_controller(const Instance* instance, void* context) {
  auto* e = static_cast<Enumeration*>(context);
  return e->visit(*instance, e->context) ? 1 : 0;
}

// Every object came from the driver that is attached now; a detached driver answers nothing.
template <class Call>
Result with_driver(Call call) {
  const TalvornInputDriverTable* d = driver();
  return d != nullptr ? call(*d) : kNotInstalled;
}

}  // namespace

// Answers a window and not a Result, so it cannot go through with_driver; null stands for no
// driver.
Window find_window(const char* window_class) {
  const TalvornInputDriverTable* d = driver();
  return d != nullptr ? d->find_window(d->host, window_class) : nullptr;
}

// The out pointer is cleared first, so without a driver the caller finds null and not an old
// value; pelto0 tells by such nulls what there is to release.
Result create(Api** api) {
  *api = nullptr;
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.create(d.host, reinterpret_cast<void**>(api));
  });
}

Result create_keyboard(Api* api, Device** keyboard) {
  *keyboard = nullptr;
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.create_keyboard(d.host, api, reinterpret_cast<void**>(keyboard));
  });
}

Result get_joystick_config(Api* api, JoyConfig** config) {
  *config = nullptr;
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.get_joystick_config(d.host, api, reinterpret_cast<void**>(config));
  });
}

// Without a driver `instance` stays unwritten, so the result has to be checked before it is used.
Result configured_instance(JoyConfig* config, std::uint32_t index, Instance* instance) {
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.configured_instance(d.host, config, index, instance);
  });
}

Result enumerate_game_controllers(Api* api, ControllerVisit visit, void* context) {
  // Lives in this stack frame, so the driver has to make its visits before the call returns.
  Enumeration e{visit, context};
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.enumerate_game_controllers(d.host, api, &each_controller, &e);
  });
}

// Both gauges call this from inside a visit, so the driver is entered again while its enumeration
// still runs.
Result create_device(Api* api, const Instance& instance, Device** device) {
  *device = nullptr;
  return with_driver([&](const TalvornInputDriverTable& d) {
    return d.create_device(d.host, api, &instance, reinterpret_cast<void**>(device));
  });
}

Result set_keyboard_format(Device* keyboard) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.set_data_format(d.host, keyboard, kKeyboardStateSize); });
}

// The format is given only as a byte count; both gauges read the joystick into buffers of this
// same size.
Result set_joystick_format(Device* joystick) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.set_data_format(d.host, joystick, kJoystickStateSize); });
}

Result set_cooperative_level(Device* device, Window window, std::uint32_t flags) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.set_cooperative_level(d.host, device, window, flags); });
}

Result acquire(Device* device) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.acquire(d.host, device); });
}

Result unacquire(Device* device) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.unacquire(d.host, device); });
}

Result poll(Device* device) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.poll(d.host, device); });
}

Result read_state(Device* device, std::uint32_t size, void* state) {
  return with_driver([&](const TalvornInputDriverTable& d) { return d.read_state(d.host, device, size, state); });
}

// The kOk only gives with_driver the Result it needs and is dropped. The pointer comes by value,
// so the caller clears its own copy.
void release(Device* device) {
  with_driver([&](const TalvornInputDriverTable& d) { d.release(d.host, device); return kOk; });
}
void release(JoyConfig* config) {
  with_driver([&](const TalvornInputDriverTable& d) { d.release(d.host, config); return kOk; });
}
void release(Api* api) {
  with_driver([&](const TalvornInputDriverTable& d) { d.release(d.host, api); return kOk; });
}

}  // namespace talvorn::input::devices
