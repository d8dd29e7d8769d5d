// setaside: keeps the 767's own panel.cfg as a backup and sets the crew's in its place. Run by
// the installer; it has no window and speaks only through message boxes when something is missing.
#include <windows.h>

#include "paneltools/windows_shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace talvorn::panelswitch;
  SystemRegistry registry;
  ShellDesktops desktops;
  MessageBoxes messages;
  run_setaside(registry, desktops, messages);
  return 0;
}
