// The panel configuration switches of the four editions and the sound library restore, over a
// simulator tree with the aircraft's own files and the product's.
#include <gtest/gtest.h>

#include "start_center_fixture.h"

namespace talvorn::startcenter {
namespace {

// One panel.cfg in its two places, both relative to the simulator's folder: the file the aircraft
// loads and the product's version of it.
struct Pair {
  std::string aircraft, product;
};
const Pair k767{"SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg",
                "Talvorn\\LVLD 767 Edition\\Talvorn Panel Config\\panel.cfg"};
const Pair k747{"SimObjects\\Airplanes\\b747_400\\panel\\panel.cfg", "Talvorn\\Default 747 Edition\\Panel Config\\panel.cfg"};
// The order matters: the backup of the first entry alone decides the A320's label, though a click
// switches both files.
const Pair kA320[2] = {
    {"SimObjects\\Airplanes\\feelThere PIC A320\\panel\\panel.cfg",
     "Talvorn\\A320 FeelThere Edition\\Panel Config\\feelThere PIC A320\\panel\\panel.cfg"},
    {"SimObjects\\Airplanes\\feelThere PIC A320IAE\\panel\\panel.cfg",
     "Talvorn\\A320 FeelThere Edition\\Panel Config\\feelThere PIC A320IAE\\panel\\panel.cfg"}};
// There is no product file to pair with this one, because the C172's switch is left to separate
// programs.
const std::string kC172Panel = "SimObjects\\Airplanes\\C172\\panel\\panel.cfg";
// Added after the full file name, giving panel.cfg.talvorn_backup beside the original.
const std::string kBackup = ".talvorn_backup";
// A label painted red: the next click restores.
const PanelStatus kShownRed{true, kRed, "", ""};

// Adds helpers to the shared fixture for laying out panel files and clicking a switch the way the
// window does.
class Switches : public StartCenterTest {
 protected:
  // The two files get different texts, so a later comparison shows which one is in place.
  void put_pair(const Pair& pair, const std::string& name) {
    put(pair.aircraft, "[Window00]\r\n// " + name + "'s own\r\n");
    put(pair.product, "[Window00]\r\n// Talvorn's " + name + "\r\n");
  }
  // Reads the current status and hands it back as the label being clicked. The direction follows
  // from that status: no backup means set, a backup means restore. Tests of a stale label call
  // toggle_panel directly instead.
  PanelStatus click(Edition edition) { return center.toggle_panel(edition, center.panel_status(edition)); }
  // The words carry their own leading comma or space, since they follow FSX directly: ", FSX 747
  // and Talvorn 747" for one edition, " and Talvorn FeelThere A320" for another.
  Message missing(const std::string& below, const std::string& words) {
    return topmost_box(Message::Kind::warning, "Sorry, unable to find this file:\r\n\r\n" + panelswitch::display(at(below)) +
                                                   "\r\n\r\nPlease make sure you have FSX" + words + " correctly installed!");
  }
};

TEST_F(Switches, StatusLabelsFollowTheFirstBackup) {
  const struct {
    Edition edition;
    std::string backup;
    const char *red, *blue, *hint;
  } cases[] = {
      {Edition::b767, k767.aircraft + kBackup, "Restore Original Level-D\r\nPanel Config Files",
       "Set Panel Config Files\r\nfor Talvorn 767",
       "These files being backed up and restored are in the folder:\r\n\r\nFSX\\SimObjects\\Airplanes\\LVLD_B763\\Panel\\"},
      {Edition::b747, k747.aircraft + kBackup, "Restore Original FSX\r\n747 Panel Config File",
       "Set Panel Config File\r\nfor Talvorn 747",
       "This file being backed up and restored is in the folder:\r\n\r\nFSX\\SimObjects\\Airplanes\\b747_400\\panel\\"},
      {Edition::c172, kC172Panel + kBackup, "Restore Original FSX\r\nC172 Panel Config Files",
       "Set Panel Config Files\r\nfor Talvorn C172",
       "The files being backed up and restored are in these folders:\r\n\r\nFSX\\SimObjects\\Airplanes\\C172\\panel\\\r\n"
       "FSX\\SimObjects\\Airplanes\\C172\\panel.G1000\\"},
      {Edition::a320, kA320[0].aircraft + kBackup, "Restore Original\r\nFeelThere A320\r\nPanel Config File",
       "Set Panel Config File\r\nfor Talvorn\r\nFeelThere A320",
       "The files being backed up and restored are in the folders:\r\n\r\nFSX\\SimObjects\\Airplanes\\feelThere PIC "
       "A320\\panel\\\r\nFSX\\SimObjects\\Airplanes\\feelThere PIC A320IAE\\panel\\"},
  };
  // Written before the loop, so the A320 case starts with this backup present and must still
  // report none.
  put(kA320[1].aircraft + kBackup, "the second backup alone does not count");
  for (const auto& c : cases) {
    PanelStatus status = center.panel_status(c.edition);
    EXPECT_FALSE(status.backup_exists);
    EXPECT_EQ(status.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(status.text, c.blue);
    EXPECT_EQ(status.hint, c.hint);
    // Any content will do, as only the file's existence turns the label from blue to red.
    put(c.backup, "backup");
    status = center.panel_status(c.edition);
    EXPECT_TRUE(status.backup_exists);
    EXPECT_EQ(status.colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(status.text, c.red);
  }
}

TEST_F(Switches, The747SetAndRestoreKeepTheAircraftsOwnFile) {
  put_pair(k747, "747");
  EXPECT_TRUE(click(Edition::b747).backup_exists);
  EXPECT_EQ(content(k747.aircraft), "[Window00]\r\n// Talvorn's 747\r\n");
  EXPECT_EQ(content(k747.aircraft + kBackup), "[Window00]\r\n// 747's own\r\n");
  // Set again from a stale label: the backup still holds the aircraft's own file.
  center.toggle_panel(Edition::b747, PanelStatus{});
  // Backing up again here would have put Talvorn's file over the only copy of the aircraft's own,
  // and the restore below could not bring it back.
  EXPECT_EQ(content(k747.aircraft + kBackup), "[Window00]\r\n// 747's own\r\n");
  EXPECT_FALSE(click(Edition::b747).backup_exists);
  EXPECT_EQ(content(k747.aircraft), "[Window00]\r\n// 747's own\r\n");
  // Restoring uses the backup up. If it stayed, the label would remain red and the next click
  // would restore again instead of setting.
  EXPECT_FALSE(there(k747.aircraft + kBackup));
  EXPECT_TRUE(take_shown().empty());
}

TEST_F(Switches, The767SetAddsTheCrewToTheAircraftsOwnFile) {
  // The two files share their sections but have different gauges, gauge00 and gauge03, so a merge
  // can be told from a plain copy.
  put(k767.aircraft, "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nident=MAIN_PANEL\r\ngauge00=LVLD_B763!EFIS, 0,0,100,100\r\n");
  put(k767.product, "[Window Titles]\r\nWindow00=Main Panel\r\n\r\n[Window00]\r\nident=MAIN_PANEL\r\n"
                    "gauge03=talvorn\\767\\pelto0!pelto0,         50,50,10,10, Gx4A Rx4E GBUTTON2 RBUTTON3\r\n");
  // Taken before the click, as the reference for both the backup and the restored file.
  const std::string own = content(k767.aircraft);
  EXPECT_TRUE(click(Edition::b767).backup_exists);
  EXPECT_EQ(content(k767.aircraft + kBackup), own);
  // Both gauges must be in the result. A plain copy of the product's file, which is what the 747
  // gets, would lose the aircraft's own EFIS line.
  EXPECT_NE(content(k767.aircraft).find("LVLD_B763!EFIS"), std::string::npos);
  EXPECT_NE(content(k767.aircraft).find("talvorn\\767\\pelto0!pelto0"), std::string::npos);
  EXPECT_FALSE(click(Edition::b767).backup_exists);
  // The restored file equals the original exactly, which taking the added lines out again might
  // not achieve.
  EXPECT_EQ(content(k767.aircraft), own);
}

TEST_F(Switches, TheA320SwitchesBothFilesAndKeepsEitherBackup) {
  put_pair(kA320[0], "A320");
  put_pair(kA320[1], "A320IAE");
  // Only the second file has a backup beforehand, so one click must make a new backup for the
  // first and leave the second's alone.
  put(kA320[1].aircraft + kBackup, "A320IAE's own, kept earlier");
  EXPECT_TRUE(click(Edition::a320).backup_exists);
  EXPECT_EQ(content(kA320[0].aircraft), "[Window00]\r\n// Talvorn's A320\r\n");
  EXPECT_EQ(content(kA320[1].aircraft), "[Window00]\r\n// Talvorn's A320IAE\r\n");
  EXPECT_EQ(content(kA320[0].aircraft + kBackup), "[Window00]\r\n// A320's own\r\n");
  EXPECT_EQ(content(kA320[1].aircraft + kBackup), "A320IAE's own, kept earlier");
  EXPECT_FALSE(click(Edition::a320).backup_exists);
  EXPECT_EQ(content(kA320[0].aircraft), "[Window00]\r\n// A320's own\r\n");
  // What comes back is the earlier backup, not the text put_pair() wrote: an existing backup
  // counts as the true original.
  EXPECT_EQ(content(kA320[1].aircraft), "A320IAE's own, kept earlier");
  EXPECT_TRUE(take_shown().empty());
}

TEST_F(Switches, MissingFilesNameWhatIsMissing) {
  // Set without the aircraft's file: the product's goes in, no backup; without the product's: told.
  put(k747.product, "Talvorn's 747");
  // The folder is needed for the product's file to be copied in; only the aircraft's file itself
  // is absent.
  fs::create_directories(at(k747.aircraft).parent_path());
  // Nothing was there to back up, so the label stays blue although the product's file is now in
  // place.
  EXPECT_FALSE(click(Edition::b747).backup_exists);
  EXPECT_EQ(take_shown(), std::vector{missing(k747.aircraft, ", FSX 747 and Talvorn 747")});
  EXPECT_EQ(content(k747.aircraft), "Talvorn's 747");
  fs::remove(at(k747.product));
  // With no backup the label is still blue, so this click sets again. It first backs up the file
  // now in place and only then finds the product's file missing.
  click(Edition::b747);
  EXPECT_EQ(take_shown(), std::vector{missing(k747.product, ", FSX 747 and Talvorn 747")});
  // The backup therefore holds the product's text that the first click copied in.
  EXPECT_EQ(content(k747.aircraft + kBackup), "Talvorn's 747");
  // Restore when the backup vanished after the label turned red: the backup is named, not the
  // aircraft file that is there.
  fs::remove(at(k747.aircraft + kBackup));
  // Reading the status afresh would give a blue label and a set, so the red one is passed in by
  // hand to force a restore.
  EXPECT_FALSE(center.toggle_panel(Edition::b747, kShownRed).backup_exists);
  EXPECT_EQ(take_shown(), std::vector{missing(k747.aircraft + kBackup, ", FSX 747 and Talvorn 747")});
  EXPECT_EQ(content(k747.aircraft), "Talvorn's 747");

  // No A320 file exists here. Two messages in file order show that a failure on the first does not
  // stop the second from being tried.
  center.toggle_panel(Edition::a320, kShownRed);
  EXPECT_EQ(take_shown(), (std::vector{missing(kA320[0].aircraft + kBackup, " and Talvorn FeelThere A320"),
                                       missing(kA320[1].aircraft + kBackup, " and Talvorn FeelThere A320")}));
}

TEST_F(Switches, AFailedBackupOrRestoreLeavesTheAircraftsFileInPlace) {
  put_pair(k747, "747");
  // A folder occupying this name makes the backup step fail while the aircraft's file stays
  // readable.
  fs::create_directories(at(k747.aircraft + kBackup + ".talvorn_partial"));  // no backup can be made
  EXPECT_FALSE(click(Edition::b747).backup_exists);
  std::vector<Message> shown = take_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, Message::Kind::warning);
  EXPECT_NE(shown[0].text.find("Sorry, unable to keep a backup of this file:"), std::string::npos) << shown[0];
  // The set must stop once the backup fails; going on would overwrite the only copy of the
  // aircraft's own file.
  EXPECT_EQ(content(k747.aircraft), "[Window00]\r\n// 747's own\r\n");
  fs::remove(at(k747.aircraft + kBackup + ".talvorn_partial"));

  // Asserted because the second half needs a real backup to restore from.
  ASSERT_TRUE(click(Edition::b747).backup_exists);
  fs::remove(at(k747.aircraft));
  // The child entry keeps the folder from being empty, so it cannot simply be deleted or replaced
  // to make room for the file.
  fs::create_directories(at(k747.aircraft) / "in the way");  // the backup cannot take its place
  // The label stays red after the failed restore, so the user can clear the obstacle and click
  // again.
  EXPECT_TRUE(click(Edition::b747).backup_exists);
  shown = take_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("Sorry, unable to put this file back:"), std::string::npos) << shown[0];
  // The backup may be given up only after the file is back in place; here it is still the sole
  // copy.
  EXPECT_EQ(content(k747.aircraft + kBackup), "[Window00]\r\n// 747's own\r\n");
}

TEST_F(Switches, TheC172SwitchStartsTheEditionsProgramsThroughTheShell) {
  const std::string backup_program = "Talvorn\\C172 Edition\\Misc\\BackupPanelCfg.exe";
  const std::string restore_program = "Talvorn\\C172 Edition\\Misc\\RestorePanelCfg.exe";
  // Builds the expected warning for either program, which differs only in one word and the path.
  auto program_missing = [&](const char* what, const std::string& program) {
    return warning_dialog(std::string("Sorry, unable to find the Talvorn - C172 Panel Config ") + what +
                          " Utility in the path:\r\n\r\n" + panelswitch::display(at(program)) +
                          "\r\n\r\nPlease reinstall the program to restore the documentation.");
  };
  EXPECT_FALSE(click(Edition::c172).backup_exists);
  EXPECT_EQ(take_shown(), std::vector{program_missing("Backup", backup_program)});
  // The wait takes place even when no program was found to start.
  EXPECT_EQ(platform.waits, std::vector{500});

  put(backup_program, "MZ");
  put(restore_program, "MZ");
  // Stands in for the backup program finishing its work: the backup appears only during the wait,
  // so a status read any earlier would still be blue.
  platform.during_wait = [&] { put(kC172Panel + kBackup, "made by the backup program"); };
  EXPECT_TRUE(click(Edition::c172).backup_exists) << "the status is read after the wait";
  // One request in all, so the earlier click with the program missing started nothing.
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0], (ShellRequest{"open", at(backup_program), "", "", {}, ShellRequest::Show::normal, false}));

