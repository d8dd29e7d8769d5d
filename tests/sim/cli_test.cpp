// talvorn-sim as the pilot runs it: small scenarios against a crew of the hub, their exit codes,
// messages, transcript and recording.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "paneltools/panel_merge.h"
#include "../paneltools/panel_fixtures.h"

namespace {

namespace fs = std::filesystem;

// Both streams are merged, so a test can match a message without knowing which stream carried it.
// A code of -1 means the shell did not exit normally, which no test expects.
struct Result {
  int code;
  std::string output;  // standard output and error together
};

// A file that cannot be opened gives an empty string rather than an error, so a missing
// transcript, index or picture shows up in the caller's next check.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets an empty folder and a default panel from SetUp. The usual path is write() for the
// files, then fly() or sim_in(), both of which end in sim(), where the program is started as a
// separate process.
class SimCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name one after the other, and the removal clears what an earlier run with the same
    // id may have left.
    dir_ = fs::path(::testing::TempDir()) / ("talvorn_sim_cli_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The default crew is the hub alone in the main window. Windows 9400 and 4242 exist without a
    // gauge, and a test that needs more overwrites this file before it calls fly().
    write("panel.cfg",
          "[Window00]\nident=MAIN_PANEL\n"
          "gauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
          "[Window01]\nident=9400\n"
          "[Window02]\nident=4242\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name, which is how tests swap panel.cfg and how fly() reuses
  // scenario.lua. Binary mode keeps the \r\n and odd bytes of some panels as they are.
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path reaches a program that reads the file.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The arguments go to the shell unquoted: it splits them at spaces, so paths passed here must
  // hold no spaces or shell characters.
  Result sim(const std::string& arguments) {
    const std::string command = std::string(TALVORN_SIM_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // The output is read to its end before pclose, so the program can neither block on a full pipe
    // nor lose its reader while it still writes.
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    // The exit status is only defined for a normal exit, so that is tested first.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  // The scenario is stored as scenario.lua each time, and the tests rely on that name when they
  // look for messages such as "scenario.lua:3:". Options go before the scenario; when empty they
  // leave only a spare space, which the shell drops.
  Result fly(const std::string& scenario, const std::string& options = {}) {
    const fs::path file = write("scenario.lua", scenario);
    return sim("--panel " + (dir_ / "panel.cfg").string() + " " + options + " " + file.string());
  }
  // A simulator folder of its own: the stand-ins and the hub, with or without a phrase library.
  fs::path own_sim_folder() {
    // Copies the top-level files of the built folder and, of the gauges, mivra1 alone. No sound
    // folder is made, so a test that wants phrases adds them itself. Call it once per test:
    // copy_file throws when the target already exists.
    const fs::path sim = dir_ / "sim";
    const fs::path built = TALVORN_SIM_FOLDER;
    fs::create_directories(sim / "Gauges" / "talvorn" / "767");
    for (const auto& entry : fs::directory_iterator(built))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), sim / entry.path().filename());
    fs::copy_file(built / "Gauges" / "talvorn" / "767" / "mivra1.gau", sim / "Gauges" / "talvorn" / "767" / "mivra1.gau");
    return sim;
  }

  // No --panel is added here, so the caller either passes one in the arguments or lets the program
  // find the panel configuration inside the folder.
  Result sim_in(const fs::path& folder, const std::string& arguments) { return sim("--sim " + folder.string() + " " + arguments); }

  fs::path dir_;
};

// Two seconds of quiet, the trigger, up to five seconds for the phrase to come, then four seconds
// more. The backslashes are escaped twice, once for C++ and once for Lua, so the phrase waited for
// is misc\crack.
const char kCrack[] =
    "wait_seconds(2)\n"
    "var('shatterglass', 1)\n"
    "wait_phrase('misc\\\\crack', 5)\n"
    "wait_seconds(4)\n";

TEST_F(SimCli, APassingFlightPrintsItsTranscriptAndExitsZero) {
  // One second passes before kCrack starts, so the crack is due at 1 + 2 = 3 s and the flight ends
  // near 1 + 2 + 4 = 7 s. Three expectations stand before kCrack and one after it, which makes the
  // four in the closing count.
  const Result run = fly(
      "wait_seconds(1)\n"
      "expect(var('glass') ~= 0, 'the hub is there')\n"
      "green(); green()\n"
      "expect(var('green') == 2, 'two presses counted')\n"
      "expect(phase() == nil and not loaded('mivra13'), 'no ground operations here')\n"
      "note('over')\n" +
      std::string(kCrack) + "expect(said('crack') == 1, 'the crack is heard once')\n");
  EXPECT_EQ(run.code, 0) << run.output;
  for (const char* line : {"00:00.0  mivra1    opens the aircraft SDK session (2, 202)",
                           "00:01.0  pilot     GREEN (green now 1): pelto0 is not loaded",
                           "00:01.0  scenario  over", "00:03.0  mivra1    says misc\\crack",
                           "flown: 00:07.0 of flight", "4 expectation(s) checked"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST_F(SimCli, FailuresStopTheRunWithFileLineAndExitCode) {
  struct Case {
    const char* scenario;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"wait(1)\n\nexpect(var('glass') == 1, 'the marker is 1')\nnote('not reached')\n", 1,
       "scenario.lua:3: expectation failed: the marker is 1"},
      {"wait(1)\nlocal x = nil + 1\n", 1, "scenario.lua:2: attempt to perform arithmetic on a nil value"},
      {"wait(1)\nwait_phase(5, 2)\n", 1,
       "scenario.lua:2: wait_phase: the crew did not reach phase 5 B.START (no module owns the crew phase: mivra13 "
       "is not loaded): not within 2 s (at 00:02.0)"},
      {"wait(1)\nclick('mivra1', 'START')\n", 1, "scenario.lua:2: click: mivra1 has no area labelled \"START\""},
      {"wait(1\n", 1, "cannot read the scenario: "},
  };
  for (const Case& c : cases) {
    const Result run = fly(c.scenario);
    EXPECT_EQ(run.code, c.code) << c.scenario << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
    // Only the first scenario holds this note; finding it would mean the run went on past the
    // failed expectation. The phase message reads "did not reach phase", which does not match.
    EXPECT_EQ(run.output.find("not reached"), std::string::npos) << run.output;
  }
}

TEST_F(SimCli, WhatCannotStartExitsTwoWithAClearMessage) {
  struct Case {
    std::string arguments;
    const char* message;
  };
  // A valid scenario, so that in the cases using it only the option under test can be the cause of
  // the refusal.
  const std::string scenario = write("ok.lua", "wait(1)\n").string();
  // These go through sim() and not fly(), which would add a panel and a scenario of its own. The
  // snapshots case names the scenario file as the folder: a plain file is already there, so no
  // folder can be made.
  const Case cases[] = {
      {(dir_ / "missing.lua").string(), "no scenario file "},
      {"--panel " + (dir_ / "none.cfg").string() + " " + scenario, "cannot read the panel configuration "},
      {"--until soon " + scenario, "--until takes seconds"},
      {"--fly " + scenario, "unknown option --fly"},
      {"--transcript", "--transcript needs a value"},
      {"--snapshots " + scenario + " " + scenario, "cannot make the snapshots folder "},
      {"", "no scenario given"},
  };
  for (const Case& c : cases) {
    const Result run = sim(c.arguments);
    EXPECT_EQ(run.code, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
  }
  // Asking for help is not an error, hence 0 and not 2. The topics are samples of the options, the
  // scenario functions and the texts the help must mention.
  const Result help = sim("--help");
  EXPECT_EQ(help.code, 0);
  for (const char* topic : {"--panel", "--transcript", "--quiet", "--until", "--audio", "wait_phrase", "expect(cond",
                            "pelto0 loaded", "--snapshots", "snapshot(gauge, file)"})
    EXPECT_NE(help.output.find(topic), std::string::npos) << topic;
}

// The crew is complete: a crew gauge that does not load fails the flight before it is flown,
// and a panel configuration that names no gauge is no crew's.
TEST_F(SimCli, AnIncompleteCrewIsNotFlown) {
  // This file exists but is no library, so it tests a gauge that is found and fails to load, as
  // opposed to mivra99, which is not installed at all.
  const fs::path junk = write("junk.gau", "not a library");
  const std::string main_panel = "[Window00]\nident=MAIN_PANEL\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n";
  struct Case {
    std::string panel;
    std::string options;
    int code;
    std::vector<std::string> lines;
  };
  // The code tells the two kinds of refusal apart: 1 when the panel names a gauge that does not
  // load, 2 when it names no gauge. For the junk file the message is matched only up to the colon,
  // leaving out the reason that follows.
  const Case cases[] = {
      {main_panel + "[Window01]\nident=4242\ngauge00=talvorn\\767\\mivra99!mivra99, 0,0,10,10\n", "", 1,
       {"not loaded: mivra99 in Window01 (ident 4242): gauge mivra99 is not installed",
        "the crew is not complete, the flight is not flown: mivra99 not loaded"}},
      {main_panel, "--gauge mivra1=" + junk.string(), 1,
       {"not loaded: mivra1 in Window00 (main panel): ", "the flight is not flown: mivra1 not loaded"}},
      {"\x89\x01\xfe random \x02 bytes\n\xff", "", 2, {"names no gauge: it is not the crew's panel configuration"}},
      {"[Window00]\nident=MAIN_PANEL\n[Window01]\nident=4242\n", "", 2, {"names no gauge"}},
  };
  for (const Case& c : cases) {
    // fly() always passes this file as the panel, so it has to be replaced before each case is
    // flown.
    write("panel.cfg", c.panel);
    const Result run = fly("note('flown')\n", c.options);
    EXPECT_EQ(run.code, c.code) << c.panel << "\n" << run.output;
    for (const std::string& line : c.lines) EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // The transcript form of the note is searched for, since the bare word "flown" also occurs in
    // the refusal "the flight is not flown".
    EXPECT_EQ(run.output.find("scenario  flown"), std::string::npos) << run.output;
  }
}

// A rehearsal with the crew inside an aircraft's own panel.cfg, as the panel programs set it.
TEST_F(SimCli, FliesWithTheCrewAddedToAnAircraftsPanelConfiguration) {
  // The crew is merged into an aircraft file that has gauges of its own. Those are counted as
  // absent and must not fail the flight, unlike a missing crew gauge.
  write("panel.cfg", talvorn::panelswitch::merge_crew_panel(
                         talvorn::testfiles::kAirliner,
                         "[Window00]\r\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\r\n")
                         .file);
  const Result run = fly("wait_seconds(1)\ngreen()\nexpect(var('green') == 1, 'the press is counted')\n");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("1 gauges loaded: mivra1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the aircraft's own gauges are not in the stand-in simulator: 8 not loaded\n"),
            std::string::npos)
      << run.output;
  // The colon matters: "8 not loaded" at the end of a line is the accepted count, while "not
  // loaded: " starts the report of a crew gauge that failed.
  EXPECT_EQ(run.output.find("not loaded: "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("is not a window number"), std::string::npos) << run.output;
}

// Pointed at a simulator folder with the 767 installed, the rehearsal loads the crew from the
// aircraft's own panel.cfg, as the simulator does; an aircraft file without the crew is refused.
TEST_F(SimCli, LoadsTheCrewFromTheInstalledAircraftsPanelConfiguration) {
  const fs::path sim = own_sim_folder();
  // No --panel is given in this test, so the program has to find this path by itself below the
  // simulator folder.
  const fs::path aircraft = sim / "SimObjects" / "Airplanes" / "LVLD_B763" / "Panel" / "panel.cfg";
  fs::create_directories(aircraft.parent_path());
  const fs::path scenario = write("scenario.lua", "wait_seconds(1)\nnote('flown')\n");

  // First the aircraft without the crew: the file is found and read, yet refused with code 2, the
  // same as a panel that names no gauge.
  std::ofstream(aircraft, std::ios::binary) << talvorn::testfiles::kAirliner;
  Result run = sim_in(sim, scenario.string());
  EXPECT_EQ(run.code, 2) << run.output;
  EXPECT_NE(run.output.find(aircraft.string() + " names none of the crew's gauges"), std::string::npos) << run.output;

  // The same path now holds the merged file, so the only difference between the two runs is the
  // crew's entry.
  std::ofstream(aircraft, std::ios::binary | std::ios::trunc)
      << talvorn::panelswitch::merge_crew_panel(talvorn::testfiles::kAirliner,
                                                "[Window00]\r\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\r\n")
             .file;
  run = sim_in(sim, scenario.string());
  EXPECT_EQ(run.code, 0) << run.output;
  // The message carries the full path, which proves that the crew came from the aircraft's file
  // and not from another panel.
  EXPECT_NE(run.output.find("panel " + aircraft.string() + ": 1 gauges loaded: mivra1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scenario  flown"), std::string::npos) << run.output;
}

TEST_F(SimCli, UntilQuietAndTranscriptFile) {
  const fs::path transcript = dir_ / "flight.txt";
  // The wait would last 100 s but --until ends the flight at 10 s, so the false expectation is
  // never evaluated and the code stays 0. Stopping this way counts as a normal end.
  const Result run = fly("note('start')\nwait_seconds(100)\nexpect(false, 'not reached')\n",
                      "--quiet --until 10 --transcript " + transcript.string());
  EXPECT_EQ(run.code, 0) << run.output;
  // Quiet covers standard error too, as sim() merges the streams; the transcript file still gets
  // its lines.
  EXPECT_EQ(run.output, "") << "quiet";
  const std::string text = read_file(transcript);
  EXPECT_NE(text.find("00:00.0  scenario  start\n"), std::string::npos) << text;
  EXPECT_NE(text.find("00:10.0  sim       stopped at 00:10.0 (--until)\n"), std::string::npos) << text;
  // No partial file may be left beside the finished transcript.
  EXPECT_FALSE(fs::exists(dir_ / "flight.txt.part"));
}

TEST_F(SimCli, TheFlightPathFliesAndCommandsAndKeyEventsAreCounted) {
  write("panel.cfg",
        "[Window00]\nident=MAIN_PANEL\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
        "[Window01]\nident=4242\nvisible=1\ngauge00=talvorn\\767\\probe!probe, 0,0,100,100\n");
  // Speed rises by 5 knots a second, 10 after two seconds. The climb from 13 to 1013 feet at 6000
  // feet a minute is 100 feet a second, so it is unfinished after 9 s, and complete without
  // overshoot after 11 s. The 1000 feet above ground are 304.8 m. Raising the ground to 1013
  // brings the height to zero and sets the on-ground token again.
  const Result run = fly(
      "token(60, 1) token(74, 13)\n"
      "fly_speed(100, 5)\n"
      "wait_seconds(2)\n"
      "expect(math.abs(token(61) - 10) < 1e-9 and token(60) == 1, 'ten knots in two seconds, on the ground')\n"
      "fly_altitude(1013, 6000)\n"
      "wait_seconds(9)\n"
      "expect(token(74) < 1013 and token(60) == 0, 'climbing')\n"
      "wait_seconds(2)\n"
      "expect(token(74) == 1013, 'a thousand feet up in ten seconds, and no higher')\n"
      "expect(math.abs(token(614) - 304.8) < 1e-9, 'radio altitude in metres: ' .. token(614))\n"
      "ground_elevation(1013)\n"
      "wait(1)\n"
      "expect(token(60) == 1 and token(614) == 0, 'on the ground at the new elevation')\n"
      "expect(commands(33) == 1 and commands(33, 1) == 1 and commands(33, 0) == 0, 'the hub sent 33 once')\n"
      "click('probe', 25, 5)\n"
      "expect(key_events(66507, 9100) == 1 and key_events(66508) == 0, 'one window opened')\n"
      "aircraft('flightpath', false)\n"
      "fly_speed(0, 1)\n");
  // The last line calls fly_speed with the flight path switched off, and that error gives code 1.
  // The check for "expectation failed" below makes sure that nothing earlier was the cause.
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("the flight path is switched off"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("expectation failed"), std::string::npos) << run.output;
}

TEST_F(SimCli, WindowsKeyEventsAndCrewFaultsAreInTheTranscript) {
  write("panel.cfg",
        "[Window00]\nident=MAIN_PANEL\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
        "[Window01]\nident=4242\nvisible=1\ngauge00=talvorn\\767\\probe!probe, 0,0,100,100\n"
        "[Window02]\nident=9100\n");  // a window without a gauge
  // The window must be open for a click to count, so 4242 is closed, tried and opened again before
  // the click at (35,5). That click asks for a phrase outside the library.
  const Result run = fly(
      "wait(1)\n"
      "expect(click('probe', 25, 5), 'the window area takes the click')\n"
      "expect(window_open(9100), 'the engineer window is open')\n"
      "expect(not click('probe', 95, 95), 'no area there')\n"
      "close_window(4242)\n"
      "expect(not click('probe', 25, 5), 'a closed window takes no click')\n"
      "open_window(4242)\n"
      "click('probe', 35, 5)\n"
      "wait(1)\n");
  // All expectations hold here; the crew's fault alone turns the exit code to 1.
  EXPECT_EQ(run.code, 1) << "a phrase outside the library is a crew fault\n" << run.output;
  // The stamps stay at 00:00.0 because wait(1) is one update, not one second.
  for (const char* line : {"00:00.0  pilot     clicks (25,5) on probe\n",
                           "00:00.0  probe     key event 66507 (0x103CB) open window, value 9100\n",
                           "00:00.0  probe     window 9100 (no crew module) opened\n",
                           "clicks (95,95) on probe: no area there takes the click\n",
                           "00:00.0  pilot     closes window 4242 (probe)\n",
                           "clicks (25,5) on probe: nothing happens, its window 4242 is closed\n",
                           "FAULT     probe asked for a phrase that is not in the phrase library",
                           "the crew made 1 fault(s)"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST_F(SimCli, PressReleaseAndTheLocalTime) {
  write("panel.cfg",
        "[Window00]\nident=MAIN_PANEL\ngauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
        "[Window01]\nident=4242\nvisible=1\ngauge00=talvorn\\767\\probe!probe, 0,0,100,100\n");
  // One second after 17:59:59 all three tokens roll over to 18:00:00. Once the scenario writes the
  // second itself, the clock leaves it alone: 30.5 still stands three seconds later. Those waits,
  // 1 + 3 s, give the 00:04.0 of the press and the release.
  const Result run = fly(
      "local_time(17, 59, 59)\n"
      "expect(token(3) == 17 and token(4) == 59 and token(5) == 59, 'set at once')\n"
      "wait_seconds(1)\n"
      "expect(token(3) == 18 and token(4) == 0 and token(5) == 0, 'a second later')\n"
      "token(5, 30.5)\n"
      "wait_seconds(3)\n"
      "expect(token(5) == 30.5 and token(4) == 0, 'the scenario set the second')\n"
      "press('probe', 25, 5)\n"
      "release('probe', 95, 95)\n");
  // A release where no area takes it is noted in the transcript but is no failure.
  EXPECT_EQ(run.code, 0) << run.output;
  for (const char* line : {"00:04.0  pilot     presses (25,5) on probe\n",
                           "00:04.0  pilot     releases (95,95) on probe: no area there takes the release\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // Hours end at 23, so 24 is refused with a message and not wrapped to 0.
  const Result bad = fly("local_time(24, 0)\n");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.output.find("from 0 to 23"), std::string::npos) << bad.output;
}

// Samples of a 16-bit mono WAV file written by the mixer.
std::vector<std::int16_t> samples_of(const fs::path& file, int& rate) {
  const std::string bytes = read_file(file);
  // The size test also protects the subtraction below, which would wrap around to a huge count for
  // a file under 44 bytes.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return {};
  // The two low bytes of the rate, lowest first: 22050 is stored as 34, 86, and 34 + 86 * 256 =
  // 22050. The casts keep a byte above 127 from turning negative.
  rate = static_cast<unsigned char>(bytes[24]) | static_cast<unsigned char>(bytes[25]) << 8;
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

TEST_F(SimCli, AudioMixesThePhrasesFromTheLibraryOrWritesSilenceWithout) {
  const fs::path sim = own_sim_folder();
  const fs::path audio = dir_ / "flight.wav";
  // The copied simulator folder holds no aircraft, so the panel is named explicitly in both runs.
  std::string panel = "--panel " + (dir_ / "panel.cfg").string();
  const fs::path scenario = write("crack.lua", kCrack);

  // No phrase library: silence of the flight's length, and the transcript says so.
  Result run = sim_in(sim, panel + " --audio " + audio.string() + " " + scenario.string());
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("no phrase library in "), std::string::npos) << run.output;
  const std::string silent = "00:00.0  sim       no phrase library in " + (sim / "sound" / "talvorn" / "767").string() +
                             ": the crew is silent\n";
  const auto said_at = run.output.find(silent);
  EXPECT_NE(said_at, std::string::npos) << run.output;
  // The search restarts behind the first hit, so a second report of the missing library would be
  // found.
  EXPECT_EQ(run.output.find("the crew is silent", said_at + silent.size()), std::string::npos) << "said once\n" << run.output;
  int rate = 0;
  auto samples = samples_of(audio, rate);
  ASSERT_EQ(rate, 22050);
  // At 18 updates a second the flight is 36 updates of waiting, 1 until the phrase and 72 after
  // it, 109 in all. Each update is 22050 / 18 = 1225 samples, so the file holds 133525.
  EXPECT_EQ(samples.size(), 109u * 22050 / 18) << "the flight's 109 updates";
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));

  // With the library: the crack is heard from the moment it was played (2 s + 1 update).
  const fs::path crack = sim / "sound" / "talvorn" / "767" / "misc" / "crack.wav";
  fs::create_directories(crack.parent_path());
  {
    // The stream lives in its own block so that the file is complete and closed before the program
    // runs again.
    std::ofstream out(crack, std::ios::binary);
    // One second of sound: 8000 samples of 2 bytes are 16000 bytes of data, and the RIFF size adds
    // the 36 header bytes that follow its own field. The 8 kHz rate differs from the recording's
    // 22050, so the mixer has to convert it.
    const std::uint32_t n = 8000, data = n * 2, rate8k = 8000, byte_rate = rate8k * 2, fmt_size = 16, riff = 36 + data;
    const std::uint16_t pcm = 1, mono = 1, align = 2, bits = 16;
    out.write("RIFF", 4).write(reinterpret_cast<const char*>(&riff), 4).write("WAVEfmt ", 8);
    out.write(reinterpret_cast<const char*>(&fmt_size), 4).write(reinterpret_cast<const char*>(&pcm), 2);
    out.write(reinterpret_cast<const char*>(&mono), 2).write(reinterpret_cast<const char*>(&rate8k), 4);
    out.write(reinterpret_cast<const char*>(&byte_rate), 4).write(reinterpret_cast<const char*>(&align), 2);
    out.write(reinterpret_cast<const char*>(&bits), 2).write("data", 4).write(reinterpret_cast<const char*>(&data), 4);
    for (std::uint32_t i = 0; i < n; ++i) {
      // A 440 Hz tone with a peak of 16000, about half of the 16-bit range.
      const auto s = static_cast<std::int16_t>(16000 * std::sin(i * 2 * M_PI * 440 / 8000.0));
      out.write(reinterpret_cast<const char*>(&s), 2);
    }
  }
  run = sim_in(sim, panel + " --audio " + audio.string() + " " + scenario.string());
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("1 of 1 phrases mixed in"), std::string::npos) << run.output;
  samples = samples_of(audio, rate);
  ASSERT_EQ(samples.size(), 109u * 22050 / 18);
  // 37 * 1225 = 45325, the first sample that may be heard.
  const std::size_t played_at = 37 * 22050 / 18;  // update 37
  // Highest absolute sample in [from, to). The end must not pass samples.size(), which the size
  // assertion above ensures for the calls below. Widening to int first lets -32768 be negated.
  auto loud = [&](std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  };
  EXPECT_EQ(loud(0, played_at), 0);
  // The limit lies a little under the tone's peak of 16000, leaving room for the rate conversion.
  EXPECT_GT(loud(played_at, played_at + 22050), 15000);
  // One second is 22050 samples in the recording; the 50 extra ones allow for a short tail from
  // the conversion.
  EXPECT_EQ(loud(played_at + 22050 + 50, samples.size()), 0) << "the recording is one second long";
}

// A PNG picture as r, g, b rows; empty when it cannot be read.
struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Compares the pixels from (x0, y0) up to but not including (x1, y1). Both pictures must have
  // the same width and contain the rectangle, as nothing is checked here. In a picture 194 wide,
  // pixel (75, 21) starts at byte (21 * 194 + 75) * 3 = 12447.
  bool same_in(const Png& other, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c)
          if (rgb[(std::size_t(y) * width + x) * 3 + c] != other.rgb[(std::size_t(y) * width + x) * 3 + c]) return false;
    return true;
  }
};
Png read_png(const fs::path& file) {
  const std::string bytes = read_file(file);
  Png png;
  int channels = 0;
  // The final 3 asks for three bytes per pixel whatever the file holds, which is the layout
  // same_in() indexes.
  unsigned char* rgb = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                             &png.width, &png.height, &channels, 3);
  // A fresh empty picture is returned so that no size set during a failed decode reaches the
  // caller.
  if (rgb == nullptr) return {};
  // The pixels are copied because the decoder owns its buffer, which must go back through
  // stbi_image_free.
  png.rgb.assign(rgb, rgb + std::size_t(png.width) * png.height * 3);
  stbi_image_free(rgb);
  return png;
}

// The default flight opens the ground operations panel (window 9000) with the departure clock
// at +30, and ends with it open and the clock run down: two pictures of it, and a contact sheet.
// The crew's papers and small panels from a scenario: record texts of a field's full width,
// what a form shows, a sound status that sticks until the crew menu frees it, and a key event
// the scale sends at every update shown as one run; the scale loaded from its subfolder.
TEST_F(SimCli, FormsTextFieldsStuckStatusAndTheScaleFromItsSubfolder) {
  write("panel.cfg",
        "[Window00]\nident=MAIN_PANEL\n"
        "gauge00=talvorn\\767\\mivra1!mivra1, 0,0,796,387\n"
        "gauge01=talvorn\\767\\mivra12!mivra12, 1500,300,100,300\n"
        "gauge02=talvorn\\767\\adjustable\\mivra53!mivra53, 1200,700,250,74\n"
        "[Window01]\nident=9500\nvisible=1\n"
        "gauge00=talvorn\\767\\mivra18!mivra18, 0,0,367,509\n");
  const Result run = fly(
      "field(760, 's10', 'TALVORN123')\n"
      "field(770, 's5', 'KSEA')\n"
      "expect(field(760, 's10') == 'TALVORN123', 'ten characters, no terminator')\n"
      "token(791, 52000)\n"
      "wait(2)\n"
      "show('mivra18')\n"
      "local slider = elements('mivra53')[3]\n"
      "expect(slider.kind == 'slider' and slider.drawn_x == 89, 'the knob at the centre: ' .. slider.drawn_x)\n"
      "click('mivra53', 'SCALE')\n"
      "wait(30)\n"
      "sound_stuck(true)\n"
      "wait(202)\n"
      "wait_silence(1)\n"
      "field(770, 's5', 'KSEATTLE')\n");
  EXPECT_EQ(run.code, 1) << run.output;
  for (const char* line : {"mivra18     TALVORN123\n", "mivra18     KSEA\n", "mivra18     12533\n",
                           "mivra12   clears the sound status", "key event 66818 (0x10502) set the scale setting, value 0",
                           "key event 66818 (0x10502) set the scale setting, value 5580",
                           "scenario.lua:14: bad argument #3 to 'field' (the text has 8 characters, the field 5)"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  std::size_t settings = 0;
  for (std::size_t at = run.output.find("value 5580"); at != std::string::npos; at = run.output.find("value 5580", at + 1))
    ++settings;
  EXPECT_EQ(settings, 1u) << "the click and the scale's own at every later update are one run\n" << run.output;
  EXPECT_NE(run.output.find("value 5580, \u00d7"), std::string::npos) << run.output;
}

TEST_F(SimCli, SnapshotsOfTheDefaultFlightShowTheClockRunning) {
  const fs::path shots = dir_ / "shots";
  const Result run = sim("--quiet --snapshots " + shots.string() + " " + TALVORN_DEFAULT_FLIGHT);
  ASSERT_EQ(run.code, 0) << run.output;
  std::vector<std::string> panels;
  // Folder entries come in no fixed order. The names begin with a zero-padded time, so sorting
  // them as text puts the pictures in order of flight.
  for (const auto& entry : fs::directory_iterator(shots))
    if (entry.path().filename().string().ends_with("-mivra13.png")) panels.push_back(entry.path().filename().string());
  std::sort(panels.begin(), panels.end());
  // With a single picture, front() and back() would be the same file and the comparison of the
  // clock would mean nothing.
  ASSERT_GE(panels.size(), 2u);
  EXPECT_EQ(panels.front(), "00-01.0-mivra13.png") << "drawn when the captain opens it, one second in";

  const Png opened = read_png(shots / panels.front()), ended = read_png(shots / panels.back());
  // These sizes must be asserted and not just expected: same_in() reads both pictures by index and
  // relies on them.
  ASSERT_EQ(opened.width, 194);
  ASSERT_EQ(opened.height, 335);
  ASSERT_EQ(ended.width, 194);
  ASSERT_EQ(ended.height, 335);
  // The clock's box, (75, 21) 121 by 21, within the panel's 194 pixels.
  EXPECT_FALSE(opened.same_in(ended, 75, 21, 194, 42)) << "+30, then the running clock";

  const std::string index = read_file(shots / "index.html");
  const auto first = index.find(panels.front()), last = index.find(panels.back());
  ASSERT_NE(first, std::string::npos) << index;
  ASSERT_NE(last, std::string::npos) << index;
  // The contact sheet has to list the pictures in the order of the flight.
  EXPECT_LT(first, last);
  EXPECT_NE(index.find("00:01.0 window 9000 (mivra13), opened"), std::string::npos) << index;
}

TEST_F(SimCli, SnapshotFromTheScenarioAndWindowsWithoutAGauge) {
  const fs::path shots = dir_ / "shots", hub = dir_ / "hub.png";
  // The scenario's own snapshot goes to the path it names, outside the shots folder, so it does
  // not count among the window pictures. Window 9400 opens without a gauge and adds none either.
  Result run = fly("wait(1)\nsnapshot('mivra1', '" + hub.string() + "')\nopen_window(9400)\nwait(1)\n",
                   "--snapshots " + shots.string());
  ASSERT_EQ(run.code, 0) << run.output;
  const Png windshield = read_png(hub);
  // The picture has the size given to the hub's gauge in the default panel.cfg.
  EXPECT_EQ(windshield.width, 796);
  EXPECT_EQ(windshield.height, 387);
  EXPECT_NE(run.output.find("opens window 9400 (no crew module)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0 window pictures in "), std::string::npos) << run.output;
  for (const auto& entry : fs::directory_iterator(shots))
    EXPECT_EQ(entry.path().filename(), "index.html") << "nothing drawn for a window without a gauge";

  run = fly("wait(1)\nsnapshot('mivra98', '" + (dir_ / "none.png").string() + "')\n");
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("scenario.lua:2: snapshot: mivra98 is not loaded"), std::string::npos) << run.output;
  // The folder does not exist and is not created for the scenario. The space in its name does no
  // harm, as the path stands inside the Lua text and not on the command line.
  run = fly("wait(1)\nsnapshot('mivra1', '" + (dir_ / "no folder" / "hub.png").string() + "')\n");
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("scenario.lua:2: snapshot: cannot write "), std::string::npos) << run.output;
}

}  // namespace
