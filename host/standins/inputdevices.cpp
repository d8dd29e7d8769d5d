// Stand-in for the simulator's input devices: hands the gauge the driver table of the host that
// attached itself. Without an attached host there are no input devices.
#include "input/device_driver.h"

namespace {
const TalvornInputDriverTable* g_driver = nullptr;
}

extern "C" {
__attribute__((visibility("default"))) void TalvornAttachInput(const TalvornInputDriverTable* driver) {
  g_driver = driver;
}
__attribute__((visibility("default"))) const TalvornInputDriverTable* TalvornInputDriver() { return g_driver; }
}
