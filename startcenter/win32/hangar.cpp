// hangar: the Start Center. A greeting for three seconds while the tower's sound plays, then the
// main window until the pilot leaves it.
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <ole2.h>

#include <filesystem>

#include "paneltools/windows_shell.h"
#include "startcenter/win32/browser_tab.h"
#include "startcenter/win32/main_window.h"
#include "startcenter/win32/window_class.h"
#include "startcenter/win32/windows_platform.h"
#include "talvorn_version.h"

namespace {

using namespace talvorn::startcenter;
using talvorn::panelswitch::to_wide;

constexpr int kSplashWidth = 308, kSplashHeight = 68, kSplashLabelWidth = 300;
constexpr DWORD kSplashMilliseconds = 3000;

LRESULT CALLBACK splash_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CTLCOLORSTATIC) {
    SetBkColor(reinterpret_cast<HDC>(w), RGB(255, 255, 255));
    return LRESULT(GetStockObject(WHITE_BRUSH));
  }
  return DefWindowProcW(window, message, w, l);
}

// A small white window in the middle of the screen, one bold line in the middle of it and the
// product's version in small print under it.
HWND show_splash(const std::string& greeting, HFONT font) {
  register_window_class(kSplashClass, splash_procedure);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_BORDER;
  RECT frame{0, 0, kSplashWidth, kSplashHeight};
  AdjustWindowRect(&frame, style, FALSE);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  HWND splash = CreateWindowExW(0, kSplashClass, to_wide(kAppTitle).c_str(), style,
                                (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  const int line = 20;
  HWND label = CreateWindowExW(0, L"STATIC", to_wide(greeting).c_str(), WS_CHILD | WS_VISIBLE | SS_CENTER,
                               (kSplashWidth - kSplashLabelWidth) / 2, (kSplashHeight - line) / 2,
                               kSplashLabelWidth, line, splash, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(label, WM_SETFONT, WPARAM(font), FALSE);
  const int small_line = 14;
  HWND version = CreateWindowExW(0, L"STATIC", to_wide("Version " TALVORN_VERSION).c_str(),
                                 WS_CHILD | WS_VISIBLE | SS_CENTER, (kSplashWidth - kSplashLabelWidth) / 2,
                                 kSplashHeight - small_line - 2, kSplashLabelWidth, small_line, splash,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(version, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ShowWindow(splash, SW_SHOWNORMAL);
  UpdateWindow(splash);
  return splash;
}

std::filesystem::path program_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_LINK_CLASS | ICC_BAR_CLASSES |
                                                   ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);

  WindowsPlatform platform;
  const std::filesystem::path program = program_path();
  select_current_document_mode(program.filename().wstring());
  StartCenter core(platform, program);

  const HDC screen = GetDC(nullptr);
  const HFONT bold = CreateFontW(-MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0, 0,
                                 DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
  ReleaseDC(nullptr, screen);
  HWND splash = show_splash(core.splash_text(), bold);

  // The tower's greeting, when it was installed beside the program; the splash does not wait for it.
  const std::filesystem::path sound = program.parent_path() / L"atc.wav";
  std::error_code error;
  if (std::filesystem::is_regular_file(sound, error))
    PlaySoundW(sound.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);

  int result = 0;
  if (pump_messages(kSplashMilliseconds)) {
    MainWindow main(core, platform);
    platform.set_owner(main.window());
    // The main window shows before the splash goes: taking a window off the screen can keep the
    // program waiting for the display (two seconds under Wine without a window manager).
    ShowWindow(main.window(), SW_SHOWNORMAL);
    UpdateWindow(main.window());
    DestroyWindow(splash);
    splash = nullptr;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      HWND page = main.current_page();
      if (page && IsDialogMessageW(page, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    result = int(message.wParam);
  }
  if (splash) DestroyWindow(splash);
  PlaySoundW(nullptr, nullptr, 0);
  DeleteObject(bold);
  OleUninitialize();
  return result;
}
