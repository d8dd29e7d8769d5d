// The switch's platform on Windows: the system registry, the shell's desktop folders and
// message boxes. Only built for Windows.
#pragma once

#include <string>
#include <utility>

#include "paneltools/panelswitch.h"

namespace talvorn::panelswitch {

// The system registry, each key opened for one read and closed again. A 32-bit program reads
// the registry's 32-bit view, the one in which the simulator records its folder.
class SystemRegistry : public Registry {
 public:
  std::optional<std::string> read_text(Hive hive, std::string_view key,
                                       std::string_view value) const override;
};

// The simulator folder the installer chose, given to setaside and putback on their command line,
// in place of the one the registry names: the current user's folder value reads as that folder and
// nothing else is read, so a chosen folder without fsx.exe is no simulator. Without a chosen
// folder every value comes from `otherwise`.
class ChosenFolder : public Registry {
 public:
  ChosenFolder(std::string folder, const Registry& otherwise)
      : folder_(std::move(folder)), otherwise_(otherwise) {}
  std::optional<std::string> read_text(Hive hive, std::string_view key,
                                       std::string_view value) const override;

 private:
  std::string folder_;
  const Registry& otherwise_;
};

// The program's first command-line argument as UTF-8, or "" when there is none.
std::string first_argument();

// The current user's desktop folder and the desktop folder of all users.
class ShellDesktops : public Desktops {
 public:
  std::vector<fs::path> folders() const override;
};

// Message boxes without an owner window, warning icon and OK button.
class MessageBoxes : public Messages {
 public:
  void warning(const std::string& caption, const std::string& text) override;
};

// UTF-8 and the system's UTF-16.
std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view wide);

}  // namespace talvorn::panelswitch
