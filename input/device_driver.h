// The table of entry points through which, natively, the simulator stand-in serves the input
// devices. Its input library ("InputDevices") hands the table out; the stand-in fills it and
// keeps the devices' state (keys held, buttons, failures) that tests control.
#pragma once

#include <cstdint>

#include "input/devices.h"

extern "C" {

struct TalvornInputDriverTable {
  void* host;
  void* (*find_window)(void* host, const char* window_class);
  std::int32_t (*create)(void* host, void** api);
  std::int32_t (*create_keyboard)(void* host, void* api, void** keyboard);
  std::int32_t (*get_joystick_config)(void* host, void* api, void** config);
  std::int32_t (*configured_instance)(void* host, void* config, std::uint32_t index,
                                      talvorn::input::devices::Instance* instance);
  // Calls `visit` for each attached controller until it returns 0.
  std::int32_t (*enumerate_game_controllers)(void* host, void* api,
                                             int (*visit)(const talvorn::input::devices::Instance*, void*),
                                             void* context);
  std::int32_t (*create_device)(void* host, void* api, const talvorn::input::devices::Instance* instance,
                                void** device);
  std::int32_t (*set_data_format)(void* host, void* device, std::uint32_t state_size);
  std::int32_t (*set_cooperative_level)(void* host, void* device, void* window, std::uint32_t flags);
  std::int32_t (*acquire)(void* host, void* device);
  std::int32_t (*unacquire)(void* host, void* device);
  std::int32_t (*poll)(void* host, void* device);
  std::int32_t (*read_state)(void* host, void* device, std::uint32_t size, void* state);
  void (*release)(void* host, void* object);
};

// Exported by the input library: the table the stand-in attached, or null.
typedef const TalvornInputDriverTable* (*TalvornInputDriverFn)();
// Exported by the input library: attaches a stand-in's table (null detaches it).
typedef void (*TalvornAttachInputFn)(const TalvornInputDriverTable* driver);
}
