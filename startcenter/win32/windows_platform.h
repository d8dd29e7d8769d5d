// The Start Center core's platform over Win32: message boxes owned by the main window, the
// shell, the default printer, the system folder, the registry, the clocks and a message pump.
#pragma once

#include <windows.h>

#include "paneltools/windows_shell.h"
#include "startcenter/hangar.h"

namespace talvorn::startcenter {

class WindowsPlatform : public Platform {
 public:
  // The window that owns the dialogs and the shell's windows; none until the main window exists.
  void set_owner(HWND owner) { owner_ = owner; }

  void show(const Message& message) override;
  bool confirm(const std::string& text) override;
  void shell(const ShellRequest& request) override;
  std::optional<Printer> default_printer() override;
  fs::path system_folder() override;
  const panelswitch::Registry& registry() override { return registry_; }
  ClockTime local_time() override;
  ClockTime utc_time() override;
  void wait(int milliseconds) override;
  std::string to_ansi(std::string_view utf8) override;
  std::string from_ansi(std::string_view ansi) override;

 private:
  HWND owner_ = nullptr;
  panelswitch::SystemRegistry registry_;
};

// Handles the thread's window messages until `milliseconds` have passed. False when the program
// was asked to quit meanwhile (the quit message is posted again for the main loop).
bool pump_messages(DWORD milliseconds);

}  // namespace talvorn::startcenter