  // The hook would otherwise write the backup again during the restore clicks that follow.
  platform.during_wait = nullptr;
  fs::remove(at(restore_program));
  center.toggle_panel(Edition::c172, kShownRed);
  EXPECT_EQ(take_shown(), std::vector{program_missing("Restore", restore_program)});
  put(restore_program, "MZ");
  center.toggle_panel(Edition::c172, kShownRed);
  // Only the second restore click adds a request; the one with the program missing added a message
  // instead.
  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[1].file, at(restore_program));
}

TEST_F(Switches, SoundLibraryRestoredOnlyWhenBothCopiesWorked) {
  const std::string source = "Talvorn\\LVLD 767 Edition\\Talvorn Custom GaugeSound.dll\\GaugeSound.dll";
  // The library is missing for both editions at first, but the texts differ: the 767 gives a
  // topmost error box without a path, the C172 a warning dialog that names the file.
  center.restore_sound_library(Edition::b767);
  EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::error,
                                                  "Sorry, cannot locate the GaugeSound.DLL file!\r\n\r\nPlease re-install "
                                                  "Talvorn 767 to restore this file.")});
  center.restore_sound_library(Edition::c172);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(
                              "Sorry, cannot locate the GaugeSound.DLL file here:\r\n\r\n" +
                              panelswitch::display(at("Talvorn\\C172 Edition\\Talvorn Custom GaugeSound.dll\\GaugeSound.dll")) +
                              "\r\n\r\nPlease re-install Talvorn C172 to restore this file.")});

  put(source, "Talvorn's library");
  // A library from elsewhere is already in the system folder and must be overwritten, while the
  // simulator's folder has none yet.
  testfiles::write(platform.system / "GaugeSound.dll", "another add-on's");
  center.restore_sound_library(Edition::b767);
  EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::information, "The GaugeSound.DLL has been restored!")});
  EXPECT_EQ(testfiles::read(platform.system / "GaugeSound.dll"), "Talvorn's library");
  // The library goes to two places, the system folder and the simulator's own folder.
  EXPECT_EQ(content("GaugeSound.dll"), "Talvorn's library");

  // A protected system copy and a simulator copy that cannot be replaced.
  testfiles::write(platform.system / "GaugeSound.dll", "another add-on's");
  // Taking away every write permission makes the existing system copy read-only, so it cannot be
  // overwritten.
  fs::permissions(platform.system / "GaugeSound.dll", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  fs::remove(at("GaugeSound.dll"));
  // A folder with something in it takes the file's name, so the second copy fails for a different
  // reason than the first.
  fs::create_directories(at("GaugeSound.dll") / "in the way");
  center.restore_sound_library(Edition::b767);
  const std::vector<Message> shown = take_shown();
  // Both failures are gathered into one message, and the success text must not appear beside it.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, Message::Kind::warning);
  EXPECT_EQ(shown[0].text.rfind("Sorry, the GaugeSound.DLL could not be restored to:\r\n", 0), 0u) << shown[0];
  // Each target is listed as its path, a colon and then the cause. The cause comes from the
  // system, so its wording is not compared.
  EXPECT_NE(shown[0].text.find(panelswitch::display(platform.system / "GaugeSound.dll") + ": "), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].text.find(panelswitch::display(at("GaugeSound.dll")) + ": "), std::string::npos) << shown[0];
  // The failed copy left the old library whole, not emptied or half written.
  EXPECT_EQ(testfiles::read(platform.system / "GaugeSound.dll"), "another add-on's");
}

