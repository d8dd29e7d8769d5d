// On Windows, the answer-button gauge's DirectInput served by the stand-in's input devices, as
// the input library serves them natively: the gauge's imports of DirectInput8Create and
// FindWindowA answered by the host, with DirectInput's own interfaces over the devices' driver
// table. The rehearsal asks for it, so that its pilot presses keys the gauge reads; the tests of
// the gauge on Windows leave the gauge with DirectInput itself.
#pragma once

#include "input/device_driver.h"

namespace talvorn::host {

// Points the module's imports of DirectInput 8 and of FindWindowA at `driver`'s devices; a module
// that does not link DirectInput is left alone. One driver at a time: the host's. Natively it
// does nothing (the gauge reaches the driver through the input library).
void redirect_input(void* module, const TalvornInputDriverTable* driver);

}  // namespace talvorn::host
