// The Start Center on a pilot's own machine: the PANEL button twice over an aircraft without its
// own panel.cfg, the pilot's keys surviving putback and setaside, Save and Restore after a set,
// files that cannot be edited or written told as what they are.
#include <gtest/gtest.h>

#include "paneltools/panel_text.h"
#include "start_center_fixture.h"
#include "startcenter/gauge_entry.h"
#include "startcenter/messages.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace talvorn::startcenter {
namespace {

const std::string k767Panel = "SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg";
const std::string kCrewPanel = "Talvorn\\LVLD 767 Edition\\Talvorn Panel Config\\panel.cfg";
// The 767's own file in small: its main panel and its autopilot panel, on the panel and larger.
const std::string kAircraftOwn =
    "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Mode Control Panel\r\n\r\n[Window00]\r\n"
    "size_mm=1600,1200\r\nvisible=1\r\nident=MAIN_PANEL\r\ngauge00=LVLD_B763!EFIS, 0,0,100,100\r\n"
    "gauge01=LVLD\\B767Afds!MCP, 500,420,533,104\r\n\r\n[Window01]\r\nsize_mm=836,146\r\nvisible=0\r\n"
    "ident=MCP_ZOOM\r\ngauge00=LVLD\\B767Afds!MCP, 0,0,836,146\r\n";
constexpr int RETURN = 28;

size_t count(const std::string& file, const std::string& text) {
  size_t found = 0;
  for (size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1)) ++found;
  return found;
}

class PilotMachine : public StartCenterTest {
 protected:
  PilotMachine() {
    put(kCrewPanel, testfiles::read(TALVORN_CREW_PANEL_CFG).value_or(""));
    put(k767Panel, kAircraftOwn);
  }
  PanelStatus panel_button() { return center.toggle_panel(Edition::b767, center.panel_status(Edition::b767)); }
  // The answer-button entry's parameter string as the aircraft file has it now.
  std::string entry_parameters() {
    const auto entry = panelswitch::find_answer_button_entry(content(k767Panel));
    return entry ? extract_gauge_parameters(entry->value) : "<no entry>";
  }
  // setaside and putback, run as the installer runs them.
  struct NoDesktops : panelswitch::Desktops {
    std::vector<fs::path> folders() const override { return {}; }
  };
  struct Warnings : panelswitch::Messages {
    std::vector<std::string> shown;
    void warning(const std::string&, const std::string& text) override { shown.push_back(text); }
  };
  void setaside() {
    panelswitch::run_setaside(platform.folders, NoDesktops{}, warnings, keep_pilots_keys(settings()));
  }
  void putback() { panelswitch::run_putback(platform.folders, warnings); }
  Warnings warnings;
};

TEST_F(PilotMachine, ThePanelButtonTwiceWithoutTheAircraftsOwnFileSetsTheCrewOnce) {
  fs::remove(at(k767Panel));
  EXPECT_FALSE(panel_button().backup_exists);  // nothing of the aircraft's to keep: still "not set"
  const std::string crew_only = content(k767Panel);
  EXPECT_EQ(take_shown().size(), 1u);  // the aircraft's file is missing
  EXPECT_FALSE(panel_button().backup_exists);
  EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::warning, panelswitch::crew_already_in_text(at(k767Panel)))});
  EXPECT_EQ(content(k767Panel), crew_only);
  EXPECT_FALSE(there(k767Panel + ".talvorn_backup"));
  EXPECT_EQ(count(crew_only, "talvorn\\767\\pelto0!pelto0"), 1u);
}

// Save writes the keys into the aircraft file and hangar.ini; every later set writes the entry
// from hangar.ini, whoever sets: setaside or the PANEL button.
TEST_F(PilotMachine, ThePilotsKeysSurvivePutbackAndEverySet) {
  ASSERT_TRUE(panel_button().backup_exists);
  center.start();
  center.select(KeyTab::b767, KeyList::green_key, RETURN);
  center.select(KeyTab::b767, KeyList::green_joystick, 9);  // "Joystick Button 10"
  center.save_buttons(KeyTab::b767, {RETURN, 78, 9, 3});
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Selected Keyboard and Joystick settings saved!.")});
  EXPECT_EQ(entry_parameters(), "Gx1C Rx4E GBUTTON9 RBUTTON3");

  // The set file with the pilot's keys is still the one the crew set: the PANEL button restores it.
  EXPECT_FALSE(panel_button().backup_exists);
  EXPECT_EQ(take_shown(), std::vector<Message>{});
  EXPECT_EQ(content(k767Panel), kAircraftOwn);

  setaside();
  EXPECT_EQ(entry_parameters(), "Gx1C Rx4E GBUTTON9 RBUTTON3");
  putback();
  EXPECT_EQ(content(k767Panel), kAircraftOwn);
  EXPECT_TRUE(panel_button().backup_exists);
  EXPECT_EQ(entry_parameters(), "Gx1C Rx4E GBUTTON9 RBUTTON3");
  // Setting again over the set file (setaside rerun) keeps them too.
  setaside();
  EXPECT_EQ(entry_parameters(), "Gx1C Rx4E GBUTTON9 RBUTTON3");
  EXPECT_EQ(warnings.shown, std::vector<std::string>{});
  EXPECT_EQ(take_shown(), std::vector<Message>{});
}

