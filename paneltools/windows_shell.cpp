/*
 * Answers the panel switch's questions about registry values and desktop folders, and shows its
 * warnings, through the Windows API. The callers' text is UTF-8 while the system calls are the
 * wide ones, so strings pass through to_wide on the way in and to_utf8 on the way out. A folder
 * given on the command line can stand in for the registry's answer.
 */
#include "paneltools/windows_shell.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace talvorn::panelswitch {

std::wstring to_wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call only measures and the second converts. The length is passed explicitly, so no
  // terminator is counted; a length of 0 would be an error, hence the early return.
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string to_utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::optional<std::string> SystemRegistry::read_text(Hive hive, std::string_view key,
                                                     std::string_view value) const {
  HKEY root = hive == Hive::current_user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  HKEY handle = nullptr;
  if (RegOpenKeyExW(root, to_wide(key).c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
    return std::nullopt;

  std::wstring name = to_wide(value);
  std::optional<std::string> text;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // The stored text may or may not end in a terminator; room for one more keeps it terminated.
    std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegQueryValueExW(handle, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
      // Cuts at the terminator if one was stored. "C:\FSX" takes 14 bytes with it and 12 without;
      // the limit is then 7 or 6 characters, and both give 6.
      data.resize(wcsnlen(data.c_str(), size / sizeof(wchar_t)));
      text = to_utf8(data);
    }
  }
  RegCloseKey(handle);
  return text;
}

std::optional<std::string> ChosenFolder::read_text(Hive hive, std::string_view key,
                                                   std::string_view value) const {
  if (folder_.empty()) return otherwise_.read_text(hive, key, value);
  // A chosen folder answers for the user's value alone. The machine's value is reported absent, so
  // the search cannot fall back to another simulator folder.
  if (hive == Hive::current_user && key == kSimulatorKey && value == kUserFolderValue) return folder_;
  return std::nullopt;
}

std::string first_argument() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};
  // Entry 0 is the program itself. The text is copied out before the array is freed.
  std::string first = count > 1 ? to_utf8(arguments[1]) : std::string();
  LocalFree(arguments);
  return first;
}

std::vector<fs::path> ShellDesktops::folders() const {
  std::vector<fs::path> found;
  for (int folder : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
    wchar_t path[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
      found.emplace_back(path);
  }
  return found;
}

void MessageBoxes::warning(const std::string& caption, const std::string& text) {
  MessageBoxW(nullptr, to_wide(text).c_str(), to_wide(caption).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace talvorn::panelswitch
