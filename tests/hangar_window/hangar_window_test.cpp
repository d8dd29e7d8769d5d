// The Start Center's window under Wine: starts hangar.exe in a test simulator tree and drives it
// as a pilot would, through its controls' messages, reading every message box and answering it.
// The programs the Start Center hands to the shell are recorder.exe, which logs its command line.
// Run by run-window-test.sh on a virtual display with a Wine prefix of its own.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include "paneltools/windows_shell.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The controls the test reaches, by the identifiers the window gives them. Kept apart from the
// window's own header: a control with a wrong identifier there fails here.
enum : int {
  kTabs = 200,
  kExitToSimulator = 211,
  kBrowserAddress = 221,
  kBrowserLink = 222,
  kOpenInBrowser = 223,
  kSwitch767 = 300,
  kStatus767 = 301,
  kManual767 = 304,
  kPrintLoadsheet = 306,
  kGreenKey767 = 310,
  kRedKey767 = 311,
  kGreenJoystick767 = 312,
  kRedJoystick767 = 313,
  kSave767 = 314,
  kSave747Data = 410,
  kSwitchC172 = 501,
  kPilotA320 = 600,
  kDepartureA320 = 601,
  kSaveA320Data = 610,
  kPilotLabelA320 = 650,
  kGreenKeyA320 = 620,
  kRedKeyA320 = 621,
  kGreenJoystickA320 = 622,
  kRedJoystickA320 = 623,
};
// Zero-based positions in the tab control, in the order of the captions that
// MainWindowAfterTheSplash checks; k767Tab is 2, "Level-D 767". A tab inserted before one of these
// shifts those after it.
enum TabIndex { kNewsTab, kA320Tab, k767Tab, k747Tab, kC172Tab, kWeatherTab };

constexpr DWORD kStartTimeout = 60000;  // Wine's first start in a new prefix is slow
// The usual bound for a window, a box or the program's end; a wait ends as soon as its condition
// holds, so a generous value costs time only on failure.
constexpr DWORD kTimeout = 10000;
constexpr char kTitle[] = "Talvorn - Start Center";

// ---- Files and paths -----------------------------------------------------------------------------

// A path of the build machine as the Windows program sees it (drive Z: is the root).
fs::path from_build_machine(const std::string& unix_path) {
  // Expects an absolute path: "/tmp/work" becomes "Z:\\tmp\\work".
  std::string path = "Z:" + unix_path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return fs::path(path);
}

