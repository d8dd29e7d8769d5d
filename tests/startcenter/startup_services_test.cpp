// Start-up, the tabs, the flight data, the manuals, the loadsheet, the web site and the
// simulator's start.
#include <gtest/gtest.h>

#include "start_center_fixture.h"

namespace talvorn::startcenter {
namespace {

using StartUp = StartCenterTest;
using Services = StartCenterTest;

// The clock is read again at each splash_text() call, so one center can be taken through six times
// of day.
TEST_F(StartUp, SalutationByTheLocalHour) {
  const struct {
    int hour;
    const char* text;
  } cases[] = {{0, "Good Morning Captain!"},    {11, "Good Morning Captain!"},   {12, "Good Afternoon Captain!"},
               {17, "Good Afternoon Captain!"}, {18, "Good Evening Captain!"}, {23, "Good Evening Captain!"}};
  for (const auto& c : cases) {
    platform.local.hour = c.hour;
    // Minute 59 puts each case at the end of its hour: 11:59 must still be morning and 17:59 still
    // afternoon, so rounding to the nearest hour would fail.
    platform.local.minute = 59;
    EXPECT_EQ(center.splash_text(), c.text) << c.hour;
  }
}

TEST_F(StartUp, TitlesEditionsAndFlightDataFromTheFiles) {
  // This test has written no files yet, so the first start shows the built-in defaults.
  Startup startup = center.start();
  EXPECT_EQ(startup.title, "Talvorn");
  EXPECT_EQ(startup.description, "The Premier Cockpit Environment for FSX!");
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping and would
  // split the macro's arguments at the commas inside them.
  EXPECT_EQ(startup.installed, (std::array<bool, 4>{false, false, false, false}));
  // Parentheses give a count and a fill value: nine blank fields for the 747 and five for the
  // A320, so callers get full-length lists even when no data file exists.
  EXPECT_EQ(startup.b747, FlightData(9, ""));
  EXPECT_EQ(startup.a320, FlightData(5, ""));

  // Title has a value and replaces the default, while Desc is present but empty and must fall back
  // to it.
  testfiles::write(settings(), "[Main]\r\nTitle=My Crew\r\nDesc=\r\n");
  // A single gauge file in an edition's folder is enough for it to count as installed; the 747 and
  // C172 get none and stay false.
  put("Gauges\\talvorn\\767\\mivra1.gau", "MZ");
  put("Gauges\\talvorn\\A320F\\lumia0.gau", "MZ");
  // Only three of the nine keys are present. They must land in their own places (PILOT at 0, SID
  // at 3, DEPFREQ at 8) with blanks between, and the quotes around CPT3F must be stripped.
  put("Talvorn\\Default 747 Edition\\talvorn747.ini", "[Talvorn Data]\r\nPILOT=J. Smith\r\nDEPFREQ=121.9\r\nSID=\"CPT3F\"\r\n");
  put("Talvorn\\Start Center\\A320F.ini", "[Talvorn Data]\r\nARRRWY=27R\r\n");
  // The backup is an empty file: its existence alone sets backup_exists, whatever it holds.
  put("SimObjects\\Airplanes\\b747_400\\panel\\panel.cfg.talvorn_backup", "");
  // The same center is started again, so this also shows that start() rereads the files and keeps
  // nothing from the first run.
  startup = center.start();
  EXPECT_EQ(startup.title, "My Crew");
  EXPECT_EQ(startup.description, "The Premier Cockpit Environment for FSX!") << "empty counts as absent";
  EXPECT_EQ(startup.installed, (std::array<bool, 4>{true, true, false, false}));  // A320, 767, 747, C172
  EXPECT_EQ(startup.b747, (FlightData{"J. Smith", "", "", "CPT3F", "", "", "", "", "121.9"}));
  EXPECT_EQ(startup.a320, (FlightData{"", "", "", "", "27R"}));
  EXPECT_TRUE(startup.statuses[static_cast<int>(Edition::b747)].backup_exists);
  EXPECT_FALSE(startup.statuses[static_cast<int>(Edition::b767)].backup_exists);
  EXPECT_TRUE(platform.shown.empty());

  // The simulator gone since: nothing installed, nothing read below the drive's root, no message.
  remove_simulator();
  startup = center.start();
  EXPECT_EQ(startup.installed, (std::array<bool, 4>{false, false, false, false}));
  EXPECT_FALSE(startup.statuses[static_cast<int>(Edition::b747)].backup_exists);
  EXPECT_EQ(startup.b747, FlightData(9, ""));
  // The title survives because the settings file is not part of the simulator's folder.
  EXPECT_EQ(startup.title, "My Crew");
  EXPECT_TRUE(platform.shown.empty());
}

TEST_F(StartUp, TheSimulatorFromTheMachineWhenTheUsersFolderHasNoSimulator) {
  put("Gauges\\talvorn\\172\\rakte1.gau", "MZ");
  // The user's entry points at a folder that exists but holds no simulator, so the gauge file is
  // not found through it.
  platform.folders.values[{panelswitch::Hive::current_user, "AppPath"}] = panelswitch::display(root);
  EXPECT_FALSE(center.start().installed[static_cast<int>(Edition::c172)]);
  // The user's entry stays in place, so the second start must pass over it and go on to the
  // machine's entry, which is stored under another value name.
  platform.folders.values[{panelswitch::Hive::local_machine, "SetupPath"}] = panelswitch::display(simulator);
  EXPECT_TRUE(center.start().installed[static_cast<int>(Edition::c172)]);
}

TEST_F(StartUp, EditionTabsNotInstalledTellSoEachTimeBrowserTabsNameTheirPage) {
  // Only the 747 is installed, which makes it the one edition tab that must stay silent below.
  put("Gauges\\talvorn\\747D\\sovun3.gau", "MZ");
  const struct {
    Tab tab;
    const char* message;
  } editions[] = {
      {Tab::a320, "Talvorn FeelThere A320 Edition not detected, functions on this tab will be INOP."},
      {Tab::b767, "Talvorn Level-D 767 Edition not detected, functions on this tab will be INOP."},
      {Tab::c172, "Talvorn Default C172 Edition not detected, functions on this tab will be INOP."},
  };
  // Two rounds show that the message is not limited to the first visit. Each take_shown() empties
  // the list, so every comparison sees the messages of one page change only.
  for (int time = 0; time < 2; ++time)
    for (const auto& e : editions) {
      EXPECT_EQ(center.page_change(e.tab), std::nullopt);
      EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::information, e.message)});
    }
  EXPECT_EQ(center.page_change(Tab::b747), std::nullopt);
  EXPECT_TRUE(take_shown().empty());

  const std::optional<std::string> weather = center.page_change(Tab::weather);
  ASSERT_TRUE(weather);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(weather->rfind("https://", 0), 0u);
  // One usable address, one empty value and one with a file scheme; the news and AVSIM tabs have
  // no entry here at all. Only the first may replace a default.
  testfiles::write(settings(), "[Main]\r\nWXLink=http://wx.example/map.png\r\nCivNewsLink=\r\nMilNewsLink=file:///C:/x.exe\r\n");
  EXPECT_EQ(center.page_change(Tab::weather), "http://wx.example/map.png");
  for (Tab tab : {Tab::news, Tab::avsim, Tab::civil_aviation, Tab::military_aviation}) {
    const std::optional<std::string> page = center.page_change(tab);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->rfind("https://", 0), 0u) << *page << ": an empty or non-web setting gives the default";
  }
  EXPECT_TRUE(platform.shown.empty());
  // The file address must be dropped without a request; the list compared below then holds the web
  // address alone.
  center.open_address("file:///C:/x.exe");
  center.open_address("http://wx.example/map.png");
  EXPECT_EQ(platform.requests, (std::vector{ShellRequest{"open", {}, "http://wx.example/map.png", "", {}, ShellRequest::Show::normal, false}}));
}

