// The green and red buttons: the lists' select handlers, Save and Restore on the 767 and A320 tabs.
#include <cstdio>

#include "input/buttons.h"
#include "startcenter/editions.h"
#include "startcenter/messages.h"
#include "startcenter/profile.h"

namespace talvorn::startcenter {

namespace {

constexpr std::string_view kConfirmBlank =
    "One or more Keyboard/Joystick settings are blank and will clear the current setting.\r\n\r\n"
    "Confirm: Are you sure you want to clear the setting(s) for the non-selected item(s)?";

std::string key_name(int position) { return std::string(key_items()[static_cast<std::size_t>(position)].name); }

// The item named when two choices end up with one code: the green one when it names a key
// (or button), else the red one, else the first item of that code.
std::string key_named(const ListPositions& shown, int code) {
  if (shown.green_key > 0) return key_name(shown.green_key);
  if (shown.red_key > 0) return key_name(shown.red_key);
  for (int i = 1; i < kKeyItems; ++i)
    if (key_items()[static_cast<std::size_t>(i)].code == code) return key_name(i);
  return key_name(0);
}
std::string button_named(const ListPositions& shown, int number) {
  if (shown.green_joystick >= 0) return joystick_item(shown.green_joystick);
  if (shown.red_joystick >= 0) return joystick_item(shown.red_joystick);
  return joystick_item(number);
}

Message same_key(const std::string& item) {
  return dialog(Message::Kind::information, "Same Keypress [" + item + "] cannot be used twice." + std::string(kGap) +
                                                "Please select a unique key for the Green/Red buttons.");
}
Message same_button(const std::string& item) {
  return dialog(Message::Kind::information, "Same Joystick Button [" + item + "] cannot be used twice." +
                                                std::string(kGap) +
                                                "Please select a unique setting for the Green/Red buttons.");
}
Message missing_panel(const ButtonTabTable& table, const fs::path& file) {
  return dialog(Message::Kind::warning, "Sorry, unable to find this " + std::string(table.file_words) +
                                            " panel Cfg file:\r\n\r\n" + panelswitch::display(file) +
                                            std::string(kGap) +
                                            "Please contact the Talvorn Support section at the AVSIM Forum for help.");
}
Message missing_entry(const ButtonTabTable& table, const fs::path& file) {
  return dialog(Message::Kind::warning, "Sorry, unable to find the Talvorn gauge entry in this file:\r\n\r\n" +
                                            panelswitch::display(file) + std::string(kGap) +
                                            "You may be trying to modify the original " +
                                            std::string(table.file_words) + " panel Cfg file.");
}

// What one file step of Save or Restore came to.
enum class Step { done, missing_file, missing_entry, not_written };


// The chosen-code text of a list's position ("0x4A", "" for NONE, "GBUTTON2"); nothing for no item.
std::optional<std::string> chosen_code(KeyList list, int position) {
  if (position < 0 || position >= list_size(list)) return std::nullopt;
  if (list == KeyList::green_joystick || list == KeyList::red_joystick)
    return (list == KeyList::green_joystick ? "GBUTTON" : "RBUTTON") + std::to_string(position);
  if (position == 0) return std::string();
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(key_items()[static_cast<std::size_t>(position)].code));
  return std::string(hex);
}

}  // namespace

void StartCenter::select(KeyTab tab, KeyList list, int position) {
  if (std::optional<std::string> code = chosen_code(list, position))
    chosen_[static_cast<std::size_t>(tab)].texts[static_cast<std::size_t>(list)] = std::move(*code);
}

std::optional<std::string> saved_answer_parameters(const fs::path& settings, KeyTab tab) {
  std::array<std::string, 4> texts;  // by KeyList, as the lists show them after the Start Center's start
  bool saved = false;
  for (KeyList list : {KeyList::green_key, KeyList::red_key, KeyList::green_joystick, KeyList::red_joystick}) {
    const std::string_view name = list_name(tab, list);
    saved = saved || !read_profile_text(settings, kButtonSettings, name, "").empty();
    const int position = read_profile_integer(settings, kButtonSettings, name, at(kDefaultPositions, list));
    texts[static_cast<std::size_t>(list)] = chosen_code(list, position).value_or("");
  }
  if (!saved) return std::nullopt;
  return build_gauge_parameters({texts[0], texts[1], texts[2], texts[3]});
}

panelswitch::FinishPanel keep_pilots_keys(const fs::path& settings) {
  return [settings](std::string& file) {
    if (const std::optional<std::string> parameters = saved_answer_parameters(settings, KeyTab::b767))
      save_parameters(file, button_tab_table(KeyTab::b767).entry, *parameters);
  };
}

const std::string& StartCenter::chosen(KeyTab tab, KeyList list) const {
  return chosen_[static_cast<std::size_t>(tab)].texts[static_cast<std::size_t>(list)];
}