std::string read_file(const fs::path& file) {
  // Binary, so that "\r\n" reaches the comparisons unchanged. A file that does not exist reads as
  // an empty string, which recorded() relies on before the first program has written to the log.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const fs::path& file, const std::string& bytes) {
  // Makes the missing folders first, since opening a file for writing does not create them; an
  // existing file is replaced.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string utf8(const std::wstring& wide) { return talvorn::panelswitch::to_utf8(wide); }

void set_registry_text(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  // The size is in bytes and takes in the closing zero, as REG_SZ wants: "abc" is (3 + 1) * 2 = 8
  // bytes. A null `name` sets the key's default value.
  RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 DWORD((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
}

// A class of the shell's: the user's (HKCU\Software\Classes), which Windows merges into the
// classes root. Wine reads the classes root alone, so the test prefix gets it there too.
void register_class(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  set_registry_text(HKEY_CURRENT_USER, L"Software\\Classes\\" + key, name, value);
  set_registry_text(HKEY_CLASSES_ROOT, key, name, value);
}

// ---- Waiting, bounded ------------------------------------------------------------------------------

bool wait_until(const std::function<bool()>& done, DWORD milliseconds = kTimeout) {
  // The condition is tried before the clock is looked at, so it is tested at least once whatever
  // the limit. The unsigned difference stays right when the tick count wraps round to zero.
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(25);
  }
  return true;
}

// ---- The program under test -----------------------------------------------------------------------

struct Hangar {
  // Its handles are closed by TearDownTestSuite, or by the display-scale test before it starts the
  // program again.
  PROCESS_INFORMATION process{};
  // Set once by SetUpTestSuite and kept after the suite's end, because the display-scale test
  // starts hangar.exe from the same tree.
  fs::path simulator, program_folder, log;
  // Null until MainWindowAfterTheSplash finds the window; SetUp skips the later tests while it is
  // null, and control() searches below it.
  HWND main = nullptr;
  DWORD started = 0, splash_shown = 0;  // milliseconds: the tick count at the start, the splash after it
};
// One instance for the whole run: the helpers below take the process and the main window from
// here, not as parameters.
Hangar hangar;

// The question and the answer of one search in a single object, since EnumWindows hands its
// callback just one value of the caller's.
struct WindowSearch {
  DWORD process;
  const wchar_t* type;
  bool visible_only;
  std::vector<HWND> found;
};

BOOL CALLBACK collect_top_window(HWND window, LPARAM l) {
  auto* s = reinterpret_cast<WindowSearch*>(l);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t type[64] = {};
  GetClassNameW(window, type, 64);
  // The process is compared too, so a dialog of another program on the same display is not taken
  // for one of hangar.exe's.
  if (owner == s->process && (IsWindowVisible(window) || !s->visible_only) && wcscmp(type, s->type) == 0)
    s->found.push_back(window);
  // TRUE keeps the enumeration going, so `found` gets each match and not just the first.
  return TRUE;
}

// The top-level windows of hangar.exe of a window class, the visible ones unless told otherwise.
std::vector<HWND> top_windows(const wchar_t* type, bool visible_only = true) {
  WindowSearch search{hangar.process.dwProcessId, type, visible_only, {}};
  EnumWindows(collect_top_window, LPARAM(&search));
  return search.found;
}

// Asks for the length, then for the text, each with a time limit, so a hung hangar.exe gives an
// empty string instead of blocking the test. Windows carries the buffer of WM_GETTEXT across
// processes itself, so no RemoteMemory is needed here.
std::wstring text_of(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
  // One character more than the length, for the zero that WM_GETTEXT writes at the end.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, length + 1, LPARAM(text.data()), SMTO_ABORTIFHUNG, 5000, &copied);
  // `copied` does not count the closing zero, so this cuts it off; if the second message failed it
  // is still 0 and the text comes out empty.
  text.resize(copied);
  return text;
}

// Carries the identifier to find_control and the window back; `found` stays null when no control
// has that identifier.
struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK find_control(HWND window, LPARAM l) {
  auto* s = reinterpret_cast<ControlSearch*>(l);
  // The first match is kept even if hidden, and a later one replaces it only if visible. A control
  // on a page that is not in front can therefore still be found.
  if (GetDlgCtrlID(window) == s->id && (!s->found || IsWindowVisible(window))) s->found = window;
  return TRUE;
}

// A control of the main window by its identifier; the visible one where tabs share an identifier.
HWND control(int id) {
  ControlSearch search{id, nullptr};
  EnumChildWindows(hangar.main, find_control, LPARAM(&search));
  return search.found;
}

void click(int id) {
  // The ASSERT leaves this helper, not the test that called it; the test goes on and fails at its
  // next wait.
  HWND button = control(id);
  ASSERT_NE(button, nullptr) << "no control " << id;
  // Posted: the click may open a modal box, which the test then answers.
  PostMessageW(button, BM_CLICK, 0, 0);
}

// Selects an entry as a pilot would; position -1 leaves the list blank. CB_SETCURSEL sends no
// notification to the parent, so CBN_SELCHANGE is posted by hand, or the window would not hear of
// the change.
void choose(int list, int position) {
  HWND box = control(list);
  ASSERT_NE(box, nullptr);
  SendMessageW(box, CB_SETCURSEL, WPARAM(position), 0);
  PostMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(box));
}

// -1 (CB_ERR) when nothing is selected.
int list_position(int list) { return int(SendMessageW(control(list), CB_GETCURSEL, 0, 0)); }

// Memory inside hangar.exe for the tab control's messages that carry a pointer.
class RemoteMemory {
 public:
  // Windows translates pointers between processes only for its basic messages, not for those of
  // the common controls: the tab control would read the address as one of its own. The structures
  // are therefore placed in its process, in a block of 4096 bytes that starts zeroed.
  RemoteMemory() { at_ = VirtualAllocEx(hangar.process.hProcess, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE); }
  // MEM_RELEASE frees the whole block and requires a size of 0.
  ~RemoteMemory() { VirtualFreeEx(hangar.process.hProcess, at_, 0, MEM_RELEASE); }
  // An address in hangar.exe: it may be put into a message or a structure, but must not be
  // dereferenced here.
  char* at(size_t offset) const { return static_cast<char*>(at_) + offset; }
  void write(size_t offset, const void* data, size_t size) const {
    WriteProcessMemory(hangar.process.hProcess, at(offset), data, size, nullptr);
  }
  void read(size_t offset, void* data, size_t size) const {
    ReadProcessMemory(hangar.process.hProcess, at(offset), data, size, nullptr);
  }

 private:
  void* at_;
};

// Reads a caption through one remote block: the TCITEMW at offset 0, the text from 256 on, where
// 200 characters take 400 bytes and end at 656. The structure holds a pointer, so the test and
// hangar.exe have to be built for the same pointer size.
std::wstring tab_caption(int index) {
  RemoteMemory memory;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<wchar_t*>(memory.at(256));
  item.cchTextMax = 200;
  memory.write(0, &item, sizeof item);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control(kTabs), TCM_GETITEMW, WPARAM(index), LPARAM(memory.at(0)), SMTO_ABORTIFHUNG, 5000,
                      &result);
  wchar_t caption[200] = {};
  // Reads one character less than the array holds, so the last one stays zero and ends the string.
  memory.read(256, caption, sizeof caption - sizeof(wchar_t));
  return caption;
}

// The tab control's page area in screen coordinates.
RECT tab_page_area() {
  HWND tabs = control(kTabs);
  RECT area;
  GetClientRect(tabs, &area);
  RemoteMemory memory;
  memory.write(0, &area, sizeof area);
  // FALSE turns the control's whole rectangle into the area left for a page, without the row of
  // tabs. The result is written over the remote copy, hence the read that follows.
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, LPARAM(memory.at(0)));
  memory.read(0, &area, sizeof area);
  // Treats the rectangle as its two corner points; a null target window means the screen, the
  // coordinates GetWindowRect gives for the pages and controls compared with it.
  MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

int current_tab() { return int(SendMessageW(control(kTabs), TCM_GETCURSEL, 0, 0)); }

