// The manuals, the 767 loadsheet, the web site and the simulator's start.
#include "install_layout.h"
#include "startcenter/editions.h"
#include "startcenter/messages.h"

namespace talvorn::startcenter {

namespace {

// The string is handed to the shell as it stands, so it must stay a complete address with its
// scheme.
constexpr std::string_view kWebsite = "https://www.talvorn.net/";
using panelswitch::is_there;

}  // namespace

// Gives the manual to the shell's open verb, so it comes up in the program the user has for that
// file type. Without a simulator folder the method returns before any path is built, and a missing
// manual ends in a warning instead of a shell call.
void StartCenter::open_manual(Edition edition) {
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  const EditionTable& table = edition_table(edition);
  const fs::path manual = panelswitch::join(*simulator, table.manual_file);
  if (!is_there(manual))
    return platform_.show(dialog(Message::Kind::warning, "Sorry, unable to find the Talvorn - " +
                                                             std::string(table.manual_name) +
                                                             " Manual!\r\n\r\nPlease reinstall the program to restore the documentation."));
  platform_.shell({"open", manual, "", "", {}, ShellRequest::Show::normal, false});
}

// The checks run in the order folder, file, printer, so the message names the first thing that is
// absent and the shell gets nothing until all three are there.
void StartCenter::print_loadsheet() {
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  const fs::path loadsheet = panelswitch::join(*simulator, layout::kLoadsheet);
  if (!is_there(loadsheet)) return platform_.show(missing_file(loadsheet, Edition::b767));
  const std::optional<Printer> printer = platform_.default_printer();
  if (!printer)
    return platform_.show(dialog(Message::Kind::error, "Sorry, there is no default printer to print this file:\r\n\r\n" +
                                                             panelswitch::display(loadsheet) + std::string(kGap) +
                                                             "Please choose a default printer in Windows and try again."));
  // The printto verb takes printer, driver and port as separate arguments. Each is quoted because
  // a printer name may hold spaces: Front Office, winspool and LPT1: become "Front Office"
  // "winspool" "LPT1:".
  auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
  platform_.shell({"printto", loadsheet, "",
                   quoted(printer->device) + " " + quoted(printer->driver) + " " + quoted(printer->port), {},
                   ShellRequest::Show::hidden, true});
}

// Needs no simulator folder, unlike the other actions here, so it works without an installed
// simulator.
void StartCenter::open_website() {
  platform_.shell({"open", {}, std::string(kWebsite), "", {}, ShellRequest::Show::normal, false});
}

void StartCenter::exit_to_simulator() {
  // The lookup takes a folder only when fsx.exe is in it.
  const std::optional<fs::path> simulator = simulator_for_action(platform_);
  if (!simulator) return;
  // The simulator's folder goes along with this request; the other requests here leave that field
  // empty.
  platform_.shell({"open", panelswitch::join(*simulator, "\\fsx.exe"), "", "", *simulator, ShellRequest::Show::normal, false});
}

}  // namespace talvorn::startcenter