namespace {

Message utf16_panel(const ButtonTabTable& table, const fs::path& file) {
  return dialog(Message::Kind::warning, "Sorry, this " + std::string(table.file_words) +
                                            " panel Cfg file is saved as UTF-16 (Unicode) text, which the Start "
                                            "Center cannot edit:\r\n\r\n" + panelswitch::display(file) +
                                            std::string(kGap) + "Please save it as ANSI text and try again.");
}

// Writes one panel.cfg of a Save or a Restore (`tail` below the simulator folder), telling the
// pilot what went wrong. The digest of the crew's set follows the pilot's keys.
Step edit_panel(Platform& platform, const fs::path& program, const ButtonTabTable& table, const fs::path& simulator,
                std::string_view tail, EntryEdit (*edit)(std::string&, const AnswerEntrySpot&, std::string_view),
                std::string_view text) {
  const panelswitch::PanelFiles files = panelswitch::panel_files(simulator, tail, "");
  const fs::path& file = files.aircraft;
  std::string content;
  const std::error_code error = panelswitch::is_there(file) ? panelswitch::read_file(file, content)
                                                            : std::make_error_code(std::errc::no_such_file_or_directory);
  if (error == std::errc::device_or_resource_busy) {
    platform.show(file_in_use(file));
    return Step::not_written;
  }
  if (error) {
    platform.show(missing_panel(table, file));
    return Step::missing_file;
  }
  const std::string before = content;
  switch (edit(content, table.entry, text)) {
    case EntryEdit::done: break;
    case EntryEdit::no_entry: platform.show(missing_entry(table, file)); return Step::missing_entry;
    case EntryEdit::utf16: platform.show(utf16_panel(table, file)); return Step::missing_entry;
  }
  if (std::error_code written = replace_file_content(file, content)) {
    tell_write_failed(platform, program, file, written);
    return Step::not_written;
  }
  panelswitch::note_rewrite(files, before, content);
  return Step::done;
}

// Stores the lists' positions in the tab's order; false (and the pilot told) when it failed.
bool store_positions(Platform& platform, const fs::path& program, const ButtonTabTable& table,
                     const ListPositions& positions) {
  ProfileValues values;
  for (KeyList list : table.order)
    values.emplace_back(table.lists[static_cast<std::size_t>(list)], std::to_string(at(positions, list)));
  const fs::path settings = settings_file(program);
  const std::error_code error = write_profile(settings, kButtonSettings, values);
  if (error) tell_write_failed(platform, program, settings, error);
  return !error;
}

}  // namespace

void StartCenter::save_buttons(KeyTab tab, const ListPositions& shown) {
  const ButtonTabTable& table = button_tab_table(tab);
  if ((shown.green_key < 0 || shown.red_key < 0 || shown.green_joystick < 0 || shown.red_joystick < 0) &&
      !platform_.confirm(std::string(kConfirmBlank)))
    return;
  if (shown.green_key >= 0 && shown.green_key == shown.red_key) return platform_.show(same_key(key_name(shown.green_key)));
  if (shown.green_joystick >= 0 && shown.green_joystick == shown.red_joystick)
    return platform_.show(same_button(joystick_item(shown.green_joystick)));
  // Different items may still be one key or one button to pelto0: a second name of a key, or an
  // empty choice that leaves pelto0 its built-in key. Asked of pelto0's own reading.
  const std::string parameters = build_gauge_parameters(
      {chosen(tab, KeyList::green_key), chosen(tab, KeyList::red_key), chosen(tab, KeyList::green_joystick),
       chosen(tab, KeyList::red_joystick)});
  const input::ButtonChoice read = input::parse_parameters(parameters.c_str());
  if (read.green_key == read.red_key) return platform_.show(same_key(key_named(shown, read.green_key)));
  if (read.green_button == read.red_button) return platform_.show(same_button(button_named(shown, read.green_button)));

  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  const bool two_files = !panel_file(table, 1).empty();
  for (std::size_t i = 0; i < (two_files ? 2u : 1u); ++i) {
    const Step step = edit_panel(platform_, program_, table, *simulator, panel_file(table, i), save_parameters,
                                 parameters);
    // A missing first A320 file is passed over; the second file then decides.
    if (step == Step::missing_file && two_files && i == 0) continue;
    if (step != Step::done) return;
  }
  if (!store_positions(platform_, program_, table, shown)) return;
  platform_.show(dialog(Message::Kind::information, "Selected Keyboard and Joystick settings saved!."));
}

std::optional<ListPositions> StartCenter::restore_buttons(KeyTab tab) {
  const ButtonTabTable& table = button_tab_table(tab);
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return std::nullopt;
  for (const PanelPair& pair : edition_table(table.edition).pairs) {
    const std::string_view tail = pair.aircraft;
    if (tail.empty()) continue;
    const Step step = edit_panel(platform_, program_, table, *simulator, tail, restore_entry, table.default_entry);
    // A missing entry is told and the rest goes on; a missing or unwritable file ends the action.
    if (step == Step::missing_file || step == Step::not_written) return std::nullopt;
  }
  for (KeyList list : table.order) select(tab, list, at(kDefaultPositions, list));
  if (store_positions(platform_, program_, table, kDefaultPositions))
    platform_.show(dialog(Message::Kind::information, "Keyboard and Joystick settings restored to Talvorn default!."));
  return kDefaultPositions;
}

}  // namespace talvorn::startcenter
