// The voice answers in the stand-in simulator: words spoken into its microphone count into the
// counters as presses of the answer buttons would, and nothing else does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/host.h"
#include "host/module_library.h"
#include "input/voice/answer_words.h"

namespace talvorn::host {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kLeftControl = 0x1D;

fs::path recording(const std::string& voice, std::string words) {
  for (char& c : words)
    if (c == ' ') c = '-';
  return fs::path(TALVORN_VOICE_WORDS) / voice / (words + ".wav");
}

class VoiceAnswers : public ::testing::Test {
 protected:
  // Loads pelto1 with its parameter string beside counters of the test's own, and runs the first
  // update, which starts the listening.
  void start(const std::string& parameters, bool wait_for_microphone = true) {
    ASSERT_TRUE(host.load("pelto1", parameters)) << host.last_error();
    std::string error;
    ASSERT_TRUE(gauge.open(default_sim_folder() / "Gauges" / "talvorn" / "767" / "pelto1.gau", error)) << error;
    auto* imports = static_cast<abi::ImportEntry*>(gauge.symbol("ImportTable"));
    auto reg = reinterpret_cast<abi::RegisterVariableFn>(imports[0].table[abi::service_slot(abi::kRegisterVariable)]);
    reg(&green, abi::kNamedVariableType, "green");
    reg(&red, abi::kNamedVariableType, "red");
    host.start();
    host.tick();
    if (wait_for_microphone) {
      ASSERT_TRUE(wait_until([&] { return host.microphone().recording(); })) << notes();
    }
  }
  // Real time for the listening thread to do something of its own accord (start, give up).
  template <class Done>
  static bool wait_until(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
  }
  // The pilot says what the recording holds; the updates run until the microphone heard it all.
  void say(const fs::path& file) {
    std::vector<std::int16_t> samples;
    std::string why;
    ASSERT_TRUE(read_recording(file, samples, why)) << file << ": " << why;
    host.microphone().speak(samples);
    hear_all();
  }
  void hear_all() {
    while (host.microphone().queued() > 0) host.tick();
    host.tick();  // the count of the last update's answer reaches the counters
  }
  std::string notes() {
    std::string all;
    for (const auto& n : host.microphone().notes()) all += n + "\n";
    return all;
  }
  void TearDown() override {
    host.unload();
    gauge.close();
    EXPECT_TRUE(host.faults().empty()) << host.faults().front();
  }

  Host host;
  SharedLibrary gauge;
  abi::i32 green = 0;
  abi::i32 red = 0;
};

// Every word of the answer table, in two voices: one that is heard counts once, into its own
// colour, and no word ever counts into the other colour. The recogniser does not hear every word
// in every voice (its accuracy is measured by voice_answers_bench); most must be heard.
TEST_F(VoiceAnswers, EachAnswerWordCountsAtMostOnceAndOnlyIntoItsColour) {
  start("ALWAYS");
  for (const char* voice : {"en-us", "en-gb-scotland"}) {
    int heard = 0;
    for (const voice::AnswerWord& w : voice::answer_words()) {
      const abi::i32 green_before = green, red_before = red;
      say(recording(voice, w.words));
      const bool is_green = w.answer == voice::Answer::kGreen;
      const abi::i32 own = is_green ? green - green_before : red - red_before;
      const abi::i32 other = is_green ? red - red_before : green - green_before;
      EXPECT_LE(own, 1) << voice << " \"" << w.words << "\"";
      EXPECT_EQ(other, 0) << voice << " \"" << w.words << "\"";
      heard += own;
    }
    EXPECT_GE(heard, 7) << voice << ": words heard of " << voice::answer_words().size();
  }
  EXPECT_EQ(notes(), "");
}

TEST_F(VoiceAnswers, OtherCockpitWordsCountNothing) {
  start("");
  for (const char* voice : {"en-us", "en-gb-scotland"})
    for (const char* words : {"flaps", "gear", "speed", "thrust", "one two three"}) {
      say(recording(voice, words));
      EXPECT_EQ(green, 0) << voice << " \"" << words << "\"";
      EXPECT_EQ(red, 0) << voice << " \"" << words << "\"";
    }
}

TEST_F(VoiceAnswers, WhileTheCrewSpeaksAnAnswerCountsNothing) {
  start("ALWAYS");
  host.sound().set_stuck(true);  // the crew's voice plays on
  say(recording("en-us", "negative"));
  host.sound().set_stuck(false);
  EXPECT_EQ(red, 0);
  say(recording("en-us", "negative"));
  EXPECT_EQ(red, 1) << "once the crew is silent, the pilot is heard again";
}

TEST_F(VoiceAnswers, PushToTalkHearsOnlyWhileTheTalkKeyIsHeld) {
  start("PTTx1D");
  say(recording("en-us", "negative"));
  EXPECT_EQ(red, 0) << "the talk key is not held";

  host.input().press_key(kLeftControl);
  say(recording("en-us", "negative"));
  host.input().release_key(kLeftControl);
  host.tick(2);
  EXPECT_EQ(red, 1);

  // Let go while the word is being said: half a word is no answer.
  std::vector<std::int16_t> samples;
  std::string why;
  ASSERT_TRUE(read_recording(recording("en-us", "affirmative"), samples, why)) << why;
  host.microphone().speak(samples);
  host.input().press_key(kLeftControl);
  const int word_starts = Microphone::kSampleRate * 3 / 10 / (Microphone::kSampleRate / kUpdatesPerSecond);
  host.tick(word_starts + 5);
  host.input().release_key(kLeftControl);
  hear_all();
  EXPECT_EQ(green, 0);
  EXPECT_EQ(red, 1);
}

TEST_F(VoiceAnswers, SwitchedOffItNeverOpensTheMicrophone) {
  start("OFF", false);
  host.microphone().speak(std::vector<std::int16_t>(Microphone::kSampleRate, 0));
  hear_all();
  EXPECT_FALSE(host.microphone().recording());
  EXPECT_EQ(notes(), "");
}

TEST_F(VoiceAnswers, WithoutAMicrophoneOneLineSaysSoAndTheGaugeStaysSilent) {
  host.microphone().set_present(false);
  start("ALWAYS", false);
  ASSERT_TRUE(wait_until([&] { return !host.microphone().notes().empty(); }));
  host.tick(5);
  EXPECT_EQ(notes(), "pelto1: voice answers are off: no microphone (no recording device)\n");
  EXPECT_EQ(green, 0);
  EXPECT_EQ(red, 0);
}

TEST_F(VoiceAnswers, WithoutItsAcousticModelOneLineSaysSo) {
  // The gauge alone in a folder of its own, with no voice folder beside it.
  const fs::path folder = fs::temp_directory_path() / "pelto1_without_model";
  fs::create_directories(folder);
  fs::copy_file(default_sim_folder() / "Gauges" / "talvorn" / "767" / "pelto1.gau", folder / "pelto1.gau",
                fs::copy_options::overwrite_existing);
  host.use_gauge_file("pelto1", folder / "pelto1.gau");
  ASSERT_TRUE(host.load("pelto1", "ALWAYS")) << host.last_error();
  host.start();
  host.tick();
  ASSERT_TRUE(wait_until([&] { return !host.microphone().notes().empty(); }));
  EXPECT_EQ(notes(), "pelto1: voice answers are off: no acoustic model could be loaded from " + (folder / "voice").string() + "\n");
  EXPECT_FALSE(host.microphone().recording());
  host.unload();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace talvorn::host
