// The panel switch and the two programs over a real simulator tree in a temporary folder, with
// the registry, the desktops and the message boxes played by the test.
#include "paneltools/panelswitch.h"

#include <gtest/gtest.h>

#include "files.h"
#include "panel_fixtures.h"

#include <functional>
#include <map>
#include <random>
#include <tuple>

#if !defined(_WIN32)
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

namespace ps = talvorn::panelswitch;
namespace fs = std::filesystem;
using talvorn::testfiles::crlf;
using talvorn::testfiles::kAirliner;
using talvorn::testfiles::kAirlinerWithCrew;
using talvorn::testfiles::kCrew;
using talvorn::testfiles::read;
using talvorn::testfiles::write;

// FakeRegistry::set stores each value under this key, and read_text compares keys exactly. A
// lookup under another key therefore finds nothing, just as if the simulator had never been
// registered.
constexpr const char* kKey = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
constexpr const char* kCaption = "Talvorn Level-D 767 Edition";

// Plays the registry from a map, so no test reads or writes the machine's own. A value that was
// not set reads as nullopt, which is not the same as a value set to empty text.
class FakeRegistry : public ps::Registry {
 public:
  // Setting the same hive and value again replaces the text. SetUp depends on this when it runs
  // twice within one test: the value then points to the newest tree.
  void set(ps::Hive hive, const std::string& value, const std::string& text) {
    values_[{hive, kKey, value}] = text;
  }
  std::optional<std::string> read_text(ps::Hive hive, std::string_view key,
                                       std::string_view value) const override {
    // The views are copied into strings because the map's tuple holds strings. The comparison is
    // exact, including upper and lower case.
    auto found = values_.find({hive, std::string(key), std::string(value)});
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::tuple<ps::Hive, std::string, std::string>, std::string> values_;
};

// The folders are whatever the test puts in `list`. SetUp fills it with two folders inside the
// temporary tree, so shortcuts are deleted there and not on the real desktops.
class FakeDesktops : public ps::Desktops {
 public:
  std::vector<fs::path> list;
  std::vector<fs::path> folders() const override { return list; }
};

// One message box as it would have appeared. The defaulted comparison lets a test compare a whole
// vector of boxes, and with it their number, order and wording, in one expectation.
struct Shown {
  std::string caption, text;
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this operator by argument-dependent lookup and uses it to print a failed
// comparison as readable text.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  return out << shown.caption << ": " << shown.text;
}

// Boxes are appended and stay until a test clears them. A test that runs the programs several
// times has to clear `shown` in between or count the earlier boxes too.
class RecordedMessages : public ps::Messages {
 public:
  std::vector<Shown> shown;
  void warning(const std::string& caption, const std::string& text) override {
    shown.push_back({caption, text});
  }
};

// Every file and folder below `root` with the content of the files.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Names are relative to `root`, so the map holds only what lies below it and a failed
    // comparison prints short names.
    std::string name = ps::display(entry.path().lexically_relative(root));
    // Folders are recorded too, so one that appears or vanishes makes two snapshots differ, and a
    // file that cannot be read shows as "?". Times and permissions are not recorded: rewriting a
    // file with the same bytes goes unnoticed.
    tree[name] = entry.is_regular_file() ? read(entry.path()).value_or("?") : "<folder>";
  }
  return tree;
}

// A windows-style tail as a path of this system, for expected values.
std::string native(std::string text) {
  // Where the preferred separator is the slash, "\\Panel\\panel.cfg" becomes "/Panel/panel.cfg";
  // on Windows the loop changes nothing.
  for (char& c : text)
    if (c == '\\') c = static_cast<char>(fs::path::preferred_separator);
  return text;
}

