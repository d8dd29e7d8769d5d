// The Start Center's own window classes: white, with the arrow cursor and the program's icon.
#pragma once

#include <windows.h>

#include "startcenter/win32/controls.h"

namespace talvorn::startcenter {

// Registers the class; a second registration of the same name is refused by the system and
// changes nothing, so each window may ask for its class when it is made.
inline void register_window_class(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  type.lpfnWndProc = procedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(IDI_HANGAR));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  type.lpszClassName = name;
  RegisterClassExW(&type);
}

}  // namespace talvorn::startcenter
