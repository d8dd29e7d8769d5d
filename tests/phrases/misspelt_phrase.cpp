// Compiled by the test suite and expected to fail: "sit\sickpax1" is spelt "sicpax1" in the library.
#include "framework/phrase_catalogue.h"

const char* const kSick = talvorn::phrases::phrase("sound\\talvorn\\767\\sit\\sickpax1.wav");
