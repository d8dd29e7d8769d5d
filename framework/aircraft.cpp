/*
 * Holds the module's one copy of the aircraft record, which refresh overwrites in place through
 * the SDK, and passes session opening and commands on to the SDK.
 */
#include "framework/aircraft.h"

namespace talvorn::aircraft {
namespace {
Record g_record{};
}

const Record& record() { return g_record; }

const char* read(TextField field, char* out, unsigned out_size) {
  if (out_size == 0) return out;
  unsigned n = 0;
  // Leaves room for the terminator: an out_size of 4 takes at most three characters.
  while (n + 1 < out_size && n < field.size && g_record.bytes[field.offset + n] != 0) {
    out[n] = static_cast<char>(g_record.bytes[field.offset + n]);
    ++n;
  }
  out[n] = '\0';
  return out;
}

void open_session() { LVLDSession(2, 202); }
void refresh() { ReadLVLDData(g_record.bytes); }
void command(i32 code, i32 value) { SendLVLDCommand(code, value); }

const Binding kBinding = {&open_session, &refresh};

}  // namespace talvorn::aircraft