// Gives each test a fresh tree holding the simulator, the aircraft's file, the crew's file and two
// desktops, with the registry pointing to it. There is no backup at the start, so the first
// setaside() of a test is a first set unless the test arranges otherwise.
class SimulatorTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes running at the same time from sharing a folder and
    // deleting each other's files.
    root = fs::temp_directory_path() /
           ("talvorn-panelswitch-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    sim = root / "FSX";
    // The paths are derived from `sim`, so this has to come after `sim` is set and before the
    // writes that use them.
    files = ps::panel_files(sim);
    // The content does not matter. The file has to exist because a registry folder without fsx.exe
    // is not accepted as the simulator's.
    write(sim / "fsx.exe", "simulator");
    write(files.aircraft, kAirliner);
    write(files.product, kCrew);
    desktops.list = {root / "Desktop", root / "Public Desktop"};
    for (const fs::path& desktop : desktops.list) {
      // Two shortcuts on each desktop: one that setaside has to delete, and one that shows it
      // deletes nothing else.
      write(desktop / "Talvorn 747X Start Center.lnk", "old shortcut");
      write(desktop / "Flight Simulator X.lnk", "another shortcut");
    }
    registry.set(ps::Hive::current_user, "AppPath", ps::display(sim) + "\\");
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn a finished test into a failure.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Both helpers run a whole program, from the registry lookup to the message boxes. Tests that
  // need the bare switch call set_crew_panel and restore_aircraft_panel with their own events
  // instead.
  void setaside() { ps::run_setaside(registry, desktops, messages); }
  void putback() { ps::run_putback(registry, messages); }
  std::string missing_text(const fs::path& path) {
    return "Sorry, unable to find this file:\r\n\r\n" + ps::display(path) +
           "\r\n\r\nPlease make sure you have Level-D 767 and Talvorn Level-D 767 Edition "
           "correctly installed in the FSX folder!";
  }
  static fs::path partial_of(const fs::path& file) {
    fs::path partial = file;
    // += extends the file name itself, while /= would make a folder level of it. The temporary
    // copy is therefore expected beside its target, in the same folder.
    partial += ps::kPartialSuffix;
    return partial;
  }
  // No temporary copy is left beside the files the switch wrote.
  void expect_no_partial_files() {
    for (const fs::path& file : {files.aircraft, files.backup})
      EXPECT_FALSE(fs::exists(partial_of(file))) << file;
  }
  // A failure is shown with the files it concerns; the system's reason follows.
  void expect_one_message_starting(const std::string& start) {
    // ASSERT leaves only this helper, not the test that called it, but that is enough to protect
    // the index below. Only the start of the text is compared, since the reason in brackets after
    // it depends on the system.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, kCaption);
    EXPECT_EQ(messages.shown[0].text.substr(0, start.size()), start);
  }

  fs::path root, sim;
  ps::PanelFiles files;
  FakeRegistry registry;
  FakeDesktops desktops;
  RecordedMessages messages;
};

