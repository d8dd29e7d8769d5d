// Phrase recordings as a pilot's installation may hold them: whole, damaged or not WAV at all,
// and a phrase library of them in a simulator folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace talvorn::host::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Exactly four characters are copied, without the terminator, so shorter tags need padding, as in
// "fmt " with its space.
inline void put(Bytes& b, const char* four) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(four[i]));
}
// Low byte first, as RIFF requires: 0x7FFFFFF0 is written as F0 FF FF 7F.
inline void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The cases below name these fields in designated initialisers, which must follow the order of
// declaration, so moving a field can stop them compiling.
struct Wav {
  std::uint16_t format = 1, channels = 1, bits = 16;
  std::uint32_t rate = 22050;
  std::uint32_t samples = 22050;  // one second
  // Wider than the 32-bit header field, so that -1 cannot be mistaken for a length.
  std::int64_t data_size = -1;     // as written in the header; -1: the true size
  bool format_chunk = true;
};

// The defaults give 22050 * 1 * 2 = 44100 sample bytes behind a 44-byte header.
inline Bytes make(const Wav& w) {
  const std::uint32_t bytes = w.samples * w.channels * (w.bits / 8);
  Bytes b;
  put(b, "RIFF");
  // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk with its header, 8
  // for the data header, then the samples.
  put32(b, 4 + (w.format_chunk ? 24 : 0) + 8 + bytes);
  put(b, "WAVE");
  if (w.format_chunk) {
    put(b, "fmt ");
    put32(b, 16);
    put16(b, w.format);
    put16(b, w.channels);
    put32(b, w.rate);
    put32(b, w.rate * w.channels * (w.bits / 8));
    put16(b, static_cast<std::uint16_t>(w.channels * (w.bits / 8)));
    put16(b, w.bits);
  }
  put(b, "data");
  // Only the stated length changes here; the samples appended below keep their true size.
  put32(b, w.data_size < 0 ? bytes : static_cast<std::uint32_t>(w.data_size));
  b.resize(b.size() + bytes, 0);
  return b;
}

// Cutting at 30 ends inside the format chunk, which runs from byte 12 to 36; cutting at 1000
// leaves 956 bytes of samples. A larger keep than the file would pad it with zeros.
inline Bytes truncated(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

// The name also becomes the file name, so it must be unique and valid as one.
struct Case {
  const char* name;
  Bytes file;
  const char* why;  // part of the reason; empty: a good recording
};

inline std::vector<Case> cases() {
  return {
      {"good", make({}), ""},
      {"stereo 8-bit", make({.channels = 2, .bits = 8, .rate = 11025, .samples = 11025}), ""},
      {"empty", {}, "not a RIFF WAVE"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a RIFF WAVE"},
      {"cut in the header", truncated(make({}), 30), "runs past the end"},
      {"cut in the samples", truncated(make({}), 1000), "runs past the end"},
      {"data length past the end", make({.data_size = 0x7FFFFFF0}), "runs past the end"},
      {"rate zero", make({.rate = 0}), "sample rate of 0"},
      {"absurd rate", make({.rate = 4000000000u, .samples = 10}), "sample rate of 4000000000"},
      {"no channels", make({.channels = 0}), "0 channels"},
      {"compressed", make({.format = 2}), "not 8- or 16-bit PCM"},
      {"24-bit", make({.bits = 24}), "not 8- or 16-bit PCM"},
      {"no format chunk", make({.format_chunk = false}), "before their format"},
  };
}

class DamagedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("talvorn-wav-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left, since the folder name depends on the test name
    // alone.
    fs::remove_all(root);
    fs::create_directories(root / "sound/talvorn/767/misc");
    for (const auto& c : cases()) {
      // Binary mode keeps Windows from expanding newline bytes. The empty case still creates a
      // file, of length zero.
      std::ofstream out(root / "sound/talvorn/767/misc" / (std::string(c.name) + ".wav"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
    }
  }
  void TearDown() override { fs::remove_all(root); }
  // Relative to root and with backslashes; it must match the folder and extension used in SetUp.
  static std::string phrase(const Case& c) { return std::string("sound\\talvorn\\767\\misc\\") + c.name + ".wav"; }
  fs::path root;
};

}  // namespace talvorn::host::testing
