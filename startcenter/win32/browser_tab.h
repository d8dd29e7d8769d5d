// A browser tab's page: the system's web browser control in a minimal in-place site, created
// when the tab first shows, with an address line under it that shows what loads. When the
// control or the system's HTML engine cannot be created, the page shows the address as a link
// and an "Open in web browser" button instead; both hand the address to the shell only when the
// pilot clicks them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace talvorn::startcenter {

// Pages in the browser tabs render in the current document mode of the system's browser control,
// not the old mode it gives programs by default: the current user's browser emulation value for
// the program file `program_name` ("hangar.exe"), written at every start.
inline constexpr DWORD kCurrentDocumentMode = 11001;
void select_current_document_mode(const std::wstring& program_name);

class BrowserTab {
 public:
  // `open_outside`: hands an address to the shell (the core checks it is http or https).
  BrowserTab(HWND parent, std::function<void(const std::string&)> open_outside);
  ~BrowserTab();
  BrowserTab(const BrowserTab&) = delete;
  BrowserTab& operator=(const BrowserTab&) = delete;

  // Loads `address` (creating the control on the first call).
  void navigate(const std::string& address);
  // Places the page; `clip_border`: its window region is its rectangle inset by 2 pixels.
  void place(const RECT& area, bool clip_border);
  void show(bool visible);

 private:
  struct Site;
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  void create_contents();
  void layout();

  HWND host_ = nullptr;
  HWND address_line_ = nullptr;
  HWND link_ = nullptr;
  HWND open_button_ = nullptr;
  Site* site_ = nullptr;  // the control's site while the control lives
  bool created_ = false;
  std::string address_;
  std::function<void(const std::string&)> open_outside_;
};

}  // namespace talvorn::startcenter
