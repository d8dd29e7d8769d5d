// The edition tabs' pages: dialog templates from the resources, one per edition, whose controls
// each call one function of the core.
#include <windows.h>
#include <commctrl.h>

#include "paneltools/windows_shell.h"
#include "startcenter/win32/controls.h"
#include "startcenter/win32/main_window.h"

namespace talvorn::startcenter {

using panelswitch::to_wide;

namespace {

// The controls of an edition's page.
struct PageControls {
  // Repeats the row's own place in the table, so that the static_assert below can catch a row in
  // the wrong order.
  Edition edition;
  int dialog;
  int switch_button, status_label;
  int sound_button, sound_label;
  int manual_button, manual_label;
  int save_data;   // 0: the edition keeps no flight data
  int first_data;  // the first flight data box; the others follow in the data file's order
};
// A new edition needs its row at the position its enumerator's number gives, because page_of
// indexes without a search. Rows ending in 0, 0 have no flight data boxes, so they must not reach
// show_flight_data or flight_data.
constexpr std::array<PageControls, 4> kPages = {{
    {Edition::a320, IDD_TAB_A320, btnRestoreFeelThereA320PnlCfgs, lbPanelCfgStatA320F,
     btnRestoreFeelThereA320GauSnd, lbRestoreFeelThereA320GauSnd, btnFeelThereA320Manual,
     lbFeelThereA320Manual, btnSaveFeelThereA320Data, edPilotA320},
    {Edition::b767, IDD_TAB_767, btnToggle767PanelCfg, lbPanelCfgStat, btnCopyGauDll767, lbCopyGauDll767,
     btnDocs, lbDocs, 0, 0},
    {Edition::b747, IDD_TAB_747, btnToggle747PanelCfg, lbPanelCfgStat747, btnCopyGauDll747, lbCopyGauDll747,
     btn747Doc, lb747Doc, btnSave747Data, edPilot747},
    {Edition::c172, IDD_TAB_C172, btnToggleC172PanelCfg, lbPanelCfgStatC172, btnCopyGauDllC172,
     lbCopyGauDllC172, btnC172Doc, lbC172Doc, 0, 0},
}};
// Looked up by Edition.
static_assert(kPages[size_t(Edition::a320)].edition == Edition::a320 &&
              kPages[size_t(Edition::b767)].edition == Edition::b767 &&
              kPages[size_t(Edition::b747)].edition == Edition::b747 &&
              kPages[size_t(Edition::c172)].edition == Edition::c172);

// The green and red button choices of a tab.
struct KeyControls {
  // The row's own place again, checked by the static_assert after the table.
  KeyTab tab;
  // The page that holds these controls; page_command finds a row by it, while set_lists and
  // shown_lists find one by tab.
  Edition edition;
  std::array<int, 4> lists;  // by KeyList
  int save, restore;
};
// Only two editions have button lists. For the 747 and the C172 no row matches in page_command,
// which then goes straight on to the page's other buttons.
constexpr std::array<KeyControls, 2> kKeyControls = {{
    {KeyTab::b767, Edition::b767, {cbGreenBtn767, cbRedBtn767, cbGreenJoy767, cbRedJoy767},
     btnSaveJoyBtnCfg767, btnRestoreJoyBtnCfg767},
    {KeyTab::a320, Edition::a320, {cbGreenBtn, cbRedBtn, cbGreenJoy, cbRedJoy}, btnSaveJoyBtnCfg,
     btnRestoreJoyBtnCfg},
}};
// Looked up by KeyTab.
static_assert(kKeyControls[size_t(KeyTab::b767)].tab == KeyTab::b767 &&
              kKeyControls[size_t(KeyTab::a320)].tab == KeyTab::a320);

constexpr char kSoundLabel[] = "Restore\r\nGaugesound.dll";
constexpr char kLoadsheetLabel[] = "Print the Level-D\r\n767 Loadsheet";
constexpr int kPictureWidth = 79, kPictureHeight = 50;

const PageControls& page_of(Edition edition) { return kPages[size_t(edition)]; }

// Sizes a picture button to its picture and puts its label under it.
void place_picture(HWND page, int button, int label, HBITMAP picture) {
  // The template gives only the button's top left corner; its size and the label's whole place are
  // worked out here, in pixels.
  HWND control = GetDlgItem(page, button);
  SendMessageW(control, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
  RECT rect;
  GetWindowRect(control, &rect);
  // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's. The
  // count of 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
  SetWindowPos(control, nullptr, 0, 0, kPictureWidth, kPictureHeight, SWP_NOMOVE | SWP_NOZORDER);
  // The button keeps its left edge, so the old rect.left still holds after the resize. With the
  // button at 100, the centre is 100 + 39 = 139 and the label runs from 73 to 205, reaching past
  // the picture evenly on both sides. Its top lies 54 pixels below the button's.
  const int centre = rect.left + kPictureWidth / 2;
  SetWindowPos(GetDlgItem(page, label), nullptr, centre - 66, rect.top + kPictureHeight + 4, 132, 48,
               SWP_NOZORDER);
}

}  // namespace

// Needs the tab control, which is the pages' parent, and the tool tip window, which add_hint
// writes to; create_controls makes both first.
void MainWindow::create_pages() {
  const HINSTANCE program = GetModuleHandleW(nullptr);
  // The order here fixes the numbers used below: slot 0 of pictures_ holds the banner, so the
  // panel switch gets 1, the sound library 2, the manual 3 and the loadsheet 4.
  const int picture_ids[] = {IDB_PANEL_SWITCH, IDB_SOUND_LIBRARY, IDB_MANUAL, IDB_LOADSHEET};
  for (int i = 0; i < 4; ++i) pictures_[i + 1] = LoadBitmapW(program, MAKEINTRESOURCEW(picture_ids[i]));

  for (const PageControls& controls : kPages) {
    HWND page = CreateDialogParamW(program, MAKEINTRESOURCEW(controls.dialog), tabs_, page_procedure,
                                   LPARAM(this));
    // All the pages get the same identifier, so a search by identifier under the tab control
    // cannot tell them apart. Use pages_ to reach a certain one.
    SetWindowLongPtrW(page, GWLP_ID, pnlContent);
    pages_[size_t(controls.edition)] = page;
    const EditionTable& table = edition_table(controls.edition);
    place_picture(page, controls.switch_button, controls.status_label, pictures_[1]);
    place_picture(page, controls.sound_button, controls.sound_label, pictures_[2]);
    place_picture(page, controls.manual_button, controls.manual_label, pictures_[3]);
    SetDlgItemTextW(page, controls.sound_label, to_wide(kSoundLabel).c_str());
    SetDlgItemTextW(page, controls.manual_label, to_wide(table.manual_label).c_str());
    // The button and its label are separate windows, so each is registered as a tool of its own
    // with the same text.
    for (int id : {controls.switch_button, controls.status_label})
      add_hint(GetDlgItem(page, id), table.switch_hint);
    for (int id : {controls.sound_button, controls.sound_label}) add_hint(GetDlgItem(page, id), table.sound_hint);
  }
  // The loadsheet button exists on this page alone and so stands outside the table; page_command
  // also treats it apart.
  HWND page_767 = pages_[size_t(Edition::b767)];
  place_picture(page_767, btnPrintLoading, lbPrintLoading, pictures_[4]);
  SetDlgItemTextW(page_767, lbPrintLoading, to_wide(kLoadsheetLabel).c_str());
  fill_lists();
}

void MainWindow::fill_lists() {
  // The core and the boxes exchange positions, not texts. Items must therefore stay in the order
  // they are added, and a box whose style sorts its items would break the match.
  for (const KeyControls& controls : kKeyControls) {
    HWND page = pages_[size_t(controls.edition)];
    for (KeyList list : {KeyList::green_key, KeyList::red_key}) {
      HWND box = GetDlgItem(page, controls.lists[size_t(list)]);
      for (const KeyItem& item : key_items())
        SendMessageW(box, CB_ADDSTRING, 0, LPARAM(to_wide(item.name).c_str()));
    }
    for (KeyList list : {KeyList::green_joystick, KeyList::red_joystick}) {
      HWND box = GetDlgItem(page, controls.lists[size_t(list)]);
      for (int position = 0; position < kJoystickItems; ++position)
        SendMessageW(box, CB_ADDSTRING, 0, LPARAM(to_wide(joystick_item(position)).c_str()));
    }
  }
}

void MainWindow::show_status(Edition edition, const PanelStatus& status) {
  // Kept for two later uses: page_procedure takes the label's colour from it when the label
  // paints, and page_command hands it to the core at the next toggle.
  statuses_[size_t(edition)] = status;
  const PageControls& controls = page_of(edition);
  HWND page = pages_[size_t(edition)];
  SetDlgItemTextW(page, controls.status_label, to_wide(status.text).c_str());
  // The colour is chosen only during painting, so the label must repaint even if its new text
  // equals the old one.
  InvalidateRect(GetDlgItem(page, controls.status_label), nullptr, TRUE);
}

void MainWindow::set_lists(KeyTab tab, const ListPositions& positions) {
  const KeyControls& controls = kKeyControls[size_t(tab)];
  HWND page = pages_[size_t(controls.edition)];
  // Must follow the numbering of KeyList, since the same index picks the box in controls.lists.
  // CB_SETCURSEL sends no CBN_SELCHANGE, so setting the lists here does not come back to
  // page_command as a pilot's choice.
  const int shown[4] = {positions.green_key, positions.red_key, positions.green_joystick, positions.red_joystick};
  for (int i = 0; i < 4; ++i) SendDlgItemMessageW(page, controls.lists[size_t(i)], CB_SETCURSEL, WPARAM(shown[i]), 0);
}

ListPositions MainWindow::shown_lists(KeyTab tab) const {
  const KeyControls& controls = kKeyControls[size_t(tab)];
  HWND page = pages_[size_t(controls.edition)];
  // CB_GETCURSEL answers -1 for a box with nothing chosen, and that value is passed on as it is.
  auto position = [&](KeyList list) {
    return int(SendDlgItemMessageW(page, controls.lists[size_t(list)], CB_GETCURSEL, 0, 0));
  };
  return {position(KeyList::green_key), position(KeyList::red_key), position(KeyList::green_joystick),
          position(KeyList::red_joystick)};
}

// The boxes' labels from the data file's table, and the values read from it.
void MainWindow::show_flight_data(Edition edition, const FlightData& values) {
  const PageControls& controls = page_of(edition);
  HWND page = pages_[size_t(edition)];
  const FlightDataTable& table = flight_data_table(edition);
  for (size_t i = 0; i < table.fields.size(); ++i) {
    // Box and label identifiers run in step with the table: on the 747 page the third field (i =
    // 2) has box 402 and label 452. A new field needs both identifiers in the template.
    const int box = controls.first_data + int(i);
    SetDlgItemTextW(page, box + DATA_LABEL_OFFSET, to_wide(table.fields[i].label).c_str());
    // When there are fewer values than fields, the remaining boxes get their labels but keep their
    // contents.
    if (i < values.size()) SetDlgItemTextW(page, box, to_wide(values[i]).c_str());
  }
}

FlightData MainWindow::flight_data(Edition edition) const {
  const PageControls& controls = page_of(edition);
  HWND page = pages_[size_t(edition)];
  FlightData values;
  // Gives one value per field in the table's order, with an empty string for an empty box, so that
  // a value's position still tells its field.
  for (size_t i = 0; i < flight_data_table(edition).fields.size(); ++i) {
    HWND box = GetDlgItem(page, controls.first_data + int(i));
    // The extra character is room for the terminating null. For "KSEA" the length is 4 and the
    // buffer 5; GetWindowTextW then returns 4, and the resize cuts the null off again.
    std::wstring text(size_t(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(box, text.data(), int(text.size()))));
    values.push_back(panelswitch::to_utf8(text));
  }
  return values;
}

// Tries the edition's button lists and their two buttons first, then the buttons common to the
// pages. A control that matches nothing is ignored.
void MainWindow::page_command(Edition edition, int control, int code) {
  const PageControls& controls = page_of(edition);
  for (const KeyControls& keys : kKeyControls) {
    if (keys.edition != edition) continue;
    for (size_t list = 0; list < keys.lists.size(); ++list)
      if (control == keys.lists[list] && code == CBN_SELCHANGE) {
        // The box already holds the new choice when CBN_SELCHANGE arrives, so it can be asked
        // directly.
        const int position = int(SendDlgItemMessageW(pages_[size_t(edition)], control, CB_GETCURSEL, 0, 0));
        core_.select(keys.tab, KeyList(list), position);
        return;
      }
    // Notifications of other kinds, such as a list opening or a text box changing, end here.
    if (code != BN_CLICKED) return;
    if (control == keys.save) return core_.save_buttons(keys.tab, shown_lists(keys.tab));
    if (control == keys.restore) {
      // Without positions from the core, the lists stay as the pilot left them.
      if (const auto positions = core_.restore_buttons(keys.tab)) set_lists(keys.tab, *positions);
      return;
    }
  }
  if (code != BN_CLICKED) return;
  // toggle_panel gets the status now on show and returns the one to show next. Further down,
  // save_data is tested for 0 first, so that an edition without flight data never matches on it.
  if (control == controls.switch_button)
    show_status(edition, core_.toggle_panel(edition, statuses_[size_t(edition)]));
  else if (control == controls.sound_button)
    core_.restore_sound_library(edition);
  else if (control == controls.manual_button)
    core_.open_manual(edition);
  else if (control == btnPrintLoading && edition == Edition::b767)
    core_.print_loadsheet();
  else if (controls.save_data && control == controls.save_data)
    core_.save_flight_data(edition, flight_data(edition));
}

INT_PTR CALLBACK MainWindow::page_procedure(HWND page, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    // Keeps the MainWindow pointer that create_pages passed as the creation parameter. Returning
    // FALSE tells the system not to set the keyboard focus.
    SetWindowLongPtrW(page, DWLP_USER, l);
    return FALSE;
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(page, DWLP_USER));
  // Some messages, WM_SETFONT among them, arrive before WM_INITDIALOG, when no pointer is stored
  // yet.
  if (!self) return FALSE;
  // Stands while no entry matches, as during the page's creation, before create_pages has stored
  // its handle.
  Edition edition = Edition::b767;
  for (Edition each : kEditions)
    if (self->pages_[size_t(each)] == page) edition = each;
  switch (message) {
    case WM_COMMAND:
      self->page_command(edition, LOWORD(w), HIWORD(w));
      return TRUE;
    case WM_CTLCOLORDLG:
      // For the colour messages a dialog procedure returns the brush itself, not TRUE with a
      // separate result.
      return INT_PTR(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(w);
      // The brush fills the label's area, while the background colour fills the cells behind its
      // letters; both must be white or the text stands on a different ground.
      SetBkColor(dc, RGB(255, 255, 255));
      if (GetDlgCtrlID(reinterpret_cast<HWND>(l)) == page_of(edition).status_label) {
        const Rgb colour = self->statuses_[size_t(edition)].colour;
        SetTextColor(dc, RGB(colour.r, colour.g, colour.b));
      }
      return INT_PTR(GetStockObject(WHITE_BRUSH));
    }
  }
  return FALSE;
}

}  // namespace talvorn::startcenter
