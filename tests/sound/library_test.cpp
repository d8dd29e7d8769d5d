// The shipped GaugeSound.dll under Windows: loaded by name as a gauge loads it, from the folder
// of the program (the test stands in for the simulator), playing through waveOut. Wine's sound
// goes to ALSA's default device, which the test's HOME points at a file: what the library
// played is read back and compared with the phrases.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "framework/gauge_abi.h"
#include "tests/sound/phrase_files.h"

namespace talvorn::sound {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Plays generated tones through the library's exported functions and judges the result by the
// sound that was captured. The fixture writes the tones beside the program, load() fetches the
// functions, and the tests wait on the status until the sound ends. The capture is read only after
// the library has been terminated, freed and unloaded. It is then cut into stretches, whose
// lengths and energies are compared with those of the tones.
constexpr int kPhraseRate = 22050;

struct Library {
  HMODULE module = nullptr;
  abi::GaugePlaySoundFn play = nullptr;
  abi::GaugeStopSoundFn stop = nullptr;
  abi::TerminateSoundsFn terminate = nullptr;
  abi::PlaySoundGroupFn play_group = nullptr;
  abi::DeleteSoundGroupFn delete_group = nullptr;
  abi::AddSoundToGroupFn add_to_group = nullptr;
  abi::PlayingSoundStatusFn status = nullptr;
  abi::SetSoundStatusZeroFn clear_status = nullptr;
};

template <class Fn>
void take(HMODULE module, Fn& fn, const char* name) {
  // The step through void* avoids the compiler's warning about a cast between unlike function
  // types.
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  ASSERT_NE(fn, nullptr) << name << " is not exported by name";
}

// A failed ASSERT leaves only the function it stands in, so callers wrap this in
// ASSERT_NO_FATAL_FAILURE. Each call adds a reference to the module that the test has to give back
// with FreeLibrary.
void load(Library& l) {
  l.module = LoadLibraryA("GaugeSound");
  ASSERT_NE(l.module, nullptr);
  take(l.module, l.play, "GaugePlaySound");
  take(l.module, l.stop, "GaugeStopSound");
  take(l.module, l.terminate, "TerminateSounds");
  take(l.module, l.play_group, "PlaySoundGroup");
  take(l.module, l.delete_group, "DeleteSoundGroup");
  take(l.module, l.add_to_group, "AddSoundToGroup");
  take(l.module, l.status, "Playing_Sound_Status");
  take(l.module, l.clear_status, "Set_sound_status_zero");
}

fs::path program_folder() {
  wchar_t file[MAX_PATH];
  GetModuleFileNameW(nullptr, file, MAX_PATH);
  return fs::path(file).parent_path();
}

// Stretches of sound in a capture (16-bit mono at the output rate), pauses under 100 ms joined.
struct Stretch {
  // The first loud sample and one past the last, so that to - from is the length.
  std::size_t from, to;
  double energy;  // sum of squares, full scale 1
};
std::vector<Stretch> stretches(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> found;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Samples below 300, about one percent of full scale, count as silence. A tone passes through
    // zero all the time, which is why a short quiet spell does not end a stretch.
    if (std::abs(samples[i]) < 300) continue;
    if (found.empty() || i - found.back().to > kOutputRate / 10) found.push_back({i, i, 0});
    found.back().to = i + 1;
  }
  // A second pass, since the energy must include the quiet samples inside a stretch that the first
  // pass skipped.
  for (Stretch& s : found)
    for (std::size_t i = s.from; i < s.to; ++i) s.energy += std::pow(samples[i] / 32768.0, 2);
  return found;
}

// The energy a phrase has once brought to the output rate.
double energy_of(const std::vector<std::int16_t>& phrase) {
  double sum = 0;
  for (std::int16_t s : phrase) sum += std::pow(s / 32768.0, 2);
  // More samples a second means more squares to add up for the same sound: at twice the rate the
  // sum doubles.
  return sum * kOutputRate / kPhraseRate;
}

class ShippedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      // The first tone has 22050 * 5 / 10 = 11025 samples, half a second, and the others 6615, or
      // 0.3 s.
      phrases.push_back(tone(kPhraseRate * (i == 0 ? 5 : 3) / 10, 330 + 110 * i, 0.5, kPhraseRate));
      write_file(folder / "sound/talvorn/767/soundcheck" / (std::to_string(i) + ".wav"), wav_of(phrases.back(), kPhraseRate));
    }
  }
  void TearDown() override { fs::remove_all(folder / "sound"); }

  static std::string path_of(int i) { return "sound\\talvorn\\767\\soundcheck\\" + std::to_string(i) + ".wav"; }

  // The library, freed by its last holder, leaves the process once its thread has gone.
  static bool unloads() { return within(10000ms, [] { return GetModuleHandleA("GaugeSound") == nullptr; }); }

  fs::path folder = program_folder();
  std::vector<std::vector<std::int16_t>> phrases;
};

