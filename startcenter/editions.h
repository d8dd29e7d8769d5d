// The core's own tables beside those the window reads (startcenter/hangar.h): the two tabs with
// green and red button choices.
#pragma once

#include <array>
#include <string_view>

#include "startcenter/gauge_entry.h"
#include "startcenter/hangar.h"

namespace talvorn::startcenter {

struct ButtonTabTable {
  KeyTab tab;
  std::array<std::string_view, 4> lists;  // control and settings names, by KeyList
  std::string_view save_button, restore_button;
  Edition edition;  // whose aircraft panel.cfg files the entry is in (the 767 has one, the A320 two)
  AnswerEntrySpot entry;
  std::string_view default_entry;  // the whole entry value Restore writes
  std::string_view file_words;     // "Level-D 767" in the messages
  // The order of the select handlers at Restore (and at start) and of the settings written.
  std::array<KeyList, 4> order;
};
const ButtonTabTable& button_tab_table(KeyTab tab);
// The tab's aircraft panel.cfg files below the simulator folder, Windows form; "" for none.
inline std::string_view panel_file(const ButtonTabTable& table, std::size_t i) {
  return edition_table(table.edition).pairs[i].aircraft;
}

// The settings section of the lists' positions.
inline constexpr std::string_view kButtonSettings = "KeybJoySettings";

// A key list (green or red key) or a joystick list, and how many items it shows.
inline bool is_key_list(KeyList list) { return list == KeyList::green_key || list == KeyList::red_key; }
inline int list_size(KeyList list) { return is_key_list(list) ? kKeyItems : kJoystickItems; }

// One list's position.
inline int& at(ListPositions& lists, KeyList list) {
  switch (list) {
    case KeyList::green_key: return lists.green_key;
    case KeyList::red_key: return lists.red_key;
    case KeyList::green_joystick: return lists.green_joystick;
    default: return lists.red_joystick;
  }
}
inline int at(const ListPositions& lists, KeyList list) { return at(const_cast<ListPositions&>(lists), list); }

}  // namespace talvorn::startcenter
