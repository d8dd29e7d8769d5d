// The aircraft as the crew sees it: the state record the SDK refills at every pre-update, read
// by byte offset with each field's own width, and the commands the crew sends.
#pragma once

#include <cstring>

#include "framework/gauge_abi.h"

namespace talvorn::aircraft {

using abi::i32;

// A field of the state record: its byte offset and, by its type, its width.
template <class T>
struct Field {
  unsigned offset;
};

// A zero-terminated text field of fixed size.
struct TextField {
  unsigned offset;
  unsigned size;
};

struct Record {
  unsigned char bytes[abi::kAircraftRecordSize];
};

// This module's copy of the record: all zero until the first pre-update.
const Record& record();

template <class T>
T read(Field<T> field) {
  static_assert(sizeof(T) <= 8);
  T value;
  std::memcpy(&value, record().bytes + field.offset, sizeof value);
  return value;
}

// The characters of a text field as the record holds them: up to its size, and not
// terminated when the aircraft filled it to the last character.
inline const char* chars(TextField field) { return reinterpret_cast<const char*>(record().bytes + field.offset); }

// Copies a text field into `out` (always terminated); returns `out`.
const char* read(TextField field, char* out, unsigned out_size);

// SDK session and record refresh, handled by the gauge's services.
void open_session();
void refresh();

// The aircraft performs the command at once.
void command(i32 code, i32 value);

struct Binding {
  void (*open_session)();
  void (*refresh)();
};
// For modules that link the aircraft SDK.
extern const Binding kBinding;

}  // namespace talvorn::aircraft
