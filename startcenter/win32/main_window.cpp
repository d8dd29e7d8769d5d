/*
 * Builds the main window and answers its messages: a banner, a title, the tab control with the
 * pages inside it, and a bottom bar. The constructor creates the window, whose WM_CREATE builds
 * the controls and starts the core; only then can the finished pages be measured for the smallest
 * window size. Later size changes go through layout, which also places the browsers and centres
 * the edition pages. A change of tab is reported to the core, which may answer with an address for
 * a browser tab to load. Closing the window posts the quit message, but the object, its fonts and
 * its pictures last until the destructor.
 */
#include "startcenter/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "paneltools/windows_shell.h"
#include "startcenter/win32/controls.h"
#include "startcenter/win32/window_class.h"

namespace talvorn::startcenter {

using panelswitch::to_wide;

namespace {

// These sizes are written for an unscaled display; the code passes them through px() before use.
constexpr int kMinWidth = 800, kMinHeight = 600;
constexpr int kBannerWidth = 120;
constexpr int kMargin = 8;
constexpr int kTitleHeight = 52;
constexpr int kBottomBarHeight = 43;
constexpr int kButtonWidth = 105, kButtonHeight = 27;
constexpr UINT_PTR kClockTimer = 1;

// Tabs are of two kinds: one with an edition has a dialog in pages_, and one without has a
// BrowserTab in browsers_.
bool is_browser(Tab tab) { return !edition_of(tab).has_value(); }

HWND child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, int id, HFONT font) {
  // Created with no size, as layout places the controls later. For a child window the menu
  // parameter carries the control's identifier.
  HWND control = CreateWindowExW(0, type, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr), nullptr);
  // The control only borrows the font, which must outlive it; the destructor deletes the fonts
  // after the window.
  SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
  return control;
}

}  // namespace

