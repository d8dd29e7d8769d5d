// The green and red buttons on the 767 and A320 tabs: the chosen codes, Save and Restore with the
// pilot's dialogs recorded, the panel.cfg files and the settings they leave.
#include <gtest/gtest.h>

#include "start_center_fixture.h"

namespace talvorn::startcenter {
namespace {

// Follows a pilot's choice of answer buttons from the lists to the files it ends up in. A test
// puts panel.cfg files in place, calls start() to load the list positions, selects items, then
// calls save_buttons or restore_buttons and compares the dialogs, the panel.cfg text and the
// settings text. Two kinds of state run side by side: the texts set by select, which go into the
// panel.cfg, and the positions handed to save_buttons, which go into the settings. Several tests
// let the two differ on purpose.
const std::string k767Panel = "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg";
const std::string kA320First = "SimObjects\\Airplanes\\feelThere PIC A320\\panel\\panel.cfg";
const std::string kA320Second = "SimObjects\\Airplanes\\feelThere PIC A320IAE\\panel\\panel.cfg";
// Ends just before the parameters. The run of spaces matters because whole files are compared as
// text.
const std::string kEntry767 = "talvorn\\767\\pelto0!pelto0,         50,50,10,10, ";
const std::string kEntryA320 = "talvorn\\A320F\\pelto0!pelto0,         50,50,10,10, ";
// The codes that belong to the default positions 74, 78, 2 and 3.
const std::string kDefaults = "Gx4A Rx4E GBUTTON2 RBUTTON3";

std::string panel_767(const std::string& parameters) {
  return "[Window00]\r\nident=MAIN_PANEL\r\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\r\ngauge03=" + kEntry767 +
         parameters + "\r\n";
}
// Unlike the 767's, this entry sits in the second window and under another gauge number, so an
// edit aimed at the first window would miss it.
std::string panel_a320(const std::string& parameters) {
  return "[Window00]\r\nident=MAIN_PANEL\r\n[Window01]\r\ngauge22=" + kEntryA320 + parameters + "\r\n";
}

// Positions in the key list, from the list as the pilot reads it (counted from 0).
constexpr int NONE = 0, ESCAPE = 1, BACK = 14, RETURN = 28, SUBTRACT = 74, ADD = 78, NUMPADMINUS = 125,
              BACKSPACE = 121, PGDN = 135, RCONTROL = 103;

class ButtonChoice : public StartCenterTest {
 protected:
  // The lists as a fresh start leaves them.
  ListPositions started(KeyTab tab) { return center.start().lists[static_cast<std::size_t>(tab)]; }
  std::string settings_text() { return testfiles::read(settings()).value_or("<none>"); }
};

// A position is not a code: RETURN, 28, gives 0x1C, which is 28, but position 84 gives 0x57, which
// is 87. Two items can share a code, as BACKSPACE at 121 gives the 0x0E of BACK and NUMPADMINUS at
// 125 the 0x4A of SUBTRACT.
TEST_F(ButtonChoice, SelectHandlersSetTheCodesPelto0Reads) {
  const struct {
    KeyList list;
    int position;
    const char* text;
  } cases[] = {
      {KeyList::green_key, NONE, ""},          {KeyList::green_key, ESCAPE, "0x01"},
      {KeyList::green_key, RETURN, "0x1C"},    {KeyList::green_key, SUBTRACT, "0x4A"},
      {KeyList::red_key, 83, "0x53"},          {KeyList::red_key, 84, "0x57"},
      {KeyList::red_key, RCONTROL, "0x9D"},    {KeyList::red_key, BACKSPACE, "0x0E"},
      {KeyList::red_key, NUMPADMINUS, "0x4A"}, {KeyList::red_key, PGDN, "0xD1"},
      {KeyList::green_joystick, 0, "GBUTTON0"}, {KeyList::green_joystick, 24, "GBUTTON24"},
      {KeyList::red_joystick, 9, "RBUTTON9"},
  };
  for (const auto& c : cases) {
    center.select(KeyTab::b767, c.list, c.position);
    EXPECT_EQ(center.chosen(KeyTab::b767, c.list), c.text) << c.position;
    // -1 is a list without a selection. The text outlives it, which is why a blank list can still
    // carry a code into a Save.
    center.select(KeyTab::b767, c.list, -1);
    EXPECT_EQ(center.chosen(KeyTab::b767, c.list), c.text) << "no selection changes nothing";
  }
  EXPECT_EQ(center.chosen(KeyTab::a320, KeyList::green_key), "") << "each tab keeps its own texts";
  EXPECT_EQ(key_items()[BACK].name, "BACK");
  EXPECT_EQ(key_items()[PGDN].name, "PGDN");
  // Labels count from 1 and positions from 0, so position 9 is button 10 to the pilot but RBUTTON9
  // in the text.
  EXPECT_EQ(joystick_item(9), "Joystick Button 10");
}

TEST_F(ButtonChoice, StartReadsTheSavedPositionsAndRunsTheHandlers) {
  EXPECT_EQ(started(KeyTab::b767), (ListPositions{74, 78, 2, 3})) << "no settings file";
  EXPECT_EQ(started(KeyTab::a320), (ListPositions{74, 78, 2, 3}));
  EXPECT_EQ(center.chosen(KeyTab::a320, KeyList::red_joystick), "RBUTTON3");
  // Names ending in 767 belong to that tab, the others to the A320. The lines try a good value, a
  // joystick position that comes back as no selection, a text that is no number and a stored
  // blank.
  testfiles::write(settings(), "[KeybJoySettings]\r\ncbGreenBtn767=28\r\ncbRedJoy767=25\r\ncbGreenJoy=x\r\ncbRedBtn=-1\r\n");
  // 28 is taken over and 25 becomes -1. The two names that are absent from the file give the
  // defaults 78 and 2.
  EXPECT_EQ(started(KeyTab::b767), (ListPositions{28, 78, 2, -1}));
  // The x falls back to the default 2, while the stored -1 is kept as a blank list.
  EXPECT_EQ(started(KeyTab::a320), (ListPositions{74, -1, 2, 3}));
  EXPECT_EQ(center.chosen(KeyTab::b767, KeyList::green_key), "0x1C");
  EXPECT_EQ(center.chosen(KeyTab::b767, KeyList::red_joystick), "RBUTTON3") << "kept from the earlier start";
}

TEST_F(ButtonChoice, SaveWritesTheChoiceAndThePositionsInTheirOrder) {
  put(k767Panel, panel_767(kDefaults));
  started(KeyTab::b767);
  // What the lists show after the two selections below: RETURN and joystick position 9 are new,
  // ADD and 3 are still those from the start.
  const ListPositions shown{RETURN, ADD, 9, 3};
  center.select(KeyTab::b767, KeyList::green_key, RETURN);
  center.select(KeyTab::b767, KeyList::green_joystick, 9);
  center.save_buttons(KeyTab::b767, shown);
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Selected Keyboard and Joystick settings saved!.")});
  EXPECT_EQ(content(k767Panel), panel_767("Gx1C Rx4E GBUTTON9 RBUTTON3"));
  // The 767 stores its joystick positions before its key positions; the A320 does it the other way
  // round.
  EXPECT_EQ(settings_text(), "[KeybJoySettings]\r\ncbGreenJoy767=9\r\ncbRedJoy767=3\r\ncbGreenBtn767=28\r\ncbRedBtn767=78\r\n");

  // Restore puts the default entry and positions back.
  EXPECT_EQ(center.restore_buttons(KeyTab::b767), (ListPositions{74, 78, 2, 3}));
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Keyboard and Joystick settings restored to Talvorn default!.")});
  EXPECT_EQ(content(k767Panel), panel_767(kDefaults));
  // Restore also resets the chosen texts, so a Save straight after it would write the defaults and
  // not the earlier choice.
  EXPECT_EQ(center.chosen(KeyTab::b767, KeyList::green_key), "0x4A");
  EXPECT_EQ(settings_text(), "[KeybJoySettings]\r\ncbGreenJoy767=2\r\ncbRedJoy767=3\r\ncbGreenBtn767=74\r\ncbRedBtn767=78\r\n");
}

TEST_F(ButtonChoice, SaveChecksInOrderAndStopsWithoutChangingAnything) {
  put(k767Panel, panel_767(kDefaults));
  started(KeyTab::b767);
  const std::string same_key_end = "] cannot be used twice.\r\n\r\nPlease select a unique key for the Green/Red buttons.";
  const std::string same_button_end =
      "] cannot be used twice.\r\n\r\nPlease select a unique setting for the Green/Red buttons.";
  struct Case {
    const char* what;
    ListPositions shown;  // also selected before the Save, where not blank
    std::vector<bool> answers;
    size_t confirmations;
    std::string message;
  };
  // The order of the checks shows in the results: a blank list asks first, and Cancel ends the
  // Save without a message. Keys come before joystick buttons, since the ESCAPE case also has
  // button 2 twice and reports the key alone. Keys are compared by code, so BACK and BACKSPACE
  // clash, and a green NONE counts as 0x4A, so it clashes with SUBTRACT and NUMPADMINUS.
  const Case cases[] = {
      {"blank list, Cancel", {-1, ADD, 2, 3}, {false}, 1, ""},
      {"blank list, Yes, then the same keys", {-1, -1, 2, 3}, {true}, 1,
       "Same Keypress [SUBTRACT" + same_key_end},  // the green key pelto0 would use: its built-in 0x4A
      {"same key items", {ESCAPE, ESCAPE, 2, 2}, {}, 0, "Same Keypress [ESCAPE" + same_key_end},
      {"two NONE", {NONE, NONE, 2, 3}, {}, 0, "Same Keypress [NONE" + same_key_end},
      {"same button items", {ESCAPE, ADD, 4, 4}, {}, 0, "Same Joystick Button [Joystick Button 5" + same_button_end},
      {"a key's second name", {BACK, BACKSPACE, 2, 3}, {}, 0, "Same Keypress [BACK" + same_key_end},
      {"NONE green and the built-in green key for red", {NONE, SUBTRACT, 2, 3}, {}, 0,
       "Same Keypress [SUBTRACT" + same_key_end},
      {"NONE green and another second name of it", {NONE, NUMPADMINUS, 2, 3}, {}, 0,
       "Same Keypress [NUMPADMINUS" + same_key_end},
  };
  for (const Case& c : cases) {
    for (KeyList list : {KeyList::green_key, KeyList::red_key, KeyList::green_joystick, KeyList::red_joystick}) {
      center.select(KeyTab::b767, list, -1);
    }
    // The texts as the lists last chose them: defaults, then the case's non-blank choices.
    center.select(KeyTab::b767, KeyList::green_key, c.shown.green_key < 0 ? 74 : c.shown.green_key);
    center.select(KeyTab::b767, KeyList::red_key, c.shown.red_key < 0 ? 78 : c.shown.red_key);
    center.select(KeyTab::b767, KeyList::green_joystick, c.shown.green_joystick < 0 ? 2 : c.shown.green_joystick);
    center.select(KeyTab::b767, KeyList::red_joystick, c.shown.red_joystick < 0 ? 3 : c.shown.red_joystick);
    // Leaves the green text empty while the list shows nothing. pelto0 would then fall back to
    // 0x4A, the code that the next line gives to red, so the confirmed case ends in a clash.
    if (c.shown.green_key < 0) center.select(KeyTab::b767, KeyList::green_key, NONE);  // chosen once, then cleared
    if (c.shown.red_key < 0) center.select(KeyTab::b767, KeyList::red_key, SUBTRACT);
    // One answer for each confirmation the case expects; the cases without a blank list supply
    // none.
    platform.answers.assign(c.answers.begin(), c.answers.end());
    platform.confirmations.clear();
    center.save_buttons(KeyTab::b767, c.shown);
    EXPECT_EQ(platform.confirmations.size(), c.confirmations) << c.what;
    if (c.confirmations) {
      EXPECT_EQ(platform.confirmations[0],
                "One or more Keyboard/Joystick settings are blank and will clear the current setting.\r\n\r\n"
                "Confirm: Are you sure you want to clear the setting(s) for the non-selected item(s)?");
    }
    const std::vector<Message> shown = take_shown();
    if (c.message.empty())
      EXPECT_TRUE(shown.empty()) << c.what;
    else
      EXPECT_EQ(shown, std::vector{info_dialog(c.message)}) << c.what;
    EXPECT_EQ(content(k767Panel), panel_767(kDefaults)) << c.what;
    // No case may get as far as storing, so a single file left by any of them would fail the later
    // ones too.
    EXPECT_FALSE(fs::exists(settings())) << c.what;
  }
}

TEST_F(ButtonChoice, BlankListConfirmedKeepsItsEarlierCode) {
  put(k767Panel, panel_767(kDefaults));
  started(KeyTab::b767);
  // Sets the green text to empty. The Save below then shows the list as blank (-1), which leaves
  // that text as it is.
  center.select(KeyTab::b767, KeyList::green_key, NONE);
  platform.answers = {true};
  center.save_buttons(KeyTab::b767, {-1, ADD, 2, 3});
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Selected Keyboard and Joystick settings saved!.")});
  // The four texts are joined by single spaces, so an empty first one leaves a leading space
  // before Rx4E.
  EXPECT_EQ(content(k767Panel), panel_767(" Rx4E GBUTTON2 RBUTTON3"));
  // The settings record the blank list as -1, so the next start shows it blank again.
  EXPECT_EQ(settings_text(), "[KeybJoySettings]\r\ncbGreenJoy767=2\r\ncbRedJoy767=3\r\ncbGreenBtn767=-1\r\ncbRedBtn767=78\r\n");
}

TEST_F(ButtonChoice, MissingFilesEntriesAndReadOnlyPanel) {
  // There is no panel.cfg yet: start() does not need one, and the warning comes with Save or
  // Restore.
  started(KeyTab::b767);
  const std::string missing_file = "Sorry, unable to find this Level-D 767 panel Cfg file:\r\n\r\n" +
                                   panelswitch::display(at(k767Panel)) +
                                   "\r\n\r\nPlease contact the Talvorn Support section at the AVSIM Forum for help.";
  const std::string missing_entry = "Sorry, unable to find the Talvorn gauge entry in this file:\r\n\r\n" +
                                    panelswitch::display(at(k767Panel)) +
                                    "\r\n\r\nYou may be trying to modify the original Level-D 767 panel Cfg file.";
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(missing_file)});
  // Nothing returned means that Restore gave up. A missing file ends it, whereas the missing entry
  // further down does not.
  EXPECT_EQ(center.restore_buttons(KeyTab::b767), std::nullopt);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(missing_file)});

  // The aircraft's own file, whose gauge03 is another gauge.
  const std::string own = "[Window00]\r\ngauge03=LVLD_B763!Clock, 1,2,30,30, 50\r\n";
  put(k767Panel, own);
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(missing_entry)});
  // Save stops at the missing entry and stores nothing, while the Restore that follows warns,
  // returns the defaults and writes the settings.
  EXPECT_FALSE(fs::exists(settings()));
  EXPECT_EQ(center.restore_buttons(KeyTab::b767), (ListPositions{74, 78, 2, 3})) << "Restore goes on after a missing entry";
  EXPECT_EQ(take_shown(), (std::vector{warning_dialog(missing_entry),
                                       info_dialog("Keyboard and Joystick settings restored to Talvorn default!.")}));
  EXPECT_EQ(content(k767Panel), own);
  EXPECT_TRUE(fs::exists(settings()));

  put(k767Panel, panel_767("Gx1C Rx4E GBUTTON9 RBUTTON3"));
  // The Restore above has left a settings file, which would spoil the check at the end that none
  // is written.
  fs::remove(settings());
  // Takes the write permission from owner, group and others, so that the file can be read and its
  // entry found but the write fails.
  fs::permissions(at(k767Panel), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_EQ(take_shown(), std::vector{write_error(at(k767Panel))});
  EXPECT_EQ(center.restore_buttons(KeyTab::b767), std::nullopt);
  EXPECT_EQ(take_shown(), std::vector{write_error(at(k767Panel))});
  EXPECT_EQ(content(k767Panel), panel_767("Gx1C Rx4E GBUTTON9 RBUTTON3"));
  EXPECT_FALSE(fs::exists(settings())) << "the rest of the action is skipped";
}

