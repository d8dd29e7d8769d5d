// The simulator's input devices as the stand-in serves them to the answer-button gauge, in the
// shape DirectInput gives them: keys held by scan code, joystick buttons, the attached game
// controllers and which one the joystick configuration names, and the failures a pilot's
// machine can produce (a keyboard read that fails, input lost to another program, no window).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "input/device_driver.h"

namespace talvorn::host {

class InputDevices {
 public:
  using Result = input::devices::Result;
  static constexpr Result kFailure = static_cast<Result>(0x80004005);

  InputDevices();

  // The pilot's keyboard and joystick (buttons from 0, on whichever controller is opened).
  void press_key(std::uint8_t scan_code);
  void release_key(std::uint8_t scan_code);
  void press_button(int button);
  void release_button(int button);

  // Whether DirectInput can be created at all.
  void set_direct_input(bool available);
  // Attached game controllers, each either opening or refusing to open; one that opens by default.
  void set_controllers(std::vector<bool> opens);
  // The controller the joystick configuration names first; -1: its configuration cannot be read.
  void set_configured_controller(int index);
  // Whether DirectInput offers its joystick-configuration interface.
  void set_joystick_configuration(bool available);
  // Whether the simulator's main window ("FS98MAIN") exists, and whether it is in front.
  void set_simulator_window(bool exists);
  void set_simulator_in_front(bool in_front);

  // The next `count` keyboard reads fail with `result`; a lost input also unacquires the keyboard.
  void fail_keyboard_reads(int count, Result result = kFailure);
  // The next `count` joystick polls fail with `result`, as the keyboard reads above.
  void fail_joystick_polls(int count, Result result = input::devices::kInputLost);
  // The next `count` acquisitions of any device answer that the input was lost.
  void lose_acquisitions(int count);

  // What the gauge made of it.
  int opened_controller() const;         // index of the opened controller, -1 when none is open
  bool keyboard_acquired() const;
  std::uint32_t keyboard_cooperation() const;  // flags of the open keyboard, 0 when none
  std::uint32_t joystick_cooperation() const;
  int acquisitions() const { return acquisitions_; }  // calls of acquire so far
  int open_objects() const;              // created and not yet released
  // Misuse by the gauge: calls on released or unknown objects, a wrong state size.
  const std::vector<std::string>& faults() const { return faults_; }

  // The driver table the stand-in's input library hands to the gauge.
  const TalvornInputDriverTable* driver() const { return &driver_; }

  // A DirectInput object, device or configuration interface handed to the gauge.
  struct Object {
    int kind;
    int controller;
    bool released = false;
    std::uint32_t state_size = 0;
    std::uint32_t cooperation = 0;
    bool acquired = false;
  };
  struct Calls;

 private:
  Object* find(void* handle, const char* call);
  Object* make(int kind, int controller = -1);
  Result read(Object& device, std::uint32_t size, void* state);

  std::uint8_t keys_[256] = {};
  std::uint8_t buttons_[128] = {};
  std::vector<bool> controllers_;
  int configured_ = 0;
  bool direct_input_ = true;
  bool configuration_ = true;
  bool window_ = true;
  bool in_front_ = true;
  int keyboard_read_failures_ = 0;
  Result keyboard_read_result_ = kFailure;
  int joystick_poll_failures_ = 0;
  Result joystick_poll_result_ = input::devices::kInputLost;
  int lost_acquisitions_ = 0;
  int acquisitions_ = 0;
  std::deque<Object> objects_;
  std::vector<std::string> faults_;
  TalvornInputDriverTable driver_;
};

}  // namespace talvorn::host