TEST_F(SimulatorTree, FindsTheSimulatorFolderForTheUserElseForTheMachine) {
  fs::path other = root / "Other FSX";
  write(other / "fsx.exe", "simulator");
  fs::path empty = root / "Empty";
  fs::create_directories(empty);
  const std::string s = ps::display(sim), o = ps::display(other), e = ps::display(empty);
  // nullopt leaves the value out of the registry, while "" sets it to empty text. Both have to
  // lead on to the machine's folder. An empty `expected` path means that no folder was found.
  struct Case {
    const char* name;
    std::optional<std::string> user, machine;
    fs::path expected;
  } cases[] = {
      {"user value with trailing backslash", s + "\\", std::nullopt, sim},
      {"user value without it", s, o, sim},
      {"user folder wins over machine folder", s, o, sim},
      {"user folder without fsx.exe", e, o, other},
      {"no user value", std::nullopt, o + "\\", other},
      {"empty user value", "", o, other},
      {"neither folder has fsx.exe", e, e + "\\", {}},
      {"machine value only names a drive root", std::nullopt, "\\", {}},
      {"nothing in the registry", std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // A new registry for each case keeps the values of the case before from leaking in. The
    // fixture's own registry already holds a user value and would hide the cases without one.
    FakeRegistry reg;
    // The two hives use different value names: AppPath for the user and SetupPath for the machine.
    if (c.user) reg.set(ps::Hive::current_user, "AppPath", *c.user);
    if (c.machine) reg.set(ps::Hive::local_machine, "SetupPath", *c.machine);
    EXPECT_EQ(ps::find_simulator_folder(reg), c.expected) << c.name;
  }
}

TEST_F(SimulatorTree, NamesTheAircraftProductAndBackupFiles) {
  const std::string s = ps::display(sim);
  EXPECT_EQ(ps::display(files.aircraft),
            s + native("\\SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg"));
  EXPECT_EQ(ps::display(files.product),
            s + native("\\Talvorn\\LVLD 767 Edition\\Talvorn Panel Config\\panel.cfg"));
  // The backup lies in the aircraft's own Panel folder under a longer name, so keeping and
  // restoring it stays within one folder.
  EXPECT_EQ(ps::display(files.backup),
            s + native("\\SimObjects\\Airplanes\\LVLD_B763\\Panel\\panel.cfg.talvorn_backup"));
}

TEST_F(SimulatorTree, SetasideAddsTheCrewToTheAircraftsOwnFileAndPutbackRestoresIt) {
  // The first set does two things in order: it keeps the aircraft's file byte for byte as the
  // backup, then writes the merged file in its place.
  setaside();
  EXPECT_EQ(read(files.backup), kAirliner);
  EXPECT_EQ(read(files.aircraft), kAirlinerWithCrew);
  EXPECT_TRUE(ps::crew_panel_in_place(files));

  // Setting again merges from the kept file: the same file, the crew once.
  setaside();
  // If the second set took the aircraft file as its source, the backup would now hold the crew and
  // putback could no longer restore the original.
  EXPECT_EQ(read(files.backup), kAirliner);
  EXPECT_EQ(read(files.aircraft), kAirlinerWithCrew);

  // A new crew file joins the aircraft's own file, not the file that already has the crew.
  const std::string window = crlf(
      "[Window03]\nident=9200\ngauge00=talvorn\\767\\mivra15!mivra15, 0,0,561,821\n");
  // The crew's own file calls the new window [Window03], but that number is taken in the merged
  // file, so it arrives as [Window08]. The expected text is built by cutting `window` at its first
  // line end, which drops the old header and keeps the ident and gauge lines unchanged.
  write(files.product, kCrew + "\r\n" + window);
  setaside();
  EXPECT_EQ(read(files.backup), kAirliner);
  EXPECT_EQ(read(files.aircraft), kAirlinerWithCrew + crlf("\n[Window08]") + window.substr(window.find("\r\n")));
  EXPECT_TRUE(messages.shown.empty());

  // After three sets in a row a single putback still returns the original bytes, because none of
  // the sets replaced the backup. The backup is used up by this.
  putback();
  EXPECT_EQ(read(files.aircraft), kAirliner);
  EXPECT_FALSE(fs::exists(files.backup));
  EXPECT_FALSE(ps::crew_panel_in_place(files));
  EXPECT_TRUE(messages.shown.empty());
  expect_no_partial_files();

  // Nothing left to put back: the pilot is told and nothing changes.
  auto before = snapshot(root);
  putback();
  EXPECT_EQ(snapshot(root), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            (Shown{kCaption, "Sorry, unable to find this file:\r\n\r\n" + ps::display(files.backup) +
                                 "\r\n\r\nYou will need to restore the Panel Cfg files manually."}));
}

// How often a text stands in a file.
size_t count(const std::string& file, const std::string& text) {
  size_t found = 0;
  // The search resumes one character after each hit, so overlapping matches count as well: "aa"
  // stands twice in "aaa".
  for (size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1)) ++found;
  return found;
}

