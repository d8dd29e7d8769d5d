#include "tests/departure/departure_fixture.h"