MainWindow::MainWindow(StartCenter& core, WindowsPlatform& platform) : core_(core), platform_(platform) {
  register_window_class(kMainClass, procedure);

  // Tahoma 8 points at the system's resolution, as the tab pages' templates; the window and its
  // layout scale with it (the manifest declares the program aware of the display's scale).
  const HDC screen = GetDC(nullptr);
  // Must be set before the first call of px().
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  min_size_ = {px(kMinWidth), px(kMinHeight)};
  // A negative height asks for the size of the characters rather than of the whole line. At 96
  // dots per inch, 8 points give 8 * 96 / 72 = 10.67, rounded to -11, and 14 points give -19.
  const int points_8 = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  const int points_14 = -MulDiv(14, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  font_ = CreateFontW(points_8, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
  title_font_ = CreateFontW(points_14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");

  const std::wstring caption = to_wide(kAppTitle);
  // WM_CREATE runs inside this call, so the fonts and min_size_ must be ready before it. The
  // returned handle is not needed, because procedure stores it in window_ at WM_NCCREATE.
  CreateWindowExW(0, kMainClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, min_size_.cx,
                  min_size_.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  fit_pages();
}

// The window no smaller than its pages need (their templates grow with the font at a larger
// display scale), in the middle of the screen.
void MainWindow::fit_pages() {
  RECT window, area;
  GetWindowRect(window_, &window);
  GetClientRect(tabs_, &area);
  // Shrinks the tab control's client rectangle to the part left for a page, below the row of tabs.
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, LPARAM(&area));
  LONG need_width = 0, need_height = 0;
  for (HWND page : pages_) {
    if (!page) continue;
    RECT panel;
    GetWindowRect(page, &panel);
    need_width = std::max(need_width, panel.right - panel.left + 2 * px(kMargin));
    need_height = std::max(need_height, panel.bottom - panel.top + 2 * px(kMargin));
  }
  const LONG width = window.right - window.left, height = window.bottom - window.top;
  // What surrounds the page area keeps its size, so the window grows by just what the area lacks.
  // With a window 800 wide, an area of 650 and a need of 716, the minimum becomes 800 + 716 - 650
  // = 866. A page that already fits leaves the minimum as it was.
  min_size_.cx = std::max<LONG>(min_size_.cx, width + need_width - (area.right - area.left));
  min_size_.cy = std::max<LONG>(min_size_.cy, height + need_height - (area.bottom - area.top));
  const int left = (GetSystemMetrics(SM_CXSCREEN) - min_size_.cx) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - min_size_.cy) / 2;
  // On a screen smaller than the window the centred corner would be negative; stopping at 0 keeps
  // the caption and the left edge in reach.
  SetWindowPos(window_, nullptr, std::max(left, 0), std::max(top, 0), min_size_.cx, min_size_.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow() {
  // The browsers go first, ahead of the window whose tab control is their parent, if that still
  // stands.
  for (auto& browser : browsers_) browser.reset();
  // After the pilot has closed the window, WM_NCDESTROY has already cleared window_ and nothing is
  // left to destroy. The pictures and fonts follow, since controls may use them until they are
  // gone.
  if (window_) DestroyWindow(window_);
  for (HBITMAP picture : pictures_)
    if (picture) DeleteObject(picture);
  DeleteObject(font_);
  DeleteObject(title_font_);
}

// The message loop passes this page to IsDialogMessageW, which gives it dialog keys such as Tab. A
// browser tab gives null, and its messages are dispatched in the ordinary way.
HWND MainWindow::current_page() const {
  const int index = int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
  if (index < 0 || index >= int(kTabs.size())) return nullptr;
  const auto edition = edition_of(kTabs[size_t(index)].tab);
  return edition ? pages_[size_t(*edition)] : nullptr;
}

// The main window's creation, in the order the pilot's settings need it: tool tips, the
// browsers' clipped borders, the core's start-up (settings, panel statuses, flight data,
// editions, lists), then the clock.
void MainWindow::create_controls() {
  // Made before the pages, because create_pages registers their hints with it.
  tool_tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Delays are in milliseconds: a hint appears after a tenth of a second and stays for up to 30
  // seconds.
  SendMessageW(tool_tips_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(100, 0));
  SendMessageW(tool_tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(30000, 0));
  SendMessageW(tool_tips_, TTM_SETMAXTIPWIDTH, 0, 600);  // the hints' line breaks are kept

  pictures_[0] = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_BANNER));
  HWND banner = child(window_, L"STATIC", L"", SS_BITMAP, imgBanner, font_);
  SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(pictures_[0]));
  SendMessageW(child(window_, L"STATIC", L"Talvorn", SS_LEFT | SS_NOPREFIX, lbTitle, font_), WM_SETFONT,
               WPARAM(title_font_), FALSE);
  child(window_, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, lbDesc, font_);

  tabs_ = child(window_, WC_TABCONTROLW, L"", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, tabMain, font_);
  for (const TabTable& tab : kTabs) {
    // A named copy, because TCITEMW takes a pointer to writable text.
    std::wstring caption = to_wide(tab.caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    // Each tab is inserted at its enumerator's number, while current_page and page_change look the
    // selected index up in kTabs. The table must therefore list the tabs in the order of Tab.
    SendMessageW(tabs_, TCM_INSERTITEMW, WPARAM(int(tab.tab)), LPARAM(&item));
  }
  child(window_, L"STATIC", L"UTC:", SS_LEFT, lbUTC, font_);
  child(window_, L"STATIC", L"", SS_LEFT, lbClock, font_);
  child(window_, L"BUTTON", L"Website", BS_PUSHBUTTON | WS_TABSTOP, btnWeb, font_);
  child(window_, L"BUTTON", L"Exit to FSX", BS_PUSHBUTTON | WS_TABSTOP, btnExitFS9, font_);
  child(window_, L"BUTTON", L"Exit", BS_PUSHBUTTON | WS_TABSTOP, btnExit, font_);

  create_pages();
  for (const TabTable& tab : kTabs)
    if (is_browser(tab.tab))
      browsers_[size_t(tab.tab)] = std::make_unique<BrowserTab>(
          tabs_, [this](const std::string& address) { core_.open_address(address); });
  layout();  // places the browsers with their clipped borders

  // Runs once the pages, lists and labels exist, since show_startup writes into them.
  show_startup(core_.start());
  show_front(Tab::news);  // its browser empty: no page loads at start
  // Fills the clock now, as the first timer message comes only after a second.
  SetWindowTextW(GetDlgItem(window_, lbClock), to_wide(core_.clock_text()).c_str());
  SetTimer(window_, kClockTimer, 1000, nullptr);
}

void MainWindow::show_startup(const Startup& startup) {
  // An empty title or description leaves the text that create_controls gave the label.
  if (!startup.title.empty()) SetWindowTextW(GetDlgItem(window_, lbTitle), to_wide(startup.title).c_str());
  if (!startup.description.empty())
    SetWindowTextW(GetDlgItem(window_, lbDesc), to_wide(startup.description).c_str());
  for (Edition edition : kEditions) {
    show_status(edition, startup.statuses[size_t(edition)]);
    // A tab whose edition is not installed can be brought to the front; its controls do nothing.
    if (!startup.installed[size_t(edition)])
      for (HWND control = GetWindow(pages_[size_t(edition)], GW_CHILD); control;
           control = GetWindow(control, GW_HWNDNEXT))
        EnableWindow(control, FALSE);
  }
  show_flight_data(Edition::b747, startup.b747);
  show_flight_data(Edition::a320, startup.a320);
  set_lists(KeyTab::b767, startup.lists[size_t(KeyTab::b767)]);
  set_lists(KeyTab::a320, startup.lists[size_t(KeyTab::a320)]);
}

void MainWindow::add_hint(HWND control, std::string_view hint) {
  std::wstring text = to_wide(hint);  // the tool tip keeps a copy
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND says that uId is a window handle. TTF_SUBCLASS lets the tool tip watch the
  // control's mouse messages itself, so the message loop need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = UINT_PTR(control);
  tool.lpszText = text.data();
  SendMessageW(tool_tips_, TTM_ADDTOOLW, 0, LPARAM(&tool));
}

void MainWindow::layout() {
  RECT client;
  GetClientRect(window_, &client);
  const int width = client.right, height = client.bottom;
  const int margin = px(kMargin), left = px(kBannerWidth) + margin;
  MoveWindow(GetDlgItem(window_, imgBanner), 0, 0, px(kBannerWidth), height, TRUE);
  MoveWindow(GetDlgItem(window_, lbTitle), left, margin, width - left - margin, px(26), TRUE);
  MoveWindow(GetDlgItem(window_, lbDesc), left, margin + px(28), width - left - margin, px(16), TRUE);
  // Unscaled, with a client height of 600: 600 - 52 - 43 - 8 = 497. The tab control then runs from
  // 60 to 557, where the bottom bar begins.
  const int tabs_height = height - px(kTitleHeight) - px(kBottomBarHeight) - margin;
  MoveWindow(tabs_, left, px(kTitleHeight) + margin, width - left - margin, tabs_height, TRUE);

  const int button_width = px(kButtonWidth), button_height = px(kButtonHeight);
  // Centres the buttons in the bar: in the same example 557 + (43 - 27) / 2 = 565.
  const int bar = height - px(kBottomBarHeight) + (px(kBottomBarHeight) - button_height) / 2;
  MoveWindow(GetDlgItem(window_, lbUTC), left, bar + px(6), px(30), px(16), TRUE);
  MoveWindow(GetDlgItem(window_, lbClock), left + px(32), bar + px(6), px(300), px(16), TRUE);
  // From left to right. The loop counts back from the right edge: in a client width of 800, the
  // buttons start at 465, 576 and 687, with gaps of 6, and the last ends at 792, one margin short
  // of the edge.
  const int ids[] = {btnWeb, btnExitFS9, btnExit};
  for (int i = 0; i < 3; ++i)
    MoveWindow(GetDlgItem(window_, ids[i]), width - margin - (3 - i) * (button_width + px(6)) + px(6), bar,
               button_width, button_height, TRUE);

  // Starts at 0, 0 because the browsers are children of the tab control and are placed in its
  // coordinates. Slots of edition tabs hold no browser and are passed over.
  RECT area{0, 0, width - left - margin, tabs_height};
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, LPARAM(&area));
  for (const TabTable& tab : kTabs)
    if (const auto& browser = browsers_[size_t(tab.tab)])
      browser->place(area, tab.tab == Tab::news || tab.tab == Tab::weather);
  // Comes last, as it measures the tab control at its new size.
  centre_pages();
}

// Each edition's content panel stands in the middle of its tab, in whole pixels.
void MainWindow::centre_pages() {
  RECT area;
  GetClientRect(tabs_, &area);
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, LPARAM(&area));
  const int tab_width = area.right - area.left, tab_height = area.bottom - area.top;
  for (HWND page : pages_) {
    if (!page) continue;
    RECT panel;
    GetWindowRect(page, &panel);
    const int width = panel.right - panel.left, height = panel.bottom - panel.top;
    // The page keeps its size and only moves. HWND_TOP raises it above its siblings inside the tab
    // control.
    SetWindowPos(page, HWND_TOP, area.left + tab_width / 2 - width / 2, area.top + tab_height / 2 - height / 2,
                 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// A tab came to the front: its page shows, the core tells what the tab does (the not-detected
// message of an edition not installed, the address of a browser tab).
void MainWindow::page_change() {
  const int index = int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0));
  if (index < 0 || index >= int(kTabs.size())) return;
  const Tab shown = kTabs[size_t(index)].tab;
  // Shown before the core is asked, so that the new page is already in front when the core reacts.
  show_front(shown);
  // Without an address the browser keeps what it has.
  if (const auto address = core_.page_change(shown); address && is_browser(shown))
    browsers_[size_t(shown)]->navigate(*address);
}

void MainWindow::show_front(Tab shown) {
  // The tab control only draws the tabs and reports the choice; hiding the old page and showing
  // the new one is left to this loop.
  for (const TabTable& tab : kTabs) {
    const bool front = tab.tab == shown;
    if (const auto edition = edition_of(tab.tab)) ShowWindow(pages_[size_t(*edition)], front ? SW_SHOW : SW_HIDE);
    else browsers_[size_t(tab.tab)]->show(front);
  }
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  // The pointer and window_ are stored this early because WM_CREATE already needs both while
  // CreateWindowExW has not returned. Messages that come sooner, such as the first
  // WM_GETMINMAXINFO, find no pointer and get the default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<const CREATESTRUCTW*>(l)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT MainWindow::handle(UINT message, WPARAM w, LPARAM l) {
  // A copy, since WM_NCDESTROY clears window_ and the default procedure at the end still needs the
  // handle.
  const HWND window = window_;
  switch (message) {
    case WM_CREATE:
      create_controls();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(l);
      // Read afresh at each request, so the larger minimum from fit_pages applies as soon as it is
      // set.
      limits->ptMinTrackSize = {min_size_.cx, min_size_.cy};
      return 0;
    }
    case WM_SIZE:
      // Without the tab control there is nothing to lay out yet.
      if (tabs_) layout();
      return 0;
    case WM_TIMER:
      if (w == kClockTimer) SetWindowTextW(GetDlgItem(window_, lbClock), to_wide(core_.clock_text()).c_str());
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(l);
      // Other controls and tab notifications also arrive here, so both the sender and the code are
      // checked.
      if (header->idFrom == tabMain && header->code == TCN_SELCHANGE) page_change();
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case btnWeb: core_.open_website(); return 0;
        case btnExitFS9:
          // The core acts first, while the window still exists.
          core_.exit_to_simulator();
          DestroyWindow(window_);
          return 0;
        case btnExit: DestroyWindow(window_); return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(w), RGB(255, 255, 255));
      // Serves the labels that are direct children of this window; those on the edition pages ask
      // page_procedure instead.
      return LRESULT(GetStockObject(WHITE_BRUSH));
    case WM_DESTROY:
      KillTimer(window_, kClockTimer);
      // Makes GetMessageW return 0, which ends the program's message loop.
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // The last message a window gets; the cleared handle tells the destructor that the window is
      // gone.
      window_ = nullptr;
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace talvorn::startcenter
