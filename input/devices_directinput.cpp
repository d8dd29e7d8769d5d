// The input devices on Windows: DirectInput 8 itself.
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>
#include <dinput.h>
#include <dinputd.h>

#include <cstring>

#include "input/devices.h"

namespace talvorn::input::devices {
namespace {

// Instances and GUIDs are copied into each other as raw bytes, so their sizes must agree.
static_assert(sizeof(Instance) == sizeof(GUID));
// Callers use the constants in devices.h without seeing DirectInput's headers; these checks stop
// the build if the two disagree.
static_assert(sizeof(DIJOYSTATE2) == kJoystickStateSize);
static_assert(offsetof(DIJOYSTATE2, rgbButtons) == kJoystickButtonsOffset);
static_assert(static_cast<Result>(DIERR_INPUTLOST) == kInputLost);

// The joystick-configuration interface's identity, as the DirectInput headers give it.
constexpr GUID kJoyConfig8 = {0xeb0d7dfa, 0x1990, 0x4f27, {0xb4, 0xd6, 0xed, 0xf2, 0xee, 0xc4, 0xa4, 0x4c}};

// The opaque handles are the COM interface pointers themselves, merely cast. A handle must
// therefore go back through the cast for its own type.
IDirectInput8W* di(Api* api) { return reinterpret_cast<IDirectInput8W*>(api); }
IDirectInputDevice8W* dev(Device* device) { return reinterpret_cast<IDirectInputDevice8W*>(device); }
IDirectInputJoyConfig8* cfg(JoyConfig* config) { return reinterpret_cast<IDirectInputJoyConfig8*>(config); }

GUID guid(const Instance& instance) {
  GUID g;
  std::memcpy(&g, &instance, sizeof g);
  return g;
}

// EnumDevices passes on a single pointer, so this bundles the visitor with its context.
struct Enumeration {
  ControllerVisit visit;
  void* context;
};

// Translates DirectInput's callback into the visitor's terms: the GUID becomes an Instance, and
// false ends the enumeration.
BOOL CALLBACK each_controller(LPCDIDEVICEINSTANCEW device, LPVOID context) {
  auto* e = static_cast<Enumeration*>(context);
  Instance instance;
  std::memcpy(&instance, &device->guidInstance, sizeof instance);
  return e->visit(instance, e->context) ? DIENUM_CONTINUE : DIENUM_STOP;
}

}  // namespace

// The null title matches any window title, so the class alone decides.
Window find_window(const char* window_class) { return FindWindowA(window_class, nullptr); }

Result create(Api** api) {
  void* object = nullptr;
  const HRESULT hr = DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                        &object, nullptr);
  *api = SUCCEEDED(hr) ? static_cast<Api*>(object) : nullptr;
  return hr;
}

Result create_keyboard(Api* api, Device** keyboard) {
  IDirectInputDevice8W* device = nullptr;
  const HRESULT hr = di(api)->CreateDevice(GUID_SysKeyboard, &device, nullptr);
  *keyboard = SUCCEEDED(hr) ? reinterpret_cast<Device*>(device) : nullptr;
  return hr;
}

Result get_joystick_config(Api* api, JoyConfig** config) {
  void* object = nullptr;
  // QueryInterface adds a reference of its own, so the config needs its own release besides the
  // Api's.
  const HRESULT hr = di(api)->QueryInterface(kJoyConfig8, &object);
  *config = SUCCEEDED(hr) ? static_cast<JoyConfig*>(object) : nullptr;
  return hr;
}

Result configured_instance(JoyConfig* config, std::uint32_t index, Instance* instance) {
  DIJOYCONFIG joy = {};
  // DirectInput reads the structure's size from this field, so it must be set before the call.
  joy.dwSize = sizeof joy;
  const HRESULT hr = cfg(config)->GetConfig(index, &joy, DIJC_GUIDINSTANCE);
  // On failure the caller's instance stays as it was.
  if (SUCCEEDED(hr)) std::memcpy(instance, &joy.guidInstance, sizeof *instance);
  return hr;
}

Result enumerate_game_controllers(Api* api, ControllerVisit visit, void* context) {
  // May live on the stack because EnumDevices makes its callbacks before it returns.
  Enumeration e{visit, context};
  return di(api)->EnumDevices(DI8DEVCLASS_GAMECTRL, &each_controller, &e, DIEDFL_ATTACHEDONLY);
}

Result create_device(Api* api, const Instance& instance, Device** device) {
  IDirectInputDevice8W* created = nullptr;
  const HRESULT hr = di(api)->CreateDevice(guid(instance), &created, nullptr);
  *device = SUCCEEDED(hr) ? reinterpret_cast<Device*>(created) : nullptr;
  return hr;
}

// The data format must be set before the device is acquired, and it fixes the state size that
// read_state must ask for: 256 bytes here, 272 for the joystick.
Result set_keyboard_format(Device* keyboard) { return dev(keyboard)->SetDataFormat(&c_dfDIKeyboard); }
Result set_joystick_format(Device* joystick) { return dev(joystick)->SetDataFormat(&c_dfDIJoystick2); }

Result set_cooperative_level(Device* device, Window window, std::uint32_t flags) {
  return dev(device)->SetCooperativeLevel(static_cast<HWND>(window), flags);
}

// Acquiring a device already held returns S_FALSE, which is positive, so failed() counts it as
// success.
Result acquire(Device* device) { return dev(device)->Acquire(); }
Result unacquire(Device* device) { return dev(device)->Unacquire(); }
// A device that needs no polling answers DI_NOEFFECT, also a success.
Result poll(Device* device) { return dev(device)->Poll(); }
Result read_state(Device* device, std::uint32_t size, void* state) { return dev(device)->GetDeviceState(size, state); }

// Each release gives up one reference; the handle must not be used through that reference again.
void release(Device* device) { dev(device)->Release(); }
void release(JoyConfig* config) { cfg(config)->Release(); }
void release(Api* api) { di(api)->Release(); }

}  // namespace talvorn::input::devices
