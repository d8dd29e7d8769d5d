// putback: puts the 767's own panel.cfg back in place of the crew's. Run at removal; it has no
// window and speaks only through message boxes when something is missing.
#include <windows.h>

#include "paneltools/windows_shell.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace talvorn::panelswitch;
  SystemRegistry system;
  // The installer names the folder it installed into; run by hand, the registry names it.
  ChosenFolder registry(first_argument(), system);
  MessageBoxes messages;
  run_putback(registry, messages);
  return 0;
}