// A file that holds the crew already is no aircraft's own: never kept as the backup, never merged
// into; set tells so once and changes nothing.
TEST_F(SimulatorTree, TheCrewIsNeverSetTwice) {
  const std::string crew_already_in = "The crew is already in this file:\r\n\r\n";
  // Each `arrange` leads to a state in which the next set would find the crew in the file it has
  // to start from. The lambdas capture the fixture by reference, so they use the paths of the tree
  // that is current when they run.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool told_backup;  // the file named: the backup, else the aircraft file
  } cases[] = {
      {"a first set without an aircraft file, then setaside again",
       [&] {
         // With no aircraft file, set installs the crew's file alone and makes no backup. The next
         // set then finds an aircraft file that is really the crew's. The box about the missing
         // file belongs to the preparation and is cleared.
         fs::remove(files.aircraft);
         setaside();
         EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCaption, missing_text(files.aircraft)}}));
         messages.shown.clear();
       },
       false},
      {"the backup deleted by hand",
       [&] {
         // The aircraft file still holds the crew but nothing of the original is left. Keeping
         // this file as a new backup would pass the merged file off as the aircraft's own.
         setaside();
         fs::remove(files.backup);
       },
       false},
      {"a backup that holds the crew (kept by an earlier version)",
       [&] {
         fs::remove(files.aircraft);
         setaside();
         messages.shown.clear();
         // Here the backup itself is the crew's file, so merging from it would add the crew to the
         // crew. The message has to name the backup, not the aircraft file.
         fs::copy_file(files.aircraft, files.backup);
       },
       true},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp for the first case; the later ones need a new tree. The
    // fixture object stays the same, so recorded messages survive this and are cleared at the end
    // of the loop. Comparing addresses works because `c` is a reference into `cases`.
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    c.arrange();
    const fs::path told = c.told_backup ? files.backup : files.aircraft;
    // Taken after the preparation, so the comparison covers just the two refused runs, desktops
    // included.
    const auto before = snapshot(root);
    setaside();
    setaside();
    EXPECT_EQ(snapshot(root), before) << c.name;
    ASSERT_EQ(messages.shown.size(), 2u) << c.name;  // once for each run
    EXPECT_EQ(messages.shown[0].text.substr(0, crew_already_in.size() + ps::display(told).size()),
              crew_already_in + ps::display(told))
        << c.name;
    const std::string file = read(files.aircraft).value_or("");
    // One gauge from the crew's panel would stand twice if a refused run had merged after all; the
    // snapshot alone would not show a doubling made during the preparation.
    EXPECT_EQ(count(file, "talvorn\\767\\pelto0!pelto0"), 1u) << c.name;
    EXPECT_EQ(count(file, "talvorn\\767\\mivra13!mivra13"), 1u) << c.name;
    messages.shown.clear();
  }
}

// What set wrote is written down beside the backup; the aircraft's own file goes back only over
// that. A file the aircraft's updater (or the pilot) wrote since stays, and so does the backup.
TEST_F(SimulatorTree, RestoreAndSetLeaveAFileChangedSinceTheSet) {
  setaside();
  ASSERT_TRUE(fs::exists(files.written));
  // Two kinds of change: `updated` no longer holds the crew, while `crew_edited` still does but
  // differs from what set wrote. Finding the crew in the file is therefore not enough to allow
  // overwriting it. Both texts are built before the loop replaces the file.
  const std::string updated = kAirliner + "// updated by the aircraft's own updater\r\n";
  const std::string crew_edited = read(files.aircraft).value_or("") + "// a gauge moved by hand\r\n";
  for (const std::string& changed : {updated, crew_edited}) {
    write(files.aircraft, changed);
    // Both programs have to refuse and show the same text, hence two equal messages for each
    // change. The backup must survive both, as it is the only copy of the original.
    putback();
    setaside();
    EXPECT_EQ(read(files.aircraft), changed);
    EXPECT_EQ(read(files.backup), kAirliner);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const Shown& shown : messages.shown)
      EXPECT_EQ(shown.text, "This file has changed since the crew was set (the aircraft's updater or you wrote it):"
                            "\r\n\r\n" + ps::display(files.aircraft) +
                                "\r\n\r\nIt has been left in place, with your changes. The aircraft's panel "
                                "configuration as it was before the crew was set is kept here:\r\n\r\n" +
                                ps::display(files.backup) +
                                "\r\n\r\nPut it back by hand if you want it, or delete it to keep the changed file.");
    messages.shown.clear();
  }

  // Set by a version that wrote nothing down: a file that holds the crew is the one set wrote.
  write(files.aircraft, kAirlinerWithCrew);
  // With no record of what was written there is nothing to compare against, so putback goes by the
  // crew being in the file. It then restores the original, and neither backup nor record is left.
  fs::remove(files.written);
  putback();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(read(files.aircraft), kAirliner);
  EXPECT_FALSE(fs::exists(files.backup));
  EXPECT_FALSE(fs::exists(files.written));
}