#ifdef TALVORN_SHIPPED_GAUGESOUND
// The library the product ships is what the button puts in place, byte for byte.
TEST_F(Switches, SoundRestoreCopiesTheShippedLibrary) {
  const auto library = testfiles::read(TALVORN_SHIPPED_GAUGESOUND);
  // Checks that the file could be read and starts with the MZ mark of a Windows executable; the
  // test must stop otherwise, because the next line dereferences the result.
  ASSERT_TRUE(library && library->rfind("MZ", 0) == 0) << TALVORN_SHIPPED_GAUGESOUND;
  put("Talvorn\\LVLD 767 Edition\\Talvorn Custom GaugeSound.dll\\GaugeSound.dll", *library);
  testfiles::write(platform.system / "GaugeSound.dll", "another add-on's");
  center.restore_sound_library(Edition::b767);
  EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::information, "The GaugeSound.DLL has been restored!")});
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binaries, as EXPECT_EQ
  // would.
  EXPECT_TRUE(testfiles::read(platform.system / "GaugeSound.dll") == library);
  EXPECT_TRUE(content("GaugeSound.dll") == *library);
}
#endif

TEST_F(Switches, NoSimulatorTouchesNothing) {
  put_pair(k747, "747");
  remove_simulator();
  // Each of the three actions gives the same general warning, which the combined check below
  // counts.
  EXPECT_FALSE(click(Edition::b747).backup_exists);
  center.restore_sound_library(Edition::b747);
  // An empty status stands for a blue label, so this asks for a set.
  center.toggle_panel(Edition::c172, PanelStatus{});
  EXPECT_EQ(take_shown(), (std::vector{warning_dialog(kNoSimulator), warning_dialog(kNoSimulator), warning_dialog(kNoSimulator)}));
  EXPECT_FALSE(there(k747.aircraft + kBackup));
  // The C172's switch returns before its wait here, unlike the case where only its program is
  // missing.
  EXPECT_TRUE(platform.waits.empty());
}

}  // namespace
}  // namespace talvorn::startcenter
