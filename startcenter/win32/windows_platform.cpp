/*
 * Carries out what the core asks of its platform: messages and questions become modal boxes, shell
 * requests are launched, and printer, folder and clock queries are answered from the system. Text
 * changes form on the way, UTF-8 on the core's side and UTF-16 on the system's, with the ANSI code
 * page for to_ansi and from_ansi. The boxes and the owned shell windows share owner_, which is
 * null before set_owner. A failed printer or folder query comes back as nullopt or an empty path.
 */
#include "startcenter/win32/windows_platform.h"

#include <commctrl.h>
#include <shellapi.h>
#include <winspool.h>

#include <vector>

namespace talvorn::startcenter {

using panelswitch::to_utf8;
using panelswitch::to_wide;

namespace {

UINT icon_of(Message::Kind kind) {
  switch (kind) {
    case Message::Kind::information: return MB_ICONINFORMATION;
    case Message::Kind::warning: return MB_ICONWARNING;
    case Message::Kind::error: return MB_ICONERROR;
  }
  return 0;
}

const wchar_t* caption_of(Message::Kind kind) {
  switch (kind) {
    case Message::Kind::information: return L"Information";
    case Message::Kind::warning: return L"Warning";
    case Message::Kind::error: return L"Error";
  }
  return L"";
}

// The braces fill ClockTime by position, so this order must follow its fields. Sunday is 0 in
// wDayOfWeek; the milliseconds are dropped.
ClockTime clock_time(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

void WindowsPlatform::show(const Message& message) {
  const std::wstring text = to_wide(message.text);
  UINT flags = MB_OK | icon_of(message.kind);
  std::wstring caption;
  // Only the topmost box shows message.caption; a dialog is titled by its kind and an error box by
  // kAppTitle.
  switch (message.box) {
    case Message::Box::dialog: caption = caption_of(message.kind); break;
    case Message::Box::topmost:
      caption = to_wide(message.caption);
      flags |= MB_TOPMOST;
      break;
    case Message::Box::error_box: caption = to_wide(kAppTitle); break;
  }
  MessageBoxW(owner_, text.c_str(), caption.c_str(), flags);
}

bool WindowsPlatform::confirm(const std::string& text) {
  // A message box has no Yes and Cancel pair; the task dialog of the common controls has.
  const std::wstring content = to_wide(text);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner_;
  config.dwFlags = TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION;
  config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_CANCEL_BUTTON;
  config.pszWindowTitle = L"Confirm";
  config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
  config.pszContent = content.c_str();
  // Enter answers Cancel unless the user moves to Yes, and Escape or closing the dialog gives
  // IDCANCEL too.
  config.nDefaultButton = IDCANCEL;
  int pressed = IDCANCEL;
  if (SUCCEEDED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return pressed == IDYES;
  // Without the task dialog: OK stands for Yes.
  return MessageBoxW(owner_, content.c_str(), L"Confirm", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void WindowsPlatform::shell(const ShellRequest& request) {
  const std::wstring verb = to_wide(request.verb);
  // A file takes precedence: the address is used only when the request names no file.
  const std::wstring target =
      request.file.empty() ? to_wide(request.address) : request.file.wstring();
  const std::wstring parameters = to_wide(request.parameters);
  const std::wstring folder = request.folder.wstring();
  ShellExecuteW(request.owned ? owner_ : nullptr, verb.c_str(), target.c_str(),
                parameters.empty() ? nullptr : parameters.c_str(),
                folder.empty() ? nullptr : folder.c_str(),
                request.show == ShellRequest::Show::hidden ? SW_HIDE : SW_SHOWNORMAL);
}

std::optional<Printer> WindowsPlatform::default_printer() {
  DWORD size = 0;
  // Without a buffer the call just stores the length needed, terminating null included; 0 means
  // there is no name to fetch.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return std::nullopt;
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return std::nullopt;
  // The stored length counts the terminator: a name of 3 letters arrives as 4 characters and is
  // cut to 3 here.
  name.resize(wcsnlen(name.c_str(), name.size()));

  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return std::nullopt;
  Printer found{to_utf8(name), {}, {}};
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed > 0) {
    std::vector<BYTE> info(needed);
    if (GetPrinterW(printer, 2, info.data(), needed, &needed)) {
      // The structure's strings lie inside `info`, so they are converted before the buffer goes.
      // If the details can't be read, the printer is still returned with its name alone.
      const auto* details = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
      if (details->pDriverName) found.driver = to_utf8(details->pDriverName);
      if (details->pPortName) found.port = to_utf8(details->pPortName);
    }
  }
  ClosePrinter(printer);
  return found;
}

fs::path WindowsPlatform::system_folder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // On success the length leaves out the terminator; 0 is a failure, and a value of MAX_PATH or
  // more is the size a longer path would need.
  return length > 0 && length < MAX_PATH ? fs::path(folder) : fs::path();
}

ClockTime WindowsPlatform::local_time() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return clock_time(t);
}

ClockTime WindowsPlatform::utc_time() {
  SYSTEMTIME t;
  GetSystemTime(&t);
  return clock_time(t);
}

void WindowsPlatform::wait(int milliseconds) { pump_messages(DWORD(milliseconds)); }

// The INI files' texts are in the system's ANSI code page.
std::string WindowsPlatform::to_ansi(std::string_view utf8) {
  const std::wstring wide = to_wide(utf8);
  if (wide.empty()) return {};
  // The explicit length keeps a terminator out of the count, so `size` is exactly the string's. A
  // length of 0 would make the call fail, hence the early return above.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string ansi(size_t(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), ansi.data(), size, nullptr, nullptr);
  return ansi;
}

std::string WindowsPlatform::from_ansi(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
  std::wstring wide(size_t(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), size);
  return to_utf8(wide);
}

bool pump_messages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(int(message.wParam));
        return false;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. The time is checked after the queue is drained, so even a wait of 0 handles the pending
    // messages once.
    const DWORD passed = GetTickCount() - start;
    if (passed >= milliseconds) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
  }
}

}  // namespace talvorn::startcenter