TEST_F(StartUp, TabsAndClock) {
  const char* captions[] = {"Talvorn News", "FeelThere A320", "Level-D 767", "FSX 747", "FSX C172",
                            "Weather", "AVSIM", "Civil Aviation", "Military Aviation"};
  // The loop runs to the size of kTabs, so a tab added there needs its caption at the same index
  // here.
  for (std::size_t i = 0; i < kTabs.size(); ++i) EXPECT_EQ(kTabs[i].caption, captions[i]);
  // The test sets no time, so the text comes from the fixture's starting clock. Hours, minutes and
  // seconds take two digits each, with two spaces before them.
  EXPECT_EQ(center.clock_text(), "Tuesday, 15 December 2026  08:30:05");
}

TEST_F(StartUp, FlightDataSaved) {
  // The values are matched to keys by position alone, in the same order start() returns them: the
  // fourth is SID and the ninth DEPFREQ. Reordering the list would save values under the wrong
  // keys.
  center.save_flight_data(Edition::b747, {"J. Smith", "EGLL", "KJFK", "CPT3F", "G-ABCD", "SPEEDBIRD 1", "5000", "0930", "121.9"});
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Your 747 Data has been saved!")});
  // The whole file is compared, so key order, the CRLF line ends and the absence of quotes are all
  // fixed here.
  EXPECT_EQ(content("Talvorn\\Default 747 Edition\\talvorn747.ini"),
            "[Talvorn Data]\r\nPILOT=J. Smith\r\nDEP=EGLL\r\nARR=KJFK\r\nSID=CPT3F\r\nACREG=G-ABCD\r\nCALLSIGN=SPEEDBIRD "
            "1\r\nIALT=5000\r\nDEPTIME=0930\r\nDEPFREQ=121.9\r\n");

  fs::remove_all(at("Talvorn\\Start Center"));  // the A320's folder is not created
  center.save_flight_data(Edition::a320, {"J. Smith", "LFPG", "EDDM", "09L", "26R"});
  EXPECT_EQ(take_shown(), std::vector{write_error(at("Talvorn\\Start Center\\A320F.ini"))});
  // Once the folder is back the same call succeeds, so the failed save left nothing behind that
  // blocks a retry.
  fs::create_directories(at("Talvorn\\Start Center"));
  center.save_flight_data(Edition::a320, {"J. Smith", "LFPG", "EDDM", "09L", "26R"});
  EXPECT_EQ(take_shown(), std::vector{info_dialog("Your FeelThere A320 Data has been saved!")});
  EXPECT_EQ(content("Talvorn\\Start Center\\A320F.ini"),
            "[Talvorn Data]\r\nPILOT=J. Smith\r\nDEP=LFPG\r\nARR=EDDM\r\nDEPRWY=09L\r\nARRRWY=26R\r\n");

  // The simulator gone: nothing is made at the root of the drive.
  fs::remove_all(at("Talvorn\\Default 747 Edition"));
  remove_simulator();
  center.save_flight_data(Edition::b747, FlightData(9, "x"));
  // The missing simulator is reported with its own warning, not with the write error that the
  // missing folder gave above.
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(kNoSimulator)});
  EXPECT_FALSE(there("Talvorn\\Default 747 Edition"));
}