TEST_F(SimulatorTree, AReadOnlyAircraftFileIsRefusedBeforeAnyBackup) {
  // The write permission is taken from owner, group and others together, leaving the file readable
  // but read-only for everyone.
  fs::permissions(files.aircraft, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Only the simulator's folder is compared, because setaside also deletes the old shortcut from
  // the desktops.
  const auto before = snapshot(sim);
  setaside();
  EXPECT_EQ(snapshot(sim), before);
  EXPECT_FALSE(ps::crew_panel_in_place(files));
  EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCaption, "Sorry, this file is read-only:\r\n\r\n" +
                                                               ps::display(files.aircraft) +
                                                               "\r\n\r\nNothing has been changed and no backup made. "
                                                               "Please clear its read-only attribute (Properties in "
                                                               "its context menu) and try again."}}));
  // Made writable again so that TearDown can delete it on systems that refuse to delete read-only
  // files.
  fs::permissions(files.aircraft, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SimulatorTree, LinesTheMergeCannotReadAndIdentClashesAreShownAfterTheCrewWentIn) {
  write(files.aircraft, "[Window00]\r\nident=MAIN_PANEL\r\n[Window01]\r\nident=9100\r\nstray text\r\n");
  write(files.product, kCrew + "what is this\r\n");
  setaside();
  EXPECT_EQ(read(files.backup), "[Window00]\r\nident=MAIN_PANEL\r\n[Window01]\r\nident=9100\r\nstray text\r\n");
  const std::string merged = read(files.aircraft).value_or("");
  // The clash is reported, not resolved: the crew's window keeps ident 9100 although [Window01]
  // has it too. The aircraft uses numbers 00 and 01, so the crew's added windows are numbered
  // after those.
  EXPECT_NE(merged.find("[Window03]\r\nsize_mm=220,100\r\nvisible=0\r\nident=9100\r\n"), std::string::npos)
      << merged;
  EXPECT_EQ(messages.shown,
            (std::vector<Shown>{
                {kCaption,
                 "The crew has been added to this file:\r\n\r\n" + ps::display(files.aircraft) +
                     "\r\n\r\nSome lines could not be read or do not fit the crew's windows and gauges. They "
                     "have been kept as they were; please check them.\r\n\r\nIn " + ps::display(files.backup) +
                     ":\r\n\r\nline 4: [Window01] ident=9100 is also the ident of the crew's window added as "
                     "[Window03]\r\nline 5: \"stray text\" is not a [section], an entry or a comment"
                     "\r\n\r\nIn " + ps::display(files.product) +
                     ":\r\n\r\nline 28: \"what is this\" is not a [section], an entry or a comment"}}));
}

TEST_F(SimulatorTree, AFileWithManyUnreadableLinesListsTheFirstTenAndCountsTheRest) {
  std::string own = "[Window00]\r\n";
  for (int i = 0; i < 25; ++i) own += "stray " + std::to_string(i) + "\r\n";
  write(files.aircraft, own);
  setaside();
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_NE(text.find("line 11: \"stray 9\""), std::string::npos) << text;
  EXPECT_EQ(text.find("line 12:"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\"stray 9\" is not a [section], an entry or a comment\r\nand 15 more lines")) << text;
}

TEST_F(SimulatorTree, SetasideRemovesOnlyTheOldShortcutFromBothDesktops) {
  setaside();
  for (const fs::path& desktop : desktops.list) {
    EXPECT_FALSE(fs::exists(desktop / "Talvorn 747X Start Center.lnk")) << desktop;
    EXPECT_TRUE(fs::exists(desktop / "Flight Simulator X.lnk")) << desktop;
  }
}

TEST_F(SimulatorTree, WithoutTheSimulatorNoPanelFileIsTouched) {
  // The registry still names the folder, but without fsx.exe it no longer counts as the
  // simulator's.
  fs::remove(sim / "fsx.exe");
  // The desktops are left out of this snapshot on purpose: the old shortcut is deleted even when
  // no simulator is found, as the loop below checks.
  auto simulator_before = snapshot(sim);

  setaside();
  EXPECT_EQ(snapshot(sim), simulator_before);
  for (const fs::path& desktop : desktops.list)
    EXPECT_FALSE(fs::exists(desktop / "Talvorn 747X Start Center.lnk")) << desktop;

  // With a backup present putback would have something to restore, so leaving the tree unchanged
  // shows that it stops at the missing simulator. The snapshot is taken again because this write
  // changed the tree.
  write(files.backup, "aircraft's own panel");
  simulator_before = snapshot(sim);
  putback();
  EXPECT_EQ(snapshot(sim), simulator_before);

  const std::string footer =
      "\r\n\r\n(If you need any assistance please contact Talvorn via our forum on AVSIM) ";
  const std::string head =
      "FSX is NOT installed correctly, the registry is not pointing to the location of your "
      "fsx.exe file.\r\n\r\n";
  EXPECT_EQ(messages.shown,
            (std::vector<Shown>{
                {kCaption, head +
                               "Before using Talvorn Level-D 767 Edition you will need to "
                               "correctly install Flight Simulator X\r\nor fix the FSX registry "
                               "entry." + footer},
                {kCaption, head +
                               "Before Talvorn Level-D 767 Edition can restore your original FSX "
                               "panel.cfg files you will need to\r\ncorrectly install Flight "
                               "Simulator X or fix the FSX registry entry." + footer}}));
}