void bring_to_front(int tab) {
  // TCM_SETCURFOCUS notifies the window of the change, which TCM_SETCURSEL would not, so the page
  // really changes. It is posted because the change may open a box, as on the 747 tab, and a sent
  // message would not return until that box was answered.
  PostMessageW(control(kTabs), TCM_SETCURFOCUS, WPARAM(tab), 0);
  ASSERT_TRUE(wait_until([&] { return current_tab() == tab; }));
}

// ---- Message boxes ---------------------------------------------------------------------------------

struct Box {
  // The handle serves to answer the box; the texts are copies taken when it was found and outlive
  // it.
  HWND window = nullptr;
  std::string caption, text;
};

// Waits for a visible dialog of hangar.exe; #32770 is the window class of Windows' own dialogs,
// message boxes among them. Gives nullopt when the time runs out, and leaves the box open for the
// caller to answer.
std::optional<Box> wait_box(DWORD milliseconds = kTimeout) {
  std::vector<HWND> boxes;
  // The list is assigned inside the condition, so the handles of the successful poll are still
  // there for the lines below.
  if (!wait_until([&] { return !(boxes = top_windows(L"#32770")).empty(); }, milliseconds)) return std::nullopt;
  Box box{boxes.front(), utf8(text_of(boxes.front())), {}};
  // The message is the box's longest text (the icon's control has none, the buttons short ones).
  for (HWND child = GetWindow(box.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t type[32] = {};
    GetClassNameW(child, type, 32);
    const std::string text = utf8(text_of(child));
    if (_wcsicmp(type, L"Static") == 0 && text.size() > box.text.size()) box.text = text;
  }
  return box;
}

// Presses a button by its identifier and waits until the box is gone. Without the wait, a
// following wait_box() or no_box_for() could find the box just answered.
void answer(const Box& box, int button) {
  PostMessageW(GetDlgItem(box.window, button), BM_CLICK, 0, 0);
  ASSERT_TRUE(wait_until([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); }));
}

// Expects one box with `text`, answers it with OK.
void expect_box(const std::string& caption, const std::string& text) {
  // Both strings are compared whole, line breaks included. The box is answered even if they
  // differ, so that it does not block the tests after it.
  const std::optional<Box> box = wait_box();
  ASSERT_TRUE(box) << "no message box with \"" << text << "\"";
  EXPECT_EQ(box->caption, caption);
  EXPECT_EQ(box->text, text);
  answer(*box, IDOK);
}

// Success costs the full time, since absence can only be waited out; the callers keep it to some
// 300 to 500 ms. A box that does come ends the wait at once.
bool no_box_for(DWORD milliseconds) { return !wait_box(milliseconds); }

// ---- What the shell was handed ---------------------------------------------------------------------

std::string recorded() { return read_file(hangar.log); }

// ---- Screenshots -------------------------------------------------------------------------------------

