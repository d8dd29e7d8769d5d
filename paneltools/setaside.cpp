// setaside: keeps the 767's own panel.cfg as a backup and sets the crew's in its place, with the
// pilot's answer keys saved by the Start Center. Run by the installer; it has no window and speaks
// only through message boxes when something is missing.
#include <windows.h>

#include "install_layout.h"
#include "paneltools/windows_shell.h"
#include "startcenter/hangar.h"
#include "startcenter/messages.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace talvorn::panelswitch;
  SystemRegistry system;
  // The installer names the folder it installed into; run by hand, the registry names it.
  ChosenFolder registry(first_argument(), system);
  ShellDesktops desktops;
  MessageBoxes messages;
  const fs::path hangar = join(find_simulator_folder(registry), talvorn::layout::kHangar);
  run_setaside(registry, desktops, messages,
               talvorn::startcenter::keep_pilots_keys(talvorn::startcenter::settings_file(hangar)));
  return 0;
}
