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
  std::array<std::string_view, 2> panel_files;  // below the simulator folder; the 767 has one
  AnswerEntrySpot entry;
  std::string_view default_entry;  // the whole entry value Restore writes
  std::string_view file_words;     // "Level-D 767" in the messages
  // The order of the select handlers at Restore (and at start) and of the settings written.
  std::array<KeyList, 4> order;
};
const ButtonTabTable& button_tab_table(KeyTab tab);

// The settings section of the lists' positions.
inline constexpr std::string_view kButtonSettings = "KeybJoySettings";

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