// Copies the window as the screen shows it into a 24-bit bitmap file; true when the picture is
// not one flat colour.
bool screenshot(HWND window, const fs::path& file) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The picture is copied from the screen and not asked of the window, so it shows what was really
  // painted, along with anything lying on top.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GetDIBits must not be given a bitmap that is still selected into a device context.
  SelectObject(memory, old);

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height means that the rows run from bottom to top, the usual order in a bitmap
  // file.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  // Rows are padded to a multiple of four bytes: a width of 310 needs 930 bytes and takes (930 +
  // 3) / 4 * 4 = 932.
  const size_t row = (size_t(width) * 3 + 3) / 4 * 4;
  std::string pixels(row * size_t(height), '\0');
  GetDIBits(memory, picture, 0, UINT(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file_header{};
  file_header.bfType = 0x4D42;
  // 24-bit pictures have no colour table, so the pixels follow the two headers directly, at 14 +
  // 40 = 54.
  file_header.bfOffBits = sizeof file_header + sizeof header;
  file_header.bfSize = DWORD(file_header.bfOffBits + pixels.size());
  std::string bytes(reinterpret_cast<const char*>(&file_header), sizeof file_header);
  bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  bytes += pixels;
  write_file(file, bytes);

  // Compares each pixel with the first and stops at the first difference. The index goes by `row`,
  // so the padding bytes are never compared. The file is already written by now and can be looked
  // at when the check fails.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels.compare(size_t(y) * row + size_t(x) * 3, 3, pixels, 0, 3) != 0) return true;
  return false;
}

// ---- The test simulator tree -----------------------------------------------------------------------

const std::string kAircraftOwnPanel =
    "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nsize_mm=1024,768\r\nvisible=1\r\n"
    "ident=MAIN_PANEL\r\ngauge00=LVLD767!Overhead, 0,0,1024,768\r\n";

// A function, because hangar.simulator is empty until SetUpTestSuite has run.
fs::path aircraft_767() { return hangar.simulator / "SimObjects/Airplanes/LVLD_B763/Panel/panel.cfg"; }

// Runs one hangar.exe for the whole suite: set-up builds the tree and starts it, and the tests
// then hand its state on. Saving needs the crew's panel set by the test before it, and putting the
// aircraft's own back needs the backup made there. The weather test expects an empty log, so no
// earlier test may hand the shell anything, and leaving the program comes last.
class HangarWindow : public testing::Test {
 protected:
  // Files, registry and environment must be ready before CreateProcessW at the end, since
  // hangar.exe inherits the environment as it stands then and may read the rest while starting.
  static void SetUpTestSuite() {
    const fs::path work = from_build_machine(TALVORN_WINDOW_WORK);
    const fs::path recorder = from_build_machine(TALVORN_RECORDER_EXE);
    std::error_code error;
    // Clears what an earlier run left: old log entries would break the checks for an empty log,
    // and copy_file below throws when its target exists. With the error code, a tree that is not
    // there yet does no harm.
    fs::remove_all(work, error);
    hangar.simulator = work / "FSX";
    hangar.program_folder = hangar.simulator / "Talvorn" / "Start Center";
    hangar.log = work / "shell.log";
    const fs::path& sim = hangar.simulator;

    // Installed: the 767, the A320 and the C172 editions; not the 747.
    for (const char* gauge : {"Gauges/talvorn/767/mivra1.gau", "Gauges/talvorn/A320F/lumia0.gau",
                              "Gauges/talvorn/172/rakte1.gau"})
      write_file(sim / gauge, "gauge");
    write_file(aircraft_767(), kAircraftOwnPanel);
    write_file(sim / "Talvorn/LVLD 767 Edition/Talvorn Panel Config/panel.cfg",
               read_file(from_build_machine(TALVORN_CREW_PANEL_CFG)));
    // The contents of the manual and the loadsheet do not matter, since what would open or print
    // them is the recorder; the tests look for their names in the log.
    write_file(sim / "Talvorn/LVLD 767 Edition/talvorn767fsx.pdf", "%PDF-1.4\n");
    write_file(sim / "SimObjects/Airplanes/LVLD_B763/767LoadSheet.txt", "LOADSHEET\r\n");
    write_file(sim / "SimObjects/Airplanes/C172/panel/panel.cfg", "[Window00]\r\n");
    fs::create_directories(hangar.program_folder);
    fs::copy_file(from_build_machine(TALVORN_HANGAR_EXE), hangar.program_folder / "hangar.exe");
    // The recorder under the simulator's name: leaving for the simulator then adds a line to the
    // log that ExitToFsx can check.
    fs::copy_file(recorder, sim / "fsx.exe");
    fs::create_directories(sim / "Talvorn" / "C172 Edition" / "Misc");
    // Both programs are present, so the C172 test can tell by the logged name which of them was
    // started.
    for (const char* program : {"BackupPanelCfg.exe", "RestorePanelCfg.exe"})
      fs::copy_file(recorder, sim / "Talvorn" / "C172 Edition" / "Misc" / program);
    const fs::path viewer = work / "Shell" / "recorder.exe";
    fs::create_directories(viewer.parent_path());
    fs::copy_file(recorder, viewer);

    // The simulator's folder, and the shell's programs for manuals, printing and web addresses.
    set_registry_text(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
                      L"AppPath", sim.wstring() + L"\\");
    // The path is quoted because it may contain spaces; the space at the end separates it from the
    // arguments added below.
    const std::wstring program = L"\"" + viewer.wstring() + L"\" ";
    register_class(L".pdf", nullptr, L"TalvornTest.pdf");
    register_class(L"TalvornTest.pdf\\shell\\open\\command", nullptr, program + L"open \"%1\"");
    register_class(L".txt", nullptr, L"TalvornTest.txt");
    // The shell fills in the file, the printer, its driver and its port, in this order.
    register_class(L"TalvornTest.txt\\shell\\printto\\command", nullptr,
                   program + L"printto \"%1\" \"%2\" \"%3\" \"%4\"");
    for (const std::wstring scheme : {L"http", L"https"}) {
      register_class(scheme, nullptr, L"URL:web address");
      // The presence of this value, not its content, tells the shell that the class is a web
      // scheme and not a file type.
      register_class(scheme, L"URL Protocol", L"");
      register_class(scheme + L"\\shell\\open\\command", nullptr, program + L"open \"%1\"");
    }
    // Set in the test's own environment, which hangar.exe inherits at its start and by default
    // passes on to the programs it starts.
    SetEnvironmentVariableW(L"TALVORN_RECORDER_LOG", hangar.log.wstring().c_str());

    // A string of its own and not a constant, as CreateProcessW may write into the command line it
    // is given.
    std::wstring command = L"\"" + (hangar.program_folder / "hangar.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    hangar.started = GetTickCount();
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               hangar.program_folder.wstring().c_str(), &startup, &hangar.process));
  }

  static void TearDownTestSuite() {
    // A wait of 0 ms only asks whether the program still runs. After a complete session it has
    // closed itself and there is nothing to stop.
    if (hangar.process.hProcess && WaitForSingleObject(hangar.process.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(hangar.process.hProcess, 1);
    CloseHandle(hangar.process.hThread);
    CloseHandle(hangar.process.hProcess);
    // Cleared so that the display-scale test, which closes any handles it finds here, does not
    // close these a second time.
    hangar.process = {};
  }

  // The tests run in their order of declaration, one pilot's session; past the start-up they
  // need the main window.
  void SetUp() override {
    // The two start-up tests are told apart by name, so renaming them means changing the strings
    // here; otherwise they would be skipped and `main` would never be set.
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    if (!hangar.main && name != "SplashGreetsTheCaptain" && name != "MainWindowAfterTheSplash")
      GTEST_SKIP() << "the main window never came";
  }
};

// ---- The flight of the test, in order ------------------------------------------------------------

TEST_F(HangarWindow, SplashGreetsTheCaptain) {
  std::vector<HWND> splash;
  ASSERT_TRUE(wait_until([&] { return !(splash = top_windows(L"TalvornSplash")).empty(); }, kStartTimeout));
  // Only measured: the next test prints it, and no check depends on it.
  hangar.splash_shown = GetTickCount() - hangar.started;
  EXPECT_EQ(utf8(text_of(splash[0])), kTitle);
  RECT client;
  GetClientRect(splash[0], &client);
  EXPECT_EQ(client.right, 308);
  EXPECT_EQ(client.bottom, 68);
  HWND label = GetWindow(splash[0], GW_CHILD);
  ASSERT_NE(label, nullptr);
  // The greeting by the hour of the local time, read on either side of the label.
  auto greeting = [] {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return std::string(now.wHour < 12 ? "Good Morning " : now.wHour < 18 ? "Good Afternoon " : "Good Evening ") +
           "Captain!";
  };
  // Read before and after the label, so an hour that changes in between does no harm: at 11:59:59
  // "Good Morning" is right, a second later "Good Afternoon", and either is accepted.
  const std::string before = greeting();
  const std::string shown = utf8(text_of(label));
  EXPECT_TRUE(shown == before || shown == greeting()) << shown;
  Sleep(300);  // painted
  EXPECT_TRUE(screenshot(splash[0], from_build_machine(TALVORN_SCREENSHOTS) / "splash.bmp"))
      << "the splash is one flat colour";
}

TEST_F(HangarWindow, MainWindowAfterTheSplash) {
  std::vector<HWND> main;
  ASSERT_TRUE(wait_until([&] { return !(main = top_windows(L"TalvornStartCenter")).empty(); }, kStartTimeout));
  const DWORD shown_after = GetTickCount() - hangar.started;
  // From here on SetUp lets the later tests run, even if a check further down in this one fails.
  hangar.main = main[0];
  EXPECT_TRUE(wait_until([] { return top_windows(L"TalvornSplash").empty(); })) << "the splash stays";
  EXPECT_EQ(utf8(text_of(hangar.main)), kTitle);
  RECT rect;
  GetWindowRect(hangar.main, &rect);
  EXPECT_GE(rect.right - rect.left, 800);
  EXPECT_GE(rect.bottom - rect.top, 600);

  const char* captions[] = {"Talvorn News",   "FeelThere A320", "Level-D 767",    "FSX 747",          "FSX C172",
                            "Weather",        "AVSIM",          "Civil Aviation", "Military Aviation"};
  // ASSERT, since the loop below reads a caption for each of the nine positions.
  ASSERT_EQ(SendMessageW(control(kTabs), TCM_GETITEMCOUNT, 0, 0), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(utf8(tab_caption(i)), captions[i]) << "tab " << i;
  EXPECT_EQ(current_tab(), kNewsTab);

  // No settings file: the default keys and buttons on both tabs; the crew's panel not in place.
  for (const auto& lists : {std::array{kGreenKey767, kRedKey767, kGreenJoystick767, kRedJoystick767},
                            std::array{kGreenKeyA320, kRedKeyA320, kGreenJoystickA320, kRedJoystickA320}}) {
    // 136 keys and 25 joystick buttons are counted on the green lists; on the red ones just the
    // selected position is checked.
    EXPECT_EQ(SendMessageW(control(lists[0]), CB_GETCOUNT, 0, 0), 136);
    EXPECT_EQ(SendMessageW(control(lists[2]), CB_GETCOUNT, 0, 0), 25);
    EXPECT_EQ(list_position(lists[0]), 74);
    EXPECT_EQ(list_position(lists[1]), 78);
    EXPECT_EQ(list_position(lists[2]), 2);
    EXPECT_EQ(list_position(lists[3]), 3);
  }
  EXPECT_EQ(utf8(text_of(control(kStatus767))), "Set Panel Config Files\r\nfor Talvorn 767");
  EXPECT_TRUE(no_box_for(300));
  EXPECT_EQ(recorded(), "") << "nothing is opened at start";

  // The hints: each edition's switch button, status label, sound button and its label; shown
  // after 100 ms, for 30 s.
  const std::vector<HWND> tips = top_windows(TOOLTIPS_CLASSW, false);
  // Hints are hidden until the mouse rests on a control, hence the search that takes in invisible
  // windows. Exactly one hint window is expected to serve the whole program.
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(SendMessageW(tips[0], TTM_GETDELAYTIME, TTDT_INITIAL, 0), 100);
  EXPECT_EQ(SendMessageW(tips[0], TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 30000);
  // Four hints for each of the four editions: 4 * 4 = 16.
  EXPECT_EQ(SendMessageW(tips[0], TTM_GETTOOLCOUNT, 0, 0), 16);

  // The figures are printed for the reader of the test's output; none is checked, since they
  // depend on the machine.
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(hangar.process.hProcess, &memory, sizeof memory);
  std::printf("measured: splash %lu ms and main window %lu ms after the start, %ld ms without the 3 s "
              "splash; working set %lu KiB (peak %lu KiB)\n",
              hangar.splash_shown, shown_after, long(shown_after) - 3000, (unsigned long)(memory.WorkingSetSize / 1024),
              (unsigned long)(memory.PeakWorkingSetSize / 1024));
}

TEST_F(HangarWindow, PanelSwitchSetsTheCrewPanel) {
  bring_to_front(k767Tab);
  EXPECT_TRUE(no_box_for(500)) << "the 767 is installed";
  // Leaves time for painting, because screenshot() copies what is on the screen at that moment.
  Sleep(200);
  EXPECT_TRUE(screenshot(hangar.main, from_build_machine(TALVORN_SCREENSHOTS) / "tab767.bmp"))
      << "the 767 tab is one flat colour";

  click(kSwitch767);
  // The click is only posted, so the changed label is the sign that the switch has been carried
  // out; the files are read after that.
  ASSERT_TRUE(wait_until([] { return utf8(text_of(control(kStatus767))) == "Restore Original Level-D\r\nPanel Config Files"; }));
  // The backup has to match the aircraft's own file byte for byte, as it is what the switch later
  // puts back.
  EXPECT_EQ(read_file(aircraft_767().string() + ".talvorn_backup"), kAircraftOwnPanel);
  EXPECT_NE(read_file(aircraft_767()).find("talvorn\\767\\pelto0!pelto0"), std::string::npos);
}

TEST_F(HangarWindow, SaveWritesTheChosenButtons) {
  // The crew's file as the previous test left it; the refused and cancelled saves below must leave
  // it exactly like this.
  const std::string before = read_file(aircraft_767());
  // A blank list asks first; Cancel writes nothing.
  choose(kRedJoystick767, -1);
  click(kSave767);
  const std::optional<Box> confirmation = wait_box();
  ASSERT_TRUE(confirmation);
  EXPECT_EQ(confirmation->text,
            "One or more Keyboard/Joystick settings are blank and will clear the current setting.\r\n\r\n"
            "Confirm: Are you sure you want to clear the setting(s) for the non-selected item(s)?");
  // The box must offer Yes as well, though the test takes Cancel: a box with OK alone would leave
  // the pilot no choice.
  EXPECT_NE(GetDlgItem(confirmation->window, IDYES), nullptr);
  answer(*confirmation, IDCANCEL);
  EXPECT_TRUE(no_box_for(300));
  EXPECT_EQ(read_file(aircraft_767()), before);
  // Back to the default, so that the saves below are not stopped by the question about blank
  // settings.
  choose(kRedJoystick767, 3);

  // The same key twice is refused, and nothing is written.
  choose(kGreenKey767, 28);  // RETURN
  choose(kRedKey767, 28);
  click(kSave767);
  expect_box("Information",
             "Same Keypress [RETURN] cannot be used twice.\r\n\r\nPlease select a unique key for the Green/Red buttons.");
  EXPECT_EQ(read_file(aircraft_767()), before);

  choose(kRedKey767, 78);  // ADD
  choose(kGreenJoystick767, 9);  // Joystick Button 10
  click(kSave767);
  expect_box("Information", "Selected Keyboard and Joystick settings saved!.");
  const std::string after = read_file(aircraft_767());
  // The keys are written as list positions in hexadecimal, 28 as 1C and 78 as 4E, and the joystick
  // buttons as decimal positions, 9 and 3. hangar.ini below holds the same four numbers, all in
  // decimal.
  EXPECT_NE(after.find("talvorn\\767\\pelto0!pelto0,         32,32,6,6, Gx1C Rx4E GBUTTON9 RBUTTON3"),
            std::string::npos)
      << after;
  EXPECT_EQ(after.size(), before.size()) << "only the parameter text changed";
  const std::string settings = read_file(hangar.program_folder / "hangar.ini");
  for (const char* line : {"cbGreenJoy767=9", "cbRedJoy767=3", "cbGreenBtn767=28", "cbRedBtn767=78"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
}

// The file with the pilot's keys is still the one the crew set: the switch puts the aircraft's own back.
TEST_F(HangarWindow, PanelSwitchPutsTheAircraftsOwnBack) {
  // The same button as before: what it does depends on which panel is in place, and the status
  // label tells which way it will go next.
  click(kSwitch767);
  ASSERT_TRUE(wait_until([] { return utf8(text_of(control(kStatus767))) == "Set Panel Config Files\r\nfor Talvorn 767"; }));
  EXPECT_EQ(read_file(aircraft_767()), kAircraftOwnPanel);
  // The backup must be gone as well, not merely copied back.
  EXPECT_FALSE(fs::exists(aircraft_767().string() + ".talvorn_backup"));
}

TEST_F(HangarWindow, The747TabSaysItIsNotInstalledEachTime) {
  // Two rounds, to show that the message is not given just once per session.
  for (int time = 0; time < 2; ++time) {
    bring_to_front(k747Tab);
    // Answered before the next change of tab, as the box is modal and holds up the main window.
    expect_box(kTitle, "Talvorn Default 747 Edition not detected, functions on this tab will be INOP.");
    EXPECT_FALSE(IsWindowEnabled(control(kSave747Data)));
    // Leaving the tab makes the second visit a real change of selection. The C172 edition is
    // installed, so its tab must stay silent.
    bring_to_front(kC172Tab);
    EXPECT_TRUE(no_box_for(300)) << "the C172 is installed";
  }
}

TEST_F(HangarWindow, A320FlightDataSaved) {
  bring_to_front(kA320Tab);
  EXPECT_TRUE(no_box_for(300)) << "the A320 is installed";
  EXPECT_EQ(utf8(text_of(control(kPilotLabelA320))), "Name");
  SendMessageW(control(kPilotA320), WM_SETTEXT, 0, LPARAM(L"J. Smith"));
  SendMessageW(control(kDepartureA320), WM_SETTEXT, 0, LPARAM(L"LSZH"));
  click(kSaveA320Data);
  expect_box("Information", "Your FeelThere A320 Data has been saved!");
  // The whole file is compared: fields left empty are still written, with nothing after the equals
  // sign.
  EXPECT_EQ(read_file(hangar.program_folder / "A320F.ini"),
            "[Talvorn Data]\r\nPILOT=J. Smith\r\nDEP=LSZH\r\nARR=\r\nDEPRWY=\r\nARRRWY=\r\n");
}

TEST_F(HangarWindow, WeatherTabOffersItsAddressWithoutOpeningIt) {
  bring_to_front(kWeatherTab);
  HWND link = nullptr;
  // control() may also return a hidden match, so visibility is asked separately.
  ASSERT_TRUE(wait_until([&] { return (link = control(kBrowserLink)) && IsWindowVisible(link); }));
  const std::string address = utf8(text_of(control(kBrowserAddress)));
  // rfind with position 0 can only match at the very start, so this is a test for a prefix; the
  // same form is used on boxes and log lines below.
  EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
  EXPECT_EQ(utf8(text_of(link)), "<a>" + address + "</a>");
  EXPECT_TRUE(no_box_for(300));
  // Holds only while no earlier test has handed anything to the shell, so tests that do belong
  // after this one.
  EXPECT_EQ(recorded(), "") << "nothing opens unasked";

  click(kOpenInBrowser);
  ASSERT_TRUE(wait_until([] { return !recorded().empty(); }));
  EXPECT_NE(recorded().find("open \"" + address + "\""), std::string::npos) << recorded();
}

TEST_F(HangarWindow, ManualOpensThroughTheShell) {
  // The log only grows during the session, so its length now marks where the entries of this test
  // begin.
  const size_t before = recorded().size();
  bring_to_front(k767Tab);
  click(kManual767);
  ASSERT_TRUE(wait_until([&] { return recorded().size() > before; }));
  EXPECT_NE(recorded().find("talvorn767fsx.pdf", before), std::string::npos) << recorded();
}

// The default printer of the test's prefix, if it has one, gets the loadsheet; without one the
// pilot is told and nothing is handed to the shell.
TEST_F(HangarWindow, LoadsheetGoesToTheDefaultPrinter) {
  const size_t before = recorded().size();
  bring_to_front(k767Tab);
  click(kPrintLoadsheet);
  wchar_t printer[256] = {};
  // In characters, not bytes; the call fails when there is no default printer, and that chooses
  // the branch.
  DWORD size = 256;
  if (GetDefaultPrinterW(printer, &size)) {
    ASSERT_TRUE(wait_until([&] { return recorded().size() > before; }));
    const std::string line = recorded().substr(before);
    EXPECT_NE(line.find("printto \""), std::string::npos) << line;
    // The registered command puts quotes round the printer, and a second opening quote is expected
    // before the name: the name reaches the shell already quoted.
    EXPECT_NE(line.find("767LoadSheet.txt\" \"\"" + utf8(printer) + "\""), std::string::npos) << line;
  } else {
    const std::optional<Box> box = wait_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Error");
    EXPECT_EQ(box->text.rfind("Sorry, there is no default printer to print this file:\r\n\r\n", 0), 0u) << box->text;
    EXPECT_NE(box->text.find("767LoadSheet.txt"), std::string::npos) << box->text;
    answer(*box, IDOK);
    // Time for a print job that should not come to reach the log, since its absence shows no other
    // sign.
    Sleep(500);
    EXPECT_EQ(recorded().size(), before) << "nothing is printed";
  }
}

TEST_F(HangarWindow, C172SwitchStartsTheEditionsOwnProgram) {
  const size_t before = recorded().size();
  bring_to_front(kC172Tab);
  click(kSwitchC172);
  ASSERT_TRUE(wait_until([&] { return recorded().size() > before; }));
  EXPECT_EQ(recorded().substr(before).rfind("BackupPanelCfg.exe|", 0), 0u) << recorded().substr(before);
  EXPECT_TRUE(fs::exists(hangar.simulator / "SimObjects/Airplanes/C172/panel/panel.cfg.talvorn_backup"));
}

TEST_F(HangarWindow, ResizedPanelsStayCentredAndTheWindowNoSmallerThan800By600) {
  bring_to_front(k767Tab);
  // The page is reached through one of its controls, as the parent of the switch button.
  HWND page = GetParent(control(kSwitch767));
  // Larger first, then smaller, so that the panel has to move in both directions.
  for (SIZE size : {SIZE{1100, 800}, SIZE{900, 650}}) {
    SetWindowPos(hangar.main, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    Sleep(200);
    const RECT area = tab_page_area();
    RECT panel;
    GetWindowRect(page, &panel);
    const int width = panel.right - panel.left, height = panel.bottom - panel.top;
    // Each half is rounded down by itself, which can differ by a pixel from halving the
    // difference: 1000 and 801 give 500 - 400 = 100, while 199 / 2 would give 99.
    EXPECT_EQ(panel.left - area.left, (area.right - area.left) / 2 - width / 2) << size.cx << "x" << size.cy;
    EXPECT_EQ(panel.top - area.top, (area.bottom - area.top) / 2 - height / 2) << size.cx << "x" << size.cy;
  }
  // Asks for less than the minimum; the window has to refuse it and stay at 800 by 600 or more.
  SetWindowPos(hangar.main, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  Sleep(200);
  RECT rect;
  GetWindowRect(hangar.main, &rect);
  EXPECT_GE(rect.right - rect.left, 800);
  EXPECT_GE(rect.bottom - rect.top, 600);
}

TEST_F(HangarWindow, ExitToFsxStartsTheSimulatorAndCloses) {
  const size_t before = recorded().size();
  click(kExitToSimulator);
  ASSERT_TRUE(wait_until([&] { return recorded().size() > before; }));
  const std::string line = recorded().substr(before);
  // The log line starts with the program's name and then the simulator's folder, each closed by a
  // bar.
  EXPECT_EQ(line.rfind("fsx.exe|" + hangar.simulator.string() + "|", 0), 0u) << line;
  // Waits for the process itself to end, which a vanished window would not prove. Nothing in this
  // suite can run after it.
  EXPECT_EQ(WaitForSingleObject(hangar.process.hProcess, kTimeout), WAIT_OBJECT_0) << "hangar.exe still runs";
}

// ---- At the display's scale -----------------------------------------------------------------------

void set_display_scale(DWORD dots_per_inch) {
  HKEY desktop = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &desktop, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dots_per_inch),
                 sizeof dots_per_inch);
  RegCloseKey(desktop);
}

// The controls of a page that do not lie inside the tab control's page area, by identifier.
std::vector<int> controls_outside(HWND page, const RECT& area) {
  std::vector<int> outside;
  // Goes through the direct children of the page, hidden ones included; controls nested deeper are
  // not looked at.
  for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(control, &rect);
    // Both rectangles are in screen coordinates, and a control that just touches the edge counts
    // as inside.
    if (rect.left < area.left || rect.top < area.top || rect.right > area.right || rect.bottom > area.bottom)
      outside.push_back(GetDlgCtrlID(control));
  }
  return outside;
}

// hangar.exe started again at 96, 120 and 144 dots per inch (Wine's LogPixels, read by each new
// program): the window grows with the scale, and every control of the four edition pages lies
// inside the page area. A screenshot of the A320 page, the tallest, at 144.
TEST(HangarAtDisplayScale, EveryControlOfTheEditionPagesInsideThePageArea) {
  // The paths come from the set-up of HangarWindow, so this test cannot be run by itself.
  ASSERT_FALSE(hangar.simulator.empty()) << "the simulator tree of the session above";
  for (const DWORD dpi : {96, 120, 144}) {
    // Set before the program starts, since a running one would keep the scale it read.
    set_display_scale(dpi);
    hangar.main = nullptr;
    std::wstring command = L"\"" + (hangar.program_folder / "hangar.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Null in the first round when the suite's teardown has cleared it; later these are the
    // handles of the previous round's program, which has ended.
    if (hangar.process.hProcess) {
      CloseHandle(hangar.process.hThread);
      CloseHandle(hangar.process.hProcess);
    }
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               hangar.program_folder.wstring().c_str(), &startup, &hangar.process));
    std::vector<HWND> main;
    ASSERT_TRUE(wait_until([&] { return !(main = top_windows(L"TalvornStartCenter")).empty(); }, kStartTimeout)) << dpi;
    hangar.main = main[0];
    RECT window;
    GetWindowRect(hangar.main, &window);
    // The smallest size grows with the scale: 800 by 600 at 96 becomes 1000 by 750 at 120 and 1200
    // by 900 at 144.
    EXPECT_GE(window.right - window.left, MulDiv(800, int(dpi), 96)) << dpi;
    EXPECT_GE(window.bottom - window.top, MulDiv(600, int(dpi), 96)) << dpi;

    // For each page, a control that lies on it; its parent is the page whose children are checked.
    const struct {
      int tab, control;
      const char* name;
    } pages[] = {{kA320Tab, kPilotA320, "A320"}, {k767Tab, kSwitch767, "767"}, {k747Tab, kSave747Data, "747"},
                 {kC172Tab, kSwitchC172, "C172"}};
    for (const auto& page : pages) {
      bring_to_front(page.tab);
      // The 747 is not in the tree, so its box comes in each round and must be answered before the
      // page can be measured.
      if (page.tab == k747Tab) expect_box(kTitle, "Talvorn Default 747 Edition not detected, functions on this tab will be INOP.");
      Sleep(200);
      // Comparing lists and not just their size makes a failure name the controls that stick out.
      EXPECT_EQ(controls_outside(GetParent(control(page.control)), tab_page_area()), std::vector<int>{})
          << page.name << " page at " << dpi << " dpi";
      if (dpi == 144 && page.tab == kA320Tab) {
        EXPECT_TRUE(screenshot(hangar.main, from_build_machine(TALVORN_SCREENSHOTS) / "a320-144dpi.bmp"));
      }
    }

    // The browser tabs render in the current document mode, selected for hangar.exe at its start.
    DWORD mode = 0, size = sizeof mode;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER,
                           L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION",
                           L"hangar.exe", RRF_RT_REG_DWORD, nullptr, &mode, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(mode, 11001u);

    // Closes the program as the pilot would and waits for its end, so that the next round's search
    // by window class cannot meet an old window.
    PostMessageW(hangar.main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(hangar.process.hProcess, kTimeout), WAIT_OBJECT_0) << dpi;
  }
  // The scale lives in the registry and outlasts the programs, so the usual value is put back for
  // whatever runs next in this prefix.
  set_display_scale(96);
}

}  // namespace