TEST_F(ShippedLibrary, APhraseAndASentenceReachTheSoundDevice) {
  const fs::path capture = fs::path("Z:" TALVORN_SOUND_CAPTURE);
  // Removes an earlier run's capture, which could otherwise pass for the sound of this one.
  fs::remove(capture);
  Library l;
  ASSERT_NO_FATAL_FAILURE(load(l));
  wchar_t loaded[MAX_PATH];
  GetModuleFileNameW(l.module, loaded, MAX_PATH);
  EXPECT_EQ(fs::path(loaded), folder / "GaugeSound.dll") << "the shipped library, not the rehearsal's";

  l.status();  // the gauges poll at every update before they speak
  std::this_thread::sleep_for(300ms);
  const auto asked = std::chrono::steady_clock::now();
  l.play(path_of(0).c_str(), "", 0);
  EXPECT_NE(l.status(), 0);
  ASSERT_TRUE(within(5000ms, [&] { return l.status() == 0; }));
  const auto took = std::chrono::steady_clock::now() - asked;
  // The tone lasts 500 ms, and the limit leaves 50 ms of slack.
  EXPECT_GE(took, 450ms) << "the status follows the phrase";

  // A missing file must make no sound, only a line in the log. The wait after it also keeps the
  // phrase and the sentence more than 100 ms apart, so that they are found as two stretches.
  l.play("sound\\talvorn\\767\\soundcheck\\missing.wav", "", 0);
  std::this_thread::sleep_for(300ms);
  l.delete_group("sentence");
  for (int i = 1; i <= 3; ++i) l.add_to_group(path_of(i).c_str(), "sentence");
  l.play_group("sentence");
  // Deleting the group right after starting it must not cut the sentence short: the capture is
  // expected to hold all three parts, 0.9 s in total.
  l.delete_group("sentence");
  EXPECT_NE(l.status(), 0);
  ASSERT_TRUE(within(5000ms, [&] { return l.status() == 0; }));

  l.terminate();
  FreeLibrary(l.module);
  ASSERT_TRUE(unloads());

  std::ifstream in(capture, std::ios::binary);
  ASSERT_TRUE(in) << capture;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const auto found = stretches(samples);
  ASSERT_EQ(found.size(), 2u) << "the phrase, then the sentence";
  const std::size_t buffer = kBlockFrames;
  const std::size_t phrase = phrases[0].size() * kOutputRate / kPhraseRate;
  const std::size_t sentence = (phrases[1].size() + phrases[2].size() + phrases[3].size()) * kOutputRate / kPhraseRate;
  // Lengths may differ by one block of the mixer.
  EXPECT_NEAR(static_cast<double>(found[0].to - found[0].from), phrase, buffer);
  EXPECT_NEAR(static_cast<double>(found[1].to - found[1].from), sentence, buffer) << "no gap between its parts";
  EXPECT_NEAR(found[0].energy / energy_of(phrases[0]), 1.0, 0.05);
  EXPECT_NEAR(found[1].energy / (energy_of(phrases[1]) + energy_of(phrases[2]) + energy_of(phrases[3])), 1.0, 0.05);

  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  std::ifstream log(fs::path(temp) / "talvorn-sound.log", std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("missing.wav: cannot be read"), std::string::npos) << text.str();
}

TEST_F(ShippedLibrary, FreedWhileALoopPlaysItStaysUntilTerminated) {
  Library first;
  ASSERT_NO_FATAL_FAILURE(load(first));
  first.play(path_of(1).c_str(), "oxy1", 1);
  // Gives back the test's only reference, after which the pointers in first must not be used. The
  // second load fetches new ones.
  FreeLibrary(first.module);  // a gauge unloaded mid-sound
  std::this_thread::sleep_for(500ms);
  ASSERT_NE(GetModuleHandleA("GaugeSound"), nullptr) << "its mixer still holds it";

  Library second;
  ASSERT_NO_FATAL_FAILURE(load(second));
  // Shows that the second load reached the same running library and not a fresh copy.
  EXPECT_NE(second.status(), 0) << "the loop plays on";
  second.terminate();
  EXPECT_TRUE(within(1000ms, [&] { return second.status() == 0; }));
  FreeLibrary(second.module);
  EXPECT_TRUE(unloads());
}

}  // namespace
}  // namespace talvorn::sound
