// The input devices as the answer-button gauge uses them: the DirectInput 8 object, the system
// keyboard, the joystick-configuration interface and one game controller. On Windows these are
// DirectInput's own interfaces; natively they are served by the simulator stand-in's input
// library, which the stand-in controls (keys, buttons, failures). The gauge cannot tell which.
#pragma once

#include <cstdint>

namespace talvorn::input::devices {

using Result = std::int32_t;  // as DirectInput answers: negative is a failure
inline constexpr Result kOk = 0;
inline constexpr Result kInputLost = static_cast<Result>(0x8007001E);
inline constexpr bool failed(Result r) { return r < 0; }

// Cooperative levels (DirectInput flags).
inline constexpr std::uint32_t kExclusive = 0x1;
inline constexpr std::uint32_t kNonExclusive = 0x2;
inline constexpr std::uint32_t kForeground = 0x4;
inline constexpr std::uint32_t kBackground = 0x8;

inline constexpr std::uint32_t kKeyboardStateSize = 256;
inline constexpr std::uint32_t kJoystickStateSize = 272;   // the extended joystick state
inline constexpr std::uint32_t kJoystickButtonsOffset = 48;  // its 128 button bytes

// A device instance identity, laid out as a Windows GUID.
struct Instance {
  std::uint32_t data1;
  std::uint16_t data2, data3;
  std::uint8_t data4[8];
};

struct Api;         // the DirectInput object
struct Device;      // keyboard or joystick
struct JoyConfig;   // the joystick-configuration interface
using Window = void*;

// The simulator's main window, by its window class; null when there is none.
Window find_window(const char* window_class);

// DirectInput version 0x0800, wide-character interface, for this process's module instance.
Result create(Api** api);
Result create_keyboard(Api* api, Device** keyboard);
Result get_joystick_config(Api* api, JoyConfig** config);
// The instance identity in the configuration of game controller `index`.
Result configured_instance(JoyConfig* config, std::uint32_t index, Instance* instance);
// Calls `visit` for each attached game controller until it returns false.
using ControllerVisit = bool (*)(const Instance& instance, void* context);
Result enumerate_game_controllers(Api* api, ControllerVisit visit, void* context);
Result create_device(Api* api, const Instance& instance, Device** device);

Result set_keyboard_format(Device* keyboard);   // 256 key bytes
Result set_joystick_format(Device* joystick);   // the 272-byte extended joystick state
Result set_cooperative_level(Device* device, Window window, std::uint32_t flags);
Result acquire(Device* device);
Result unacquire(Device* device);
Result poll(Device* device);
Result read_state(Device* device, std::uint32_t size, void* state);

void release(Device* device);
void release(JoyConfig* config);
void release(Api* api);

}  // namespace talvorn::input::devices
