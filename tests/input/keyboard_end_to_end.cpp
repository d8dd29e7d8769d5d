// A real key press through the simulator's main window to DirectInput and into the counters:
// opens a window of class "FS98MAIN", loads the answer-button gauge, prints "ready", then runs
// simulator updates until both a green and a red press have counted (exit 0) or time runs out
// (exit 1). keyboard_end_to_end.sh presses the keys under a virtual X display.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host.h"
#include "host/module_library.h"

int main(int argc, char** argv) {
  using namespace talvorn;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;

  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = DefWindowProcA;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = "FS98MAIN";
  if (RegisterClassA(&window_class) == 0) {
    std::fprintf(stderr, "cannot register the window class FS98MAIN (error %lu)\n", GetLastError());
    return 1;
  }
  HWND window = CreateWindowA("FS98MAIN", "answer buttons end to end", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320,
                              200, nullptr, nullptr, window_class.hInstance, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "cannot open the simulator window (error %lu): is Wine running on an X display?\n",
                 GetLastError());
    return 1;
  }
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);

  host::Host host;
  if (!host.load("pelto0")) {
    std::fprintf(stderr, "%s\n", host.last_error().c_str());
    return 1;
  }
  host::SharedLibrary gauge;
  std::string error;
  if (!gauge.open(host::default_sim_folder() / "Gauges" / "talvorn" / "767" / "pelto0.gau", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto* imports = static_cast<abi::ImportEntry*>(gauge.symbol("ImportTable"));
  abi::i32 green = 0, red = 0;
  auto reg = reinterpret_cast<abi::RegisterVariableFn>(imports[0].table[abi::service_slot(abi::kRegisterVariable)]);
  reg(&green, abi::kNamedVariableType, "green");
  reg(&red, abi::kNamedVariableType, "red");
  host.start();
  host.tick();
  std::printf("ready\n");
  std::fflush(stdout);

  int shown_green = -1, shown_red = -1;
  const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    host.tick();
    if (green != shown_green || red != shown_red) {
      std::printf("green %d red %d\n", green, red);
      std::fflush(stdout);
      shown_green = green;
      shown_red = red;
    }
    if (green >= 1 && red >= 1) break;
    Sleep(1000 / host::kUpdatesPerSecond);
  }
  const bool counted = green == 1 && red == 1;
  gauge.close();
  host.unload();
  DestroyWindow(window);
  std::printf("%s\n", counted ? "counted one green and one red press" : "the presses did not count as one each");
  return counted ? 0 : 1;
}
