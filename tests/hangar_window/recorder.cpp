// recorder: stands in for every program the Start Center hands to the shell in the window test
// (the simulator, the C172 edition's two panel programs, the PDF viewer, the printer and the web
// browser). It appends one line to the file named by TALVORN_RECORDER_LOG: its own file name,
// its working folder and its command line. As the C172 programs it also makes or removes the
// C172 panel.cfg backup, as those programs do.
#include <windows.h>

#include <filesystem>
#include <string>

#include "paneltools/windows_shell.h"

namespace fs = std::filesystem;
using talvorn::panelswitch::to_utf8;

namespace {

void append(const std::wstring& log, const std::string& line) {
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t buffer[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH * 2);
  const fs::path self(buffer);
  GetCurrentDirectoryW(MAX_PATH * 2, buffer);
  const std::wstring folder(buffer);

  // <simulator>\Talvorn\C172 Edition\Misc\<program>.exe
  const fs::path simulator = self.parent_path().parent_path().parent_path().parent_path();
  const fs::path c172_backup = simulator / L"SimObjects\\Airplanes\\C172\\panel\\panel.cfg.talvorn_backup";
  const std::wstring name = self.filename().wstring();
  std::error_code error;
  if (_wcsicmp(name.c_str(), L"BackupPanelCfg.exe") == 0) {
    HANDLE file = CreateFileW(c172_backup.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  } else if (_wcsicmp(name.c_str(), L"RestorePanelCfg.exe") == 0) {
    fs::remove(c172_backup, error);
  }

  wchar_t log[MAX_PATH * 2] = {};
  if (GetEnvironmentVariableW(L"TALVORN_RECORDER_LOG", log, MAX_PATH * 2) == 0) return 1;
  append(log, to_utf8(name) + "|" + to_utf8(folder) + "|" + to_utf8(GetCommandLineW()) + "\n");
  return 0;
}