TEST_F(Services, ManualsOpenOrAreNamedMissing) {
  const struct {
    Edition edition;
    const char *file, *name;
  } cases[] = {
      {Edition::b767, "Talvorn\\LVLD 767 Edition\\talvorn767fsx.pdf", "LVLD 767"},
      {Edition::b747, "Talvorn\\Default 747 Edition\\Talvorn747D.pdf", "FSX Default 747"},
      {Edition::c172, "Talvorn\\C172 Edition\\TalvornC172.pdf", "FSX Default C172"},
      {Edition::a320, "Talvorn\\A320 FeelThere Edition\\TalvornA320FT Main Ops.pdf", "FeelThere A320"},
  };
  for (const auto& c : cases) {
    center.open_manual(c.edition);
    EXPECT_EQ(take_shown(), std::vector{warning_dialog(std::string("Sorry, unable to find the Talvorn - ") + c.name +
                                                       " Manual!\r\n\r\nPlease reinstall the program to restore the documentation.")});
    // The file appears between two calls on the same center, so its presence is checked at each
    // click.
    put(c.file, "%PDF");
    center.open_manual(c.edition);
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(platform.requests.empty());
    // Requests pile up over the four cases, so the newest one is the one to compare.
    EXPECT_EQ(platform.requests.back(), (ShellRequest{"open", at(c.file), "", "", {}, ShellRequest::Show::normal, false}));
  }
  // An unwanted message from a successful open would upset the next case's take_shown(); this line
  // covers the last case, which has no successor.
  EXPECT_TRUE(platform.shown.empty());
}