TEST_F(SimulatorTree, SetasideWithoutAnAircraftFileInstallsTheCrewPanelWithoutBackup) {
  fs::remove(files.aircraft);
  setaside();
  EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCaption, missing_text(files.aircraft)}}));
  // With no file of the aircraft's to merge into, the crew's file is installed exactly as it is,
  // and there is nothing to keep as a backup.
  EXPECT_EQ(read(files.aircraft), kCrew);
  EXPECT_FALSE(fs::exists(files.backup));
}

// The aircraft file taken away while the crew is in: the kept file is still the aircraft's own.
TEST_F(SimulatorTree, SetasideWithoutAnAircraftFileButWithTheBackupAddsTheCrewToTheBackup) {
  setaside();
  fs::remove(files.aircraft);
  // The missing file is still reported, but the merge then starts from the backup. The result is
  // the full merged file, not the crew's file alone as when there is no backup either.
  setaside();
  EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCaption, missing_text(files.aircraft)}}));
  EXPECT_EQ(read(files.aircraft), kAirlinerWithCrew);
  EXPECT_EQ(read(files.backup), kAirliner);
}

TEST_F(SimulatorTree, SetasideWithoutTheCrewPanelKeepsTheAircraftFile) {
  // The backup is made even though the crew's file turns out to be missing, so afterwards the
  // aircraft file and the backup are equal.
  fs::remove(files.product);
  setaside();
  EXPECT_EQ(messages.shown, (std::vector<Shown>{{kCaption, missing_text(files.product)}}));
  EXPECT_EQ(read(files.aircraft), kAirliner);
  EXPECT_EQ(read(files.backup), kAirliner);
}

// What the Start Center relies on: which file is missing, told by its role.
TEST_F(SimulatorTree, TheSwitchNamesMissingFilesByRole) {
  // Every event other than missing() raises `failures`, so a zero at the end shows that the
  // missing files were reported as nothing else.
  struct Recorded : ps::SwitchEvents {
    std::vector<std::pair<ps::Role, fs::path>> missing_files;
    int failures = 0;
    void missing(ps::Role role, const fs::path& path) override {
      missing_files.emplace_back(role, path);
    }
    void failed(const ps::StepFailure&) override { ++failures; }
    void merge_problems(const ps::MergeReport&) override { ++failures; }
    void crew_already_in(const fs::path&) override { ++failures; }
    void changed_since_set(const ps::PanelFiles&) override { ++failures; }
  } events;
  fs::remove(files.aircraft);
  fs::remove(files.product);
  // Set goes on after the missing aircraft file and also reports the missing crew file. It leaves
  // no backup, so restore then reports that one, which gives the order expected below.
  ps::set_crew_panel(files, events);
  ps::restore_aircraft_panel(files, events);
  using Missing = std::vector<std::pair<ps::Role, fs::path>>;
  EXPECT_EQ(events.missing_files, (Missing{{ps::Role::aircraft, files.aircraft},
                                           {ps::Role::product, files.product},
                                           {ps::Role::backup, files.backup}}));
  EXPECT_EQ(events.failures, 0);
}

// The failures below are forced by putting a folder where the switch has to write a file.

TEST_F(SimulatorTree, ACopyThatCannotBeWrittenLeavesTheAircraftFileAsItWas) {
  // The folder has the name of the temporary copy, so the file cannot be created there. The file
  // inside keeps a plain remove from clearing it away.
  write(partial_of(files.aircraft) / "in the way", "");
  setaside();
  EXPECT_EQ(read(files.aircraft), kAirliner);
  // The backup was made before the failing step, so it exists although the aircraft file was never
  // replaced.
  EXPECT_EQ(read(files.backup), kAirliner);
  expect_one_message_starting("Sorry, unable to copy this file:\r\n\r\n" +
                              ps::display(files.product) + "\r\n\r\nto\r\n\r\n" +
                              ps::display(files.aircraft) + "\r\n\r\n(");
}

