// setaside.exe and putback.exe run for real, as the installer runs them: the simulator's folder
// written into the registry with reg.exe, a simulator tree on drive C, the old shortcut on both
// desktops, and the files checked afterwards. Windows only (under Wine on this machine).
//
// The cases here are those in which the programs show no message, and every run is bounded: a
// message box that waited for a click would end the run with a failure instead of a hang.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "files.h"
#include "panel_fixtures.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using talvorn::testfiles::kAirliner;
using talvorn::testfiles::kAirlinerWithCrew;
using talvorn::testfiles::kCrew;
using talvorn::testfiles::read;
using talvorn::testfiles::write;

constexpr DWORD kProgramTimeoutMs = 60'000;
constexpr const wchar_t* kKey = L"HKCU\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
constexpr const wchar_t* kMachineKey =
    L"HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";

// Runs a command line and returns its exit code, or nothing when it could not start or did not
// end in time (then it is ended).
std::optional<DWORD> run(std::wstring command_line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "cannot start (error " << GetLastError() << ")";
    return std::nullopt;
  }
  std::optional<DWORD> code;
  if (WaitForSingleObject(process.hProcess, kProgramTimeoutMs) == WAIT_OBJECT_0) {
    DWORD exit_code = 0;
    GetExitCodeProcess(process.hProcess, &exit_code);
    code = exit_code;
  } else {
    ADD_FAILURE() << "did not end within " << kProgramTimeoutMs / 1000
                  << " s; a message box may be waiting";
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 5'000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// A folder as reg.exe's argument: quoted, a trailing backslash doubled so it is not read as an
// escaped quote.
std::wstring quoted(const std::wstring& text) {
  return L"\"" + text + (!text.empty() && text.back() == L'\\' ? L"\\\"" : L"\"");
}

void set_registry(const wchar_t* key, const wchar_t* value, const std::wstring& data) {
  EXPECT_EQ(run(std::wstring(L"reg.exe add \"") + key + L"\" /v " + value + L" /d " +
                quoted(data) + L" /f"),
            0u)
      << "reg add " << fs::path(key) << " " << fs::path(value);
}

void clear_registry(const wchar_t* key, const wchar_t* value) {
  run(std::wstring(L"reg.exe delete \"") + key + L"\" /v " + value + L" /f");
}

fs::path program(const wchar_t* name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path() / name;
}

fs::path shell_folder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("talvorn-programs-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    sim = root / "FSX";
    aircraft = sim / "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg";
    backup = sim / "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg.talvorn_backup";
    write(sim / "fsx.exe", "simulator");
    write(aircraft, kAirliner);
    write(sim / "Talvorn\\LVLD 767 Edition\\Talvorn Panel Config\\panel.cfg", kCrew);

    for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
      fs::path desktop = shell_folder(csidl);
      ASSERT_FALSE(desktop.empty()) << "no desktop folder " << csidl;
      fs::path shortcut = desktop / "Talvorn 747X Start Center.lnk";
      if (fs::exists(shortcut)) GTEST_SKIP() << shortcut << " is someone's own; leaving it alone";
      write(shortcut, "old shortcut");
      shortcuts.push_back(shortcut);
    }
  }
  void TearDown() override {
    clear_registry(kKey, L"AppPath");
    clear_registry(kMachineKey, L"SetupPath");
    std::error_code ignored;
    for (const fs::path& shortcut : shortcuts) fs::remove(shortcut, ignored);
    fs::remove_all(root, ignored);
  }

  // `arguments` as the installer gives them: the folder it installed into.
  void run_program(const wchar_t* name, const std::wstring& arguments) {
    fs::path exe = program(name);
    ASSERT_TRUE(fs::exists(exe)) << exe;
    EXPECT_EQ(run(L"\"" + exe.wstring() + L"\" " + arguments), 0u) << exe;
  }

  // setaside twice, then putback: the crew added to the aircraft's own file, which is kept, and
  // added once however often it is set; then the aircraft's own file back and no backup.
  void expect_set_and_restore(const std::wstring& arguments = L"") {
    for (int run = 0; run < 2; ++run) {
      run_program(L"setaside.exe", arguments);
      for (const fs::path& shortcut : shortcuts) EXPECT_FALSE(fs::exists(shortcut)) << shortcut;
      EXPECT_EQ(read(aircraft), kAirlinerWithCrew);
      EXPECT_EQ(read(backup), kAirliner);
    }

    run_program(L"putback.exe", arguments);
    EXPECT_EQ(read(aircraft), kAirliner);
    EXPECT_FALSE(fs::exists(backup));
  }

  fs::path root, sim, aircraft, backup;
  std::vector<fs::path> shortcuts;
};

TEST_F(Programs, SetAndRestoreTheSimulatorFolderOfTheUser) {
  set_registry(kKey, L"AppPath", sim.wstring() + L"\\");
  expect_set_and_restore();
}

TEST_F(Programs, SetAndRestoreTheSimulatorFolderOfTheMachine) {
  fs::create_directories(root / "Elsewhere");
  set_registry(kKey, L"AppPath", (root / "Elsewhere").wstring());
  set_registry(kMachineKey, L"SetupPath", sim.wstring());
  expect_set_and_restore();
}

// Every program ships with a manifest that has it run with the rights of whoever starts it, so
// that Windows does not redirect its writes below Program Files to the user's VirtualStore.
TEST(ProgramManifests, EveryProgramRunsAsItsInvoker) {
  for (const wchar_t* name : {L"setaside.exe", L"putback.exe", L"hangar.exe"}) {
    const fs::path exe = program(name);
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << exe;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(found, nullptr) << exe << " has no manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const std::string manifest(bytes, SizeofResource(module, found));
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << exe;
    FreeLibrary(module);
  }
}

// The installer names the folder it installed into, which need not be the registry's: that folder
// is set and restored, and the registry's simulator is left alone.
TEST_F(Programs, SetAndRestoreTheFolderTheInstallerChose) {
  fs::path other = root / "Registered";
  fs::path other_aircraft = other / "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg";
  write(other / "fsx.exe", "simulator");
  write(other_aircraft, kAirliner);
  write(other / "Talvorn\\LVLD 767 Edition\\Talvorn Panel Config\\panel.cfg", kCrew);
  set_registry(kKey, L"AppPath", other.wstring());
  expect_set_and_restore(quoted(sim.wstring()));
  EXPECT_EQ(read(other_aircraft), kAirliner);
  EXPECT_FALSE(fs::exists(other_aircraft.string() + ".talvorn_backup"));
}

}  // namespace