TEST_F(Services, LoadsheetPrintedOnTheDefaultPrinter) {
  const std::string loadsheet = "SimObjects\\Airplanes\\LVLD_B763\\767LoadSheet.txt";
  center.print_loadsheet();
  EXPECT_EQ(take_shown(), std::vector{topmost_box(Message::Kind::warning,
                                                  "Sorry, unable to find this file:\r\n\r\n" + panelswitch::display(at(loadsheet)) +
                                                      "\r\n\r\nPlease make sure you have FSX, LVLD 767 and Talvorn 767 correctly installed!")});
  put(loadsheet, "ZFW 120.4");
  center.print_loadsheet();
  // The printto verb takes its target as parameters: printer, driver and port, each in quotes
  // because names such as Office Laser contain a space.
  EXPECT_EQ(platform.requests, (std::vector{ShellRequest{"printto", at(loadsheet), "", "\"Office Laser\" \"winspool\" \"LPT1:\"",
                                                         {}, ShellRequest::Show::hidden, true}}));
  // With the printer gone but the file still there, the request count must stay at the one from
  // the print above.
  platform.printer.reset();
  center.print_loadsheet();
  EXPECT_EQ(platform.requests.size(), 1u) << "nothing handed over without a printer";
  const std::vector<Message> shown = take_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, Message::Kind::error);
  // The error must give both the reason and the file concerned; the rest of its wording is left
  // open.
  EXPECT_NE(shown[0].text.find("no default printer"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].text.find(panelswitch::display(at(loadsheet))), std::string::npos) << shown[0];
  EXPECT_EQ(content(loadsheet), "ZFW 120.4");
}

TEST_F(Services, WebsiteAndExitToTheSimulator) {
  center.open_website();
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].verb, "open");
  EXPECT_EQ(platform.requests[0].address.rfind("https://", 0), 0u);
  center.exit_to_simulator();
  ASSERT_EQ(platform.requests.size(), 2u);
  // The simulator's folder is passed as the working folder, which the manuals and the web page
  // leave empty.
  EXPECT_EQ(platform.requests[1], (ShellRequest{"open", at("fsx.exe"), "", "", simulator, ShellRequest::Show::normal, false}));
  remove_simulator();
  center.exit_to_simulator();
  // Still two: the exit was refused before a request was made.
  EXPECT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(take_shown(), std::vector{warning_dialog(kNoSimulator)});
  // Neither file exists now, yet both calls give the general warning and not their own
  // missing-file texts, so the simulator is checked before the file.
  center.open_manual(Edition::b767);
  center.print_loadsheet();
  EXPECT_EQ(take_shown(), (std::vector{warning_dialog(kNoSimulator), warning_dialog(kNoSimulator)}));
}

}  // namespace
}  // namespace talvorn::startcenter