TEST_F(SimulatorTree, WithoutABackupTheAircraftFileIsNotReplaced) {
  // This time the backup's temporary copy is blocked. Set has to stop there, since replacing the
  // aircraft file without a backup would lose the original.
  write(partial_of(files.backup) / "in the way", "");
  setaside();
  EXPECT_EQ(read(files.aircraft), kAirliner);
  EXPECT_FALSE(fs::exists(files.backup));
  expect_one_message_starting("Sorry, unable to keep a backup of this file:\r\n\r\n" +
                              ps::display(files.aircraft) + "\r\n\r\nas\r\n\r\n" +
                              ps::display(files.backup) + "\r\n\r\n(");
}

TEST_F(SimulatorTree, PutbackKeepsTheBackupWhenItCannotTakeTheAircraftFilesPlace) {
  setaside();
  fs::remove(files.aircraft);
  // A folder that is not empty now stands at the aircraft file's path, and a file cannot be moved
  // over it. Putback must then leave the backup alone, as no other copy of the original exists.
  write(files.aircraft / "in the way", "");
  putback();
  EXPECT_EQ(read(files.backup), kAirliner);
  EXPECT_TRUE(fs::exists(files.aircraft / "in the way"));
  expect_one_message_starting("Sorry, unable to put this file back:\r\n\r\n" +
                              ps::display(files.backup) + "\r\n\r\nas\r\n\r\n" +
                              ps::display(files.aircraft) + "\r\n\r\n(");
}

TEST_F(SimulatorTree, AKeptFileThatCannotBeReadLeavesTheAircraftFileAsItWas) {
  fs::remove(files.aircraft);
  write(files.aircraft, "the crew's file from an earlier set");
  // The backup path exists but is a folder, so reading it fails. Set must not fall back on the
  // aircraft file, and the message names the backup as the source, where a failed write names the
  // crew's file.
  write(files.backup / "in the way", "");
  setaside();
  EXPECT_EQ(read(files.aircraft), "the crew's file from an earlier set");
  expect_one_message_starting("Sorry, unable to copy this file:\r\n\r\n" + ps::display(files.backup) +
                              "\r\n\r\nto\r\n\r\n" + ps::display(files.aircraft) + "\r\n\r\n(");
  expect_no_partial_files();
}

#if !defined(_WIN32)
// A disk that fills up half-way through the copy: the file size limit makes the write fail after
// the first few kilobytes, as a full disk would.
TEST_F(SimulatorTree, ACopyThatFailsHalfWayLeavesNoTruncatedPanel) {
  // The single gauge line adds 64 KB, so the merged file is far above the 16 KB limit set below
  // and the write breaks off part of the way through.
  write(files.product, kCrew + crlf("[Window03]\nident=9300\ngauge00=" + std::string(64 * 1024, 'c') + "\n"));
  setaside();  // kept earlier: only the merged file is written now
  // The file to be preserved is the merged one from the first set, not the aircraft's original.
  const std::string set_before = read(files.aircraft).value_or("");

  struct Recorded : ps::SwitchEvents {
    std::vector<ps::StepFailure> failures;
    void missing(ps::Role, const fs::path&) override {}
    void failed(const ps::StepFailure& failure) override { failures.push_back(failure); }
    void merge_problems(const ps::MergeReport&) override {}
    void crew_already_in(const fs::path&) override {}
    void changed_since_set(const ps::PanelFiles&) override {}
  } events;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // Only the soft limit is lowered. A process without privileges cannot raise a lowered hard limit
  // again, so the limit could not be restored.
  limited.rlim_cur = 16 * 1024;
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write returns
  // an error that the switch can report. It has to be ignored before the limit applies.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limited);
  ps::set_crew_panel(files, events);
  // Limit and handler are restored before any check runs: a failed ASSERT leaves the test at once,
  // and later tests or GoogleTest's own output would otherwise still be under the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(read(files.aircraft), set_before);
  // The second set merges the same two files, so a completed write would give the same bytes as
  // `set_before`. This recorded failure is what shows that the write really broke off.
  ASSERT_EQ(events.failures.size(), 1u);
  EXPECT_EQ(events.failures[0].action, ps::StepFailure::Action::copy_crew_panel);
  EXPECT_TRUE(events.failures[0].error);
  expect_no_partial_files();
}
#endif

}  // namespace