TEST_F(PilotMachine, WithoutASavedChoiceTheCrewsOwnEntryStays) {
  ASSERT_TRUE(panel_button().backup_exists);
  EXPECT_EQ(entry_parameters(), "Gx4A Rx4E GBUTTON2 RBUTTON3");
  EXPECT_EQ(saved_answer_parameters(settings(), KeyTab::b767), std::nullopt);
}

// Windows refused the write (below Program Files for a standard account): one message naming the
// file, and the offer to start the Start Center again as administrator.
TEST_F(PilotMachine, ARefusedWriteOffersToRunAsAdministrator) {
  const fs::path file = at(k767Panel);
  const std::string offer = "Windows refused to write this file:\r\n\r\n" + panelswitch::display(file) +
                            "\r\n\r\nThe simulator's folder can only be changed with an administrator's rights. "
                            "Please run the Start Center as administrator.\r\n\r\nStart the Start Center again as "
                            "administrator now?";
  tell_write_failed(platform, program, file, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(platform.confirmations, std::vector{offer});
  EXPECT_TRUE(platform.requests.empty()) << "Cancel starts nothing";
  platform.answers.push_back(true);
  tell_write_failed(platform, program, file, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(platform.requests,
            (std::vector{ShellRequest{"runas", program, "", "", program.parent_path(), ShellRequest::Show::normal, true}}));
  EXPECT_TRUE(take_shown().empty());

  // Other failures keep their own words.
  tell_write_failed(platform, program, file, std::make_error_code(std::errc::device_or_resource_busy));
  tell_write_failed(platform, program, file, std::make_error_code(std::errc::read_only_file_system));
  EXPECT_EQ(take_shown(), (std::vector{file_in_use(file), write_error(file)}));
  EXPECT_EQ(platform.confirmations.size(), 2u);
}

TEST_F(PilotMachine, AUtf16PanelCfgIsNamedAsSuch) {
  std::string wide = "\xFF\xFE";
  for (char c : kAircraftOwn + "gauge01=talvorn\\767\\pelto0!pelto0, 50,50,10,10, Gx4A\r\n") {
    wide += c;
    wide += '\0';
  }
  put(k767Panel, wide);
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog("Sorry, this Level-D 767 panel Cfg file is saved as UTF-16 "
                                                     "(Unicode) text, which the Start Center cannot edit:\r\n\r\n" +
                                                     panelswitch::display(at(k767Panel)) +
                                                     "\r\n\r\nPlease save it as ANSI text and try again.")});
  EXPECT_EQ(content(k767Panel), wide);
  EXPECT_FALSE(fs::exists(settings()));
}

#if defined(_WIN32)
// Another program holds the aircraft's file open without sharing it: locked, not missing.
TEST_F(PilotMachine, ALockedPanelCfgIsToldAsInUse) {
  ASSERT_TRUE(panel_button().backup_exists);
  take_shown();
  const std::string set = content(k767Panel);
  HANDLE held = CreateFileW(at(k767Panel).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  center.save_buttons(KeyTab::b767, kDefaultPositions);
  EXPECT_TRUE(panel_button().backup_exists) << "the restore is refused too";
  CloseHandle(held);
  const Message in_use = file_in_use(at(k767Panel));
  const std::vector<Message> shown = take_shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], in_use);
  EXPECT_NE(shown[1].text.find("in use by another program"), std::string::npos) << shown[1];
  EXPECT_EQ(content(k767Panel), set);
  EXPECT_FALSE(fs::exists(settings()));
}
#endif

}  // namespace
}  // namespace talvorn::startcenter
