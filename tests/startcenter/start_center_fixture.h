// A Start Center over a simulator tree in a temporary folder: the registry, the dialogs, the shell,
// the printer and the clock are played by the test, which records what the pilot would see.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "startcenter/hangar.h"
#include "tests/paneltools/files.h"

namespace talvorn::startcenter {

inline std::ostream& operator<<(std::ostream& out, const Message& m) {
  static const char* kinds[] = {"information", "warning", "error"};
  static const char* boxes[] = {"dialog", "topmost", "error_box"};
  return out << kinds[static_cast<int>(m.kind)] << "/" << boxes[static_cast<int>(m.box)] << " [" << m.caption
             << "] " << m.text;
}
inline std::ostream& operator<<(std::ostream& out, const ShellRequest& r) {
  return out << r.verb << " " << panelswitch::display(r.file) << r.address << " (" << r.parameters << ") in "
             << panelswitch::display(r.folder) << (r.show == ShellRequest::Show::hidden ? " hidden" : " normal")
             << (r.owned ? " owned" : "");
}

namespace fs = std::filesystem;

class TestRegistry : public panelswitch::Registry {
 public:
  std::map<std::pair<panelswitch::Hive, std::string>, std::string> values;
  std::optional<std::string> read_text(panelswitch::Hive hive, std::string_view key,
                                       std::string_view value) const override {
    if (key != "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0") return std::nullopt;
    auto found = values.find({hive, std::string(value)});
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
};

// The whole platform as the test plays it.
class RecordingPlatform : public Platform {
 public:
  std::vector<Message> shown;
  std::vector<std::string> confirmations;
  std::deque<bool> answers;  // the pilot's answers to confirmations; Cancel when none is left
  std::vector<ShellRequest> requests;
  std::optional<Printer> printer = Printer{"Office Laser", "winspool", "LPT1:"};
  fs::path system;
  TestRegistry folders;
  ClockTime local{2026, 12, 15, 2, 9, 30, 0};
  ClockTime utc{2026, 12, 15, 2, 8, 30, 5};
  std::vector<int> waits;
  // Runs while the platform waits, as the window's message loop would (the C172 programs).
  std::function<void()> during_wait;

  void show(const Message& message) override { shown.push_back(message); }
  bool confirm(const std::string& text) override {
    confirmations.push_back(text);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void shell(const ShellRequest& request) override { requests.push_back(request); }
  std::optional<Printer> default_printer() override { return printer; }
  fs::path system_folder() override { return system; }
  const panelswitch::Registry& registry() override { return folders; }
  ClockTime local_time() override { return local; }
  ClockTime utc_time() override { return utc; }
  void wait(int milliseconds) override {
    waits.push_back(milliseconds);
    if (during_wait) during_wait();
  }
};

// A simulator tree: the simulator folder with fsx.exe, the Windows system folder and the Start
// Center's own folder, all below one temporary folder that goes at the end of the test.
class StartCenterTest : public ::testing::Test {
 protected:
  StartCenterTest() {
    fs::remove_all(root);
    platform.system = root / "Windows" / "system32";
    fs::create_directories(platform.system);
    fs::create_directories(program.parent_path());
    put("fsx.exe", "MZ");
    platform.folders.values[{panelswitch::Hive::current_user, "AppPath"}] = panelswitch::display(simulator) + "\\";
  }
  ~StartCenterTest() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
  }

  // A file below the simulator folder, named the Windows way ("Talvorn\\...").
  fs::path at(const std::string& below) const { return panelswitch::join(simulator, "\\" + below); }
  void put(const std::string& below, const std::string& content) { testfiles::write(at(below), content); }
  std::string content(const std::string& below) const { return testfiles::read(at(below)).value_or("<none>"); }
  bool there(const std::string& below) const { return fs::exists(at(below)); }
  fs::path settings() const { return program.parent_path() / "hangar.ini"; }

  // The simulator's registration gone (or pointing at a folder without fsx.exe).
  void remove_simulator() { fs::remove(at("fsx.exe")); }

  // The messages shown so far, and none from now on.
  std::vector<Message> take_shown() {
    std::vector<Message> messages = std::move(platform.shown);
    platform.shown.clear();
    return messages;
  }

  static fs::path test_root() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return fs::temp_directory_path() / ("hangar_" + name);
  }

  fs::path root = test_root();
  fs::path simulator = root / "FSX";
  fs::path program = simulator / "Talvorn" / "Start Center" / "Hangar.exe";
  RecordingPlatform platform;
  StartCenter center{platform, program};
};

// Messages as the tests expect them.
inline Message info_dialog(std::string text) { return {Message::Kind::information, Message::Box::dialog, "", std::move(text)}; }
inline Message warning_dialog(std::string text) { return {Message::Kind::warning, Message::Box::dialog, "", std::move(text)}; }
inline Message topmost_box(Message::Kind kind, std::string text) {
  return {kind, Message::Box::topmost, "Talvorn - Start Center", std::move(text)};
}
inline Message write_error(const fs::path& file) {
  return {Message::Kind::error, Message::Box::error_box, "Talvorn - Start Center", "Unable to write to " + panelswitch::display(file)};
}
inline const char* kNoSimulator =
    "Sorry, unable to find the fsx.exe, you will need to correct the registry entry\r\n"
    "for FSX before using this feature. See the Talvorn Forum for support.";

}  // namespace talvorn::startcenter
