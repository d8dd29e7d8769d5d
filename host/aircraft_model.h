// The aircraft behind the SDK stand-in: its 1,728-byte state record and the commands it got.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/gauge_abi.h"
#include "host/aircraft_record.h"

namespace talvorn::host {

class AircraftModel {
 public:
  template <class T>
  void set(RecordField<T> field, T value) {
    std::memcpy(record_.data() + field.offset, &value, sizeof value);
  }
  template <class T>
  T get(RecordField<T> field) const {
    T value;
    std::memcpy(&value, record_.data() + field.offset, sizeof value);
    return value;
  }
  void set_text(RecordText field, const std::string& text) {
    for (unsigned i = 0; i < field.size; ++i) record_[field.offset + i] = i < text.size() ? text[i] : 0;
    record_[field.offset + field.size - 1] = 0;
  }
  // `size` bytes at `offset`: the characters, then zeros; a text of `size` characters keeps no
  // terminator, as an aircraft may leave a full field.
  void set_chars(unsigned offset, unsigned size, std::string_view text) {
    for (unsigned i = 0; i < size; ++i) record_[offset + i] = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  }
  const std::array<unsigned char, abi::kAircraftRecordSize>& record() const { return record_; }
  void clear() { record_.fill(0); }

 private:
  std::array<unsigned char, abi::kAircraftRecordSize> record_{};
};

}  // namespace talvorn::host