TEST_F(ButtonChoice, A320WritesBothFilesAndItsOwnSettings) {
  put(kA320First, panel_a320(kDefaults));
  put(kA320Second, panel_a320(kDefaults));
  started(KeyTab::a320);
  // PGDN has the code 0xD1 at position 135, so the panel.cfg gets RxD1 and the settings get 135.
  center.select(KeyTab::a320, KeyList::red_key, PGDN);
  center.select(KeyTab::a320, KeyList::red_joystick, 24);
  center.save_buttons(KeyTab::a320, {SUBTRACT, PGDN, 2, 24});
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Selected Keyboard and Joystick settings saved!.")});
  EXPECT_EQ(content(kA320First), panel_a320("Gx4A RxD1 GBUTTON2 RBUTTON24"));
  EXPECT_EQ(content(kA320Second), panel_a320("Gx4A RxD1 GBUTTON2 RBUTTON24"));
  EXPECT_EQ(settings_text(), "[KeybJoySettings]\r\ncbGreenBtn=74\r\ncbRedBtn=135\r\ncbGreenJoy=2\r\ncbRedJoy=24\r\n");

  const std::string first_missing = "Sorry, unable to find this PIC A320 panel Cfg file:\r\n\r\n" +
                                    panelswitch::display(at(kA320First)) +
                                    "\r\n\r\nPlease contact the Talvorn Support section at the AVSIM Forum for help.";
  const std::string second_missing = "Sorry, unable to find this PIC A320 panel Cfg file:\r\n\r\n" +
                                     panelswitch::display(at(kA320Second)) +
                                     "\r\n\r\nPlease contact the Talvorn Support section at the AVSIM Forum for help.";
  // First file missing: Save goes on to the second; Restore stops.
  fs::remove(at(kA320First));
  // The positions are the defaults but the texts are still PGDN and button 24, so the second file
  // keeps RxD1 and RBUTTON24: the panel.cfg follows the texts.
  center.save_buttons(KeyTab::a320, kDefaultPositions);
  EXPECT_EQ(take_shown(), (std::vector{warning_dialog(first_missing),
                                       info_dialog("Selected Keyboard and Joystick settings saved!.")}));
  EXPECT_EQ(content(kA320Second), panel_a320("Gx4A RxD1 GBUTTON2 RBUTTON24")) << "the texts as selected";
  // Restore stops at the first file, before it resets the texts, and so the next Save still writes
  // RxD1.
  EXPECT_EQ(center.restore_buttons(KeyTab::a320), std::nullopt);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(first_missing)});

  // Second file missing: the first stays updated, nothing is stored.
  put(kA320First, panel_a320(kDefaults));
  fs::remove(at(kA320Second));
  fs::remove(settings());
  // The files are written one after the other and the first is not rolled back when the second is
  // missing. The settings come last and are skipped.
  center.save_buttons(KeyTab::a320, kDefaultPositions);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(second_missing)});
  EXPECT_EQ(content(kA320First), panel_a320("Gx4A RxD1 GBUTTON2 RBUTTON24"));
  EXPECT_FALSE(fs::exists(settings()));
  EXPECT_EQ(center.restore_buttons(KeyTab::a320), std::nullopt);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(second_missing)});
  EXPECT_EQ(content(kA320First), panel_a320(kDefaults)) << "the first file was restored before the stop";
}

TEST_F(ButtonChoice, NoSimulatorTouchesNothing) {
  put(k767Panel, panel_767(kDefaults));
  started(KeyTab::b767);
  // Taken away after the start, so that Save and Restore meet its absence themselves; each gives
  // one warning.
  remove_simulator();
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_EQ(center.restore_buttons(KeyTab::b767), std::nullopt);
  EXPECT_EQ(take_shown(), (std::vector{warning_dialog(kNoSimulator), warning_dialog(kNoSimulator)}));
  EXPECT_FALSE(fs::exists(settings()));
}

}  // namespace
}  // namespace talvorn::startcenter
