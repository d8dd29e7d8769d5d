// The Start Center's main window: the side banner, the title box, the nine tabs, the UTC clock
// and the bottom buttons. Each control's event calls one function of the core; the window only
// shows what the core returns.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "startcenter/hangar.h"
#include "startcenter/win32/browser_tab.h"
#include "startcenter/win32/windows_platform.h"

namespace talvorn::startcenter {

class MainWindow {
 public:
  MainWindow(StartCenter& core, WindowsPlatform& platform);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND window() const { return window_; }
  // The page in front, for keyboard navigation between its controls.
  HWND current_page() const;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static INT_PTR CALLBACK page_procedure(HWND page, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);

  // Building (main_window.cpp and edition_pages.cpp).
  void create_controls();
  void create_pages();
  void fill_lists();
  void show_startup(const Startup& startup);
  void add_hint(HWND control, std::string_view hint);

  // Geometry.
  void layout();
  void centre_pages();
  void fit_pages();

  // Events.
  void page_change();
  void show_front(Tab shown);
  void page_command(Edition edition, int control, int code);
  void show_status(Edition edition, const PanelStatus& status);
  void set_lists(KeyTab tab, const ListPositions& positions);
  ListPositions shown_lists(KeyTab tab) const;
  void show_flight_data(Edition edition, const FlightData& values);
  FlightData flight_data(Edition edition) const;

  StartCenter& core_;
  WindowsPlatform& platform_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  HWND tool_tips_ = nullptr;
  // Pixels at the display's scale: the layout's sizes are given for 96 dots per inch.
  int px(int pixels_at_96) const { return MulDiv(pixels_at_96, dpi_, 96); }
  int dpi_ = 96;
  SIZE min_size_{800, 600};  // the window's: 800 x 600 at 96 dpi, larger when a page needs it
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  HBITMAP pictures_[5] = {};
  std::array<HWND, 4> pages_{};                      // by Edition
  std::array<PanelStatus, 4> statuses_{};            // by Edition: what the labels show
  std::array<std::unique_ptr<BrowserTab>, 9> browsers_;  // by Tab; browser tabs only
};

// The Start Center's window classes and fonts.
inline constexpr wchar_t kMainClass[] = L"TalvornStartCenter";
inline constexpr wchar_t kSplashClass[] = L"TalvornSplash";

}  // namespace talvorn::startcenter
